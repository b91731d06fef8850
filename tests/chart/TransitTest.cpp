// Transit charts: refusals, the moment compared as UTC+8 instants, and what
// the picture shows.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartFixture.h"
#include "chart/ChartSummary.h"
#include "chart/Palette.h"
#include "chart/TransitAspects.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/StatusPrinting.h"

namespace {

class Transit : public ChartTest {
 protected:
  static TransitTime Moment(int y, int m, int d, int hh, int mm, int zone) {
    return TransitTime{static_cast<std::int16_t>(y),  static_cast<std::int16_t>(m),  static_cast<std::int16_t>(d),
                       static_cast<std::int16_t>(hh), static_cast<std::int16_t>(mm), static_cast<std::uint8_t>(zone)};
  }
};

TEST_F(Transit, RefusalsChangeNothing) {
  EXPECT_EQ(engine.CastTransit(Moment(2020, 1, 1, 12, 0, 8)), Status(StatusCode::Invalid, "请先排一个本命盘。"));
  EXPECT_EQ(engine.Mode(), ChartMode::None);
  EXPECT_TRUE(Canvas().Ops().empty());

  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  const auto ops = Canvas().Ops().size();
  const std::string text = report.Text();
  const struct {
    TransitTime moment;
    const char* error;
  } cases[] = {
      {Moment(2001, 2, 29, 12, 0, 8), "不存在这个流年时间"},
      {Moment(2001, 4, 31, 12, 0, 8), "不存在这个流年时间"},
      {Moment(2001, 13, 1, 12, 0, 8), "不存在这个流年时间"},
      {Moment(2001, 5, 0, 12, 0, 8), "不存在这个流年时间"},
      {Moment(1990, 5, 1, 11, 59, 8), "流年时间应大于出生时间。"},
      {Moment(1980, 1, 1, 0, 0, 8), "流年时间应大于出生时间。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine.CastTransit(c.moment), Status(StatusCode::Invalid, c.error));
    EXPECT_EQ(engine.Mode(), ChartMode::Natal);
    EXPECT_EQ(Canvas().Ops().size(), ops);
    EXPECT_EQ(report.Text(), text);
  }
}

TEST_F(Transit, MomentsAreComparedAsChinaTimeInstants) {
  BirthData birth = SampleBirth();
  birth.hour = 10;
  birth.zone = 9;  // 09:00 in UTC+8
  ASSERT_TRUE(engine.CastNatal(birth));
  EXPECT_EQ(engine.CastTransit(Moment(1990, 5, 1, 8, 0, 8)), Status(StatusCode::Invalid, "流年时间应大于出生时间。"));
  asked.clear();
  EXPECT_EQ(engine.CastTransit(Moment(1990, 5, 1, 9, 0, 8)), Status());  // the same instant
  EXPECT_EQ(engine.Mode(), ChartMode::Transit);
  // A zone west of Greenwich: 20:00 at UTC-8 is 12:00 next day in UTC+8.
  asked.clear();
  ASSERT_TRUE(engine.CastTransit(Moment(2020, 2, 29, 20, 0, 20)));
  // The moment, and a minute either side for the retrograde marks.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], (ClockReading{2020, 3, 1, 12, 0}));
  EXPECT_EQ(asked[1], (ClockReading{2020, 3, 1, 11, 59}));
  EXPECT_EQ(asked[2], (ClockReading{2020, 3, 1, 12, 1}));
  EXPECT_TRUE(HasText("公历:2020-2-29 20:0  时区:西八区"));

  ASSERT_TRUE(engine.CastNatal(birth));
  EXPECT_EQ(engine.Mode(), ChartMode::Natal);
}

TEST_F(Transit, ThePictureShowsTheNatalWheelWithTheTransitRing) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  Longitudes transit = QuietPositions();
  for (double& l : transit) l = std::fmod(l + 100, 360);
  UsePositions(transit);
  Canvas().Clear();
  ASSERT_TRUE(engine.CastTransit(Moment(2020, 1, 1, 12, 0, 8)));

  // Natal title replaced, natal data kept, the house numbers, no grid.
  EXPECT_TRUE(HasText("流年盘"));
  EXPECT_FALSE(HasText("本命盘"));
  EXPECT_TRUE(HasText("太阳星座:双子08:30,主宰:水星"));
  for (int i = 1; i <= 12; ++i) EXPECT_TRUE(HasText(std::to_string(i))) << i;
  for (const auto& line : Canvas().OpsOf(RecordingCanvas::Kind::Line))
    EXPECT_FALSE(line.pen == Colors::kBlack && line.x1 >= 324 && line.y1 >= 278) << "a grid line";

  // The natal circles, the transit ring's circle inside the natal labels,
  // the centre.
  std::vector<int> radii;
  for (const auto& e : Canvas().OpsOf(RecordingCanvas::Kind::Ellipse)) radii.push_back((e.x2 - e.x1) / 2);
  ASSERT_EQ(radii.size(), 6u);
  EXPECT_EQ(std::vector<int>(radii.begin(), radii.begin() + 4), (std::vector<int>{166, 144, 144, 123}));
  EXPECT_EQ(radii[5], 21);
  double natalInner = 1e9;
  for (const WheelLabel& l : engine.Geometry().labels)
    if (l.ring == WheelRingKind::Natal)
      for (double x : {l.box.left, l.box.right})
        for (double y : {l.box.top, l.box.bottom}) natalInner = std::min(natalInner, std::hypot(x - 187, y - 187));
  EXPECT_LT(radii[4], natalInner);
  EXPECT_GT(radii[4], 0.135 * 537);

  // In the grid's place, green: the heading, the moment, every transit
  // body's place (smaller, in columns), then the aspects to the natal
  // planets, tightest first.
  const ColorRef green = Legible(Palette::kTransit, Colors::kWhite);
  const RecordingCanvas::Op* heading = Canvas().FindText("流年盘(内圈):");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->font.color, green);
  EXPECT_EQ(heading->x1, 326);
  EXPECT_EQ(heading->y1, 4 + 3 * 15 + 3 * 12 + 3 + 12 * 15 + 10);  // under the body list
  EXPECT_TRUE(HasText("公历:2020-1-1 12:0  时区:东八区"));
  int lastY = heading->y1;
  for (int k = 0; k < kBodyCount; ++k) {
    const double l = transit[k];
    const int sign = static_cast<int>(l / 30);
    const int deg = static_cast<int>(l - 30 * sign);
    const int min = static_cast<int>((l - 30 * sign - deg) * 60);
    char numbers[16];
    std::snprintf(numbers, sizeof numbers, "%02d:%02d", deg, min);
    const std::string text = std::string(BodyShortNames[k]) + ":" + std::string(SignNames[sign]) + numbers;
    const RecordingCanvas::Op* entry = Canvas().FindText(text);
    ASSERT_NE(entry, nullptr) << text;
    EXPECT_EQ(entry->font.color, green);
    EXPECT_EQ(entry->font.points, 8);
    EXPECT_GE(entry->x1, 326);
    EXPECT_LE(entry->x2, 537 - 2);
    lastY = std::max(lastY, entry->y1);
  }
  const std::vector<TransitAspect> aspects = FindTransitAspects(*engine.CurrentTransit(), engine.CurrentChart());
  ASSERT_GE(aspects.size(), 3u);
  for (std::size_t i = 1; i < aspects.size(); ++i) EXPECT_LE(aspects[i - 1].orb, aspects[i].orb);
  // Each shown as four texts in a row: transit body, aspect, natal body, orb.
  const auto& ops = Canvas().Ops();
  std::size_t shown = 0;
  for (std::size_t i = 0; i + 3 < ops.size() && shown < aspects.size(); ++i) {
    const TransitAspect& a = aspects[shown];
    if (ops[i].kind != RecordingCanvas::Kind::Text || ops[i].y1 <= lastY ||
        ops[i].text != BodyShortNames[a.transitBody])
      continue;
    EXPECT_EQ(ops[i + 1].text, AspectGridNames[a.aspect]);
    EXPECT_EQ(ops[i + 2].text, BodyShortNames[a.natalBody]);
    EXPECT_EQ(ops[i + 3].text, DegreesMinutes(a.orb));
    EXPECT_EQ(ops[i + 1].x1, ops[i].x2);
    EXPECT_LE(ops[i + 3].y2, 445 - 2);
    ++shown;
    i += 3;
  }
  EXPECT_GE(shown, 3u);
  if (shown < aspects.size()) {
    EXPECT_TRUE(HasText("另有" + std::to_string(aspects.size() - shown) + "个"));
  }

