// The chart's points beyond the planets and the mean nodes: 2060 Chiron
// (凯龙), the mean Black Moon Lilith (莉莉丝, the mean lunar apogee), the true
// node (真北交, from the Moon's true motion), the Part of Fortune (福点) and
// the Vertex (宿命点), each with its sign, house and daily motion.
//
// Chiron, Lilith and the true node come from the ephemeris at Terrestrial
// Time and the Vertex from the exact sidereal frame, whatever the chart's
// method; the Part of Fortune is reckoned from the chart's own ascendant, Sun
// and Moon, so that it agrees with the wheel it is drawn on.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "chart/ChartTypes.h"

struct Chart;

// "凯龙", "莉莉丝", "真北交", "福点", "宿命点", in ChartPoint order.
extern const std::array<std::string_view, kChartPointCount> ChartPointNames;

// A point's place: longitude, sign, degree in sign, house, degree in house,
// daily motion as for the bodies, and its ecliptic latitude. Of the points
// only Chiron is ever marked retrograde: the nodes and Lilith belong to the
// Moon's orbit, Fortune and the Vertex to the turning sky, like the mean
// nodes, which are never marked either.
struct PointPosition : BodyPosition {
  double latitude = 0;  // degrees; 0 for the nodes, Fortune and the Vertex
  // False where the point has no value at the chart's moment (Chiron outside
  // 1799–2201); its other fields are then 0.
  bool known = true;
};

struct ChartPoints {
  std::array<PointPosition, kChartPointCount> points{};
  // Born with the Sun below the horizon: Fortune by the night formula.
  bool nightBirth = false;

  const PointPosition& operator[](ChartPoint point) const { return points[point]; }
};

// Whether the Sun is below the horizon: its longitude lies on the half of
// the ecliptic from the ascendant on through the lower midheaven to the
// descendant (houses 1–6), where the ecliptic is below the horizon. On the
// ascendant or the descendant itself it is on the horizon, not below it.
bool SunBelowHorizon(double sunLongitude, double ascendant);

// The Part of Fortune, degrees in [0, 360): ascendant + Moon − Sun by day,
// ascendant + Sun − Moon by night (the Sun below the horizon).
double PartOfFortune(double ascendant, double sunLongitude, double moonLongitude);

// The points of a cast chart (its bodies' daily motions set).
ChartPoints ComputeChartPoints(const Chart& chart);

inline bool AnyPointOn(const PointSwitches& switches) {
  for (bool on : switches)
    if (on) return true;
  return false;
}

// An aspect between one of the ten planets and a point.
struct ChartPointAspect {
  int body;  // Sun … Pluto
  ChartPoint point;
  int aspect;  // 0–4, as for the planets
  double orb;  // degrees off the exact angle
  bool operator==(const ChartPointAspect&) const = default;
};

// The points' orb: half the planets' (2.5° at the default 5°). A point is
// not a body, and its place is a construction of other places, so only
// close contacts count.
double PointOrb(int planetOrb);

// The aspects of the points switched on in `shown` to the ten planets, by
// their true separation within PointOrb of the chart's orb: conjunction and
// opposition for every point, all five aspects for Chiron, which is a body
// of its own. Planet by planet, then point by point; a point without a
// value at the moment has none.
std::vector<ChartPointAspect> FindPointAspects(const Chart& chart, const ChartPoints& points,
                                               const PointSwitches& shown);

// The Julian date in Terrestrial Time (UT + ΔT) of a China Standard Time
// (UTC+8) clock reading.
long double TerrestrialTimeOf(const ClockReading& chinaTime);
