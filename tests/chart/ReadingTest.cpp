// The reading of the chart after its summary: each section reads the chart's
// own facts (the review's births as checked by hand), the texts that read one
// trait in opposite ways are read together, and the summary says which
// placements carry the chart.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "ReviewBirths.h"
#include "chart/ChartFacts.h"
#include "chart/Report.h"
#include "chart/ReportTexts.h"
#include "tests/ReportTextChecks.h"

namespace {

std::string T(int id) { return std::string(BuiltInCatalogue().T(id)); }

std::string ReportOf(const ReviewBirth& r) { return ComposeReport(CastWithEphemeris(r), BuiltInCatalogue()); }

// The section under `heading` up to the next blank line.
std::string SectionOf(const std::string& report, std::string_view heading) {
  const std::size_t at = report.find("\n" + std::string(heading) + "\n");
  if (at == std::string::npos) return {};
  return report.substr(at + 1, report.find("\n\n", at + 1) - at - 1);
}

// The text after "【heading】" up to the end of its line.
std::string Paragraph(const std::string& report, const std::string& heading) {
  const std::size_t at = report.find("【" + heading + "】");
  if (at == std::string::npos) return {};
  const std::size_t start = at + heading.size() + 6;
  return report.substr(start, report.find('\n', start) - start);
}

TEST(Reading, TheSectionsComeAfterTheSummaryInOrder) {
  const std::string report = ReportOf(kReviewC);
  std::size_t previous = 0;
  for (std::string_view heading : kReportSectionHeadings) {
    const std::size_t at = report.find(heading);
    ASSERT_NE(at, std::string::npos) << heading;
    EXPECT_EQ(report.find(heading, at + 1), std::string::npos) << heading;
    EXPECT_GT(at + 1, previous) << heading;
    previous = at;
  }
  EXPECT_LT(report.find("格局："), report.find("星座分析："));
}

TEST(Reading, PatternsAndStelliaAreReadWithTheirPlanets) {
  // 哈尔滨: the cardinal T-square with the Moon at its focus, and two stellia.
  const std::string b = SectionOf(ReportOf(kReviewB), "格局：");
  EXPECT_TRUE(
      Contains(b, "【T三角】金星（爱与审美）与木星（信念与机运）相冲，又都与月亮（情感）成四分，月亮站在焦点上。"))
      << b;
  EXPECT_TRUE(Contains(b, T(6010) + T(6051))) << b;
  EXPECT_TRUE(Contains(b, T(6067))) << b;  // Scorpio
  EXPECT_TRUE(Contains(b, T(6080))) << b;  // the 1st house
  // 广州: one stellium in Capricorn and the 8th house.
  const std::string c = SectionOf(ReportOf(kReviewC), "格局：");
  EXPECT_TRUE(Contains(c, "聚在摩羯座、第八宫（疾厄宫）。" + T(6069) + T(6087))) << c;
  // A chart with neither says so.
  const ChineseCalendar calendar;
  const Result<BirthTimes> prepared = PrepareBirthTime(SampleBirth(), calendar);
  ASSERT_TRUE(prepared) << prepared.Message();
  const BirthTimes& times = *prepared;
  const Chart quiet = ComputeChart(times, QuietPositions(), ChartSettings{}, calendar);
  ASSERT_TRUE(FindChartFacts(quiet).stellia.empty());
  EXPECT_EQ(SectionOf(ComposeReport(quiet, BuiltInCatalogue()), "格局："), "格局：\n" + T(6098));
}

TEST(Reading, RetrogradesNameTheRulersTheyAre) {
  // 广州: Mercury, the chart ruler; Jupiter, ruler of the 7th (Sagittarius).
  const std::string c = SectionOf(ReportOf(kReviewC), "逆行行星：");
  EXPECT_TRUE(Contains(c, "逆行的行星有三颗：水星、金星与木星。")) << c;
  EXPECT_TRUE(Contains(c, "【水星逆行】水星在摩羯座、第八宫（疾厄宫）。" + T(6102) + T(6111))) << c;
  EXPECT_TRUE(Contains(c, T(6105) + T(6112))) << c;
  EXPECT_FALSE(Contains(c, T(6113))) << c;
  // Positions fixed without a second moment have no retrograde planet.
  const ChineseCalendar calendar;
  const Result<BirthTimes> prepared = PrepareBirthTime(SampleBirth(), calendar);
  ASSERT_TRUE(prepared) << prepared.Message();
  const BirthTimes& times = *prepared;
  const std::string none =
      ComposeReport(ComputeChart(times, QuietPositions(), ChartSettings{}, calendar), BuiltInCatalogue());
  EXPECT_EQ(SectionOf(none, "逆行行星："), "逆行行星：\n" + T(6110));
}

TEST(Reading, LoveCareerNodesAndPhaseReadTheirOwnPlacements) {
  const Chart chart = CastWithEphemeris(kReviewC);
  const ChartFacts f = FindChartFacts(chart);
  const std::string report = ComposeReport(chart, BuiltInCatalogue());
  // Venus in Aquarius (air), Mars in Sagittarius (fire); the Moon in Cancer.
  EXPECT_TRUE(Contains(Paragraph(report, "金星与火星"), T(6300 + 4 * Air + Fire)));
  EXPECT_TRUE(Contains(Paragraph(report, "月亮与安全感"), T(6320 + Water)));
  // Sagittarius on the 7th, its ruler Jupiter in the 2nd, in Cancer, exalted
  // and retrograde; Mars inside.
  const std::string seventh = Paragraph(report, "第七宫");
  EXPECT_TRUE(Contains(seventh, "第七宫（夫妻宫）宫头在射手座：" + T(6348))) << seventh;
  EXPECT_TRUE(Contains(seventh, "管这一宫的木星在巨蟹座、第二宫（财帛宫），入旺、逆行。" + T(6221))) << seventh;
  EXPECT_TRUE(Contains(seventh, "宫内有火星（行动），它的性质")) << seventh;
  // The midheaven in Aquarius; the 10th's ruler Uranus in the 8th; Saturn in the 8th.
  EXPECT_EQ(Paragraph(report, "天顶"), "天顶在水瓶座，" + T(6410));
  EXPECT_TRUE(Contains(Paragraph(report, "第十宫"), T(6247)));
  EXPECT_EQ(Paragraph(report, "土星"), "土星在摩羯座、第八宫（疾厄宫），" + T(6427));
  // The north node in Aquarius in the 10th.
  EXPECT_TRUE(Contains(Paragraph(report, "升交点与降交点"), T(6510) + T(6529)));
  // The Moon 167° ahead of the Sun: full, with no Sun–Moon aspect under the orb.
  ASSERT_EQ(f.moonPhase, FullMoon);
  EXPECT_EQ(Paragraph(report, "满月"), "月亮在太阳前方167°。" + T(6604));
  // 乌鲁木齐: a full moon in opposition.
  EXPECT_TRUE(Contains(Paragraph(ReportOf(kReviewD), "满月"), T(6604) + T(6612)));
}

TEST(Reading, OppositeTraitsAreReadTogetherOnce) {
  static const CatalogueEntry entries[] = {{1, "你话不多。", "寡言"},     {2, "你很健谈。", "健谈 外露"},
                                           {3, "你很健谈。", "健谈"},     {6700, "桥一。", "健谈 寡言"},
                                           {6701, "桥二。", "外露 深藏"}, {6702, "不是桥。", "健谈"}};
  const TextCatalogue catalogue(entries);
  ReportTexts texts(catalogue);
  texts.Under("上升在射手");
  texts.T(2);
  texts.Under("冥王星入第一宫");
  texts.T(1);
  texts.T(3);
  // The first heading of each trait, once; a bridge without both traits, or
  // not listing two, is left out.
  EXPECT_EQ(texts.Bridges(6700, 6789), "“上升在射手”与“冥王星入第一宫”两处读来相反：桥一。");
  // Both traits under one heading are not a contradiction the reader meets.
  ReportTexts one(catalogue);
  one.Under("日月升");
  one.T(1);
  one.T(2);
  EXPECT_EQ(one.Bridges(6700, 6789), "");

  // The review's contradictions: 哈尔滨 "很少内耗" against "常在这两者之间摇摆";
  // 乌鲁木齐 "情感外露" against "藏得很深".
  const std::string b = Paragraph(ReportOf(kReviewB), "怎样合起来读");
  EXPECT_TRUE(Contains(b, "“日月升”与“金星和木星相冲”")) << b;
  EXPECT_TRUE(Contains(b, T(6703))) << b;
  const std::string d = Paragraph(ReportOf(kReviewD), "怎样合起来读");
  EXPECT_TRUE(d.starts_with(T(6790))) << d;
  EXPECT_TRUE(Contains(d, T(6701))) << d;
}

TEST(Reading, TheSummarySaysWhatCarriesTheChart) {
  const std::string b = Paragraph(ReportOf(kReviewB), "星盘的重心");
  EXPECT_TRUE(Contains(b, "以月亮为焦点的T三角")) << b;
  EXPECT_TRUE(Contains(b, "聚在天蝎座的太阳、水星与天王星")) << b;
  EXPECT_TRUE(b.ends_with(T(6801))) << b;
  const std::string c = Paragraph(ReportOf(kReviewC), "星盘的重心");
  EXPECT_TRUE(Contains(c, "命主星水星（逆行）")) << c;
  const std::string d = Paragraph(ReportOf(kReviewD), "星盘的重心");
  EXPECT_TRUE(Contains(d, "守在上升点的月亮与冥王星；守在下降点的太阳与金星")) << d;
  EXPECT_TRUE(Contains(d, "命主星木星（入弱、逆行）")) << d;
  // The ruler's condition in its own paragraph, the dignities after it.
  const std::string report = ReportOf(kReviewD);
  EXPECT_TRUE(Contains(Paragraph(report, "命主星"), "木星在这里入弱、逆行，详见下一段和“逆行行星”一节。"));
  EXPECT_EQ(Paragraph(report, "庙旺陷弱"), "入庙的有水星（双子座）；入弱的有木星（摩羯座）。" + T(6122) + T(6155));
  // A planet read on an angle: its house line says so.
  EXPECT_TRUE(Contains(report, T(3111) + "（月亮离上升点只有1°44′，按守在上升点上来读为主，这一段只作补充。）"));
  // What the Sun-sign and blood-type sections can claim.
  EXPECT_TRUE(Contains(report, "星座分析：\n" + T(6800) + "\n★性格特征"));
  EXPECT_TRUE(Contains(report, "血型评说：\n" + T(6802) + "\n"));
}

}  // namespace
