// The report: headings, the catalogue ids they draw on, and the colouring.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "chart/Palette.h"
#include "chart/Report.h"
#include "platform/Utf8.h"
#include "tests/support/RecordingCanvas.h"

namespace {

std::string T(int id) { return "#" + std::to_string(id) + "#"; }

// The report after its summary for SampleBirth() on lunar day 17 (male,
// blood type AB) with QuietPositions(): the Sun in Gemini, no aspects,
// written out by hand from the catalogue's numbering (sign texts 100 + sign,
// moon phases 220 + day, planets in signs 1000 + 20 × body + sign, houses
// 3000 + 100 × body + house, the notes on the Sun-sign and blood-type
// sections 6800 and 6802, the points on by default — Chiron 8000 + sign and
// 8020 + house, Lilith 8040 + sign and 8060 + house, Fortune 8080 + house —
// with their notes 8100–8106), so that a wrong id in the writer shows.
constexpr std::string_view kReportOnLunarDay17 = R"(星座分析：
#6800#
★性格特征
【基本特质】#102#
【性格素描】#122#
【星座优缺点】#142#
【个人作风】#162#
【另类小档案】#182#
【从思考逻辑看】#202#
【从月相看】#237#

★职业财富
【职业倾向】#302#
【事业心】#462#
【金钱观】#322#
【适合投资的产业】#342#
【赚钱磁场论】#362#
【工作环境】#382#
【发展生命潜能】#402#
【从星座看老板】#422#
【从星座看同事】#442#
【与其他星座关系】#902#

★婚姻爱情
【男性爱情】#582#
【男性性爱】#602#
【宿命缘分配对】#502#
【爱情配对】#522#
【婚姻观】#542#
【结婚年龄】#562#

★指数分析
【IQ指数】#702#
【敏感指数】#722#
【信用程度】#742#
【正义感指数】#762#
【性感指数】#782#
【暴力指数】#802#
【抑郁指数】#822#
【健忘指数】#842#
【桃花指数】#862#

血型评说：
#6802#
#70#
#71#
#72#

行星与星座：
【上升在处女】#1005#
【月亮在摩羯】#1029#
【水星在金牛】#1041#
【金星在双子】#1062#
【火星在射手】#1088#
【木星在天蝎】#1107#
【土星在摩羯】#1129#
【天王星在水瓶】#1150#
【海王星在天秤】#1166#
【冥王星在金牛】#1181#

行星相位断：
#5270#

行星入12宫：
●太阳入#3009#
●月亮入#3104#
●水星入#3208#
●金星入#3308#
●火星入#3403#
●木星入#3502#
●土星入#3603#
●天王星入#3705#
●海王星入#3801#
●冥王星入#3908#

凯龙与虚点：
#8100#
【凯龙星】凯龙星在巨蟹座、第十一宫（福德宫），逆行。#8101##8003##8030##8106#
【莉莉丝】莉莉丝（黑月）在天蝎座、第三宫（兄弟宫）。#8102##8047##8062#
【福点】福点在白羊座、第八宫（疾厄宫）。#8103##8104##8087#)";

class Report : public ChartTest {
 protected:
  // The report from the Sun-sign analysis on (the summary and the reading
  // before it are read by ReportSummaryTest and ReadingTest), without the
  // note that a house line is read on an angle.
  std::string AfterSummary() const {
    std::string text = report.Text();
    const std::size_t at = text.find("\n\n星座分析：");
    text = at == std::string::npos ? text : text.substr(at + 2);
    const std::string noteEnd = "只作补充。）";
    for (std::size_t end; (end = text.find(noteEnd)) != std::string::npos;) {
      const std::size_t note = text.rfind("（", end);
      text.erase(note, end + noteEnd.size() - note);
    }
    return text;
  }

