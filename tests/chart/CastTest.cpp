// Natal casts through the engine's public operations: time preparation,
// refusals, settings, and what a failed cast leaves alone.
#include <gtest/gtest.h>

#include <limits>

#include "ChartFixture.h"
#include "platform/IniFile.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

namespace {

class Cast : public ChartTest {};

TEST_F(Cast, ZoneIndexesBecomeSignedHoursForTheChinaTimeReading) {
  const struct {
    int zone;
    ClockReading reference;
  } cases[] = {
      {8, {1990, 5, 1, 12, 0}},   // UTC+8: the clock reading itself
      {0, {1990, 5, 1, 20, 0}},   // UTC
      {12, {1990, 5, 1, 8, 0}},   // UTC+12
      {13, {1990, 5, 1, 21, 0}},  // UTC-1
      {23, {1990, 5, 2, 7, 0}},   // UTC-11, into the next day
      {-3, {1990, 5, 1, 23, 0}},  // a negative value is already hours
  };
  for (const auto& c : cases) {
    BirthData birth = SampleBirth();
    birth.zone = static_cast<std::int8_t>(c.zone);
    asked.clear();
    ASSERT_EQ(engine.CastNatal(birth), Status());
    EXPECT_EQ(engine.ReferenceTime(), c.reference) << "zone " << c.zone;
    // The moment itself, then a minute either side for the daily motions.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], c.reference) << "zone " << c.zone;
  }
}

TEST_F(Cast, RefusesDatesThatDoNotExistOrLieOutsideTheCalendar) {
  const struct {
    int year, month, day, hour, minute;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {1999, 2, 29, 12, 0, "不存在这个日期"},
      {2000, 2, 29, 12, 0, nullptr},
      {1990, 4, 31, 12, 0, "不存在这个日期"},
      {1990, 13, 1, 12, 0, "不存在这个日期"},
      {1990, 0, 1, 12, 0, "不存在这个日期"},
      {1990, 5, 0, 12, 0, "不存在这个日期"},
      {2050, 12, 31, 23, 30, "时间越界，年份在1900-2050之间"},  // its lunar day is in 2051
      {2050, 12, 31, 22, 59, nullptr},
      {1899, 12, 31, 12, 0, "时间越界，年份在1900-2050之间"},
      {1899, 12, 31, 23, 0, nullptr},  // lunar day 1900-01-01
      {1990, 5, 1, 24, 0, "不存在这个时间"},
  };
  for (const auto& c : cases) {
    BirthData birth = SampleBirth();
    birth.year = static_cast<std::int16_t>(c.year);
    birth.month = static_cast<std::int16_t>(c.month);
    birth.day = static_cast<std::int16_t>(c.day);
    birth.hour = static_cast<std::int16_t>(c.hour);
    birth.minute = static_cast<std::int16_t>(c.minute);
    const std::string label = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) +
                              " " + std::to_string(c.hour) + ":" + std::to_string(c.minute);
    EXPECT_EQ(engine.CastNatal(birth), c.error ? Status(StatusCode::Invalid, c.error) : Status()) << label;
  }
}

TEST_F(Cast, TheLunarDayBeginsAt23OClock) {
  BirthData birth = SampleBirth();
  birth.hour = 23;
  birth.minute = 15;
  ASSERT_TRUE(engine.CastNatal(birth));
  const ChineseCalendar calendar;
  const LunarDate expected = calendar.SolarToLunar(SolarDate{1990, 5, 2, 23, 15});
  EXPECT_EQ(engine.BirthLunarDate().year, expected.year);
  EXPECT_EQ(engine.BirthLunarDate().month, expected.month);
  EXPECT_EQ(engine.BirthLunarDate().day, expected.day);
  // The solar date and the positions keep the clock's own day.
  EXPECT_EQ(engine.BirthSolarDate().day, 1);
  EXPECT_EQ(engine.ReferenceTime(), (ClockReading{1990, 5, 1, 23, 15}));
  // The legend names the double hour 子.
  const auto lunarLines = Canvas().TextsContaining("农历:");
  ASSERT_EQ(lunarLines.size(), 1u);
  EXPECT_NE(lunarLines[0].text.find("子时"), std::string::npos) << lunarLines[0].text;
}

