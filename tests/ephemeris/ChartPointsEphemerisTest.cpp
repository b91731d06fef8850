// Chiron, the mean and true lunar nodes and the mean lunar apogee against an
// independent ephemeris, and Chiron's table against its own integration.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "ephemeris/Chiron.h"
#include "ephemeris/LunarPoints.h"
#include "tests/ephemeris/Angles.h"

namespace {

// Apparent places at 41 moments from 1800 to 2200 from the Swiss Ephemeris
// 2.10.03 (Debian's swetest with swe-basic-data; Chiron from its asteroid
// file), written by ephemeris/generator/make_point_references.py with the
// command line of every row. The Julian dates are Terrestrial Time on both
// sides.
struct ReferencePoints {
  long double julianDate;
  double chironLongitude, chironLatitude;
  double apogeeLongitude, apogeeLatitude;
  double meanNodeLongitude;
  double trueNodeLongitude;
};

const ReferencePoints kReference[] = {
#include "tests/ephemeris/ReferencePoints.inc"
};

// Tolerances, arc seconds. Measured over 2000 random moments 1900–2100 and
// 2000 more 1800–2200: Chiron 1.6" in longitude and 0.3" in latitude to
// 2100, 3.3" and 0.4" over the four centuries (the reference integrates an
// older orbit solution); the mean apogee 0.6" (1.1") and 0.1"; the mean node
// 0.1" (0.2"); the true node 3.5" (the lunar theory's few tenths of an arc
// second in the Moon's latitude, magnified about eleven times where the
// orbit's tilt of 5° turns them into a shift of the node).
constexpr double kChironTolerance = 5;
constexpr double kApogeeTolerance = 2;
constexpr double kMeanNodeTolerance = 0.5;
constexpr double kTrueNodeTolerance = 6;

TEST(ChartPointsEphemeris, AgreeWithAnIndependentEphemeris1800To2200) {
  ASSERT_GE(std::size(kReference), 40u);
  for (const ReferencePoints& r : kReference) {
    SCOPED_TRACE(testing::Message() << "JD " << static_cast<double>(r.julianDate));
    const std::optional<EclipticPlace> chiron = ChironApparent(r.julianDate);
    ASSERT_TRUE(chiron);
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(chiron->longitude, r.chironLongitude)), 0, kChironTolerance);
    EXPECT_NEAR(ArcSeconds(chiron->latitude - r.chironLatitude), 0, kChironTolerance);
    const EclipticPlace apogee = MeanLunarApogee(r.julianDate);
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(apogee.longitude, r.apogeeLongitude)), 0, kApogeeTolerance);
    EXPECT_NEAR(ArcSeconds(apogee.latitude - r.apogeeLatitude), 0, kApogeeTolerance);
    const EclipticPlace meanNode = MeanLunarNode(r.julianDate);
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(meanNode.longitude, r.meanNodeLongitude)), 0, kMeanNodeTolerance);
    const EclipticPlace trueNode = TrueLunarNode(r.julianDate);
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(trueNode.longitude, r.trueNodeLongitude)), 0, kTrueNodeTolerance);
  }
}

TEST(Chiron, TheTableCovers1799To2201AndNothingElse) {
  constexpr long double k1799 = 2378131.5L, k2202 = 2525323.5L;  // 1799-01-01, 2202-01-01
  EXPECT_TRUE(ChironTableCovers(k1799));
  EXPECT_TRUE(ChironTableCovers(k2202));
  EXPECT_TRUE(ChironApparent(k1799 + 1));
  EXPECT_FALSE(ChironApparent(k1799 - 400));
  EXPECT_FALSE(ChironApparent(k2202 + 400));
  EXPECT_FALSE(ChironApparent(std::nanl("")));
}

TEST(Chiron, TheTableHoldsTheIntegratedOrbit) {
  // A year from the starting state in 2-day steps, as the generator steps,
  // against the table: the table belongs to these elements and this
  // integrator. 1e-8 AU is 0.0003" seen from the Sun.
  PlanetaryPerturbers perturbers;
  OrbitState state = ChironEpochState();
  long double date = kChironEpoch;
  EXPECT_LT((ChironHeliocentric(date) - state.position).Length(), 1e-8);
  for (int step = 1; step <= 192; ++step) {
    state = RungeKuttaStep(state, date, 2, perturbers);
    date += 2;
    if (step % 32 == 0) {
      EXPECT_LT((ChironHeliocentric(date) - state.position).Length(), 1e-8) << step;
    }
  }
}

}  // namespace
