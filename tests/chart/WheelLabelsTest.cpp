// The labels of the chart points: spread round their ring in the order of
// their longitudes, as near their true places as the others allow, and never
// on another label, a text, a line or a circle of the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <numeric>
#include <random>

#include "ChartFixture.h"
#include "WheelCollisions.h"
#include "chart/LabelSpread.h"
#include "tests/support/StatusPrinting.h"

namespace {

// SpreadRound on its own: a fixed gap of 10° between any two labels.
TEST(LabelSpread, LabelsMoveApartAsLittleAsTheirGapsAllow) {
  const LabelGap ten = [](int, int, double) { return 10.0; };
  const struct {
    std::vector<double> angles;
    std::vector<double> expected;
  } cases[] = {
      {{100}, {100}},
      {{10, 200}, {10, 200}},                       // far apart: unmoved
      {{50, 50}, {45, 55}},                         // equal angles keep their order
      {{50, 50, 50}, {40, 50, 60}},                 // a crowd spreads about its middle
      {{40, 44, 200}, {37, 47, 200}},               // only the crowded pair moves
      {{358, 2}, {355, 5}},                         // across 0°
      {{0, 0, 0, 180}, {350, 0, 10, 180}},          // and back round it
      {{10, 15, 20, 25}, {2.5, 12.5, 22.5, 32.5}},  // order kept, room shared
  };
  for (const auto& c : cases) {
    const std::vector<double> got = SpreadRound(c.angles, ten);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6) << i;
  }
}

TEST(LabelSpread, GapsThatDependOnThePlaceAreMetWhereTheLabelsEndUp) {
  // Labels need 20° near the top of the circle (around 90°) and 5° elsewhere.
  const LabelGap gap = [](int, int, double mid) { return std::fabs(mid - 90) < 30 ? 20.0 : 5.0; };
  const std::vector<double> got = SpreadRound({85, 88, 91, 94}, gap);
  for (int i = 0; i < 3; ++i) EXPECT_GE(got[i + 1] - got[i], gap(i, i + 1, (got[i] + got[i + 1]) / 2) - 1e-6) << i;
  EXPECT_NEAR((got[0] + got[3]) / 2, 89.5, 1e-6);  // still about their middle
}

TEST(LabelSpread, MoreLabelsThanTheCircleHoldsShareItEvenly) {
  const LabelGap forty = [](int, int, double) { return 40.0; };
  std::vector<double> angles(12, 30.0);
  const std::vector<double> got = SpreadRound(angles, forty);
  for (int i = 0; i < 12; ++i) {
    double step = got[(i + 1) % 12] - got[i];
    if (step < 0) step += 360;
    EXPECT_NEAR(step, 30.0, 1e-6) << i;
  }
}

// The real program's chart of a birth, with or without a transit ring.
class WheelLabels : public ::testing::Test {
 protected:
  WheelLabels() : picture(kPictureWidth, kPictureHeight), engine(report, picture) {}

  static BirthData Birth(int year, int month, int day, int hour, int minute, float longitude = 116.4f,
                         float latitude = 39.9f) {
    BirthData b;
    b.name = "某人";
    b.year = static_cast<std::int16_t>(year);
    b.month = static_cast<std::int16_t>(month);
    b.day = static_cast<std::int16_t>(day);
    b.hour = static_cast<std::int16_t>(hour);
    b.minute = static_cast<std::int16_t>(minute);
    b.longitude = longitude;
    b.latitude = latitude;
    return b;
  }

  // Every way of drawing the chart the engine holds: the picture and the
  // view with degrees, at the picture's size and larger.
  std::vector<std::string> CheckAllDrawings() {
    std::vector<std::string> found;
    const auto& transit = engine.CurrentTransit();
    std::vector<double> natal, moving;
    for (const BodyPosition& b : engine.Bodies()) natal.push_back(b.longitude);
    if (transit) moving.assign(transit->longitudes.begin(), transit->longitudes.end());
    for (bool degrees : {false, true})
      for (int width : {kPictureWidth, 2 * kPictureWidth}) {
        RecordingCanvas canvas;
        const WheelGeometry g = DrawChartPicture(engine.CurrentChart(), transit ? &*transit : nullptr, canvas, width,
                                                 width * kPictureHeight / kPictureWidth, WheelOptions{degrees});
        EXPECT_EQ(g.labels.size(), transit ? 2u * kBodyCount : 1u * kBodyCount);
        for (const std::string& f : wheel_test::Collisions(canvas, g, natal, moving))
          found.push_back((degrees ? "with degrees, width " : "width ") + std::to_string(width) + ": " + f);
      }
    return found;
  }

  MemoryRichText report;
  RecordingPicture picture;
  ChartEngine engine;
};