  BirthData BirthOnLunarDay(int lunarDay) const {
    const ChineseCalendar calendar;
    SolarDate d{1990, 1, 1, 12, 0};
    for (int i = 0; i < 4000; ++i, calendar.NextDay(d)) {
      const LunarDate l = calendar.SolarToLunar(d);
      if (l.day == lunarDay) break;
    }
    BirthData birth = SampleBirth();
    birth.year = d.year;
    birth.month = d.month;
    birth.day = d.day;
    birth.bloodType = 2;
    return birth;
  }
};

TEST_F(Report, TheSummaryComesFirstThenTheHeadingsAndTextsInOrder) {
  ASSERT_TRUE(engine.CastNatal(BirthOnLunarDay(17)));
  ASSERT_EQ(engine.BirthLunarDate().day, 17);
  EXPECT_EQ(report.Text().rfind("星盘概要：\n某人，男，1990年", 0), 0u);
  EXPECT_EQ(AfterSummary(), kReportOnLunarDay17);
}

// Every thirtieth of a month has its own text, 除夕 of a long twelfth month
// among them (1990-01-26, 腊月三十).
TEST_F(Report, TheThirtiethLunarDayHasItsText) {
  ASSERT_TRUE(engine.CastNatal(BirthOnLunarDay(30)));
  ASSERT_EQ(engine.BirthLunarDate().day, 30);
  EXPECT_NE(report.Text().find("\n【从月相看】" + T(250) + "\n\n★职业财富"), std::string::npos);
}

TEST_F(Report, MaleAndFemaleChartsDifferOnlyInTheirLoveParagraphs) {
  BirthData birth = SampleBirth();
  ASSERT_TRUE(engine.CastNatal(birth));
  std::string male = report.Text();
  birth.male = 0;
  ASSERT_TRUE(engine.CastNatal(birth));
  std::string female = report.Text();
  const std::string maleLove = "\n【男性爱情】" + T(582) + "\n【男性性爱】" + T(602);
  const std::string femaleLove = "\n【女性爱情】" + T(622) + "\n【女性性爱】" + T(642);
  const auto at = male.find(maleLove);
  ASSERT_NE(at, std::string::npos);
  male.replace(at, maleLove.size(), femaleLove);
  // The opening line names the sex too.
  const std::string maleLine = "\n某人，男，";
  ASSERT_EQ(male.find(maleLine), std::string("星盘概要：").size());
  male.replace(male.find(maleLine), maleLine.size(), "\n某人，女，");
  EXPECT_EQ(male, female);
}

TEST_F(Report, AspectsAreListedOncePerPairWithTheLowerBodyFirst) {
  // Sun and Moon conjunct (2010), Pluto opposite both (2094, 2194), nothing else.
  UsePositions({10, 12, 121.5, 320.0, 297.0, 327.0, 343.5, 154.0, 111.0, 190.5, 100, 280});
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const std::string text = report.Text();
  const std::string expected = "行星相位断：\n【太阳和月亮相合】" + T(2010) + "\n【太阳和冥王星相冲】" + T(2094) +
                               "\n【月亮和冥王星相冲】" + T(2194) + "\n\n行星入12宫：";
  EXPECT_NE(text.find(expected), std::string::npos) << text.substr(text.find("行星相位断："));
  EXPECT_EQ(text.find("【月亮和太阳"), std::string::npos);
  ASSERT_EQ(engine.Aspects().size(), 3u);
}

TEST_F(Report, HeadingsAreColouredAndTheCaretIsAtTheStart) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  // Start and length in characters of each heading, found once.
  using Spans = std::vector<std::pair<int, int>>;
  auto spans = [&](std::initializer_list<std::string_view> headings) {
    Spans out;
    for (std::string_view h : headings) {
      const int at = report.Find(h, 0);
      EXPECT_GE(at, 0) << h;
      EXPECT_LT(report.Find(h, at + 1), 0) << h << " twice";
      out.push_back({at, static_cast<int>(Utf8::CharacterCount(h))});
    }
    return out;
  };
  const Spans red = spans({"★性格特征", "★职业财富", "★婚姻爱情", "★指数分析"});
  const Spans blueBold =
      spans({"星盘概要：", "格局：", "逆行行星：", "宫主星：", "感情与关系：", "事业与方向：", "南北交点：", "月相：",
             "星座分析：", "血型评说：", "行星与星座：", "行星相位断：", "行星入12宫：", "凯龙与虚点："});
  EXPECT_EQ(blueBold[0].first, 0);
  auto headingAt = [](int position, const Spans& headings) {
    for (auto [start, length] : headings)
      if (position >= start && position < start + length) return true;
    return false;
  };
  for (int p = 0; p < report.Length(); ++p) {
    if (headingAt(p, red)) {
      EXPECT_EQ(report.ColorAt(p), Legible(Colors::kRed, Palette::kReportBackground)) << p;
      EXPECT_FALSE(report.BoldAt(p)) << p;
    } else if (headingAt(p, blueBold)) {
      EXPECT_EQ(report.ColorAt(p), Colors::kBlue) << p;
      EXPECT_TRUE(report.BoldAt(p)) << p;
    } else {
      ASSERT_EQ(report.ColorAt(p), Colors::kBlack) << p << " " << report.Substring(p, 8);
      ASSERT_FALSE(report.BoldAt(p)) << p;
    }
  }
  EXPECT_EQ(report.SelectionStart(), 0);
  EXPECT_EQ(report.SelectionLength(), 0);
}

TEST_F(Report, EachCastReplacesTheReportAndTheDestructorClearsIt) {
  MemoryRichText pane;
  RecordingPicture picture2(kPictureWidth, kPictureHeight);
  {
    ChartEngine other(pane, picture2);
    other.SetCatalogue(NumberedCatalogue());
    other.SetPositionSource([](const ClockReading&) { return QuietPositions(); });
    ASSERT_TRUE(other.CastNatal(SampleBirth()));
    const std::string first = pane.Text();
    ASSERT_TRUE(other.CastNatal(SampleBirth()));
    EXPECT_EQ(pane.Text(), first);
    ASSERT_TRUE(other.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}));
    EXPECT_EQ(pane.Text(), first);
  }
  EXPECT_EQ(pane.Length(), 0);
}

}  // namespace
