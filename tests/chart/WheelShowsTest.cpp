// What the wheel shows besides the names: degrees beside the bodies in the
// scalable view, aspect lines in the middle, and the hint of a body.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartFixture.h"
#include "chart/Houses.h"
#include "chart/Palette.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCentre = 187;

class WheelShows : public ChartTest {
 protected:
  // Aspects of every kind: the Sun opposes Mars (2° wide) and sextiles
  // Saturn (1°), Mars trines Saturn (1°), Jupiter squares Saturn, Uranus and
  // Neptune stand together.
  static Longitudes WithAspects() {
    Longitudes l = QuietPositions();
    l[Mars] = 250.5;
    l[Saturn] = 129.5;
    l[Neptune] = 324.0;
    return l;
  }

  // The texts of the label of `body` on a ring of `g`, from `canvas`.
  static std::vector<std::string> LabelTexts(const RecordingCanvas& canvas, const WheelGeometry& g, WheelRingKind ring,
                                             int body) {
    std::vector<std::string> out;
    for (const WheelLabel& l : g.labels)
      if (l.ring == ring && l.body == body)
        for (const TextBox& b : l.texts)
          for (const auto& op : canvas.OpsOf(RecordingCanvas::Kind::Text))
            if (op.x1 == b.left && op.y1 == b.top && op.x2 == b.right) out.push_back(op.text);
    return out;
  }
};

TEST_F(WheelShows, DegreesBesideTheBodiesInTheViewOnly) {
  Longitudes l = QuietPositions();
  l[Venus] = 60 + 23 + 51.5 / 60;  // 23°51′ of Gemini
  UsePositions(l);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const Chart& chart = engine.CurrentChart();
  ASSERT_TRUE(chart.settings.degrees);
  // The fixed picture keeps its layout: names only.
  EXPECT_EQ(LabelTexts(Canvas(), engine.Geometry(), WheelRingKind::Natal, Venus), (std::vector<std::string>{"金"}));
  // The view: further in, the degree with the minute under it.
  RecordingCanvas view;
  const WheelGeometry g = DrawChartPicture(chart, nullptr, view, kPictureWidth, kPictureHeight,
                                           WheelOptionsFor(chart.settings, WheelUse::View));
  EXPECT_EQ(LabelTexts(view, g, WheelRingKind::Natal, Venus), (std::vector<std::string>{"金", "23°", "51′"}));
  for (const WheelLabel& label : g.labels) {
    ASSERT_EQ(label.texts.size(), 3u);
    const TextBox &name = label.texts[0], &degree = label.texts[1], &minute = label.texts[2];
    auto distance = [&](double x, double y) { return std::hypot(x - kCentre, y - kCentre); };
    // The block of the two numbers stands further in than the name.
    EXPECT_GT(distance((name.left + name.right) / 2.0, (name.top + name.bottom) / 2.0),
              distance((degree.left + degree.right) / 2.0, (degree.bottom + minute.top) / 2.0));
    EXPECT_EQ(minute.top, degree.bottom);
    EXPECT_LT(std::abs((minute.left + minute.right) - (degree.left + degree.right)), 2);
  }
  // Turned off in the settings, the view shows names only too.
  ChartSettings off = chart.settings;
  off.degrees = false;
  EXPECT_FALSE(WheelOptionsFor(off, WheelUse::View).degrees);
  EXPECT_FALSE(WheelOptionsFor(chart.settings, WheelUse::Picture).degrees);
}