TEST_F(WheelLabels, NamedChartsHaveNoCollisions) {
  const struct {
    const char* what;
    BirthData birth;
  } births[] = {
      {"stellium in Aquarius", Birth(1962, 2, 5, 8, 0)}, {"Saturn and Neptune close", Birth(1990, 1, 1, 10, 0)},
      {"eclipse stellium", Birth(1997, 3, 9, 9, 0)},     {"Saturn-Pluto", Birth(2020, 1, 12, 12, 0)},
      {"five retrograde", Birth(1985, 6, 15, 8, 30)},
  };
  for (const auto& b : births) {
    ASSERT_TRUE(engine.CastNatal(b.birth)) << b.what;
    for (const std::string& f : CheckAllDrawings()) ADD_FAILURE() << b.what << ": " << f;
  }
  // The stellium with the transits of its own day.
  ASSERT_TRUE(engine.CastNatal(Birth(1962, 2, 5, 8, 0)));
  for (int hour : {8, 20}) {
    ASSERT_TRUE(engine.CastTransit(TransitTime{1962, 2, 5, static_cast<std::int16_t>(hour), 0, 8}));
    for (const std::string& f : CheckAllDrawings()) ADD_FAILURE() << "transits at " << hour << ":00: " << f;
  }
}

TEST_F(WheelLabels, TheCheckSeesWhatWouldBeWrong) {
  ASSERT_TRUE(engine.CastNatal(Birth(1962, 2, 5, 8, 0)));
  std::vector<double> natal;
  for (const BodyPosition& b : engine.Bodies()) natal.push_back(b.longitude);
  const TextBox sun = [&] {
    for (const WheelLabel& l : engine.Geometry().labels)
      if (l.body == Sun) return l.texts[0];
    return TextBox{};
  }();
  const int midX = (sun.left + sun.right) / 2, midY = (sun.top + sun.bottom) / 2;
  const struct {
    const char* what;
    std::function<void(RecordingCanvas&)> spoil;
  } faults[] = {
      {"a line", [&](RecordingCanvas& c) { c.Line(midX - 20, midY, midX + 20, midY + 1); }},
      {"a text", [&](RecordingCanvas& c) { c.TextOut(sun.left + 3, sun.top + 3, "x"); }},
      {"a circle", [&](RecordingCanvas& c) { c.Circle(midX - 30, midY, 30); }},
      {"a leader",
       [&](RecordingCanvas& c) {
         const CanvasPoint p[] = {{midX - 9.0, midY - 9.0}, {midX + 0.0, midY + 0.0}};
         c.Polyline(p);
       }},
  };
  for (const auto& f : faults) {
    RecordingCanvas canvas;
    const WheelGeometry g = DrawChartPicture(engine.CurrentChart(), nullptr, canvas, kPictureWidth, kPictureHeight);
    EXPECT_TRUE(wheel_test::Collisions(canvas, g, natal, {}).empty());
    f.spoil(canvas);
    EXPECT_FALSE(wheel_test::Collisions(canvas, g, natal, {}).empty()) << f.what;
  }
  // Two labels swapped in the geometry: out of order.
  RecordingCanvas canvas;
  WheelGeometry g = DrawChartPicture(engine.CurrentChart(), nullptr, canvas, kPictureWidth, kPictureHeight);
  std::swap(g.labels[Neptune].body, g.labels[Saturn].body);
  EXPECT_FALSE(wheel_test::Collisions(canvas, g, natal, {}).empty());
}

TEST_F(WheelLabels, NeptuneBeforeSaturnAsInTheSky) {
  // 1990-1-1 10:00: Neptune at 12° and Saturn at 15° of Capricorn, close
  // enough to share their room; counter-clockwise Neptune comes first.
  ASSERT_TRUE(engine.CastNatal(Birth(1990, 1, 1, 10, 0)));
  ASSERT_LT(engine.Bodies()[Neptune].longitude, engine.Bodies()[Saturn].longitude);
  const WheelGeometry& g = engine.Geometry();
  auto angleOf = [&](int body) {
    for (const WheelLabel& l : g.labels)
      if (l.body == body)
        return std::atan2(g.cy - (l.box.top + l.box.bottom) / 2.0, (l.box.left + l.box.right) / 2.0 - g.cx);
    return 0.0;
  };
  double turn = angleOf(Saturn) - angleOf(Neptune);
  if (turn < -3.14159) turn += 2 * 3.14159265;
  EXPECT_GT(turn, 0);
}

TEST_F(WheelLabels, ALoneBodyStandsAtItsTruePlace) {
  ASSERT_TRUE(engine.CastNatal(Birth(1962, 2, 5, 8, 0)));
  const WheelGeometry& g = engine.Geometry();
  // Neptune, alone in Scorpio: its label's centre lies on its own longitude.
  for (const WheelLabel& l : g.labels) {
    if (l.body != Neptune) continue;
    const double x = (l.texts[0].left + l.texts[0].right) / 2.0 - g.cx;
    const double y = g.cy - (l.texts[0].top + l.texts[0].bottom) / 2.0;
    double angle = std::atan2(y, x) * 180 / 3.14159265358979 + engine.Ascendant().longitude - 180;
    angle = std::fmod(angle + 720, 360);
    EXPECT_NEAR(angle, engine.Bodies()[Neptune].longitude, 1.0);
  }
}

