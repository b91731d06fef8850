// The report: headings, the catalogue ids they draw on, and the colouring.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "chart/Palette.h"
#include "chart/Report.h"
#include "chart/ReportPhrases.h"
#include "platform/Utf8.h"

namespace {

std::string T(int id) { return "#" + std::to_string(id) + "#"; }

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

  // The report after the summary of a male chart with blood type AB, the Sun
  // in Gemini (sign 2), no aspects, and the given lunar day.
  std::string Expected(int lunarDay) const {
    const int s = 2;
    std::string r = "星座分析：\n" + T(6800) + "\n★性格特征";
    r += "\n【基本特质】" + T(100 + s) + "\n【性格素描】" + T(120 + s) + "\n【星座优缺点】" + T(140 + s) +
         "\n【个人作风】" + T(160 + s) + "\n【另类小档案】" + T(180 + s) + "\n【从思考逻辑看】" + T(200 + s) +
         "\n【从月相看】" + T(220 + lunarDay);
    r += "\n\n★职业财富";
    r += "\n【职业倾向】" + T(300 + s) + "\n【事业心】" + T(460 + s) + "\n【金钱观】" + T(320 + s) +
         "\n【适合投资的产业】" + T(340 + s) + "\n【赚钱磁场论】" + T(360 + s) + "\n【工作环境】" + T(380 + s) +
         "\n【发展生命潜能】" + T(400 + s) + "\n【从星座看老板】" + T(420 + s) + "\n【从星座看同事】" + T(440 + s) +
         "\n【与其他星座关系】" + T(900 + s);
    r += "\n\n★婚姻爱情";
    r += "\n【男性爱情】" + T(580 + s) + "\n【男性性爱】" + T(600 + s);
    r += "\n【宿命缘分配对】" + T(500 + s) + "\n【爱情配对】" + T(520 + s) + "\n【婚姻观】" + T(540 + s) +
         "\n【结婚年龄】" + T(560 + s);
    r += "\n\n★指数分析";
    r += "\n【IQ指数】" + T(700 + s) + "\n【敏感指数】" + T(720 + s) + "\n【信用程度】" + T(740 + s) +
         "\n【正义感指数】" + T(760 + s) + "\n【性感指数】" + T(780 + s) + "\n【暴力指数】" + T(800 + s) +
         "\n【抑郁指数】" + T(820 + s) + "\n【健忘指数】" + T(840 + s) + "\n【桃花指数】" + T(860 + s);
    r += "\n\n血型评说：\n" + T(6802) + "\n" + T(70) + "\n" + T(71) + "\n" + T(72);
    r += "\n\n行星与星座：";
    const int asc = engine.Ascendant().sign;
    r += "\n【上升在" + std::string(SignNames[asc]) + "】" + T(1000 + asc);
    for (int b = 1; b < 10; ++b) {
      const int sign = engine.Bodies()[b].sign;
      r += "\n【" + std::string(BodyNames[b]) + "在" + std::string(SignNames[sign]) + "】" + T(1000 + 20 * b + sign);
    }
    r += "\n\n行星相位断：\n" + T(5270);
    r += "\n\n行星入12宫：\n";
    for (int b = 0; b < 10; ++b)
      r += "●" + std::string(BodyNames[b]) + "入" + T(3000 + 100 * b + engine.Bodies()[b].house) + "\n";
    // The points on by default: Chiron, Lilith and Fortune.
    const ChartPoints& points = *engine.CurrentChart().points;
    auto place = [&](ChartPoint p) {
      return SignName(points[p].sign) + "、" + HouseName(points[p].house) + (points[p].retrograde ? "，逆行" : "") +
             "。";
    };
    r += "\n凯龙与虚点：\n" + T(8100);
    r += "\n【凯龙星】凯龙星在" + place(ChironPoint) + T(8101) + T(8000 + points[ChironPoint].sign) +
         T(8020 + points[ChironPoint].house) + (points[ChironPoint].retrograde ? T(8106) : "");
    r += "\n【莉莉丝】莉莉丝（黑月）在" + place(LilithPoint) + T(8102) + T(8040 + points[LilithPoint].sign) +
         T(8060 + points[LilithPoint].house);
    r += "\n【福点】福点在" + place(FortunePoint) + T(8103) + T(points.nightBirth ? 8105 : 8104) +
         T(8080 + points[FortunePoint].house);
    return r;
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
  EXPECT_EQ(AfterSummary(), Expected(17));
}

// Every thirtieth of a month has its own text, 除夕 of a long twelfth month
// among them (1990-01-26, 腊月三十).
TEST_F(Report, TheThirtiethLunarDayHasItsText) {
  ASSERT_TRUE(engine.CastNatal(BirthOnLunarDay(30)));
  ASSERT_EQ(engine.BirthLunarDate().day, 30);
  EXPECT_EQ(AfterSummary(), Expected(30));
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