TEST_F(Cast, ALunarBirthIsConvertedByTheCalendar) {
  const ChineseCalendar calendar;
  const LunarDate lunar = calendar.SolarToLunar(SolarDate{1985, 8, 20, 9, 30});
  BirthData birth = SampleBirth();
  birth.lunarInput = 1;
  birth.leapMonth = lunar.leap;
  birth.year = lunar.year;
  birth.month = lunar.month;
  birth.day = lunar.day;
  birth.hour = 9;
  birth.minute = 30;
  ASSERT_EQ(engine.CastNatal(birth), Status());
  EXPECT_EQ(engine.BirthSolarDate().year, 1985);
  EXPECT_EQ(engine.BirthSolarDate().month, 8);
  EXPECT_EQ(engine.BirthSolarDate().day, 20);
  EXPECT_EQ(engine.ReferenceTime(), (ClockReading{1985, 8, 20, 9, 30}));

  // A date the calendar refuses fails with the calendar's own words.
  birth.year = 1799;
  SolarDate unused{};
  std::string message;
  ASSERT_FALSE(calendar.LunarToSolar(LunarDate{1799, birth.month, birth.day, 9, 30, birth.leapMonth},
                                     birth.leapMonth != 0, unused, message));
  EXPECT_EQ(engine.CastNatal(birth), Status(StatusCode::Invalid, message));
}

TEST_F(Cast, AMissingPlaceCastsForTheDefaultPlace) {
  BirthData birth = SampleBirth();
  birth.longitude = -600;
  birth.latitude = -45;
  ASSERT_TRUE(engine.CastNatal(birth));
  EXPECT_EQ(engine.Birth().longitude, 120);
  EXPECT_EQ(engine.Birth().latitude, 30);
  EXPECT_TRUE(HasText("东经:120:00 "));
  EXPECT_TRUE(HasText("北纬:30:00"));

  // The same as a cast for 120° E 30° N.
  const std::array<double, 12> cusps = engine.Cusps();
  birth.longitude = 120;
  birth.latitude = 30;
  ASSERT_TRUE(engine.CastNatal(birth));
  EXPECT_EQ(engine.Cusps(), cusps);
}

TEST_F(Cast, PlacesEveryBodyInItsSignAndHouse) {
  Longitudes l = QuietPositions();
  l[Mars] = 360.0;  // the ephemeris may give exactly 360
  UsePositions(l);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const auto& cusps = engine.Cusps();
  for (int k = 0; k < kBodyCount; ++k) {
    const BodyPosition& b = engine.Bodies()[k];
    const double expected = k == Mars ? 0.0 : l[k];
    EXPECT_DOUBLE_EQ(b.longitude, expected) << k;
    EXPECT_EQ(b.sign, static_cast<int>(expected / 30)) << k;
    EXPECT_FLOAT_EQ(b.degInSign, static_cast<float>(expected - 30 * b.sign)) << k;
    // The house span holds the body.
    const double from = cusps[b.house];
    double past = expected - from;
    if (past < 0) past += 360;
    EXPECT_NEAR(b.degInHouse, past, 1e-4) << k;
    double span = cusps[(b.house + 1) % 12] - from;
    if (span < 0) span += 360;
    EXPECT_LT(past, span) << k;
  }
  EXPECT_NEAR(engine.Cusps()[0], engine.Ascendant().longitude, 1e-4);
  EXPECT_DOUBLE_EQ(engine.Cusps()[9], engine.Midheaven().longitude);
  EXPECT_EQ(engine.Mode(), ChartMode::Natal);
}

TEST_F(Cast, AFailedCastLeavesPictureReportAndModeAlone) {
  EXPECT_EQ(engine.HoverHint(187, 187), " ");  // nothing cast yet
  BirthData birth = SampleBirth();
  birth.year = 1999;
  birth.month = 2;
  birth.day = 29;
  EXPECT_FALSE(engine.CastNatal(birth));
  EXPECT_EQ(engine.Mode(), ChartMode::None);
  EXPECT_TRUE(Canvas().Ops().empty());
  EXPECT_EQ(report.Length(), 0);
  EXPECT_EQ(engine.HoverHint(187, 187), " ");

  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const auto opsBefore = Canvas().Ops().size();
  const std::string reportBefore = report.Text();
  ASSERT_FALSE(reportBefore.empty());
  EXPECT_EQ(engine.HoverHint(187, 187), "◎生于双子座,主宰行星:水星");

  EXPECT_EQ(engine.CastNatal(birth), Status(StatusCode::Invalid, "不存在这个日期"));
  EXPECT_EQ(engine.Mode(), ChartMode::Natal);
  EXPECT_EQ(Canvas().Ops().size(), opsBefore);
  EXPECT_EQ(report.Text(), reportBefore);
  // The hints still describe the chart on the picture.
  EXPECT_EQ(engine.HoverHint(187, 187), "◎生于双子座,主宰行星:水星");
  EXPECT_EQ(engine.Birth().year, 1990);
  EXPECT_NE(engine.HoverHint(187 - 134, 187), " ");
}