TEST_F(WheelShows, AspectLinesJoinTheAspectedPlanetsColouredByKind) {
  UsePositions(WithAspects());
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const WheelGeometry& g = engine.Geometry();
  const double asc = engine.Ascendant().longitude;
  auto onCircle = [&](int body) {
    const double t = (engine.Bodies()[body].longitude - asc + 180) * kPi / 180;
    return CanvasPoint{kCentre + 0.5 + (g.aspectRadius - 1) * std::cos(t),
                       kCentre + 0.5 - (g.aspectRadius - 1) * std::sin(t)};
  };
  auto lineBetween = [&](int a, int b) -> const RecordingCanvas::Op* {
    static std::vector<RecordingCanvas::Op> lines;
    lines = Canvas().OpsOf(RecordingCanvas::Kind::Polyline);
    const CanvasPoint p = onCircle(a), q = onCircle(b);
    for (const auto& op : lines) {
      if (op.points.size() != 2) continue;
      const auto near = [](CanvasPoint u, CanvasPoint v) { return std::hypot(u.x - v.x, u.y - v.y) < 0.01; };
      if ((near(op.points[0], p) && near(op.points[1], q)) || (near(op.points[0], q) && near(op.points[1], p)))
        return &op;
    }
    return nullptr;
  };
  ASSERT_EQ(engine.Aspects().size(), 5u);
  int lines = 0;
  for (const AspectPair& p : engine.Aspects()) {
    const RecordingCanvas::Op* line = lineBetween(p.first, p.second);
    if (p.aspect == 0) {
      EXPECT_EQ(line, nullptr);  // a conjunction has none
      continue;
    }
    ASSERT_NE(line, nullptr) << BodyNames[p.first] << BodyNames[p.second];
    EXPECT_EQ(line->pen, p.aspect == 1 || p.aspect == 3 ? Palette::kEasyAspect : Palette::kHardAspect);
    ++lines;
  }
  EXPECT_EQ(lines, 4);
  // Inside the labels, outside the centre.
  EXPECT_GT(g.aspectRadius, 0.04 * 537);
  for (const WheelLabel& l : g.labels)
    for (const TextBox& b : l.texts) {
      const double x = std::clamp(double(kCentre), double(b.left), double(b.right));
      const double y = std::clamp(double(kCentre), double(b.top), double(b.bottom));
      EXPECT_GT(std::hypot(x - kCentre, y - kCentre), g.aspectRadius);
    }

  // Off in the settings: no lines; and none in a transit chart.
  ChartSettings off;
  off.aspectLines = false;
  Canvas().Clear();
  ASSERT_TRUE(engine.CastNatal(SampleBirth(), off));
  EXPECT_EQ(lineBetween(Sun, Mars), nullptr);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  Canvas().Clear();
  ASSERT_TRUE(engine.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}));
  EXPECT_EQ(lineBetween(Sun, Mars), nullptr);
}

TEST_F(WheelShows, ABodysHintGivesItsPlaceHouseMotionAndAspects) {
  UsePositions(WithAspects());
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  // Mars, 10°30′ of Sagittarius, opposing the Sun and trine Saturn.
  const std::string mars = PointHint(engine.CurrentChart(), nullptr, WheelRingKind::Natal, Mars);
  const std::string house = std::to_string(engine.Bodies()[Mars].house + 1);
  EXPECT_EQ(mars, "火星 射手座10°30′ 第" + house + "宫\n与太阳相冲，容许度2°00′\n与土星三分，容许度1°00′");
  const std::string uranus = PointHint(engine.CurrentChart(), nullptr, WheelRingKind::Natal, Uranus);
  EXPECT_NE(uranus.find("\n与海王星相合，容许度2°00′"), std::string::npos) << uranus;
  const std::string node = PointHint(engine.CurrentChart(), nullptr, WheelRingKind::Natal, NorthNode);
  EXPECT_EQ(node.find('\n'), std::string::npos) << node;  // the nodes make no aspects

  // The hint over the label is that text; beside it the rings' hints stay.
  for (const WheelLabel& label : engine.Geometry().labels) {
    const TextBox& b = label.texts[0];
    EXPECT_EQ(engine.HoverHint((b.left + b.right) / 2, (b.top + b.bottom) / 2),
              PointHint(engine.CurrentChart(), nullptr, WheelRingKind::Natal, label.body));
  }
  EXPECT_EQ(engine.HoverHint(kCentre, kCentre), "◎生于双子座,主宰行星:水星");
}

TEST_F(WheelShows, ARetrogradeOrTransitBodysHint) {
  // Saturn moving backwards; a transit Saturn trine the natal Sun.
  engine.SetPositionSource([](const ClockReading& t) {
    const double days = static_cast<double>(MinutesFromCivil(t) - MinutesFromCivil({1990, 5, 1, 12, 0})) / 1440.0;
    Longitudes l = QuietPositions();
    l[Saturn] = 188.5 - days * 0.01;  // and in 2020, a trine to the natal Sun at 68.5°
    return l;
  });
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const std::string natal = PointHint(engine.CurrentChart(), nullptr, WheelRingKind::Natal, Saturn);
  EXPECT_NE(natal.find(" 逆行"), std::string::npos) << natal;
  ASSERT_TRUE(engine.CastTransit(TransitTime{1990, 5, 2, 12, 0, 8}));
  const std::string transit =
      PointHint(engine.CurrentChart(), &*engine.CurrentTransit(), WheelRingKind::Transit, Saturn);
  const int house = HouseOf(engine.Cusps(), engine.CurrentTransit()->longitudes[Saturn]).house + 1;
  EXPECT_EQ(
      transit.rfind("流年土星 天秤座8°29′ 在本命第" + std::to_string(house) + "宫 逆行\n与本命太阳三分，容许度", 0), 0u)
      << transit;
  // Over a transit label the hint is the transit body's.
  for (const WheelLabel& label : engine.Geometry().labels)
    if (label.ring == WheelRingKind::Transit && label.body == Saturn) {
      const TextBox& b = label.texts[0];
      EXPECT_EQ(engine.HoverHint((b.left + b.right) / 2, (b.top + b.bottom) / 2), transit);
    }
}

}  // namespace