// Random births all over the world from 1900 to 2050, natal and with a
// transit ring of a random later moment. The default suite draws 500 of
// them; SIDERO_WHEEL_BIRTHS=10000 (scripts/wheel_collisions.sh) draws more.
TEST_F(WheelLabels, RandomBirthsHaveNoCollisions) {
  const char* wanted = std::getenv("SIDERO_WHEEL_BIRTHS");
  const int count = wanted ? std::max(1, std::atoi(wanted)) : 500;
  std::mt19937 random(20240601);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  int failures = 0;
  for (int i = 0; i < count && failures < 10; ++i) {
    const BirthData birth =
        Birth(uniform(1900, 2050), uniform(1, 12), uniform(1, 28), uniform(0, 23), uniform(0, 59),
              static_cast<float>(uniform(-1799, 1799)) / 10, static_cast<float>(uniform(-600, 600)) / 10);
    ASSERT_EQ(engine.CastNatal(birth), Status());
    std::vector<std::string> found = CheckAllDrawings();
    const TransitTime moment{static_cast<std::int16_t>(uniform(birth.year, 2099)),
                             static_cast<std::int16_t>(uniform(1, 12)),
                             static_cast<std::int16_t>(uniform(1, 28)),
                             static_cast<std::int16_t>(uniform(0, 23)),
                             0,
                             8};
    if (moment.year > birth.year && engine.CastTransit(moment))
      for (const std::string& f : CheckAllDrawings()) found.push_back("transit: " + f);
    for (const std::string& f : found) {
      ADD_FAILURE() << birth.year << "-" << birth.month << "-" << birth.day << " " << birth.hour << ":" << birth.minute
                    << " at " << birth.longitude << "," << birth.latitude << ": " << f;
      ++failures;
    }
  }
}

// A ring takes any points with any names: seventeen, five of them with the
// longer names of the extra points, crowded or spread, keep apart and in
// order inside the ring.
TEST(WheelRingLayout, MorePointsWithLongerNamesStayApartAndInOrder) {
  std::mt19937 random(17);
  const char* names[] = {"日", "月", "水", "金",   "火",     "木",     "土",   "天",    "海",
                         "冥", "升", "降", "凯龙", "莉莉丝", "真北交", "福点", "宿命点"};
  for (int round = 0; round < 200; ++round) {
    const double crowd = std::uniform_real_distribution<double>(0, 360)(random);
    std::vector<RingPoint> points;
    for (int k = 0; k < 17; ++k) {
      // Half the rounds with nine points inside 20°.
      const double spread = round % 2 == 0 && k < 9 ? 20 : 360;
      const double l = std::fmod(crowd + std::uniform_real_distribution<double>(0, spread)(random), 360);
      points.push_back(RingPoint{k, names[k], l, std::fmod(l, 30), Colors::kBlue, k % 5 == 0});
    }
    for (bool degrees : {false, true}) {
      RecordingCanvas canvas;
      RingStyle style;
      style.cx = style.cy = 187;
      style.ascendant = 0;
      style.radius = 123;
      style.degrees = degrees;
      const RingLayout layout = LayOutRing(canvas, style, points);
      ASSERT_EQ(layout.labels.size(), points.size());
      EXPECT_GT(layout.innerRadius, 21) << round;
      for (std::size_t i = 0; i < layout.labels.size(); ++i)
        for (std::size_t j = i + 1; j < layout.labels.size(); ++j)
          for (const RingText& a : layout.labels[i].texts)
            for (const RingText& b : layout.labels[j].texts)
              EXPECT_FALSE(a.box.Overlaps(b.box)) << round << ": " << a.text << " on " << b.text;
      // Counter-clockwise from the first point, the labels come in the order
      // of the points' longitudes.
      std::vector<int> byLabel(points.size()), byPlace(points.size());
      std::iota(byLabel.begin(), byLabel.end(), 0);
      std::iota(byPlace.begin(), byPlace.end(), 0);
      auto turn = [](double a) { return std::fmod(a + 720.0, 360.0); };
      std::stable_sort(byPlace.begin(), byPlace.end(), [&](int a, int b) {
        return turn(points[a].longitude - points[0].longitude) < turn(points[b].longitude - points[0].longitude);
      });
      std::stable_sort(byLabel.begin(), byLabel.end(), [&](int a, int b) {
        const double from = layout.labels[0].labelAngle;
        return turn(layout.labels[a].labelAngle - from) < turn(layout.labels[b].labelAngle - from);
      });
      EXPECT_EQ(byLabel, byPlace) << round;
    }
  }
}

}  // namespace