  // Every transit body's label sits inside the transit ring, outside the
  // centre.
  int inner = 0;
  for (const WheelLabel& l : engine.Geometry().labels) {
    if (l.ring != WheelRingKind::Transit) continue;
    for (double x : {l.box.left, l.box.right})
      for (double y : {l.box.top, l.box.bottom}) {
        EXPECT_LT(std::hypot(x - 187, y - 187), radii[4]);
      }
    EXPECT_GT(std::hypot((l.box.left + l.box.right) / 2.0 - 187, (l.box.top + l.box.bottom) / 2.0 - 187), 21 + 6);
    ++inner;
  }
  EXPECT_EQ(inner, kBodyCount);
}

TEST_F(Transit, AspectsToTheNatalPlanetsByTheNatalRuleTightestFirst) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));  // orb 5; natal Sun at 68.5°, Moon at 291°
  TransitChart t;
  t.longitudes = QuietPositions();
  for (double& l : t.longitudes) l = 0;
  t.longitudes[Sun] = 188.5 + 1.25;  // a trine to the natal Sun, 1°15′ wide
  t.longitudes[Mars] = 291.5;        // conjunct the natal Moon by 0°30′
  t.longitudes[NorthNode] = 68.5;    // the nodes make no aspects
  const std::vector<TransitAspect> found = FindTransitAspects(t, engine.CurrentChart());
  auto has = [&](int transitBody, int natalBody, int aspect, double orb) {
    for (const TransitAspect& a : found)
      if (a.transitBody == transitBody && a.natalBody == natalBody)
        return a.aspect == aspect && std::fabs(a.orb - orb) < 1e-9;
    return false;
  };
  EXPECT_TRUE(has(Sun, Sun, 3, 1.25));
  EXPECT_TRUE(has(Mars, Moon, 0, 0.5));
  for (const TransitAspect& a : found) {
    EXPECT_NE(a.transitBody, NorthNode);
    EXPECT_LT(a.natalBody, kPlanetCount);
  }
  for (std::size_t i = 1; i < found.size(); ++i) EXPECT_LE(found[i - 1].orb, found[i].orb);
}

}  // namespace
