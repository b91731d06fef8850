#include "chart/ChartPoints.h"

#include <optional>

#include "chart/AspectPoints.h"
#include "chart/Chart.h"
#include "chart/HouseSystems.h"
#include "chart/Houses.h"
#include "ephemeris/Chiron.h"
#include "ephemeris/LunarPoints.h"

const std::array<std::string_view, kChartPointCount> ChartPointNames = {"凯龙", "莉莉丝", "真北交", "福点", "宿命点"};

namespace {

// The daily motion is the central difference over a minute either side, as
// for the bodies.
constexpr double kMinute = 1.0 / 1440.0;  // days

// Degrees from `from` to `to`, in (−180, 180].
double Turned(double from, double to) {
  double d = NormalizedLongitude(to - from);
  return d > 180 ? d - 360 : d;
}

PointPosition Placed(double longitude, double latitude, double dailyMotion, const std::array<double, 12>& cusps) {
  PointPosition p;
  p.longitude = NormalizedLongitude(longitude);
  p.sign = static_cast<std::uint8_t>(SignOf(p.longitude));
  p.degInSign = static_cast<float>(p.longitude - 30.0 * p.sign);
  const HousePlace<double> house = HouseOf(cusps, p.longitude);
  p.house = static_cast<std::int8_t>(house.house);
  p.degInHouse = static_cast<float>(house.degrees);
  p.dailyMotion = dailyMotion;
  p.latitude = latitude;
  return p;
}

// A point of the ephemeris at the moment and a minute either side.
template <typename Place>
PointPosition EphemerisPoint(Place place, long double moment, const std::array<double, 12>& cusps) {
  const std::optional<EclipticPlace> now = place(moment);
  const std::optional<EclipticPlace> before = place(moment - kMinute);
  const std::optional<EclipticPlace> after = place(moment + kMinute);
  if (!now || !before || !after) {
    PointPosition unknown;
    unknown.known = false;
    return unknown;
  }
  return Placed(now->longitude, now->latitude, Turned(before->longitude, after->longitude) / (2 * kMinute), cusps);
}

}  // namespace

bool SunBelowHorizon(double sunLongitude, double ascendant) {
  const double pastAscendant = NormalizedLongitude(sunLongitude - ascendant);
  return pastAscendant > 0 && pastAscendant < 180;
}

double PartOfFortune(double ascendant, double sunLongitude, double moonLongitude) {
  const double arc =
      SunBelowHorizon(sunLongitude, ascendant) ? sunLongitude - moonLongitude : moonLongitude - sunLongitude;
  return NormalizedLongitude(ascendant + arc);
}

ChartPoints ComputeChartPoints(const Chart& chart) {
  ChartPoints result;
  const long double moment = TerrestrialTimeOf(chart.times.referenceTime);
  const std::array<double, 12>& cusps = chart.cusps;
  result.points[ChironPoint] = EphemerisPoint(ChironApparent, moment, cusps);
  result.points[LilithPoint] =
      EphemerisPoint([](long double t) { return std::optional(MeanLunarApogee(t)); }, moment, cusps);
  result.points[TrueNodePoint] =
      EphemerisPoint([](long double t) { return std::optional(TrueLunarNode(t)); }, moment, cusps);
  result.points[ChironPoint].retrograde = result.points[ChironPoint].dailyMotion < 0;

  // The sky's points turn with the sidereal time: their motion from the
  // exact frame a minute either side.
  const BirthData& birth = chart.Birth();
  const long long minutes = MinutesFromCivil(chart.times.referenceTime);
  const SkyFrame now = ExactSkyFrame(chart.times.referenceTime, birth.longitude, birth.latitude);
  const SkyFrame before = ExactSkyFrame(CivilFromMinutes(minutes - 1), birth.longitude, birth.latitude);
  const SkyFrame after = ExactSkyFrame(CivilFromMinutes(minutes + 1), birth.longitude, birth.latitude);
  const double perDay = 1.0 / (2 * kMinute);
  const double ascendantMotion = Turned(AscendantOf(before), AscendantOf(after)) * perDay;
  result.points[VertexPoint] = Placed(VertexOf(now), 0, Turned(VertexOf(before), VertexOf(after)) * perDay, cusps);

  const BodyPosition& sun = chart.bodies[Sun];
  const BodyPosition& moon = chart.bodies[Moon];
  result.nightBirth = SunBelowHorizon(sun.longitude, chart.ascendant.longitude);
  const double fortuneMotion = ascendantMotion + (result.nightBirth ? 1 : -1) * (sun.dailyMotion - moon.dailyMotion);
  result.points[FortunePoint] =
      Placed(PartOfFortune(chart.ascendant.longitude, sun.longitude, moon.longitude), 0, fortuneMotion, cusps);
  return result;
}

double PointOrb(int planetOrb) { return planetOrb / 2.0; }

std::vector<ChartPointAspect> FindPointAspects(const Chart& chart, const ChartPoints& points,
                                               const PointSwitches& shown) {
  const double orb = PointOrb(chart.settings.orb);
  std::vector<ChartPointAspect> found;
  for (int body = 0; body < kPlanetCount; ++body)
    for (int p = 0; p < kChartPointCount; ++p) {
      const PointPosition& point = points.points[p];
      if (!shown[p] || !point.known) continue;
      // Within half the planets' orb only one aspect can be near.
      const std::optional<AspectMatch> match = AspectBetween(chart.bodies[body].longitude, point.longitude, orb);
      if (match && (p == ChironPoint || match->aspect == 0 || match->aspect == 4))
        found.push_back({body, static_cast<ChartPoint>(p), match->aspect, match->orb});
    }
  return found;
}
