#include "chart/PointsReading.h"

#include "chart/ReportHeadings.h"
#include "chart/ReportIds.h"
#include "chart/ReportPhrases.h"
#include "chart/ReportTexts.h"

namespace {

using namespace ReportIds;

// The points the section reads, with the heading and the name its fact line
// gives them.
struct ReadPoint {
  ChartPoint point;
  std::string_view heading;
  std::string_view name;
};
constexpr ReadPoint kReadPoints[] = {
    {ChironPoint, "凯龙星", "凯龙星"}, {LilithPoint, "莉莉丝", "莉莉丝（黑月）"}, {FortunePoint, "福点", "福点"}};

}  // namespace

std::string ComposePointsReading(const Chart& chart, ReportTexts& texts) {
  if (!chart.points) return {};
  const ChartPoints& points = *chart.points;
  auto reads = [&](ChartPoint p) { return chart.settings.points[p] && points[p].known; };
  if (!reads(ChironPoint) && !reads(LilithPoint) && !reads(FortunePoint)) return {};

  std::string r = "\n" + std::string(kPointsSectionHeading) + "\n" + texts.T(kPointsOpening);
  for (const ReadPoint& read : kReadPoints) {
    if (!reads(read.point)) continue;
    const PointPosition& p = points[read.point];
    const std::string heading(read.heading);
    r += "\n【" + heading + "】";
    texts.Under(heading);
    r += std::string(read.name) + "在" + SignName(p.sign) + "、" + HouseName(p.house) + (p.retrograde ? "，逆行" : "") +
         "。";
    switch (read.point) {
      case ChironPoint:
        r += texts.T(kChironMeaning) + texts.T(kChironSign + p.sign) + texts.T(kChironHouse + p.house);
        if (p.retrograde) r += texts.T(kChironRetrograde);
        break;
      case LilithPoint:
        r += texts.T(kLilithMeaning) + texts.T(kLilithSign + p.sign) + texts.T(kLilithHouse + p.house);
        break;
      default:
        r += texts.T(kFortuneMeaning) + texts.T(points.nightBirth ? kFortuneByNight : kFortuneByDay) +
             texts.T(kFortuneHouse + p.house);
        break;
    }
  }
  return r;
}
