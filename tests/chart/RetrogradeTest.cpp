// Retrograde bodies: 逆 beside the name on the wheel (natal and transit
// rings), after the degrees in the legend's lists, and 逆行 in the report's
// planet lines; direct bodies and the nodes are never marked.
#include <gtest/gtest.h>

#include "ChartFixture.h"

namespace {

class Retrograde : public ChartTest {
 protected:
  // Positions that move with time: Mars and Saturn backwards, the rest
  // forwards, a degree a day; the nodes backwards, as they always do.
  void UseMovingPositions() {
    engine.SetPositionSource([](const ClockReading& t) {
      const double days = static_cast<double>(MinutesFromCivil(t) - MinutesFromCivil({1990, 5, 1, 12, 0})) / 1440.0;
      Longitudes l = QuietPositions();
      for (int k = 0; k < kBodyCount; ++k) {
        const bool backwards = k == Mars || k == Saturn || k == NorthNode || k == SouthNode;
        l[k] = std::fmod(l[k] + (backwards ? -days : days) + 3600, 360);
      }
      return l;
    });
  }

  // The texts of the label of `body` on a ring of the last drawing.
  std::vector<std::string> LabelTexts(WheelRingKind ring, int body) {
    std::vector<std::string> out;
    for (const WheelLabel& l : engine.Geometry().labels) {
      if (l.ring != ring || l.body != body) continue;
      for (const TextBox& b : l.texts)
        for (const auto& op : Canvas().OpsOf(RecordingCanvas::Kind::Text))
          if (op.x1 == b.left && op.y1 == b.top && op.x2 == b.right) out.push_back(op.text);
    }
    return out;
  }
};

TEST_F(Retrograde, MarkedOnTheWheelInTheListsAndInTheReport) {
  UseMovingPositions();
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  for (int k = 0; k < kBodyCount; ++k) {
    const bool marked = k == Mars || k == Saturn;
    const std::string name(BodyShortNames[k]);
    const std::vector<std::string> expected =
        marked ? std::vector<std::string>{name, "逆"} : std::vector<std::string>{name};
    EXPECT_EQ(LabelTexts(WheelRingKind::Natal, k), expected) << BodyNames[k];
    // The legend's line: 逆 right after the degrees in the sign.
    const auto lines = Canvas().TextsContaining(name + " " + std::string(SignNames[engine.Bodies()[k].sign]));
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_EQ(lines[0].text.find("逆") != std::string::npos, marked) << lines[0].text;
  }
  // The name and its mark stand side by side on one row.
  for (const WheelLabel& l : engine.Geometry().labels)
    if (l.body == Mars) {
      ASSERT_EQ(l.texts.size(), 2u);
      EXPECT_EQ(l.texts[1].left, l.texts[0].right);
      EXPECT_LT(l.texts[1].top, l.texts[0].bottom);
      EXPECT_GT(l.texts[1].bottom, l.texts[0].top);
    }
  const std::string text = report.Text();
  EXPECT_NE(text.find("【火星在" + std::string(SignNames[engine.Bodies()[Mars].sign]) + "，逆行】"), std::string::npos);
  EXPECT_NE(text.find("【木星在" + std::string(SignNames[engine.Bodies()[Jupiter].sign]) + "】"), std::string::npos);
  // Mars and Saturn, no other planet.
  std::size_t marks = 0;
  for (std::size_t at = text.find("，逆行】"); at != std::string::npos; at = text.find("，逆行】", at + 1)) ++marks;
  EXPECT_EQ(marks, 2u);

  // The transit ring and its list mark their own retrograde bodies.
  Canvas().Clear();
  ASSERT_TRUE(engine.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}));
  for (int k : {Mars, Saturn, Venus, NorthNode}) {
    const bool marked = k == Mars || k == Saturn;
    EXPECT_EQ(LabelTexts(WheelRingKind::Transit, k).size(), marked ? 2u : 1u) << BodyNames[k];
    const auto entry = Canvas().TextsContaining(std::string(BodyShortNames[k]) + ":");
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry[0].text.find("逆") != std::string::npos, marked) << entry[0].text;
  }
}

}  // namespace
