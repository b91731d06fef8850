// The chart summary that opens the report: the facts that tie a chart
// together (the Sun–Moon–ascendant triad, the balance of elements and
// modalities, the chart ruler, planets on the angles, the closest aspects and
// what depends on the birth time), computed from the chart alone, and the
// summary text composed from them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "chart/ChartFacts.h"

class ReportTexts;
class TextCatalogue;

// The four angles of the chart.
enum ChartAngle : int { AscendantAngle, DescendantAngle, MidheavenAngle, LowerMidheavenAngle };

// "第一宫（命宫）" … the name of house n at index n − 1, as every report text
// writes it.
extern const std::array<std::string_view, 12> kHouseNames;
extern const std::array<std::string_view, 4> kElementNames;   // 火象 土象 风象 水象
extern const std::array<std::string_view, 3> kModalityNames;  // 本位 固定 变动
extern const std::array<std::string_view, 4> kAngleNames;     // 上升点 下降点 天顶 天底

// A planet within kAngleOrb degrees of an angle.
struct AngularPlanet {
  int body = 0;
  ChartAngle angle = AscendantAngle;
  double distance = 0;  // degrees, 0 … kAngleOrb
};

// An aspect of the chart with its exact distance from the aspect angle.
struct OrbedAspect {
  AspectPair pair{};
  double orb = 0;  // degrees
};

// A point of the chart within kBoundaryOrb degrees of a sign boundary.
enum SensitivePoint : int { SunPoint, MoonPoint, AscendantPoint, MidheavenPoint };
struct BoundaryPoint {
  SensitivePoint point = SunPoint;
  int sign = 0;           // the sign it is in
  double degInSign = 0;   // its place in that sign
  int neighbourSign = 0;  // the sign across the near boundary
  double distance = 0;    // degrees to that boundary
  // Minutes of birth time that would carry the point across that boundary
  // (earlier when it has just entered its sign, later otherwise); negative
  // when not known (a chart without daily motions, or near the poles).
  double minutes = -1;
};

struct ChartSummary {
  static constexpr double kAngleOrb = 3;     // degrees
  static constexpr double kBoundaryOrb = 1;  // degrees

  int sunSign = 0;
  int moonSign = 0;
  int ascendantSign = 0;
  // Balance, dignities, rulers, patterns, stellia, nodes and the Moon's phase.
  ChartFacts facts;
  int ruler = 0;  // body ruling the ascendant's sign
  std::vector<AngularPlanet> angularPlanets;
  std::vector<OrbedAspect> closestAspects;  // at most three, closest first
  std::vector<BoundaryPoint> nearBoundaries;
  // Minutes of birth time that would carry the ascendant back into the
  // previous sign and on into the next one; negative when not found (near
  // the poles, where the ascendant may stand still for hours).
  double minutesToPreviousSign = -1;
  double minutesToNextSign = -1;
  // Born from 23:00 on by the clock, or by the true solar time: the Chinese
  // day, and with it the lunar day and the day pillar, is the next one.
  bool lateZiHour = false;
  bool lateZiHourBySun = false;
  // The clock and the true solar time give different lunar days.
  bool lunarDaysDiffer = false;
};

// Degrees between two longitudes, 0 … 180.
double Separation(double longitude1, double longitude2);
// How far the separation of two longitudes is from the exact angle of
// aspect code `aspect` (0 … 4), in degrees.
double AspectOrb(double longitude1, double longitude2, int aspect);

// The ascendant's longitude `minutes` of birth time after (negative: before)
// the chart's moment, from the chart's own ascendant and the rate at which
// the sidereal angle turns.
double AscendantAfter(const Chart& chart, double minutes);
// The same for the midheaven.
double MidheavenAfter(const Chart& chart, double minutes);

ChartSummary SummarizeChart(const Chart& chart);

// "3°07′": whole degrees and minutes, minutes cut (not rounded), so that a
// place in a sign never reads as 30°.
std::string DegreesMinutes(double degrees);
// "约14分钟", "约1小时20分钟", "不到1分钟".
std::string MinutesText(double minutes);

// The summary section: "星盘概要:" and its paragraphs, each after a "\n".
std::string ComposeSummary(const Chart& chart, const ChartSummary& summary, const TextCatalogue& catalogue);
// The same, noting the texts it uses in `texts`.
std::string ComposeSummary(const Chart& chart, const ChartSummary& summary, ReportTexts& texts);
