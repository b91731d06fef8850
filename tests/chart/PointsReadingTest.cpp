// The chart points in the report and in aspects: the section after the
// houses reads Chiron, Lilith and Fortune only when they are switched on,
// Fortune by the rule of the birth's day or night; the points' aspects to the
// planets are the close conjunctions and oppositions, and all five for Chiron.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "chart/ChartPoints.h"
#include "chart/Report.h"
#include "chart/ReportHeadings.h"
#include "tests/ReportTextChecks.h"

namespace {

std::string T(int id) { return "#" + std::to_string(id) + "#"; }

// The sample birth over the quiet positions, with its points.
Chart ChartWithPoints(const PointSwitches& switches) {
  const ChineseCalendar calendar;
  const Result<BirthTimes> times = PrepareBirthTime(SampleBirth(), calendar);
  if (!times) {
    ADD_FAILURE() << times.Message();
    return Chart{};
  }
  ChartSettings settings;
  settings.points = switches;
  Chart chart = ComputeChart(*times, QuietPositions(), settings, calendar);
  chart.points = ComputeChartPoints(chart);
  return chart;
}

// The report from the points' section on; empty when it has none.
std::string PointsSection(const Chart& chart) {
  const std::string report = ComposeReport(chart, NumberedCatalogue());
  const std::size_t at = report.find(kPointsSectionHeading);
  return at == std::string::npos ? std::string() : report.substr(at);
}

TEST(PointsReading, ReadsTheSwitchedOnPointsAfterTheHousesAndNothingElse) {
  const struct {
    PointSwitches on;
    std::vector<std::string> headings;  // in this order; none: no section
  } cases[] = {
      {ChartSettings::kDefaultPoints, {"【凯龙星】", "【莉莉丝】", "【福点】"}},
      {{false, false, false, true, false}, {"【福点】"}},
      {{true, false, true, false, true}, {"【凯龙星】"}},
      // The true node and the Vertex are shown, not read.
      {{false, false, true, false, true}, {}},
      {{false, false, false, false, false}, {}},
  };
  for (const auto& c : cases) {
    const Chart chart = ChartWithPoints(c.on);
    const std::string report = ComposeReport(chart, NumberedCatalogue());
    const std::string section = PointsSection(chart);
    SCOPED_TRACE(section);
    if (c.headings.empty()) {
      EXPECT_EQ(section, "");
      continue;
    }
    // The last section, after the houses' lines.
    EXPECT_EQ(report.size() - section.size(), report.find("\n" + std::string(kPointsSectionHeading)) + 1);
    EXPECT_GT(report.find(kPointsSectionHeading), report.find("行星入12宫："));
    EXPECT_TRUE(section.starts_with("凯龙与虚点：\n" + T(8100) + "\n【"));
    std::size_t previous = 0;
    for (const std::string& heading : c.headings) {
      const std::size_t at = section.find(heading);
      ASSERT_NE(at, std::string::npos) << heading;
      EXPECT_GT(at, previous) << heading;
      previous = at;
    }
    EXPECT_EQ(Contains(section, "【凯龙星】"), c.on[ChironPoint]);
    EXPECT_EQ(Contains(section, "【莉莉丝】"), c.on[LilithPoint]);
    EXPECT_EQ(Contains(section, "【福点】"), c.on[FortunePoint]);
  }
  // A chart cast without its points (none switched on) has no section either.
  Chart none = ChartWithPoints(ChartSettings::kDefaultPoints);
  none.points.reset();
  EXPECT_EQ(PointsSection(none), "");
}

TEST(PointsReading, EachPointIsReadByItsOwnSignAndHouse) {
  Chart chart = ChartWithPoints(ChartSettings::kDefaultPoints);
  ChartPoints& points = *chart.points;
  points.points[ChironPoint].sign = 4;  // 狮子
  points.points[ChironPoint].house = 6;
  points.points[ChironPoint].retrograde = false;
  points.points[LilithPoint].sign = 11;
  points.points[LilithPoint].house = 0;
  points.points[FortunePoint].sign = 7;
  points.points[FortunePoint].house = 9;
  points.nightBirth = false;
  std::string section = PointsSection(chart);
  EXPECT_TRUE(Contains(section, "【凯龙星】凯龙星在狮子座、第七宫（夫妻宫）。" + T(8101) + T(8004) + T(8026) + "\n"))
      << section;
  EXPECT_TRUE(Contains(section, "【莉莉丝】莉莉丝（黑月）在双鱼座、第一宫（命宫）。" + T(8102) + T(8051) + T(8060)))
      << section;
  EXPECT_TRUE(Contains(section, "【福点】福点在天蝎座、第十宫（事业宫）。" + T(8103) + T(8104) + T(8089))) << section;

  // Chiron retrograde says so and adds its line; Fortune by night says that.
  points.points[ChironPoint].retrograde = true;
  points.nightBirth = true;
  section = PointsSection(chart);
  EXPECT_TRUE(Contains(section, "凯龙星在狮子座、第七宫（夫妻宫），逆行。" + T(8101) + T(8004) + T(8026) + T(8106)))
      << section;
  EXPECT_TRUE(Contains(section, T(8103) + T(8105) + T(8089))) << section;
  EXPECT_FALSE(Contains(section, T(8104)));

  // Chiron without a value at the moment is left out.
  points.points[ChironPoint].known = false;
  section = PointsSection(chart);
  EXPECT_FALSE(Contains(section, "【凯龙星】")) << section;
  EXPECT_TRUE(Contains(section, "【莉莉丝】")) << section;
}

TEST(PointAspects, ConjunctionsAndOppositionsForThePointsAllFiveForChiron) {
  // The Sun at 0° and the other nine planets together at 37°.
  Chart chart;
  for (int b = 0; b < kPlanetCount; ++b) chart.bodies[b].longitude = b == Sun ? 0 : 37;
  using Found = std::vector<std::pair<int, int>>;  // planet, aspect
  const struct {
    ChartPoint point;
    double longitude;
    int orb;  // the planets'; the points' is half of it
    bool on, known;
    Found expected;
  } cases[] = {
      {ChironPoint, 122, 5, true, true, {{Sun, 3}}},     // a trine 2° wide
      {ChironPoint, 123, 5, true, true, {}},             // 3° is beyond 2.5°
      {ChironPoint, 122, 4, true, true, {}},             // 2° is beyond 2°
      {ChironPoint, 62, 5, true, true, {{Sun, 1}}},      // a sextile
      {LilithPoint, 121, 5, true, true, {}},             // no trine for a point
      {FortunePoint, 178.5, 5, true, true, {{Sun, 4}}},  // an opposition
      {FortunePoint, 358.5, 5, true, true, {{Sun, 0}}},  // a conjunction across 0°
      {VertexPoint, 89, 5, true, true, {}},              // no square for a point
      {TrueNodePoint, 181, 5, false, true, {}},          // switched off
      {ChironPoint, 122, 5, true, false, {}},            // no value at the moment
      {VertexPoint,
       38,
       5,
       true,
       true,
       {{Moon, 0},
        {Mercury, 0},
        {Venus, 0},
        {Mars, 0},
        {Jupiter, 0},
        {Saturn, 0},
        {Uranus, 0},
        {Neptune, 0},
        {Pluto, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << ChartPointNames[c.point] << " at " << c.longitude << ", orb " << c.orb);
    chart.settings.orb = static_cast<std::uint8_t>(c.orb);
    ChartPoints points;
    for (PointPosition& p : points.points) p.longitude = 200;  // off every aspect to 0° and 37°
    points.points[c.point].longitude = c.longitude;
    points.points[c.point].known = c.known;
    PointSwitches on{};
    on.fill(true);
    on[c.point] = c.on;
    Found found;
    for (const ChartPointAspect& a : FindPointAspects(chart, points, on)) {
      EXPECT_EQ(a.point, c.point);
      EXPECT_LT(a.orb, PointOrb(c.orb));
      found.push_back({a.body, a.aspect});
    }
    EXPECT_EQ(found, c.expected);
  }
}

}  // namespace