TEST_F(Cast, CastsWithTheSettingsItIsGiven) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  EXPECT_EQ(engine.Settings().orb, 5);
  EXPECT_EQ(engine.Settings().line, 0);
  EXPECT_EQ(engine.Settings().bkcolor, 0xFFFFFFu);

  // As the window and sidero-cli read them from set.ini.
  TempFolder folder;
  IniFile ini(folder.File("set.ini"));
  ASSERT_TRUE(ini.WriteInteger("pan", "pos", 0x103));  // only the low byte counts
  ASSERT_TRUE(ini.WriteInteger("pan", "line", 1));
  ASSERT_TRUE(ini.WriteInteger("pan", "bkcolor", 0xC0CCD0));
  Canvas().Clear();
  ASSERT_TRUE(engine.CastNatal(SampleBirth(), ReadChartSettings(folder.File("set.ini"))));
  EXPECT_EQ(engine.Settings().orb, 3);
  EXPECT_EQ(engine.Settings().line, 1);
  const auto shapes = Canvas().OpsOf(RecordingCanvas::Kind::Rectangle);
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0].brush, 0xC0CCD0u);
  EXPECT_EQ(shapes[0].x2, 537);
  EXPECT_EQ(shapes[0].y2, 445);
}

TEST_F(Cast, CastsWithTheHouseSettingItIsGiven) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  EXPECT_EQ(engine.CurrentChart().houseMethod, HouseMethod::Classic);
  EXPECT_EQ(engine.CurrentChart().houseSystem, HouseSystem::Placidus);
  const auto classic = engine.Cusps();

  ChartSettings settings;
  settings.houseMethod = HouseMethod::Exact;
  settings.houseSystem = HouseSystem::Porphyry;
  ASSERT_TRUE(engine.CastNatal(SampleBirth(), settings));
  EXPECT_EQ(engine.CurrentChart().houseMethod, HouseMethod::Exact);
  EXPECT_EQ(engine.CurrentChart().houseSystem, HouseSystem::Porphyry);
  EXPECT_NE(engine.Cusps(), classic);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  EXPECT_EQ(engine.Cusps(), classic);
}

TEST_F(Cast, ATransitWithOtherSettingsLeavesTheNatalChartAsCastAndStaysConsistent) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const Chart natal = engine.NatalChart();
  // set.ini changed between the two casts: another orb and house method.
  ChartSettings later;
  later.orb = 12;
  later.line = 1;
  later.houseMethod = HouseMethod::Exact;
  later.houseSystem = HouseSystem::Koch;
  ASSERT_TRUE(engine.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}, later));
  // The natal chart is as it was cast.
  EXPECT_EQ(engine.NatalChart().settings.orb, natal.settings.orb);
  EXPECT_EQ(engine.NatalChart().aspects, natal.aspects);
  // The chart shown draws with the new wheel options and orb, and its house
  // setting is the one its houses were reckoned with.
  const Chart& shown = engine.CurrentChart();
  EXPECT_EQ(shown.settings.orb, 12);
  EXPECT_EQ(shown.settings.line, 1);
  EXPECT_EQ(shown.settings.houseMethod, shown.houseMethod);
  EXPECT_EQ(shown.settings.houseSystem, shown.chosenHouseSystem);
  EXPECT_EQ(shown.cusps, natal.cusps);
  EXPECT_GE(shown.aspects.size(), natal.aspects.size());  // a wider orb finds no fewer
}

