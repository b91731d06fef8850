// The legend's texts and places, and the aspect grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "ChartFixture.h"
#include "chart/Palette.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/StatusPrinting.h"

namespace {

class Legend : public ChartTest {
 protected:
  // The first solar date from 1990 on whose lunar date passes `wanted`.
  static SolarDate FindDate(const std::function<bool(const LunarDate&)>& wanted) {
    const ChineseCalendar calendar;
    SolarDate d{1990, 1, 1, 12, 0};
    for (int i = 0; i < 20 * 366; ++i, calendar.NextDay(d))
      if (wanted(calendar.SolarToLunar(d))) return d;
    ADD_FAILURE() << "no such date";
    return d;
  }

  std::string LunarLineFor(const SolarDate& d) {
    BirthData birth = SampleBirth();
    birth.year = d.year;
    birth.month = d.month;
    birth.day = d.day;
    birth.hour = 12;
    Canvas().Clear();
    EXPECT_EQ(engine.CastNatal(birth), Status());
    const auto lines = Canvas().TextsContaining("农历:");
    return lines.size() == 1 ? lines[0].text : std::string();
  }

  static std::string DegMin(double v) {
    char b[16];
    const int d = static_cast<int>(v);
    std::snprintf(b, sizeof b, "%02d:%02d", d, static_cast<int>((v - d) * 60));
    return b;
  }
};

TEST_F(Legend, ZoneNames) {
  const struct {
    int zone;
    const char* text;
  } cases[] = {{8, "时区:东八区"},    {0, "时区:零时区"},    {12, "时区:中十二区"}, {17, "时区:西五区"},
               {11, "时区:东十一区"}, {23, "时区:西十一区"}, {24, "时区:西十二区"}};
  for (const auto& c : cases) {
    BirthData birth = SampleBirth();
    birth.zone = static_cast<std::int8_t>(c.zone);
    Canvas().Clear();
    ASSERT_TRUE(engine.CastNatal(birth));
    const RecordingCanvas::Op* op = Canvas().FindText(c.text);
    ASSERT_NE(op, nullptr) << c.text;
    EXPECT_EQ(op->x1, 2);
    EXPECT_EQ(op->y1, 187 + 166);  // level with the bottom of the wheel
  }
}

TEST_F(Legend, CoordinatesKeepTheirSign) {
  const struct {
    float longitude, latitude;
    const char* lonText;
    const char* latText;
  } cases[] = {
      {116.5f, 39.5f, "东经:116:30 ", "北纬:39:30"},
      {-74.5f, -33.5f, "西经:-74:30 ", "南纬:-33:30"},
      {-0.5f, 0.0f, "西经:00:30 ", "北纬:00:00"},
      {static_cast<float>(117 + 48 / 60.0), static_cast<float>(25 + 42 / 60.0), "东经:117:48 ", "北纬:25:42"},
  };
  for (const auto& c : cases) {
    BirthData birth = SampleBirth();
    birth.longitude = c.longitude;
    birth.latitude = c.latitude;
    Canvas().Clear();
    ASSERT_TRUE(engine.CastNatal(birth));
    EXPECT_TRUE(HasText(c.lonText)) << c.lonText;
    EXPECT_TRUE(HasText(c.latText)) << c.latText;
  }
}

TEST_F(Legend, LunarDateTexts) {
  const ChineseCalendar calendar;
  const struct {
    std::function<bool(const LunarDate&)> wanted;
    const char* part;
  } cases[] = {
      {[](const LunarDate& l) { return l.month == 1 && l.day == 1 && !l.leap; }, "正月初一日"},
      {[](const LunarDate& l) { return l.day == 10 && !l.leap; }, "月初十日"},
      {[](const LunarDate& l) { return l.day == 20 && !l.leap; }, "月二十日"},
      {[](const LunarDate& l) { return l.day == 21 && !l.leap; }, "月廿一日"},
      {[](const LunarDate& l) { return l.day == 30 && !l.leap; }, "月三十日"},
      {[](const LunarDate& l) { return l.leap != 0; }, "年闰"},
  };
  for (const auto& c : cases) {
    const SolarDate d = FindDate(c.wanted);
    const std::string line = LunarLineFor(d);
    EXPECT_NE(line.find(c.part), std::string::npos) << line;
    const LunarDate l = calendar.SolarToLunar(d);
    EXPECT_EQ(line.rfind("农历:" + calendar.ChineseNumeralText(l.year) + "年", 0), 0u) << line;
    EXPECT_NE(line.find("日午时"), std::string::npos) << line;  // born at noon
  }
}

TEST_F(Legend, TitlePersonAnglesAndBodyList) {
  BirthData birth = SampleBirth();
  birth.male = 0;
  ASSERT_TRUE(engine.CastNatal(birth));
  const RecordingCanvas::Op* title = Canvas().FindText("Vardeno天文占星");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.points, 11);
  EXPECT_EQ(title->font.color, Legible(Colors::kRed, Colors::kWhite));
  EXPECT_EQ(Canvas().FindText("本命盘")->y1, 2 + 2 * 12);
  EXPECT_TRUE(HasText("公历:1990年5月1日12时0分"));

