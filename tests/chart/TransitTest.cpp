// Transit charts: refusals, the moment compared as UTC+8 instants, and what
// the picture shows.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartFixture.h"

namespace {

class Transit : public ChartTest {
 protected:
  static TransitTime Moment(int y, int m, int d, int hh, int mm, int zone) {
    return TransitTime{static_cast<std::int16_t>(y),  static_cast<std::int16_t>(m),  static_cast<std::int16_t>(d),
                       static_cast<std::int16_t>(hh), static_cast<std::int16_t>(mm), static_cast<std::uint8_t>(zone)};
  }
};

TEST_F(Transit, RefusalsChangeNothing) {
  EXPECT_FALSE(engine.CastTransit(Moment(2020, 1, 1, 12, 0, 8)));
  EXPECT_EQ(engine.ErrorText(), "请先排一个本命盘。");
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
    EXPECT_FALSE(engine.CastTransit(c.moment));
    EXPECT_EQ(engine.ErrorText(), c.error);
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
  EXPECT_FALSE(engine.CastTransit(Moment(1990, 5, 1, 8, 0, 8)));
  EXPECT_EQ(engine.ErrorText(), "流年时间应大于出生时间。");
  asked.clear();
  EXPECT_TRUE(engine.CastTransit(Moment(1990, 5, 1, 9, 0, 8))) << engine.ErrorText();  // the same instant
  EXPECT_EQ(engine.ErrorText(), "");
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

  // Natal title replaced, natal data kept, no grid, no house numbers.
  EXPECT_TRUE(HasText("流年盘"));
  EXPECT_FALSE(HasText("本命盘"));
  EXPECT_TRUE(HasText("太阳星座:双子08:30,主宰:水星"));
  EXPECT_FALSE(HasText("合") || HasText("六") || HasText("四") || HasText("三") || HasText("冲"));
  for (int i = 1; i <= 12; ++i) EXPECT_FALSE(HasText(std::to_string(i))) << i;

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

  // The green heading and list: two bodies a line.
  const RecordingCanvas::Op* heading = Canvas().FindText("流年盘(内圈):");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->font.color, Colors::kGreen);
  EXPECT_EQ(heading->x1, 326);
  EXPECT_EQ(heading->y1, 187 + 11 * 12);
  EXPECT_TRUE(HasText("公历:2020-1-1 12:0  时区:东八区"));
  for (int k = 0; k < kBodyCount; ++k) {
    const double l = transit[k];
    const int sign = static_cast<int>(l / 30);
    const int deg = static_cast<int>(l - 30 * sign);
    const int min = static_cast<int>((l - 30 * sign - deg) * 60);
    char numbers[16];
    std::snprintf(numbers, sizeof numbers, "%02d:%02d  ", deg, min);
    const std::string text = std::string(BodyShortNames[k]) + ":" + std::string(SignNames[sign]) + numbers;
    const RecordingCanvas::Op* entry = Canvas().FindText(text);
    ASSERT_NE(entry, nullptr) << text;
    EXPECT_EQ(entry->y1, 187 + 11 * 12 + 2 * 15 + 15 * (k / 2)) << text;
    if (k % 2 == 0) {
      EXPECT_EQ(entry->x1, 326) << text;
    }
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

}  // namespace