TEST_F(Cast, ComputesThePointsTheSettingsSwitchOn) {
  // The defaults: Chiron, Lilith and Fortune are read, the fixed picture has none.
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  ASSERT_TRUE(engine.CurrentChart().points.has_value());
  EXPECT_FALSE(engine.Settings().pointsInPicture);
  EXPECT_NE(report.Text().find("\n凯龙与虚点：\n"), std::string::npos);

  // All switched off: nothing computed, nothing read.
  ChartSettings settings;
  settings.points = PointSwitches{};
  ASSERT_TRUE(engine.CastNatal(SampleBirth(), settings));
  EXPECT_FALSE(engine.CurrentChart().points.has_value());
  EXPECT_EQ(report.Text().find("凯龙与虚点："), std::string::npos);

  // Points without a text of their own are computed for the picture only.
  settings.points = PointSwitches{false, false, true, false, true};
  settings.pointsInPicture = true;
  ASSERT_TRUE(engine.CastNatal(SampleBirth(), settings));
  ASSERT_TRUE(engine.CurrentChart().points.has_value());
  EXPECT_TRUE(engine.Settings().pointsInPicture);
  EXPECT_EQ(report.Text().find("凯龙与虚点："), std::string::npos);  // neither is read
}

}  // namespace

namespace {

class EngineBoundary : public ChartTest {};

// What no panel produces but a caller could hand over: refused with a text,
// never drawn.
TEST_F(EngineBoundary, RefusesCoordinatesAndZonesOutsideTheirRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float longitude, latitude;
    int zone;
    const char* error;
  } cases[] = {
      {nan, 30, 8, "经度在-180至180之间，纬度在-90至90之间"},
      {120, nan, 8, "经度在-180至180之间，纬度在-90至90之间"},
      {200, 30, 8, "经度在-180至180之间，纬度在-90至90之间"},
      {120, -95, 8, "经度在-180至180之间，纬度在-90至90之间"},
      {120, 30, 40, "不存在这个时区"},
      {120, 30, -13, "不存在这个时区"},
  };
  for (const auto& c : cases) {
    BirthData birth = SampleBirth();
    birth.longitude = c.longitude;
    birth.latitude = c.latitude;
    birth.zone = static_cast<std::int8_t>(c.zone);
    EXPECT_EQ(engine.CastNatal(birth), Status(StatusCode::Invalid, c.error))
        << c.longitude << " " << c.latitude << " " << c.zone;
    EXPECT_TRUE(Canvas().Ops().empty());
  }
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  EXPECT_EQ(engine.CastTransit(TransitTime{2020, 1, 1, 0, 0, 200}), Status(StatusCode::Invalid, "不存在这个时区"));
}

}  // namespace

namespace {

// 1985-6-15 8:30 in Beijing (UTC+8): Jupiter, Saturn, Uranus, Neptune and Pluto
// move backwards, Mercury forwards (+2.09°/day), by the Swiss Ephemeris 2.10
// (swetest -b15.6.1985 -ut0:30 -fPls: speeds in degrees per day).
TEST_F(Cast, DailyMotionsMarkTheRetrogradePlanetsButNeverTheNodes) {
  engine.SetPositionSource(nullptr);
  BirthData birth = SampleBirth();
  birth.year = 1985;
  birth.month = 6;
  birth.day = 15;
  birth.hour = 8;
  birth.minute = 30;
  ASSERT_EQ(engine.CastNatal(birth), Status());
  const struct {
    Body body;
    double speed;  // degrees per day
  } reference[] = {{Sun, 0.9554},      {Moon, 11.8732},   {Mercury, 2.0897}, {Venus, 0.9711},    {Mars, 0.6643},
                   {Jupiter, -0.0321}, {Saturn, -0.0583}, {Uranus, -0.0406}, {Neptune, -0.0266}, {Pluto, -0.0145}};
  for (const auto& r : reference) {
    const BodyPosition& body = engine.Bodies()[r.body];
    EXPECT_NEAR(body.dailyMotion, r.speed, 0.002) << BodyNames[r.body];
    EXPECT_EQ(body.retrograde, r.speed < 0) << BodyNames[r.body];
  }
  EXPECT_LE(engine.Bodies()[NorthNode].dailyMotion, 0);  // the classic node moves in whole-day steps
  EXPECT_FALSE(engine.Bodies()[NorthNode].retrograde);
  EXPECT_FALSE(engine.Bodies()[SouthNode].retrograde);
}

}  // namespace