  const RecordingCanvas::Op* person = Canvas().FindText("姓名:某人。  女命");
  ASSERT_NE(person, nullptr);
  EXPECT_EQ(person->x1, 315);
  EXPECT_EQ(person->y1, 4);
  const RecordingCanvas::Op* sun = Canvas().FindText("太阳星座:双子08:30,主宰:水星");
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->y1, 4 + 15);
  const BodyPosition& asc = engine.Ascendant();
  EXPECT_TRUE(HasText("生辰星座:" + std::string(SignNames[asc.sign]) + DegMin(asc.degInSign) +
                      ",主宰:" + std::string(BodyNames[SignRulers[asc.sign]])));

  for (int k = 0; k < kBodyCount; ++k) {
    const BodyPosition& b = engine.Bodies()[k];
    char house[16];
    std::snprintf(house, sizeof house, "%02d宫", b.house + 1);
    const std::string text = std::string(BodyShortNames[k]) + " " + std::string(SignNames[b.sign]) +
                             DegMin(b.degInSign) + "  " + house + DegMin(b.degInHouse);
    const RecordingCanvas::Op* line = Canvas().FindText(text);
    ASSERT_NE(line, nullptr) << text;
    EXPECT_EQ(line->x1, 384);
    EXPECT_EQ(line->y1, 4 + 3 * 15 + 3 * 12 + 3 + 15 * k);
    EXPECT_EQ(line->font.color, Colors::kBlue);
  }

  // House cusps below the wheel, three a line.
  for (int u = 0; u < 4; ++u) {
    std::string text;
    for (int i = 3 * u; i < 3 * u + 3; ++i) {
      const int sign = static_cast<int>(engine.Cusps()[i] / 30);
      char number[8];
      std::snprintf(number, sizeof number, "%02d-", i + 1);
      text += number + std::string(SignNames[sign]) + DegMin(engine.Cusps()[i] - 30 * sign) + " ";
    }
    const RecordingCanvas::Op* line = Canvas().FindText(text);
    ASSERT_NE(line, nullptr) << text;
    EXPECT_EQ(line->x1, 87);
    EXPECT_EQ(line->y1, 353 + 15 * u);
  }
}

TEST_F(Legend, AHouseSystemThatFallsBackSaysSoUnderTheAngles) {
  BirthData birth = SampleBirth();
  ASSERT_TRUE(engine.CastNatal(birth));
  EXPECT_TRUE(Canvas().TextsContaining("改用等宫制").empty());

  birth.latitude = 70;  // inside the arctic circle Placidus has no cusps
  Canvas().Clear();
  ASSERT_TRUE(engine.CastNatal(birth));
  const RecordingCanvas::Op* note = Canvas().FindText("极圈内无普拉西度制宫位，改用等宫制");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->x1, 315);
  EXPECT_EQ(note->y1, 4 + 4 * 15);  // the line under the midheaven, above the body list
  ChartSettings koch;
  koch.houseMethod = HouseMethod::Exact;
  koch.houseSystem = HouseSystem::Koch;
  Canvas().Clear();
  ASSERT_TRUE(engine.CastNatal(birth, koch));
  EXPECT_TRUE(HasText("极圈内无科赫制宫位，改用等宫制"));
  // A transit over that chart keeps the note.
  Canvas().Clear();
  ASSERT_TRUE(engine.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}));
  EXPECT_TRUE(HasText("极圈内无科赫制宫位，改用等宫制"));
}

