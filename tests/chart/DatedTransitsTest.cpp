// The dated transit list: what each hit, orb edge, pass, station and ingress
// says holds on the ephemeris itself; the requests it refuses. (Its instants
// against an independent ephemeris: ForecastAccuracyTest.)
#include "chart/DatedTransits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "chart/Moments.h"
#include "tests/chart/ForecastFixture.h"

namespace {

double LongitudeAt(int body, long double universalTime) {
  return PlanetsAtTerrestrialTime(TerrestrialOfUniversal(universalTime))[body];
}

// Where an aspect's target stands from the transiting planet at `t`,
// degrees: the smaller of the two sides for the aspects that have two.
double OffTarget(const Chart& natal, const TransitHit& h, long double t) {
  const double natalPlace = PointLongitudesOf(natal)[h.natal];
  const double separation = std::fabs(SignedArc(natalPlace, LongitudeAt(h.transiting, t)));
  return std::fabs(separation - kAspectAngles[h.aspect]);
}

class DatedTransits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    natal_ = new Chart(ExactCast(BeijingBirth(1985, 6, 15, 8, 30)));
    TransitRequest request;
    request.from = UniversalTimeOf(ClockReading{2025, 1, 1, 0, 0}, 8);
    request.to = UniversalTimeOf(ClockReading{2026, 1, 1, 0, 0}, 8);
    request.orb = 5;
    request.fastPlanets = true;
    Result<TransitList> list = FindTransits(*natal_, request);
    ASSERT_TRUE(list.IsOk()) << list.Message();
    list_ = new TransitList(*list);
    request_ = request;
  }
  static void TearDownTestSuite() {
    delete natal_;
    delete list_;
  }
  static Chart* natal_;
  static TransitList* list_;
  static TransitRequest request_;
};
Chart* DatedTransits::natal_ = nullptr;
TransitList* DatedTransits::list_ = nullptr;
TransitRequest DatedTransits::request_;

TEST_F(DatedTransits, EachHitIsExactOnTheEphemerisWithinThePeriod) {
  ASSERT_GT(list_->hits.size(), 300u);
  for (std::size_t i = 0; i < list_->hits.size(); ++i) {
    const TransitHit& h = list_->hits[i];
    SCOPED_TRACE(testing::Message() << BodyNames[h.transiting] << " " << AspectReportNames[h.aspect] << " "
                                    << AspectPointName(h.natal));
    EXPECT_LT(OffTarget(*natal_, h, h.exact) * 3600, 0.001);
    EXPECT_GE(h.exact, request_.from);
    EXPECT_LT(h.exact, request_.to);
    if (i > 0) {
      EXPECT_LE(list_->hits[i - 1].exact, h.exact);
    }
    // Moving backwards exactly when the planet's longitude falls.
    const double motion = SignedArc(LongitudeAt(h.transiting, h.exact - 0.01L), LongitudeAt(h.transiting, h.exact));
    EXPECT_EQ(h.retrograde, motion < 0);
  }
}

TEST_F(DatedTransits, OrbEdgesStandAtTheOrbOneEachSide) {
  for (const TransitHit& h : list_->hits) {
    SCOPED_TRACE(testing::Message() << BodyNames[h.transiting] << " " << AspectReportNames[h.aspect] << " "
                                    << AspectPointName(h.natal));
    ASSERT_TRUE(h.enters && h.leaves);
    EXPECT_LT(*h.enters, h.exact);
    EXPECT_GT(*h.leaves, h.exact);
    EXPECT_NEAR(OffTarget(*natal_, h, *h.enters), 5, 1e-5);
    EXPECT_NEAR(OffTarget(*natal_, h, *h.leaves), 5, 1e-5);
    // Within the orb halfway from the edge to the exact instant.
    EXPECT_LT(OffTarget(*natal_, h, (*h.enters + h.exact) / 2), 5);
  }
}

TEST_F(DatedTransits, ARetrogradeLoopMakesThreePassesOfOneStayInTheOrb) {
  // Pluto squares its own natal place three times in 2025, the second time
  // moving backwards; all within one stay in the orb from 2022 to 2027.
  std::vector<TransitHit> loop;
  for (const TransitHit& h : list_->hits)
    if (h.transiting == Pluto && h.natal == Pluto && h.aspect == 2) loop.push_back(h);
  ASSERT_EQ(loop.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(loop[k].pass, k + 1);
    EXPECT_EQ(loop[k].passes, 3);
    EXPECT_EQ(loop[k].retrograde, k == 1);
    EXPECT_EQ(*loop[k].enters, *loop[0].enters);
    EXPECT_EQ(*loop[k].leaves, *loop[0].leaves);
  }
  EXPECT_EQ(CivilMinuteOf(*loop[0].enters, 8).year, 2022);
  EXPECT_EQ(CivilMinuteOf(*loop[0].leaves, 8).year, 2027);
  // A single pass of the Sun is one of one.
  for (const TransitHit& h : list_->hits) {
    if (h.transiting == Sun) {
      EXPECT_EQ(h.passes, 1);
    }
  }
}

