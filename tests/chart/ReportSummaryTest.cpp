// The report of a table of charts read with the shipped texts: the chart
// summary's facts against the chart, no empty heading, and the editorial
// rules (the other person named without a sex, no text opening with its own
// heading). The charts: every Sun sign in both sexes, the thirtieth lunar day,
// a planet on each angle, an ascendant at 29°58′ and a birth at 23:30.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "ChartFixture.h"
#include "chart/ChartSummary.h"
#include "chart/Houses.h"
#include "chart/Report.h"
#include "tests/ReportTextChecks.h"

namespace {

using Longitudes = std::array<double, kBodyCount>;

// Names as the reader sees them, written out here rather than taken from
// the code under test.
const char* const kSign[12] = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                               "天秤", "天蝎", "射手", "摩羯", "水瓶", "双鱼"};
const char* const kBody[10] = {"太阳", "月亮", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星"};
const char* const kElement[12] = {"火象", "土象", "风象", "水象", "火象", "土象",
                                  "风象", "水象", "火象", "土象", "风象", "水象"};
const char* const kModality[12] = {"本位", "固定", "变动", "本位", "固定", "变动",
                                   "本位", "固定", "变动", "本位", "固定", "变动"};
const int kRuler[12] = {Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Pluto, Jupiter, Saturn, Uranus, Neptune};
const char* const kAngle[4] = {"上升点", "下降点", "天顶", "天底"};
const char* const kAspect[5] = {"相合", "六分", "四分", "三分", "相冲"};
const double kAspectAngle[5] = {0, 60, 90, 120, 180};

double Wrapped(double d) {
  d = std::fmod(d, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

std::string Sign(double longitude) { return std::string(kSign[SignOf(NormalizedLongitude(longitude))]) + "座"; }

// The house name of a hover hint: "第五宫（子女宫）".
std::string HouseName(int house) {
  const std::string_view hint = BuiltInCatalogue().T(3950 + house);
  return std::string(hint.substr(0, hint.find("：")));
}

BirthData Birth(int year, int month, int day, int hour, int minute, bool male) {
  BirthData b = SampleBirth();
  b.year = static_cast<std::int16_t>(year);
  b.month = static_cast<std::int16_t>(month);
  b.day = static_cast<std::int16_t>(day);
  b.hour = static_cast<std::int16_t>(hour);
  b.minute = static_cast<std::int16_t>(minute);
  b.male = male ? 1 : 0;
  b.bloodType = static_cast<std::uint8_t>((year + day) % 4);
  return b;
}

Chart Cast(const BirthData& birth, const Longitudes& longitudes) {
  const ChineseCalendar calendar;
  const Result<BirthTimes> times = PrepareBirthTime(birth, calendar);
  EXPECT_TRUE(times) << times.Message();
  return ComputeChart(times ? *times : BirthTimes{}, longitudes, ChartSettings{}, calendar);
}

// Planets spread around a Sun at 15° of `sign`, with a few aspects among them.
Longitudes AroundSun(int sign) {
  const double sun = 30.0 * sign + 15;
  Longitudes l{};
  const double offsets[12] = {0, 137, 11, -24, 95, 203, 251, 283, 291, 232, 100, 280};
  for (int b = 0; b < kBodyCount; ++b) l[b] = NormalizedLongitude(sun + offsets[b]);
  return l;
}

struct ChartCase {
  std::string name;
  Chart chart;
};

std::vector<ChartCase> Charts() {
  std::vector<ChartCase> cases;
  for (int sign = 0; sign < 12; ++sign)
    for (bool male : {true, false})
      cases.push_back(
          {std::string(kSign[sign]) + (male ? "男" : "女"),
           Cast(Birth(1985 + sign, 1 + sign, 3 + 2 * sign, 6 + sign, 7 * sign % 60, male), AroundSun(sign))});

  // 腊月三十, 除夕.
  cases.push_back({"农历三十", Cast(Birth(1990, 1, 26, 12, 0, false), AroundSun(9))});

  // A planet on each angle: Mars 1.2° before the ascendant (in the 12th),
  // Venus 2° past the descendant, Jupiter 2.5° before the midheaven (in the
  // 9th), Saturn 0.5° past the lower midheaven.
  {
    const BirthData birth = Birth(1992, 3, 14, 9, 40, true);
    Longitudes l = AroundSun(11);
    const Chart first = Cast(birth, l);
    l[Mars] = NormalizedLongitude(first.ascendant.longitude - 1.2);
    l[Venus] = NormalizedLongitude(first.ascendant.longitude + 182);
    l[Jupiter] = NormalizedLongitude(first.midheaven.longitude - 2.5);
    l[Saturn] = NormalizedLongitude(first.midheaven.longitude + 180.5);
    // Keep the rest clear of the angles.
    for (int b : {Sun, Moon, Mercury, Uranus, Neptune, Pluto}) {
      for (double angle : {first.ascendant.longitude, first.midheaven.longitude})
        for (double a : {angle, angle + 180})
          if (std::fabs(Wrapped(l[b] - a)) < 5) l[b] = NormalizedLongitude(l[b] + 10);
    }
    cases.push_back({"四轴上的行星", Cast(birth, l)});
  }

  // The ascendant at 29°58′30″ of its sign: the place moves the sidereal angle
  // one to one, so solve for the longitude.
  {
    BirthData birth = Birth(1988, 6, 21, 5, 10, false);
    const Longitudes l = AroundSun(2);
    const Chart first = Cast(birth, l);
    const double target = 30.0 * first.ascendant.sign + 30 - 1.5 / 60;
    const float ramc = ComputeRamc(first.times.referenceTime, birth.longitude, l[Sun]);
    double low = ramc - 40, high = ramc + 40;
    auto ascendantAt = [&](double r) {
      return Wrapped(AscendantFromRamc(static_cast<float>(NormalizedLongitude(r)), birth.latitude) - target);
    };
    for (int i = 0; i < 60; ++i) {
      const double mid = (low + high) / 2;
      (ascendantAt(mid) < 0 ? low : high) = mid;
    }
    birth.longitude = static_cast<float>(birth.longitude + (low - ramc));
    cases.push_back({"上升29°58′", Cast(birth, l)});
  }

  // 23:30: the lunar day of the next date.
  cases.push_back({"23时30分", Cast(Birth(1995, 8, 9, 23, 30, true), AroundSun(4))});
  return cases;
}

// The text after "【heading】" up to the end of its line.
std::string Paragraph(const std::string& report, const std::string& heading) {
  const std::size_t at = report.find("【" + heading + "】");
  if (at == std::string::npos) return {};
  const std::size_t start = at + heading.size() + 6;
  return report.substr(start, report.find('\n', start) - start);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsSectionHeading(const std::string& line) {
  return std::find(kReportSectionHeadings.begin(), kReportSectionHeadings.end(), line) != kReportSectionHeadings.end();
}
bool IsStarHeading(const std::string& line) {
  return std::find(kReportStarHeadings.begin(), kReportStarHeadings.end(), line) != kReportStarHeadings.end();
}

// Every heading is followed by something to read.
void ExpectNoEmptyHeading(const std::string& report, const std::string& name) {
  const std::vector<std::string> lines = Lines(report);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string next = i + 1 < lines.size() ? lines[i + 1] : std::string();
    if (IsSectionHeading(line)) {
      EXPECT_FALSE(next.empty() || IsSectionHeading(next)) << name << ": " << line << " is empty";
    } else if (IsStarHeading(line)) {
      EXPECT_TRUE(next.starts_with("【")) << name << ": " << line;
    } else if (line.starts_with("【") && line.ends_with("】")) {
      // 【从星座看老板】 and 【从星座看同事】 put their text on the next line.
      EXPECT_FALSE(next.empty() || next.starts_with("【")) << name << ": " << line << " is empty";
    } else if (line.starts_with("【")) {
      EXPECT_GT(line.size(), line.find("】") + 3) << name << ": " << line;
    } else if (line.starts_with("●")) {
      EXPECT_GT(line.size(), line.find("入") + 3) << name << ": " << line;
    } else if (line.empty()) {
      EXPECT_TRUE(IsSectionHeading(next) || IsStarHeading(next)) << name << ": a blank line before " << next;
    }
  }
}

// Each paragraph with its heading; the paragraphs under the love headings of
// one sex are the only ones that may call the partner 他 or 她.
void ExpectTheEditorialRules(const std::string& report, const std::string& name) {
  for (const std::string& line : Lines(report)) {
    if (!line.starts_with("【")) {
      EXPECT_EQ(PartnerPronounAt(line), std::string::npos) << name << ": " << line;
      continue;
    }
    const std::size_t close = line.find("】");
    const std::string heading = line.substr(3, close - 3);
    const std::string text = line.substr(close + 3);
    const bool sexed = heading == "男性爱情" || heading == "男性性爱" || heading == "女性爱情" || heading == "女性性爱";
    if (!sexed) {
      EXPECT_EQ(PartnerPronounAt(text), std::string::npos) << name << ": " << line;
    }
    // 【金星在狮子】, 【太阳和月亮相合】: the text does not open by repeating it.
    const std::string_view clause = FirstClause(text);
    int named = 0;
    for (const char* word : kBody) named += Contains(heading, word) && Contains(clause, word);
    for (const char* word : kSign) named += Contains(heading, word) && Contains(clause, word);
    EXPECT_LT(named, 2) << name << ": " << line.substr(0, 90);
  }
}

TEST(ReportSummary, EveryCaseOfTheTableIsWhatItSaysItIs) {
  const std::vector<ChartCase> charts = Charts();
  ASSERT_EQ(charts.size(), 28u);
  for (int sign = 0; sign < 12; ++sign) {
    EXPECT_EQ(charts[2 * sign].chart.bodies[Sun].sign, sign);
    EXPECT_TRUE(charts[2 * sign].chart.Birth().male);
    EXPECT_FALSE(charts[2 * sign + 1].chart.Birth().male);
  }
  EXPECT_EQ(charts[24].chart.times.lunarDate.day, 30);
  const Chart& angles = charts[25].chart;
  EXPECT_EQ(angles.bodies[Mars].house, 11);
  EXPECT_EQ(angles.bodies[Jupiter].house, 8);
  EXPECT_NEAR(charts[26].chart.ascendant.degInSign, 29 + 58.5 / 60, 0.2 / 60);
  EXPECT_EQ(charts[27].chart.times.localTime.hour, 23);
}

TEST(ReportSummary, TheSummaryStatesTheChartsOwnFacts) {
  for (const ChartCase& c : Charts()) {
    SCOPED_TRACE(c.name);
    const Chart& chart = c.chart;
    const std::string report = ComposeReport(chart, BuiltInCatalogue());
    ASSERT_EQ(report.rfind("星盘概要：\n", 0), 0u);
    ASSERT_NE(report.find("\n【日月升】"), std::string::npos);
    const std::string summary = report.substr(0, report.find("\n\n星座分析："));

    // The triad.
    const std::string triad = Paragraph(report, "日月升");
    EXPECT_TRUE(triad.starts_with("太阳在" + Sign(chart.bodies[Sun].longitude) + "，")) << triad;
    EXPECT_TRUE(Contains(triad, "；月亮在" + Sign(chart.bodies[Moon].longitude) + "，")) << triad;
    EXPECT_TRUE(Contains(triad, "；上升" + Sign(chart.ascendant.longitude) + "，")) << triad;

    // Elements and modalities over the ten planets and the ascendant.
    std::map<std::string, int> count;
    for (int b = 0; b < 10; ++b) {
      ++count[kElement[chart.bodies[b].sign]];
      ++count[kModality[chart.bodies[b].sign]];
    }
    ++count[kElement[chart.ascendant.sign]];
    ++count[kModality[chart.ascendant.sign]];
    const std::string counts = "十一个点：火象" + std::to_string(count["火象"]) + "、土象" +
                               std::to_string(count["土象"]) + "、风象" + std::to_string(count["风象"]) + "、水象" +
                               std::to_string(count["水象"]) + "；本位" + std::to_string(count["本位"]) + "、固定" +
                               std::to_string(count["固定"]) + "、变动" + std::to_string(count["变动"]) + "。";
    EXPECT_TRUE(Contains(Paragraph(report, "四元素与三模式"), counts)) << counts;
    for (const char* e : {"火象", "土象", "风象", "水象"})
      EXPECT_EQ(Contains(summary, std::string("缺") + e + "："), count[e] == 0) << e;

    // The ruler of the ascendant's sign, its sign and house.
    const int ruler = kRuler[chart.ascendant.sign];
    EXPECT_TRUE(Contains(Paragraph(report, "命主星"),
                         std::string("守护星是") + kBody[ruler] + "，它就是你的命主星，落在" +
                             Sign(chart.bodies[ruler].longitude) + "、" + HouseName(chart.bodies[ruler].house) + "。"))
        << Paragraph(report, "命主星");

    // Planets within 3° of an angle, closest first.
    const std::string angular = Paragraph(report, "四轴上的行星");
    const double angles[4] = {chart.ascendant.longitude, chart.ascendant.longitude + 180, chart.midheaven.longitude,
                              chart.midheaven.longitude + 180};
    int found = 0;
    for (int b = 0; b < 10; ++b)
      for (int a = 0; a < 4; ++a) {
        const double d = std::fabs(Wrapped(chart.bodies[b].longitude - angles[a]));
        const std::string fact = std::string(kBody[b]) + "（" + DegreesMinutes(d) + "）";
        EXPECT_EQ(Contains(angular, fact), d <= 3) << fact << " in " << angular;
        if (d <= 3) {
          EXPECT_TRUE(Contains(angular, std::string("守在") + kAngle[a] + "的有")) << angular;
        }
        found += d <= 3;
      }
    if (found == 0) {
      EXPECT_TRUE(angular.starts_with(BuiltInCatalogue().T(5244))) << angular;
    }

    // The three closest aspects with their orbs, closest first.
    std::vector<std::pair<double, std::string>> orbs;
    for (const AspectPair& p : chart.aspects) {
      const double separation = std::fabs(Wrapped(chart.bodies[p.first].longitude - chart.bodies[p.second].longitude));
      const double orb = std::fabs(separation - kAspectAngle[p.aspect]);
      orbs.push_back({orb, std::string(kBody[p.first]) + "和" + kBody[p.second] + kAspect[p.aspect] + "，离精确只差" +
                               DegreesMinutes(orb)});
    }
    std::stable_sort(orbs.begin(), orbs.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    const std::string closest = Paragraph(report, "最紧密的相位");
    std::size_t previous = 0;
    for (std::size_t i = 0; i < orbs.size() && i < 3; ++i) {
      const std::size_t at = closest.find(orbs[i].second);
      ASSERT_NE(at, std::string::npos) << orbs[i].second << " in " << closest;
      EXPECT_GE(at, previous);
      previous = at;
    }
    if (orbs.size() > 3) {
      EXPECT_FALSE(Contains(closest, orbs[3].second));
    }

    // Points within 1° of a sign boundary.
    const std::string birthTime = Paragraph(report, "出生时间的影响");
    const std::pair<const char*, double> points[4] = {{"太阳", chart.bodies[Sun].longitude},
                                                      {"月亮", chart.bodies[Moon].longitude},
                                                      {"上升", chart.ascendant.longitude},
                                                      {"天顶", chart.midheaven.longitude}};
    for (const auto& [point, longitude] : points) {
      const double inSign = longitude - 30 * SignOf(longitude);
      const bool near = inSign < 1 || inSign > 29;
      const std::string fact = std::string(point) + "在" + Sign(longitude) + DegreesMinutes(inSign) + "，";
      EXPECT_EQ(Contains(birthTime, fact) && (Contains(birthTime, fact + "离") || Contains(birthTime, fact + "刚跨过")),
                near)
          << fact << " in " << birthTime;
    }
  }
}

TEST(ReportSummary, TheMinutesToTheNextAscendantSignAreWhereTheAscendantCrossesIt) {
  for (const ChartCase& c : Charts()) {
    SCOPED_TRACE(c.name);
    const Chart& chart = c.chart;
    const ChartSummary s = SummarizeChart(chart);
    ASSERT_GE(s.minutesToNextSign, 0);
    ASSERT_GE(s.minutesToPreviousSign, 0);
    const double start = 30.0 * chart.ascendant.sign;
    EXPECT_NEAR(Wrapped(AscendantAfter(chart, s.minutesToNextSign) - (start + 30)), 0, 0.01);
    EXPECT_NEAR(Wrapped(AscendantAfter(chart, -s.minutesToPreviousSign) - start), 0, 0.01);
    // The smaller of the two is the one said.
    const bool back = s.minutesToPreviousSign < s.minutesToNextSign;
    const std::string said = std::string("出生时间若") + (back ? "早" : "晚") +
                             MinutesText(std::min(s.minutesToPreviousSign, s.minutesToNextSign)) + "，上升就会" +
                             (back ? "退回" : "进入") + Sign(start + (back ? -15 : 45));
    EXPECT_TRUE(Contains(ComposeReport(chart, BuiltInCatalogue()), said)) << said;
  }
}

TEST(ReportSummary, AShiftOfBirthTimeMovesTheAscendantAsACastAtThatTimeWould) {
  // Positions held fixed, so only the clock moves the angles.
  BirthData birth = Birth(1993, 10, 2, 14, 20, true);
  const Longitudes l = AroundSun(6);
  const Chart chart = Cast(birth, l);
  for (int minutes : {-40, -7, 9, 25}) {
    BirthData shifted = birth;
    shifted.minute = static_cast<std::int16_t>(birth.minute + minutes);
    shifted.hour = static_cast<std::int16_t>(birth.hour + (shifted.minute < 0 ? -1 : shifted.minute / 60));
    shifted.minute = static_cast<std::int16_t>((shifted.minute + 60) % 60);
    const Chart later = Cast(shifted, l);
    // The fixed Sun turns the sky at the solar rate, the estimate at the
    // sidereal one: 0.0007° a minute apart.
    EXPECT_NEAR(Wrapped(AscendantAfter(chart, minutes) - later.ascendant.longitude), 0, 0.05) << minutes;
  }
}

TEST(ReportSummary, TheEdgeChartsSayWhatIsSpecialAboutThem) {
  const std::vector<ChartCase> charts = Charts();
  // A planet on each angle, those inside the preceding house read as on it.
  const std::string angular = Paragraph(ComposeReport(charts[25].chart, BuiltInCatalogue()), "四轴上的行星");
  EXPECT_TRUE(Contains(angular, "守在上升点的有火星（1°12′）；火星虽在第十二宫（玄秘宫），仍按守在上升点上来读。"))
      << angular;
  EXPECT_TRUE(Contains(angular, "守在下降点的有金星（2°00′）。")) << angular;
  EXPECT_TRUE(Contains(angular, "守在天顶的有木星（2°30′）；木星虽在第九宫（迁移宫），仍按守在天顶上来读。"))
      << angular;
  EXPECT_TRUE(Contains(angular, "守在天底的有土星（0°30′）。")) << angular;
  for (int id : {5240, 5241, 5242, 5243}) EXPECT_TRUE(Contains(angular, std::string(BuiltInCatalogue().T(id)))) << id;

  // The ascendant two minutes of arc before the next sign.
  const Chart& edge = charts[26].chart;
  const std::string next = Sign(edge.ascendant.longitude + 1);
  const std::string birthTime = Paragraph(ComposeReport(edge, BuiltInCatalogue()), "出生时间的影响");
  EXPECT_TRUE(Contains(birthTime, "上升在" + Sign(edge.ascendant.longitude) + "29°58′，离" + next + "只差0°02′。"))
      << birthTime;
  EXPECT_TRUE(Contains(birthTime, "出生时间若晚不到1分钟，上升就会进入" + next + "。")) << birthTime;
  EXPECT_TRUE(Contains(birthTime, std::string(BuiltInCatalogue().T(5310)))) << birthTime;

  // 23:30 belongs to the next day's 子 hour: its lunar day and its text.
  const Chart& late = charts[27].chart;
  const ChineseCalendar calendar;
  SolarDate nextDay{1995, 8, 9, 12, 0};
  calendar.NextDay(nextDay);
  const LunarDate lunar = calendar.SolarToLunar(nextDay);
  EXPECT_EQ(late.times.lunarDate.day, lunar.day);
  const std::string report = ComposeReport(late, BuiltInCatalogue());
  // By the clock and by the true solar time alike (116.5° E: 23:10).
  EXPECT_TRUE(Contains(Paragraph(report, "出生时间的影响"),
                       "你生于23时30分（当地真太阳时约23时10分），已进入次日的子时：农历日按次日算"));
  EXPECT_EQ(Paragraph(report, "从月相看"), BuiltInCatalogue().T(220 + lunar.day));
  // Before 23:00 nothing is said of it.
  BirthData earlier = late.Birth();
  earlier.hour = 22;
  EXPECT_FALSE(Contains(ComposeReport(Cast(earlier, AroundSun(4)), BuiltInCatalogue()), "子时"));

  // The thirtieth lunar day has its text.
  EXPECT_EQ(Paragraph(ComposeReport(charts[24].chart, BuiltInCatalogue()), "从月相看"), BuiltInCatalogue().T(250));
}

TEST(ReportSummary, NoHeadingIsEmptyAndTheTextsFollowTheEditorialRules) {
  for (const ChartCase& c : Charts()) {
    const std::string report = ComposeReport(c.chart, BuiltInCatalogue());
    ExpectNoEmptyHeading(report, c.name);
    ExpectTheEditorialRules(report, c.name);
    // The window's section list finds each section heading once.
    for (std::string_view heading : kReportSectionHeadings) {
      const std::size_t at = report.find(heading);
      EXPECT_NE(at, std::string::npos) << c.name << " " << heading;
      EXPECT_EQ(report.find(heading, at + 1), std::string::npos) << c.name << " " << heading;
    }
  }
}

TEST(ReportSummary, SectionsWithNothingToSayStillSaySo) {
  // An orb of 0 leaves no aspect; a damaged case may hold an unknown blood type.
  BirthData birth = Birth(1991, 2, 2, 10, 0, true);
  birth.bloodType = 7;
  const ChineseCalendar calendar;
  const Result<BirthTimes> times = PrepareBirthTime(birth, calendar);
  ASSERT_TRUE(times) << times.Message();
  ChartSettings settings;
  settings.orb = 0;
  const Chart chart = ComputeChart(*times, QuietPositions(), settings, calendar);
  ASSERT_TRUE(chart.aspects.empty());
  const std::string report = ComposeReport(chart, BuiltInCatalogue());
  ExpectNoEmptyHeading(report, "no aspects");
  EXPECT_TRUE(Contains(report, "行星相位断：\n" + std::string(BuiltInCatalogue().T(5270)) + "\n\n行星入12宫："));
  EXPECT_EQ(Paragraph(report, "最紧密的相位"), BuiltInCatalogue().T(5261));
  EXPECT_TRUE(Contains(report, "血型评说：\n" + std::string(BuiltInCatalogue().T(5280)) + "\n\n行星与星座："));

  // At 70° N the ascendant leaps, and no time to the next sign can be given.
  BirthData north = Birth(1990, 3, 5, 7, 0, false);
  north.latitude = 70;
  const Chart polar = Cast(north, AroundSun(11));
  const ChartSummary s = SummarizeChart(polar);
  ASSERT_LT(s.minutesToNextSign, 0);
  ASSERT_LT(s.minutesToPreviousSign, 0);
  const std::string polarReport = ComposeReport(polar, BuiltInCatalogue());
  ExpectNoEmptyHeading(polarReport, "70° N");
  EXPECT_TRUE(Contains(Paragraph(polarReport, "出生时间的影响"), std::string(BuiltInCatalogue().T(5312))));
}

}  // namespace
