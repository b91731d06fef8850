// The wheel: where the signs, the axes and the bodies land, and the hints.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartFixture.h"
#include "WheelCollisions.h"
#include "chart/Palette.h"
#include "platform/IniFile.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int Centre = 187;  // trunc(0.35 × 537)

class Wheel : public ChartTest {
 protected:
  // Casts at the equator on 120° E with the Sun at 0° Aries, at the minute
  // that puts the ascendant within a few tenths of a degree past 0° Aries.
  bool CastWithAscendantAtAries(Longitudes l) {
    l[Sun] = 0;
    UsePositions(l);
    BirthData birth = SampleBirth();
    birth.year = 2001;
    birth.month = 4;
    birth.day = 16;
    birth.longitude = 120;
    birth.latitude = 0;
    for (int minute = 5 * 60 + 30; minute < 6 * 60 + 30; ++minute) {
      birth.hour = static_cast<std::int16_t>(minute / 60);
      birth.minute = static_cast<std::int16_t>(minute % 60);
      Canvas().Clear();
      if (!engine.CastNatal(birth)) return false;
      const double asc = engine.Ascendant().longitude;
      if (asc >= 0 && asc < 0.3) return true;
    }
    return false;
  }
};

TEST_F(Wheel, CrowdsOfBodiesKeepTheirOrderAndTheirRoom) {
  const struct {
    const char* what;
    Longitudes l;
  } crowds[] = {
      {"six in 10°-11° of Leo", {130.0, 130.2, 130.4, 130.6, 130.8, 130.9, 200, 250, 300, 330, 20, 200}},
      {"eleven in 5° of Aries", {5, 5.1, 5.2, 5.3, 5.4, 5.5, 5.6, 5.7, 5.8, 5.9, 6.0, 186}},
      {"all on one point but a node", {77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 257}},
      {"at the end of a sign and the start of the next",
       {239.9, 239.9, 240, 240, 0, 359.9, 0.1, 90, 180, 270, 10, 190}},
  };
  for (const auto& c : crowds) {
    UsePositions(c.l);
    Canvas().Clear();
    ASSERT_TRUE(engine.CastNatal(SampleBirth()));
    const std::vector<double> natal(c.l.begin(), c.l.end());
    for (const std::string& f : wheel_test::Collisions(Canvas(), engine.Geometry(), natal, {}))
      ADD_FAILURE() << c.what << ": " << f;
    Canvas().Clear();
    ASSERT_TRUE(engine.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}));
    for (const std::string& f : wheel_test::Collisions(Canvas(), engine.Geometry(), natal, natal))
      ADD_FAILURE() << c.what << ", as transits too: " << f;
  }
}

TEST_F(Wheel, AscendantAtTheLeftAndSignsRunCounterClockwise) {
  ASSERT_TRUE(CastWithAscendantAtAries(QuietPositions()));
  const double asc = engine.Ascendant().longitude;
  EXPECT_NEAR(engine.Midheaven().longitude, 270, 0.5);

  // The Aries boundary ends at the left end of the horizontal axis.
  bool found = false;
  for (const auto& line : Canvas().OpsOf(RecordingCanvas::Kind::Line)) {
    if (line.pen == Colors::kBlack && line.x2 == Centre - 166 && std::abs(line.y2 - Centre) <= 1) {
      EXPECT_EQ(line.x1, Centre - 144);
      found = true;
    }
  }
  EXPECT_TRUE(found);

  // Glyph centres, counter-clockwise from the left: Aries 15° below the
  // horizontal, Taurus 45°, … Libra 15° above the right end.
  const auto glyphs = Canvas().OpsOf(RecordingCanvas::Kind::Text);
  for (int s = 0; s < 12; ++s) {
    const RecordingCanvas::Op* glyph = nullptr;
    for (const auto& op : glyphs)
      if (op.font.name == "Wingdings" && op.font.points == 10 && op.text == std::string(1, SignGlyphs[s])) glyph = &op;
    ASSERT_NE(glyph, nullptr) << s;
    const double theta = (180 + 15 + 30 * s - asc) * kPi / 180;
    EXPECT_NEAR(glyph->x1 + 6, Centre + 155 * std::cos(theta), 1.5) << SignNames[s];
    EXPECT_NEAR(glyph->y1 + 6, Centre - 155 * std::sin(theta), 1.5) << SignNames[s];
  }
  // The Sun's sign, large and red, in the centre.
  const RecordingCanvas::Op* centre = nullptr;
  for (const auto& op : glyphs)
    if (op.font.points == 16) centre = &op;
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->text, std::string(1, SignGlyphs[Aries]));
  EXPECT_EQ(centre->font.color, Legible(Colors::kRed, Colors::kWhite));
  EXPECT_EQ(centre->x1 + (centre->x2 - centre->x1) / 2, Centre);

  // The red axes cross the sign and house rings at both ends, the
  // ascendant horizontally and the midheaven vertically, and stop at the
  // circle of the true places: inside it stand the labels.
  int ends[4] = {};
  for (const auto& line : Canvas().OpsOf(RecordingCanvas::Kind::Polyline)) {
    if (line.pen != Colors::kRed) continue;
    const double r0 = std::hypot(line.points[0].x - Centre, line.points[0].y - Centre);
    if (r0 < 124) continue;  // the Sun's tick and leader
    for (const CanvasPoint& p : line.points) {
      const double r = std::hypot(p.x - Centre, p.y - Centre);
      EXPECT_GE(r, 123 - 0.5);
      EXPECT_LE(r, 166 + 1);
      if (std::abs(p.y - Centre) < 1.5) ++ends[p.x < Centre ? 0 : 1];
      if (std::abs(p.x - Centre) < 1.5) ++ends[p.y < Centre ? 2 : 3];
    }
  }
  for (int end : ends) EXPECT_GE(end, 2);
}