TEST_F(DatedTransits, TheSunMeetsEveryNatalPointOnceAYearInEachAspect) {
  std::map<std::pair<int, int>, int> count;
  for (const TransitHit& h : list_->hits)
    if (h.transiting == Sun) ++count[{h.natal, h.aspect}];
  for (int p = 0; p < kAspectPointCount; ++p)
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(count[std::make_pair(p, k)], k == 0 || k == 4 ? 1 : 2) << AspectPointName(p) << " " << k;
}

TEST_F(DatedTransits, StationsTurnThePlanetAndIngressesChangeItsSign) {
  std::map<int, std::vector<TransitStation>> byPlanet;
  for (const TransitStation& s : list_->stations) {
    byPlanet[s.body].push_back(s);
    EXPECT_NE(s.body, Sun);
    const double before = SignedArc(LongitudeAt(s.body, s.moment - 2), LongitudeAt(s.body, s.moment - 1));
    const double after = SignedArc(LongitudeAt(s.body, s.moment + 1), LongitudeAt(s.body, s.moment + 2));
    EXPECT_EQ(s.turnsRetrograde, before > 0 && after < 0) << BodyNames[s.body];
    EXPECT_EQ(!s.turnsRetrograde, before < 0 && after > 0) << BodyNames[s.body];
  }
  // Mercury turns six times in 2025, Jupiter … Pluto twice each.
  EXPECT_EQ(byPlanet[Mercury].size(), 6u);
  for (int body = Jupiter; body <= Pluto; ++body) EXPECT_EQ(byPlanet[body].size(), 2u) << BodyNames[body];
  for (const auto& [body, stations] : byPlanet)
    for (std::size_t i = 1; i < stations.size(); ++i)
      EXPECT_NE(stations[i].turnsRetrograde, stations[i - 1].turnsRetrograde);

  for (const TransitIngress& in : list_->ingresses) {
    SCOPED_TRACE(BodyNames[in.body]);
    EXPECT_EQ(SignOf(LongitudeAt(in.body, in.moment + 0.001L)), in.sign);
    EXPECT_NE(SignOf(LongitudeAt(in.body, in.moment - 0.001L)), in.sign);
  }
  // Saturn enters Aries in May and steps back into Pisces in September.
  int saturn = 0;
  for (const TransitIngress& in : list_->ingresses)
    if (in.body == Saturn) {
      EXPECT_EQ(in.sign, saturn == 0 ? Aries : Pisces);
      EXPECT_EQ(in.retrograde, saturn == 1);
      ++saturn;
    }
  EXPECT_EQ(saturn, 2);
}

TEST(DatedTransitsRequest, RefusesPeriodsAndOrbsItCannotSearch) {
  const Chart natal = ExactCast(BeijingBirth(1985, 6, 15, 8, 30));
  struct Case {
    ClockReading from, to;
    double orb;
    const char* message;
  };
  const Case cases[] = {
      {{2025, 1, 1, 0, 0}, {2025, 1, 1, 0, 0}, 5, "结束日期应在开始日期之后"},
      {{2025, 1, 2, 0, 0}, {2025, 1, 1, 0, 0}, 5, "结束日期应在开始日期之后"},
      {{1899, 12, 30, 0, 0}, {1900, 6, 1, 0, 0}, 5, "行运时段应在1900至2100年之间"},
      {{2100, 6, 1, 0, 0}, {2101, 1, 2, 0, 0}, 5, "行运时段应在1900至2100年之间"},
      {{2025, 1, 1, 0, 0}, {2025, 2, 1, 0, 0}, 0, "容许度应在1至10度之间"},
      {{2025, 1, 1, 0, 0}, {2025, 2, 1, 0, 0}, 11, "容许度应在1至10度之间"},
  };
  for (const Case& c : cases) {
    TransitRequest request;
    request.from = UniversalTimeOf(c.from, 8);
    request.to = UniversalTimeOf(c.to, 8);
    request.orb = c.orb;
    const Result<TransitList> list = FindTransits(natal, request);
    ASSERT_FALSE(list.IsOk());
    EXPECT_EQ(list.Code(), StatusCode::Invalid);
    EXPECT_EQ(list.Message(), c.message);
  }
  // The whole of 1900 and of 2100 may be searched.
  TransitRequest request;
  request.from = UniversalTimeOf(ClockReading{1900, 1, 1, 0, 0}, 8);
  request.to = UniversalTimeOf(ClockReading{1900, 3, 1, 0, 0}, 8);
  EXPECT_TRUE(FindTransits(natal, request).IsOk());
  request.from = UniversalTimeOf(ClockReading{2100, 11, 1, 0, 0}, 8);
  request.to = UniversalTimeOf(ClockReading{2101, 1, 1, 0, 0}, 8);
  EXPECT_TRUE(FindTransits(natal, request).IsOk());
}

}  // namespace
