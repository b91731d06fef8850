// The wheel: where the signs, the axes and the bodies land, and the hints.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartFixture.h"
#include "platform/IniFile.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int Centre = 187;  // trunc(0.35 × 537)

struct Slot {
  int level;  // 0, 1, 2 from the outside in
  int slot;
  bool operator==(const Slot&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Slot& s) { return os << "level " << s.level << " slot " << s.slot; }

class Wheel : public ChartTest {
 protected:
  // Reads back where a body's name stands: its level from the distance to the
  // centre and its slot from the longitude under the name.
  Slot SlotOf(int body, const std::array<int, 3>& slots = {5, 5, 2}, double ringFraction = 0.23) {
    const auto names = Canvas().OpsOf(RecordingCanvas::Kind::Text);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      if (it->text != BodyShortNames[body] || it->font.points != 9) continue;
      if (it->font.color == Colors::kGreen) continue;  // the transit list
      const double x = it->x1 + 6 + 0.5 - Centre, y = Centre - (it->y1 + 6 + 0.5);
      const double rho = std::hypot(x, y) / 537.0;
      const int level = static_cast<int>(std::lround((ringFraction - rho) / 0.03)) - 1;
      if (level < 0 || level > 2) continue;
      double longitude = std::atan2(y, x) * 180 / kPi + engine.Ascendant().longitude - 180;
      longitude = std::fmod(longitude + 720, 360);
      const double width = 30.0 / slots[level];
      return Slot{level, static_cast<int>(std::fmod(longitude, 30.0) / width)};
    }
    return Slot{-1, -1};
  }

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

TEST_F(Wheel, BodiesCrowdedIntoOneSignSpreadOverTheSlots) {
  // Six bodies in 10°–11° of Leo, the others elsewhere.
  Longitudes l = {130.0, 130.2, 130.4, 130.6, 130.8, 130.9, 200, 250, 300, 330, 20, 200};
  UsePositions(l);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const Slot expected[] = {{0, 1}, {0, 2}, {0, 0}, {0, 3}, {0, 4}, {1, 1}};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(SlotOf(k), expected[k]) << BodyNames[k];
  // Saturn and the south node share 20° of Libra: the later slot comes first.
  EXPECT_EQ(SlotOf(Saturn), (Slot{0, 3}));
  EXPECT_EQ(SlotOf(SouthNode), (Slot{0, 4}));
}

TEST_F(Wheel, TheEndOfASignPushesBack) {
  Longitudes l = QuietPositions();
  l[Saturn] = 239.9;
  l[Uranus] = 239.9;
  UsePositions(l);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  EXPECT_EQ(SlotOf(Saturn), (Slot{0, 4}));
  EXPECT_EQ(SlotOf(Uranus), (Slot{0, 3}));
}

TEST_F(Wheel, AnEleventhBodyInOneSignGoesToTheInnermostLevel) {
  Longitudes l;
  for (int k = 0; k < 11; ++k) l[k] = 5 + 0.1 * k;  // all in 5° of Aries
  l[SouthNode] = 185.5;
  UsePositions(l);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(SlotOf(k).level, 0) << k;
  for (int k = 5; k < 10; ++k) EXPECT_EQ(SlotOf(k).level, 1) << k;
  EXPECT_EQ(SlotOf(NorthNode), (Slot{2, 0}));
  // Every body's leader line starts on the house ring's inner circle.
  for (const auto& line : Canvas().OpsOf(RecordingCanvas::Kind::Line)) {
    if (line.pen != Colors::kRed) continue;
    const double r = std::hypot(line.x1 - Centre, line.y1 - Centre);
    if (r < 100 || r > 130) continue;  // the axes
    EXPECT_NEAR(r, 0.23 * 537, 1.5);
  }
}

TEST_F(Wheel, TheTransitRingHasItsOwnSlots) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  // Natal bodies stay where they were; four transit bodies in 10°–11° of
  // Taurus take the 10° slots 1, 2, 0 and then the next level's slot 1.
  const Slot natalSun = SlotOf(Sun);
  Longitudes transit = {40.1, 40.3, 40.5, 40.7, 171, 211, 252, 283, 318, 350.5, 100, 280};
  UsePositions(transit);
  ASSERT_TRUE(engine.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}));
  EXPECT_EQ(SlotOf(Sun), natalSun);
  const Slot expected[] = {{0, 1}, {0, 2}, {0, 0}, {1, 1}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(SlotOf(k, {3, 3, 6}, 0.135), expected[k]) << BodyNames[k];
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
  EXPECT_EQ(centre->font.color, Colors::kRed);
  EXPECT_EQ(centre->x1 + (centre->x2 - centre->x1) / 2, Centre);

  // The red axes run through the centre: the ascendant horizontally, the
  // midheaven vertically.
  int axes = 0;
  for (const auto& line : Canvas().OpsOf(RecordingCanvas::Kind::Line)) {
    if (line.pen != Colors::kRed) continue;
    if (std::abs(line.x1 - (Centre - 166)) <= 1 && std::abs(line.x2 - (Centre + 166)) <= 1) ++axes;
    if (std::abs(line.y1 - (Centre - 166)) <= 1 && std::abs(line.y2 - (Centre + 166)) <= 1) ++axes;
  }
  EXPECT_EQ(axes, 2);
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

TEST_F(Wheel, BoundaryLinesFromTheCentreAreDrawnOverTheCircles) {
  ChartSettings settings;
  settings.line = 1;
  ASSERT_TRUE(engine.CastNatal(SampleBirth(), settings));

  const auto& ops = Canvas().Ops();
  std::size_t lastCircle = 0, fromCentre = 0;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == RecordingCanvas::Kind::Ellipse) lastCircle = i;
    if (ops[i].kind == RecordingCanvas::Kind::Line && ops[i].x1 == Centre && ops[i].y1 == Centre) {
      EXPECT_GT(i, lastCircle);
      EXPECT_NEAR(std::hypot(ops[i].x2 - Centre, ops[i].y2 - Centre), 166, 1.5);
      ++fromCentre;
    }
  }
  EXPECT_EQ(fromCentre, 12u);
}

TEST_F(Wheel, CirclesOfTheFrame) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  std::vector<int> radii;
  for (const auto& e : Canvas().OpsOf(RecordingCanvas::Kind::Ellipse)) {
    EXPECT_EQ(e.x1 + e.x2, 2 * Centre);
    radii.push_back((e.x2 - e.x1) / 2);
  }
  EXPECT_EQ(radii, (std::vector<int>{166, 144, 144, 123, 21}));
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
