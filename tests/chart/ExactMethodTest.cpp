// The exact method's positions and aspects: the theories at Terrestrial Time,
// the mean node by the lunar theory's polynomial, aspects by the true
// separation. The classic method keeps its own numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ChartFixture.h"
#include "chart/ChartPoints.h"
#include "chart/HouseSystems.h"
#include "chart/Houses.h"
#include "tests/chart/ReferenceExactCasts.h"
#include "tests/ephemeris/Angles.h"
#include "tests/support/StatusPrinting.h"

namespace {

// Arc seconds. The Moon moves 0.55" in a second of time; our ΔT and the
// reference's agree within about a second over these years (measured over
// 300 random births 1900–2024: Sun 0.06", Moon 0.81", mean node 0.11"; the
// same moments read as the classic method reads them: 2.95", 43.3", 9.4').
constexpr double kSunTolerance = 1;
constexpr double kMoonTolerance = 1.5;
constexpr double kNodeTolerance = 1;

TEST(ExactMethod, PositionsAreForTerrestrialTimeAndTheNodeIsTheMeanNode) {
  for (const ReferenceCast& r : kReferenceCasts) {
    SCOPED_TRACE(testing::Message() << r.chinaTime.year << "-" << r.chinaTime.month << "-" << r.chinaTime.day);
    const std::array<double, kBodyCount> exact = ExactEphemerisPositions(r.chinaTime);
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(exact[Sun], r.sun)), 0, kSunTolerance);
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(exact[Moon], r.moon)), 0, kMoonTolerance);
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(exact[NorthNode], r.meanNode)), 0, kNodeTolerance);
    EXPECT_NEAR(LongitudeDifference(exact[SouthNode], exact[NorthNode] + 180), 0, 1e-9);
    // The classic method's reading of the same moment is left as it was.
    EXPECT_EQ(EphemerisPositionsFor(HouseMethod::Classic, r.chinaTime), EphemerisPositions(r.chinaTime));
    EXPECT_EQ(EphemerisPositionsFor(HouseMethod::Exact, r.chinaTime), exact);
  }
}

TEST(ExactMethod, TheMeanNodeMovesContinuously) {
  // The classic node stands still through a day and then steps 3.2'; the
  // exact one moves its 0.053° a day evenly, minute by minute.
  const ClockReading noon{1990, 5, 1, 12, 0};
  const ClockReading nextMinute{1990, 5, 1, 12, 1};
  EXPECT_EQ(EphemerisPositions(noon)[NorthNode], EphemerisPositions(nextMinute)[NorthNode]);
  const double step = ExactEphemerisPositions(nextMinute)[NorthNode] - ExactEphemerisPositions(noon)[NorthNode];
  EXPECT_NEAR(step * 1440, -0.0529539, 0.0005);
}

TEST(ExactMethod, TheEngineCastsAndRingsTransitsWithTheExactPositions) {
  MemoryRichText report;
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  ChartEngine engine(report, picture);
  engine.SetCatalogue(NumberedCatalogue());
  BirthData birth = SampleBirth();
  ChartSettings exactMethod;
  exactMethod.houseMethod = HouseMethod::Exact;
  ASSERT_EQ(engine.CastNatal(birth, exactMethod), Status());
  const std::array<double, kBodyCount> exact = ExactEphemerisPositions(engine.ReferenceTime());
  for (int k = 0; k < kBodyCount; ++k) EXPECT_EQ(engine.Bodies()[k].longitude, exact[k]) << BodyNames[k];
  EXPECT_NEAR(engine.Bodies()[NorthNode].dailyMotion, -0.05295, 0.0005);

  ASSERT_TRUE(engine.CastTransit(TransitTime{2030, 6, 1, 9, 30, 8}, exactMethod));
  const std::array<double, kBodyCount> transit = ExactEphemerisPositions({2030, 6, 1, 9, 30});
  for (int k = 0; k < kBodyCount; ++k) EXPECT_EQ(engine.CurrentTransit()->longitudes[k], transit[k]) << BodyNames[k];

  ASSERT_TRUE(engine.CastNatal(birth));  // the classic method
  const std::array<double, kBodyCount> classic = EphemerisPositions(engine.ReferenceTime());
  for (int k = 0; k < kBodyCount; ++k) EXPECT_EQ(engine.Bodies()[k].longitude, classic[k]) << BodyNames[k];
}

TEST(ExactMethod, AnAspectCountsWhenTheTrueSeparationIsWithinTheOrb) {
  const struct {
    double separation;
    int orb;
    int exact;    // by the true separation
    int classic;  // by the separation cut to whole degrees
  } cases[] = {
      {4.58, 5, 0, 0},                  // a 4°35' conjunction: both
      {175.735, 5, 4, kNoAspect},       // a 4°16' opposition: only the true separation sees it
      {55.52, 5, 1, kNoAspect},         // a sextile 4°29' short of 60°
      {64.88, 5, 1, 1},                 // and one 4°53' past it
      {65.2, 5, kNoAspect, kNoAspect},  // beyond the orb
      {85.01, 5, 2, kNoAspect},         // squares on both sides
      {94.99, 5, 2, 2},
      {115.5, 5, 3, kNoAspect},  // trines
      {124.5, 5, 3, 3},
      {5.0, 5, kNoAspect, kNoAspect},  // exactly the orb is outside it
      {180.0, 5, 4, 4},
      {0.5, 1, 0, 0},  // the smallest orb of the settings dialog
      {1.0, 1, kNoAspect, kNoAspect},
      {0.0, 0, kNoAspect, kNoAspect},  // an orb of 0 finds nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AspectWithinOrb(c.separation, c.orb), c.exact) << c.separation;
    EXPECT_EQ(AspectOfSeparation(c.separation, c.orb, HouseMethod::Exact), c.exact) << c.separation;
    EXPECT_EQ(AspectOfSeparation(c.separation, c.orb, HouseMethod::Classic), c.classic) << c.separation;
  }
}

TEST(ExactMethod, TheChartsAspectsFollowItsMethod) {
  // The Moon opposite Venus 4°16' short of 180°, and a sextile 4°29' short of
  // 60° to Pluto, across 0°.
  std::array<BodyPosition, kBodyCount> bodies{};
  for (int k = 0; k < kBodyCount; ++k) bodies[k].longitude = QuietPositions()[k];
  bodies[Moon].longitude = 270.7143;
  bodies[Venus].longitude = 94.9792;
  bodies[Pluto].longitude = 326.2343;
  const std::vector<AspectPair> exact = FindAspects(bodies, 5, HouseMethod::Exact);
  const std::vector<AspectPair> classic = FindAspects(bodies, 5, HouseMethod::Classic);
  auto has = [](const std::vector<AspectPair>& pairs, AspectPair pair) {
    return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
  };
  EXPECT_TRUE(has(exact, {Moon, Venus, 4}));
  EXPECT_TRUE(has(exact, {Moon, Pluto, 1}));
  EXPECT_FALSE(has(classic, {Moon, Venus, 4}));
  EXPECT_FALSE(has(classic, {Moon, Pluto, 1}));
  EXPECT_EQ(FindAspects(bodies, 5), classic);
}

}  // namespace
