// Synastry and the composite chart: the cross-aspects with their orbs, the
// house overlays both ways, the near midpoints and the composite's houses.
#include "chart/Synastry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/Composite.h"
#include "chart/Moments.h"
#include "tests/chart/ForecastFixture.h"

namespace {

// Sun … Pluto of two people.
const std::array<double, 10> kFirst = {10, 100, 200, 250, 300, 45, 135, 170, 215, 330};
const std::array<double, 10> kSecond = {12.5, 221, 316, 359, 84, 160, 20, 95, 282.2, 123};

TEST(Synastry, CrossAspectsWithTheirOrbsTightestFirst) {
  const Chart first = PlacedChart(kFirst, 92, 0.5);
  const Chart second = PlacedChart(kSecond, 271.6, 182);
  const Synastry s = CompareCharts(first, second, 3);
  struct Case {
    int first, second, aspect;
    double orb;
  };
  // First's point, second's point (10 ascendant, 11 midheaven).
  const Case expected[] = {
      {Venus, Sun, 3, 2.5},                // 250 and 12.5: 122.5°, a trine 2.5° wide
      {Moon, Moon, 3, 1},                  // 100 and 221: 121°
      {Sun, Sun, 0, 2.5},                  // 10 and 12.5
      {Sun, Saturn, 0, 10},                // too wide at 10°: absent
      {Mars, Venus, 1, 1},                 // 300 and 359: 59°
      {Jupiter, kMidheavenPoint, 3, 137},  // absent
      {kAscendantPoint, kAscendantPoint, 4, 0.4},
      {kMidheavenPoint, kMidheavenPoint, 4, 1.5},
      {kMidheavenPoint, Venus, 0, 1.5},  // 0.5 and 359 across 0° Aries
      {Pluto, Neptune, 0, 47.8},         // 330 and 282.2: 47.8° off every aspect: absent
  };
  for (const Case& c : expected) {
    const auto at = std::find_if(s.aspects.begin(), s.aspects.end(),
                                 [&](const PointAspect& a) { return a.first == c.first && a.second == c.second; });
    SCOPED_TRACE(testing::Message() << AspectPointName(c.first) << "-" << AspectPointName(c.second));
    if (c.orb >= 3) {
      EXPECT_EQ(at, s.aspects.end());
      continue;
    }
    ASSERT_NE(at, s.aspects.end());
    EXPECT_EQ(at->aspect, c.aspect);
    EXPECT_NEAR(at->orb, c.orb, 1e-9);
  }
  for (std::size_t i = 1; i < s.aspects.size(); ++i) EXPECT_LE(s.aspects[i - 1].orb, s.aspects[i].orb);
}

TEST(Synastry, OrbIsOpenAtItsEdge) {
  const Chart first = PlacedChart({0, 100, 200, 250, 300, 45, 135, 170, 215, 330}, 92, 0.5);
  const Chart second = PlacedChart({63, 221, 316, 359, 84, 160, 20, 95, 282, 123}, 271, 182);
  // The Suns 63° apart: a sextile 3° off, outside an orb of 3, inside 3.01.
  auto sunSun = [&](double orb) {
    const Synastry s = CompareCharts(first, second, orb);
    return std::count_if(s.aspects.begin(), s.aspects.end(),
                         [](const PointAspect& a) { return a.first == Sun && a.second == Sun; });
  };
  EXPECT_EQ(sunSun(3), 0);
  EXPECT_EQ(sunSun(3.01), 1);
}

TEST(Synastry, EachPersonsPlanetsInTheOthersHouses) {
  Chart first = PlacedChart(kFirst, 92, 0.5);
  const Chart second = PlacedChart(kSecond, 271.6, 182);
  // The first person's houses turned by 15°: house 1 from 15°.
  for (int h = 0; h < 12; ++h) first.cusps[h] = 15 + 30.0 * h;
  const Synastry s = CompareCharts(first, second, 5);
  EXPECT_EQ(s.secondInFirst[Sun].house, 11);  // 12.5: before 15°, the twelfth house
  EXPECT_FLOAT_EQ(s.secondInFirst[Sun].degInHouse, 27.5f);
  EXPECT_EQ(s.secondInFirst[Venus].house, 11);  // 359
  EXPECT_EQ(s.secondInFirst[Mars].house, 2);    // 84: third house, 75–105
  EXPECT_EQ(s.firstInSecond[Sun].house, 0);     // the second person's equal houses from 0°
  EXPECT_EQ(s.firstInSecond[Pluto].house, 11);  // 330
}

TEST(Composite, NearMidpointTakesTheShorterArc) {
  struct Case {
    double a, b, midpoint;
  };
  const Case cases[] = {{10, 50, 30},    {50, 10, 30},   {350, 10, 0}, {10, 350, 0},
                        {170, 190, 180}, {300, 100, 20}, {0, 180, 90}, {33.3, 33.3, 33.3}};
  for (const Case& c : cases) EXPECT_NEAR(NearMidpoint(c.a, c.b), c.midpoint, 1e-9) << c.a << " " << c.b;
}

TEST(Composite, MidpointsInTheHousesOfTheCompositeMidheavenAtTheFirstLatitude) {
  const Chart first = ExactCast(BeijingBirth(1985, 6, 15, 8, 30));
  BirthData b = BeijingBirth(1988, 11, 2, 21, 10);
  b.latitude = 22.3f;  // the second born far south: the houses still stand at Beijing's latitude
  const Chart second = ExactCast(b);
  const Composite c = CompositeOf(first, second, 3);
  for (int k = 0; k < kBodyCount; ++k)
    EXPECT_NEAR(c.chart.bodies[k].longitude, NearMidpoint(first.bodies[k].longitude, second.bodies[k].longitude), 1e-9);
  const double mc = NearMidpoint(first.midheaven.longitude, second.midheaven.longitude);
  EXPECT_NEAR(c.chart.midheaven.longitude, mc, 1e-9);
  EXPECT_NEAR(c.chart.cusps[9], mc, 1e-6);
  EXPECT_NEAR(c.chart.cusps[0], c.chart.ascendant.longitude, 1e-6);
  EXPECT_DOUBLE_EQ(c.latitude, 39.9f);
  // The ascendant rises where that midheaven culminates at 39.9° N: the
  // textbook formula, from the midheaven's right ascension R.
  const double e = 23.44 * M_PI / 180, phi = 39.9 * M_PI / 180;
  const double r = std::atan2(std::sin(mc * M_PI / 180) * std::cos(e), std::cos(mc * M_PI / 180));
  const double asc = std::atan2(std::cos(r), -(std::sin(r) * std::cos(e) + std::tan(phi) * std::sin(e)));
  EXPECT_NEAR(SignedArc(c.chart.ascendant.longitude, asc * 180 / M_PI), 0, 0.02);  // 23.44° against the true obliquity
  for (const PointAspect& a : c.aspects) {
    EXPECT_LT(a.orb, 3);
    EXPECT_FALSE(a.first == kAscendantPoint && a.second == kMidheavenPoint);
  }
}

}  // namespace