// Text in grid cell (row, column) of the natal legend, "" when empty.
std::string CellText(const RecordingCanvas& canvas, int row, int column) {
  const int x0 = 324, y0 = 278, cw = 19, ch = 15;
  for (const auto& op : canvas.OpsOf(RecordingCanvas::Kind::Text))
    if (op.x1 == x0 + column * cw + (cw - 12) / 2 && op.y1 == y0 + row * ch + (ch - 12) / 2) return op.text;
  return "";
}

TEST_F(Legend, TheAspectGridIsSymmetric) {
  Longitudes l = QuietPositions();
  l[Sun] = 10;
  l[Mars] = 130.5;  // a trine
  l[Moon] = 11;     // conjunct the Sun, trine Mars
  UsePositions(l);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  for (int u = 1; u <= 10; ++u) {
    EXPECT_EQ(CellText(Canvas(), u, 0), BodyShortNames[u - 1]);
    EXPECT_EQ(CellText(Canvas(), 0, u), BodyShortNames[u - 1]);
    EXPECT_EQ(CellText(Canvas(), u, u), "");
  }
  EXPECT_EQ(CellText(Canvas(), 1 + Sun, 1 + Mars), "三");
  EXPECT_EQ(CellText(Canvas(), 1 + Mars, 1 + Sun), "三");
  EXPECT_EQ(CellText(Canvas(), 1 + Sun, 1 + Moon), "合");
  int marks = 0;
  for (int u = 1; u <= 10; ++u)
    for (int v = 1; v <= 10; ++v) {
      EXPECT_EQ(CellText(Canvas(), u, v), CellText(Canvas(), v, u));
      if (!CellText(Canvas(), u, v).empty()) ++marks;
    }
  EXPECT_EQ(marks, 2 * static_cast<int>(engine.Aspects().size()));
  // The marks are the chart's own aspects.
  for (const AspectPair& p : engine.Aspects()) {
    EXPECT_EQ(CellText(Canvas(), 1 + p.first, 1 + p.second), AspectGridNames[p.aspect]);
  }
  // Twelve lines each way close the grid.
  int gridLines = 0;
  for (const auto& line : Canvas().OpsOf(RecordingCanvas::Kind::Line))
    if (line.pen == Colors::kBlack && line.x1 >= 324 && line.y1 >= 278) ++gridLines;
  EXPECT_EQ(gridLines, 24);
}

TEST_F(Legend, TheGridShowsASextileAtTheEdgeOfTheOrbThatTheReportLists) {
  // 64.999999999° apart: a sextile under an orb of 5 (the separation's whole
  // degrees are 64); in single precision the separation would read 65°.
  Longitudes l = QuietPositions();
  l[Sun] = 100.0;
  l[Moon] = 35.000000001;
  UsePositions(l);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  ASSERT_NE(std::find(engine.Aspects().begin(), engine.Aspects().end(), AspectPair{Sun, Moon, 1}),
            engine.Aspects().end());
  EXPECT_NE(report.Text().find("【太阳和月亮六分】"), std::string::npos);
  EXPECT_EQ(CellText(Canvas(), 1 + Sun, 1 + Moon), "六");
  EXPECT_EQ(CellText(Canvas(), 1 + Moon, 1 + Sun), "六");
}

TEST_F(Legend, TheExactMethodsGridJudgesTheTrueSeparation) {
  // The Moon opposite Venus 4°16' short of 180°: the exact method's grid and
  // aspects have it, the classic one's whole degrees (175 < 176) do not.
  Longitudes l = QuietPositions();
  l[Moon] = 270.7143;
  l[Venus] = 94.9792;
  UsePositions(l);
  ChartSettings exact;
  exact.houseMethod = HouseMethod::Exact;
  ASSERT_TRUE(engine.CastNatal(SampleBirth(), exact));
  EXPECT_EQ(CellText(Canvas(), 1 + Moon, 1 + Venus), "冲");
  EXPECT_EQ(CellText(Canvas(), 1 + Venus, 1 + Moon), "冲");
  EXPECT_NE(std::find(engine.Aspects().begin(), engine.Aspects().end(), AspectPair{Moon, Venus, 4}),
            engine.Aspects().end());

  Canvas().Clear();
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));  // the classic method
  EXPECT_EQ(CellText(Canvas(), 1 + Moon, 1 + Venus), "");
  EXPECT_EQ(std::find(engine.Aspects().begin(), engine.Aspects().end(), AspectPair{Moon, Venus, 4}),
            engine.Aspects().end());
}

}  // namespace
