// The report's sentences checked against charts where they once said what
// the chart contradicts: a tie for the most points called balance, opposite
// signs called supporting, a stellium called spread out, "enough" after a
// warning that the midheaven turns within minutes, the 子 hour decided by the
// clock alone; and the wording fixed in the texts.
#include <gtest/gtest.h>

#include <string>

#include "ChartFixture.h"
#include "ReviewBirths.h"
#include "chart/ChartSummary.h"
#include "chart/Report.h"
#include "tests/ReportTextChecks.h"

namespace {

std::string T(int id) { return std::string(BuiltInCatalogue().T(id)); }

// The text after "【heading】" up to the end of its line.
std::string Paragraph(const std::string& report, const std::string& heading) {
  const std::size_t at = report.find("【" + heading + "】");
  if (at == std::string::npos) return {};
  const std::size_t start = at + heading.size() + 6;
  return report.substr(start, report.find('\n', start) - start);
}

std::string ReportOf(const ReviewBirth& r) { return ComposeReport(CastWithEphemeris(r), BuiltInCatalogue()); }

TEST(ReportMends, ATieOrAMissingKindIsNeverBalance) {
  struct Case {
    std::vector<double> values;
    std::vector<int> leading, weak, missing;
    bool balanced;
  };
  // Raw counts over eleven points: a kind leads by a whole point, the chart
  // is balanced when no two kinds are more than a point apart.
  const Case cases[] = {
      {{1, 4, 4, 2}, {1, 2}, {0}, {}, false},   // two share the lead, fire is weak
      {{5, 1, 0, 5}, {0, 3}, {1}, {2}, false},  // a missing element next to a tie
      {{3, 3, 3, 2}, {}, {}, {}, true},        {{2, 5, 2, 2}, {1}, {}, {}, false},
      {{1, 5, 5}, {1, 2}, {0}, {}, false},  // modalities
      {{4, 4, 3}, {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    const std::vector<int> counts(c.values.begin(), c.values.end());
    const BalanceReading b = ReadBalance(c.values, counts, 1, 1, 1);
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_EQ(b.leading, c.leading);
    EXPECT_EQ(b.weak, c.weak);
    EXPECT_EQ(b.missing, c.missing);
    EXPECT_EQ(b.balanced, c.balanced);
  }
  // In the reports: 成都 (火1 土4 风4 水2; 本位1 固定5 变动5), 哈尔滨 (本位5 固定5
  // 变动1) and a Beijing birth with 火5 土1 风0 水5.
  BirthData beijing = BirthOf(kReviewC);
  beijing.year = 1986, beijing.month = 3, beijing.day = 20, beijing.hour = 0, beijing.minute = 49;
  beijing.longitude = 116.4f, beijing.latitude = 39.9f;
  for (const std::string& report :
       {ReportOf(kReviewA), ReportOf(kReviewB), ComposeReport(CastWithEphemeris(beijing), BuiltInCatalogue())}) {
    const std::string balance = Paragraph(report, "四元素与三模式");
    EXPECT_FALSE(Contains(balance, T(5140))) << balance;
    EXPECT_FALSE(Contains(balance, T(5141))) << balance;
  }
  EXPECT_TRUE(Contains(ComposeReport(CastWithEphemeris(beijing), BuiltInCatalogue()), "缺风象："));
}

TEST(ReportMends, TheSunAndMoonAreReadByTheirAspectThenByTheirSigns) {
  const struct {
    double sun, moon;
    int id;
  } cases[] = {
      {10, 190, 5066},  // an exact opposition
      {10, 200, 5066},  // opposite signs, no aspect
      {10, 70, 5062},   // sextile, fire with air
      {10, 130, 5061},  // trine, one element
      {10, 100, 5063},  // square
      {28, 32, 5067},   // a conjunction across two signs
      {10, 15, 5060},   // one sign
      {2, 88, 5063},    // signs two apart, but a square
      {28, 152, 5068},  // a trine across fire and earth
  };
  for (const auto& c : cases) {
    Longitudes l = QuietPositions();
    l[Sun] = c.sun;
    l[Moon] = c.moon;
    const ChineseCalendar calendar;
    const Result<BirthTimes> prepared = PrepareBirthTime(SampleBirth(), calendar);
    ASSERT_TRUE(prepared) << prepared.Message();
    const BirthTimes& times = *prepared;
    const Chart chart = ComputeChart(times, l, ChartSettings{}, calendar);
    const std::string summary = ComposeSummary(chart, SummarizeChart(chart), NumberedCatalogue());
    EXPECT_TRUE(Contains(summary, "#" + std::to_string(c.id) + "#")) << c.sun << " " << c.moon << "\n" << summary;
  }
  // The review's full-moon births: 狮子/水瓶, 摩羯/巨蟹, 双子/射手 (a 1°41′ opposition).
  for (const ReviewBirth& r : {kReviewA, kReviewC, kReviewD}) {
    const std::string triad = Paragraph(ReportOf(r), "日月升");
    EXPECT_TRUE(Contains(triad, T(5066))) << r.label;
    EXPECT_FALSE(Contains(triad, "商量着走")) << r.label;
  }
}

TEST(ReportMends, AStelliumIsNamedAndNeverCalledSpreadOut) {
  const std::string angles = Paragraph(ReportOf(kReviewC), "四轴上的行星");
  EXPECT_TRUE(Contains(angles, "太阳、水星、土星、天王星与海王星聚在摩羯座、第八宫（疾厄宫），形成星群。")) << angles;
  EXPECT_FALSE(Contains(angles, "分散")) << angles;
  // Two groups in 哈尔滨: three in Scorpio, another three in the 1st house.
  const std::string b = Paragraph(ReportOf(kReviewB), "四轴上的行星");
  EXPECT_TRUE(Contains(b, "太阳、水星与天王星聚在天蝎座；太阳、水星与海王星聚在第一宫（命宫），各成一组星群。")) << b;
}

TEST(ReportMends, EnoughIsSaidOnlyWhenNoPointChangesSignWithinMinutes) {
  // 成都: the midheaven enters Aquarius minutes later; 哈尔滨: Virgo.
  for (const auto& [birth, fact] : {std::pair{kReviewA, "天顶在摩羯座29°24′，离水瓶座只差0°36′，出生时间若晚约"},
                                    std::pair{kReviewB, "天顶在狮子座29°33′，离处女座只差0°27′，出生时间若晚约"}}) {
    const std::string time = Paragraph(ReportOf(birth), "出生时间的影响");
    EXPECT_TRUE(Contains(time, fact)) << time;
    EXPECT_TRUE(Contains(time, "分钟，天顶就会进入")) << time;
    EXPECT_FALSE(Contains(time, T(5311))) << time;
    EXPECT_FALSE(Contains(time, "天顶也是")) << time;
  }
  // The Sun 0°03′ before Sagittarius: about 56 minutes of birth time.
  EXPECT_TRUE(Contains(Paragraph(ReportOf(kReviewB), "出生时间的影响"),
                       "太阳在天蝎座29°57′，离射手座只差0°03′，出生时间若晚约5"));
  // An ascendant 0°05′ into its sign is said once, not as the same number twice.
  const std::string c = Paragraph(ReportOf(kReviewC), "出生时间的影响");
  EXPECT_TRUE(Contains(c, "上升在双子座0°05′，刚跨过金牛座与双子座的交界。")) << c;
  // Nothing near a boundary and the ascendant far from the next sign.
  BirthData steady = BirthOf(kReviewC);
  steady.hour = 10, steady.minute = 30;
  const std::string calm = Paragraph(ComposeReport(CastWithEphemeris(steady), BuiltInCatalogue()), "出生时间的影响");
  EXPECT_TRUE(Contains(calm, T(5311))) << calm;
}

TEST(ReportMends, TheZiHourNoteSaysWhichTimeItGoesBy) {
  // 成都 23:40 by the clock is about 22:32 true solar time: 亥时, still the
  // fifteenth; the report names both.
  const std::string a = Paragraph(ReportOf(kReviewA), "出生时间的影响");
  EXPECT_TRUE(Contains(a, "按钟表时间，你生于23时40分，已进入次日的子时，农历是七月十六；")) << a;
  EXPECT_TRUE(Contains(a, "你约生于22时3")) << a;
  EXPECT_TRUE(Contains(a, "是亥时，农历是七月十五。")) << a;
  EXPECT_TRUE(Contains(a, T(5321))) << a;
  // 乌鲁木齐 23:30 is about 21:20 there.
  BirthData urumqi = BirthOf(kReviewD);
  urumqi.hour = 23, urumqi.minute = 30;
  const std::string d = Paragraph(ComposeReport(CastWithEphemeris(urumqi), BuiltInCatalogue()), "出生时间的影响");
  EXPECT_TRUE(Contains(d, "你约生于21时")) << d;
  EXPECT_TRUE(Contains(d, "是亥时，农历是五月十五。")) << d;
  // West of the meridian a birth just after midnight by the clock is the
  // evening before by the sun: a note too, with the date.
  urumqi.day = 19, urumqi.hour = 0, urumqi.minute = 30;
  const std::string e = Paragraph(ComposeReport(CastWithEphemeris(urumqi), BuiltInCatalogue()), "出生时间的影响");
  EXPECT_TRUE(Contains(e, "按钟表时间，你生于0时30分，是子时，农历是五月十六；")) << e;
  EXPECT_TRUE(Contains(e, "你约生于6月18日22时")) << e;
}

TEST(ReportMends, TheWordingOfTheReview) {
  const std::string report = ReportOf(kReviewA);
  for (const char* gone : {"挑花", "缘份", "生辰星位", "天顶也是", "最常见的结婚年龄", "把猜疑说成问题"})
    EXPECT_FALSE(Contains(report, gone)) << gone;
  for (const char* heading : {"【桃花指数】", "【宿命缘分配对】", "【上升在金牛】"})
    EXPECT_TRUE(Contains(report, heading)) << heading;
  // Full-width colons, a blank line before every section heading, and the
  // two workplace headings run in like the others.
  for (std::string_view heading : kReportSectionHeadings) {
    EXPECT_TRUE(heading.ends_with("：")) << heading;
    if (heading != kReportSectionHeadings[0]) {
      EXPECT_TRUE(Contains(report, "\n\n" + std::string(heading) + "\n")) << heading;
    }
  }
  EXPECT_FALSE(Contains(report, "【从星座看老板】\n"));
  EXPECT_FALSE(Contains(report, "【从星座看同事】\n"));
  // Whose chart it is.
  EXPECT_EQ(report.rfind("星盘概要：\n林晓梅，女，1962年8月14日23时40分（东八区）生于东经104°04′、北纬30°40′；", 0),
            0u);
}

}  // namespace