TEST_F(Wheel, HouseNumbersSitMidwayInTheirHouses) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const auto& cusps = engine.Cusps();
  const double asc = engine.Ascendant().longitude;
  for (int i = 0; i < 12; ++i) {
    const RecordingCanvas::Op* number = Canvas().FindText(std::to_string(i + 1));
    ASSERT_NE(number, nullptr);
    double span = cusps[(i + 1) % 12] - cusps[i];
    if (span < 0) span += 360;
    const double theta = (cusps[i] + span / 2 - asc + 180) * kPi / 180;
    const double half = (number->x2 - number->x1) / 2.0;
    EXPECT_NEAR(number->x1 + half, Centre + 134 * std::cos(theta), 6.5) << i + 1;
    EXPECT_NEAR(number->y1 + 6, Centre - 134 * std::sin(theta), 1.5) << i + 1;
  }
}

TEST_F(Wheel, BoundaryLinesCanCrossTheHouseRingToo) {
  for (int line : {0, 1}) {
    ChartSettings settings;
    settings.line = static_cast<std::uint8_t>(line);
    Canvas().Clear();
    ASSERT_TRUE(engine.CastNatal(SampleBirth(), settings));
    // Twelve black lines end on the outer circle; they start on the sign
    // ring's inner edge, or with the option on the circle of the true places
    // (the labels inside stay clear of them).
    int boundaries = 0;
    for (const auto& op : Canvas().OpsOf(RecordingCanvas::Kind::Line)) {
      if (op.pen != Colors::kBlack || std::abs(std::hypot(op.x2 - Centre, op.y2 - Centre) - 166) > 1.5) continue;
      EXPECT_NEAR(std::hypot(op.x1 - Centre, op.y1 - Centre), line ? 123 : 144, 1.5);
      ++boundaries;
    }
    EXPECT_EQ(boundaries, 12);
  }
}

TEST_F(Wheel, CirclesOfTheFrame) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  std::vector<int> radii;
  for (const auto& e : Canvas().OpsOf(RecordingCanvas::Kind::Ellipse)) {
    EXPECT_EQ(e.x1 + e.x2, 2 * Centre);
    radii.push_back((e.x2 - e.x1) / 2);
  }
  // The sign and house rings, the circle of the aspect lines inside the
  // labels, the centre.
  EXPECT_EQ(radii, (std::vector<int>{166, 144, 144, 123, static_cast<int>(engine.Geometry().aspectRadius), 21}));
  EXPECT_GT(engine.Geometry().aspectRadius, 60);
}

TEST_F(Wheel, HintsNameTheSignOrHouseUnderThePointer) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const double asc = engine.Ascendant().longitude;
  auto pointAt = [&](double radius, double longitude) {
    const double theta = (longitude - asc + 180) * kPi / 180;
    return std::pair<int, int>{static_cast<int>(std::lround(Centre + radius * std::cos(theta))),
                               static_cast<int>(std::lround(Centre - radius * std::sin(theta)))};
  };
  EXPECT_EQ(engine.HoverHint(Centre, Centre), "◎生于双子座,主宰行星:水星");
  EXPECT_EQ(engine.HoverHint(Centre + 15, Centre - 10), "◎生于双子座,主宰行星:水星");

  for (int s = 0; s < 12; ++s) {
    const auto [x, y] = pointAt(155, 30 * s + 15);
    EXPECT_EQ(engine.HoverHint(x, y),
              std::string(SignNames[s]) + "座,主宰行星:" + std::string(BodyNames[SignRulers[s]]));
  }
  const auto& cusps = engine.Cusps();
  for (int i = 0; i < 12; ++i) {
    double span = cusps[(i + 1) % 12] - cusps[i];
    if (span < 0) span += 360;
    const auto [x, y] = pointAt(134, cusps[i] + span / 2);
    EXPECT_EQ(engine.HoverHint(x, y), "#" + std::to_string(3950 + i) + "#") << i;
  }
  EXPECT_EQ(engine.HoverHint(Centre + 60, Centre), " ");   // between the Sun circle and the houses
  EXPECT_EQ(engine.HoverHint(Centre + 200, Centre), " ");  // outside the wheel
  EXPECT_EQ(engine.HoverHint(500, 400), " ");

  // The house texts answer in a transit chart too, where the ring is not drawn.
  ASSERT_TRUE(engine.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}));
  const auto [x, y] = pointAt(134, cusps[3] + 1);
  EXPECT_EQ(engine.HoverHint(x, y), "#3953#");
}

}  // namespace
