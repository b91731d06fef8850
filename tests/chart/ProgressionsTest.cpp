// Progressions, solar arc directions and returns: what each says of the natal
// chart, the refusals, and which return a year or a month picks. (Against an
// independent ephemeris: ForecastAccuracyTest.)
#include "chart/Progressions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/Moments.h"
#include "chart/Returns.h"
#include "tests/chart/ForecastFixture.h"
#include "tests/ephemeris/Angles.h"

namespace {

const Chart& Natal() {
  static const Chart chart = ExactCast(BeijingBirth(1985, 6, 15, 8, 30));
  return chart;
}

long double YearsAfterBirth(double years) {
  return BirthUniversalTime(Natal()) + static_cast<long double>(years) * kProgressionYearDays;
}

TEST(Progressions, AtTheBirthTheProgressedChartIsTheNatalOne) {
  const Result<Progression> p = ProgressChart(Natal(), BirthUniversalTime(Natal()), ProgressionKind::Secondary);
  ASSERT_TRUE(p.IsOk());
  EXPECT_NEAR(p->solarArc, 0, 1e-9);
  for (int k = 0; k < kBodyCount; ++k)
    EXPECT_LT(ArcSeconds(LongitudeDifference(p->bodies[k].longitude, Natal().bodies[k].longitude)), 0.01)
        << BodyNames[k];
  EXPECT_LT(ArcSeconds(LongitudeDifference(p->ascendant.longitude, Natal().ascendant.longitude)), 1);
  EXPECT_LT(ArcSeconds(LongitudeDifference(p->midheaven.longitude, Natal().midheaven.longitude)), 0.01);
}

TEST(Progressions, ADayOfTheSkyForEachYearOfLife) {
  const Result<Progression> p = ProgressChart(Natal(), YearsAfterBirth(40), ProgressionKind::Secondary);
  ASSERT_TRUE(p.IsOk());
  EXPECT_NEAR(static_cast<double>(p->progressedTime - BirthUniversalTime(Natal())), 40, 1e-9);
  // The Sun has moved about 38° in forty days of June and July.
  EXPECT_NEAR(p->solarArc, 38.2, 0.3);
  EXPECT_NEAR(p->solarArc, SignedArc(Natal().bodies[Sun].longitude, p->bodies[Sun].longitude), 1e-9);
  // The midheaven moves on by the solar arc; the Moon is placed in the natal
  // houses.
  EXPECT_NEAR(SignedArc(Natal().midheaven.longitude, p->midheaven.longitude), p->solarArc, 1e-9);
  const BodyPosition& moon = p->bodies[Moon];
  EXPECT_EQ(moon.sign, SignOf(moon.longitude));
  EXPECT_EQ(moon.house, PlacedInHouse(moon.longitude, Natal().cusps).house);
  for (const PointAspect& a : p->aspects) {
    EXPECT_LT(a.orb, kProgressionOrb);
    const double separation =
        std::fabs(SignedArc(PointLongitudesOf(*p)[a.first], PointLongitudesOf(Natal())[a.second]));
    EXPECT_NEAR(std::fabs(separation - kAspectAngles[a.aspect]), a.orb, 1e-9);
  }
}

TEST(Progressions, SolarArcMovesEveryPointByTheSameArc) {
  const Result<Progression> secondary = ProgressChart(Natal(), YearsAfterBirth(33.5), ProgressionKind::Secondary);
  const Result<Progression> arc = ProgressChart(Natal(), YearsAfterBirth(33.5), ProgressionKind::SolarArc);
  ASSERT_TRUE(secondary.IsOk() && arc.IsOk());
  EXPECT_DOUBLE_EQ(arc->solarArc, secondary->solarArc);
  const PointLongitudes natal = PointLongitudesOf(Natal());
  const PointLongitudes directed = PointLongitudesOf(*arc);
  for (int p = 0; p < kAspectPointCount; ++p) EXPECT_NEAR(SignedArc(natal[p], directed[p]), arc->solarArc, 1e-9);
  for (const BodyPosition& b : arc->bodies) EXPECT_FALSE(b.retrograde);
}

TEST(Progressions, RefusesADateBeforeTheBirth) {
  const Result<Progression> p =
      ProgressChart(Natal(), BirthUniversalTime(Natal()) - 1.0L / 1440, ProgressionKind::Secondary);
  ASSERT_FALSE(p.IsOk());
  EXPECT_EQ(p.Message(), "推运日期应在出生之后");
}

TEST(Returns, SolarReturnIsTheSunBackOnItsPlaceNearTheBirthday) {
  const ReturnPlace shanghai{121.47, 31.23, 8};
  for (int year : {1985, 1986, 2025, 2100}) {
    const Result<ChartReturn> r = SolarReturn(Natal(), year, shanghai);
    ASSERT_TRUE(r.IsOk()) << r.Message();
    const Chart& c = r->chart;
    EXPECT_LT(ArcSeconds(LongitudeDifference(c.bodies[Sun].longitude, Natal().bodies[Sun].longitude)), 0.01) << year;
    const ClockReading local = CivilMinuteOf(r->moment, 8);
    EXPECT_EQ(local.year, year);
    EXPECT_EQ(local.month, 6);
    EXPECT_NEAR(local.day, 15, 1);
    // A chart of its own, at the place given, in that place's zone.
    EXPECT_EQ(c.times.localTime, local);
    EXPECT_EQ(c.Birth().longitude, 121.47f);
    EXPECT_EQ(c.houseMethod, HouseMethod::Exact);
    EXPECT_NEAR(c.cusps[0], c.ascendant.longitude, 1e-9);
  }
  // In the birth year it is the birth itself.
  const Result<ChartReturn> first = SolarReturn(Natal(), 1985, shanghai);
  EXPECT_NEAR(static_cast<double>(first->moment - BirthUniversalTime(Natal())) * 86400, 0, 1);
}

TEST(Returns, LunarReturnIsTheFirstInTheMonth) {
  const ReturnPlace beijing{116.4, 39.9, 8};
  // Each month's first return (January 2025 has two); in June 1985, the
  // month of the birth, the first after the birth.
  struct Case {
    int year, month;
  };
  for (const Case& c : {Case{2025, 1}, Case{2025, 2}, Case{2030, 12}}) {
    const Result<ChartReturn> r = LunarReturn(Natal(), c.year, c.month, beijing);
    ASSERT_TRUE(r.IsOk()) << r.Message();
    const long double start = UniversalTimeOf(ClockReading{c.year, c.month, 1, 0, 0}, 8);
    EXPECT_GE(r->moment, start);
    EXPECT_LT(r->moment, start + 27.33L);  // no earlier return in the month
    EXPECT_LT(ArcSeconds(LongitudeDifference(r->chart.bodies[Moon].longitude, Natal().bodies[Moon].longitude)), 0.01);
  }
  const Result<ChartReturn> birthMonth = LunarReturn(Natal(), 1985, 6, beijing);
  ASSERT_TRUE(birthMonth.IsOk());
  EXPECT_GT(birthMonth->moment, BirthUniversalTime(Natal()) + 27);
}

TEST(Returns, RefusesYearsAndMonthsItCannotCast) {
  const ReturnPlace place;
  struct Case {
    int year, month;
    const char* message;
  };
  const Case cases[] = {{1899, 0, "返照年份应在1900至2100年之间"},
                        {2101, 0, "返照年份应在1900至2100年之间"},
                        {1984, 0, "返照应在出生之后"},
                        {1985, 5, "返照应在出生之后"},
                        {2025, 13, "月份应在1至12之间"},
                        {2025, 0, "月份应在1至12之间"}};
  for (const Case& c : cases) {
    const Result<ChartReturn> r = c.month == 0 && c.year != 2025 ? SolarReturn(Natal(), c.year, place)
                                                                 : LunarReturn(Natal(), c.year, c.month, place);
    ASSERT_FALSE(r.IsOk()) << c.year << "-" << c.month;
    EXPECT_EQ(r.Message(), c.message);
  }
}

}  // namespace
