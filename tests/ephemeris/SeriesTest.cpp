#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ephemeris/EarthTheory.h"
#include "ephemeris/Frames.h"
#include "ephemeris/JupiterTheory.h"
#include "ephemeris/MarsTheory.h"
#include "ephemeris/MercuryTheory.h"
#include "ephemeris/MoonTheory.h"
#include "ephemeris/NeptuneTheory.h"
#include "ephemeris/PlutoTheory.h"
#include "ephemeris/SaturnTheory.h"
#include "ephemeris/UranusTheory.h"
#include "ephemeris/VenusTheory.h"
#include "tests/ephemeris/Angles.h"

namespace {

// What walking an argument table finds: coefficients consumed per table, and
// the highest harmonic met on each argument.
struct TableShape {
  int periodicTerms = 0;
  int coefficients = 0;
  std::vector<int> highest = std::vector<int>(20, 0);
  bool polynomialFirst = false;
};

TableShape Walk(const int* term) {
  TableShape shape;
  bool first = true;
  for (int np = *term++; np >= 0; np = *term++) {
    if (first) shape.polynomialFirst = np == 0;
    first = false;
    for (int f = 0; f < np; ++f) {
      const int j = *term++;
      const int m = *term++;
      shape.highest[m] = std::max(shape.highest[m], std::abs(j));
    }
    const int nt = *term++;
    if (np == 0) {
      shape.coefficients += nt + 1;
    } else {
      ++shape.periodicTerms;
      shape.coefficients += 2 * (nt + 1);
    }
  }
  return shape;
}

struct ShapeCase {
  std::string name;
  const int* arguments;
  const int* declaredHighest;
  int argumentSlots;
  int periodicTerms;
  int coefficients;
};

TEST(SeriesTables, AreCompleteAndWithinTheirDeclaredHarmonics) {
  const ShapeCase cases[] = {
      {"Mercury", kMercurySeries.arguments, kMercurySeries.maxHarmonic, 9, 129, 400},
      {"Venus", kVenusSeries.arguments, kVenusSeries.maxHarmonic, 9, 107, 284},
      {"Mars", kMarsSeries.arguments, kMarsSeries.maxHarmonic, 9, 200, 677},
      {"Jupiter", kJupiterSeries.arguments, kJupiterSeries.maxHarmonic, 9, 141, 595},
      {"Saturn", kSaturnSeries.arguments, kSaturnSeries.maxHarmonic, 9, 214, 788},
      {"Uranus", kUranusSeries.arguments, kUranusSeries.maxHarmonic, 9, 176, 532},
      {"Neptune", kNeptuneSeries.arguments, kNeptuneSeries.maxHarmonic, 9, 58, 162},
      {"Pluto", kPlutoSeries.arguments, kPlutoSeries.maxHarmonic, 9, 172, 604},
      {"barycentre", kBarycentreSeries.arguments, kBarycentreSeries.maxHarmonic, 19, 232, 738},
      {"Moon longitude", kMoonLongitudeSeries.arguments, kMoonLongitudeSeries.maxHarmonic, 19, 631, 1562},
      {"Moon latitude", kMoonLatitudeSeries.arguments, kMoonLatitudeSeries.maxHarmonic, 19, 360, 850},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TableShape shape = Walk(c.arguments);
    EXPECT_TRUE(shape.polynomialFirst);
    EXPECT_EQ(shape.periodicTerms, c.periodicTerms);
    EXPECT_EQ(shape.coefficients, c.coefficients);
    // The evaluator fills multiples only up to the declared harmonic; a table
    // that asked for more would read stale sines.
    for (int m = 1; m <= c.argumentSlots; ++m) {
      SCOPED_TRACE(m);
      EXPECT_EQ(shape.highest[m], c.declaredHighest[m - 1]);
      EXPECT_LE(shape.highest[m], kMaxMultiple);
    }
  }
  // Argument 9 is Pluto's alone among the planets and no Earth-Moon series uses it.
  EXPECT_EQ(kNeptuneSeries.maxHarmonic[8], 0);
  EXPECT_GT(kPlutoSeries.maxHarmonic[8], 0);
}

// A tiny hand-made series at T = 0, where every amplitude polynomial gives its
// constant (last) coefficient and the arguments are their phases.
TEST(PlanetSeriesEvaluator, CombinesArgumentsAndSumsAmplitudePolynomials) {
  // clang-format off
  static constexpr int kArguments[] = {
      0, 1,                     // polynomial of degree 1
      2, 1, 1, 0, 2, 1,         // 1 x arg 1 and a zero harmonic on arg 2, degree 1
      2, -2, 3, 1, 1, 0,        // -2 x arg 3 + 1 x arg 1
      1, 0, 4, 0,               // only a zero harmonic: contributes nothing
      3, -2, 3, 1, 1, 1, 2, 0,  // the same two factors first, then 1 x arg 2
      -1};
  // clang-format on
  // Polynomial: a full circle plus 100" must come back as 100" in longitude
  // only; latitude and distance are not reduced.
  static constexpr long double kLongitude[] = {5.0L, 1296100.0L, 9.0L,  9.0L,  3.0L,  4.0L,
                                               7.0L, -2.0L,      50.0L, 60.0L, 0.25L, 0.5L};
  static const double kLatitude[] = {5.0, 1296005.0, 9.0, 9.0, 0.5, 0.0, 0.0, 1.0, 50.0, 60.0, 0.0, 0.75};
  static const double kDistance[] = {0.0, 10.0, 9.0, 9.0, 0.0, 0.0, 0.0, 0.0, 50.0, 60.0, 0.0, 0.0};
  static constexpr auto kProgram = CompileSeriesOf<kArguments, kPlanetArguments, kMaxPlanetNodes>();
  static constexpr auto kLongitudeAsDouble = RoundToDouble(kLongitude);
  // The last term starts as the one before it: they share that angle.
  static_assert(ProgramOf(kProgram).nodeCount == 2);
  // clang-format off
  const PlanetSeries series = {9,         {1, 1, 2, 1}, 1,   kArguments, kLongitude,  kLatitude,
                               kDistance, 2.0,          3652500.0, 1.0, ProgramOf(kProgram),
                               kLongitudeAsDouble.value};
  // clang-format on

  SeriesWorkspace workspace;
  const Spherical s = EvaluatePlanetSeries(workspace, 2451545.0L, series);

  const double a1 = 908103.259872 * kRadiansPerArcSecond;  // Mercury's mean longitude at J2000.0
  const double a2 = 655127.28306 * kRadiansPerArcSecond;   // Venus's
  const double a3 = 361679.244588 * kRadiansPerArcSecond;  // the Earth's
  const double combined = a1 - 2.0 * a3;
  const double three = combined + a2;
  const double longitude = 100.0 + 3.0 * std::cos(a1) + 4.0 * std::sin(a1) + 7.0 * std::cos(combined) -
                           2.0 * std::sin(combined) + 0.25 * std::cos(three) + 0.5 * std::sin(three);
  const double latitude = 1296005.0 + 0.5 * std::cos(a1) + 1.0 * std::sin(combined) + 0.75 * std::sin(three);
  EXPECT_NEAR(s.longitude / kRadiansPerArcSecond, longitude, 1e-9);
  EXPECT_NEAR(s.latitude / kRadiansPerArcSecond, latitude, 1e-6);
  EXPECT_DOUBLE_EQ(s.distance, (10.0 * kRadiansPerArcSecond + 1.0) * 2.0);
  EXPECT_EQ(workspace.result.longitude, s.longitude);
}

TEST(PlanetSeriesEvaluator, MercurysPolynomialAtJ2000) {
  static constexpr int kPolynomialOnly[] = {0, 3, -1};
  static constexpr auto kProgram = CompileSeriesOf<kPolynomialOnly, kPlanetArguments, kMaxPlanetNodes>();
  PlanetSeries series = kMercurySeries;
  series.arguments = kPolynomialOnly;
  series.program = ProgramOf(kProgram);
  SeriesWorkspace workspace;
  const Spherical s = EvaluatePlanetSeries(workspace, 2451545.0L, series);
  EXPECT_NEAR(s.longitude / kRadiansPerArcSecond, 908082.18475, 1e-6);
}

struct HeliocentricCase {
  std::string planet;
  Spherical (*position)(SeriesWorkspace&, long double);
  long double julianDate;
  double longitude;  // degrees, ecliptic and equinox of J2000.0
  double latitude;
  double distance;  // AU
  double distanceTolerance;
};

TEST(PlanetTheories, HeliocentricReferenceValues) {
  const HeliocentricCase cases[] = {
      {"Venus", VenusPosition, 2448976.5L, 26.2124, -2.6201, 0.7246017, 5e-8},
      {"Jupiter", JupiterPosition, 2451545.0L, 36.2945, -1.1746, 4.965386, 5e-7},
  };
  for (const HeliocentricCase& c : cases) {
    SCOPED_TRACE(c.planet);
    SeriesWorkspace workspace;
    const Spherical s = c.position(workspace, c.julianDate);
    // The values are given to 0.0001 degree: half of that is 0.18".
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(s.longitude * kDegreesPerRadian, c.longitude)), 0.0, 0.18);
    EXPECT_NEAR(ArcSeconds(s.latitude * kDegreesPerRadian - c.latitude), 0.0, 0.18);
    EXPECT_NEAR(s.distance, c.distance, c.distanceTolerance);
  }
}

TEST(EarthMoonTheories, ReferenceValues) {
  EarthTheory earth;
  struct MoonCase {
    long double julianDate;
    double longitude;  // degrees, mean ecliptic and equinox of date
    double latitude;
    double distanceKm;
  };
  const MoonCase moons[] = {
      {2448724.5L, 133.1623, -3.2292, 368405.5},
      {2451545.0L, 223.3189, 5.1709, 402448.6},
  };
  for (const MoonCase& c : moons) {
    SCOPED_TRACE(static_cast<double>(c.julianDate));
    const Spherical m = earth.MoonPosition(c.julianDate);
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(m.longitude * kDegreesPerRadian, c.longitude)), 0.0, 0.18);
    EXPECT_NEAR(ArcSeconds(m.latitude * kDegreesPerRadian - c.latitude), 0.0, 0.18);
    EXPECT_NEAR(m.distance * 149597870.691, c.distanceKm, 0.1);
  }

  const Spherical b = earth.EarthMoonBarycentre(2451545.0L);
  EXPECT_NEAR(ArcSeconds(LongitudeDifference(b.longitude * kDegreesPerRadian, 100.37941)), 0.0, 0.018);
  EXPECT_NEAR(b.latitude / kRadiansPerArcSecond, -0.2026, 0.0001);
  EXPECT_NEAR(b.distance, 0.98330996, 5e-9);

  // The Earth sits 1/82.3 of the Moon's distance from the barycentre, away from the Moon.
  const Vector3 offset = VectorFromSpherical(earth.EarthPosition(2451545.0L)) - VectorFromSpherical(b);
  const Spherical moon = earth.MoonPosition(2451545.0L);
  EXPECT_NEAR(offset.Length(), moon.distance / kEarthMoonMassFactor, 1e-12);
  EXPECT_NEAR(std::abs(LongitudeDifference(SphericalFromVector(offset).longitude * kDegreesPerRadian,
                                           moon.longitude * kDegreesPerRadian)),
              180.0, 0.01);
}

TEST(EarthMoonTheories, MeanArgumentsFillEveryMultipleAndLeaveArgumentNineAtZero) {
  MeanArguments arguments;
  ComputeMeanArguments(arguments, 2448724.5L);
  EXPECT_EQ(arguments.julianDate, 2448724.5L);
  EXPECT_EQ(arguments.argument[8], 0.0);
  EXPECT_EQ(arguments.sinTable[8][30], 0.0);
  EXPECT_EQ(arguments.cosTable[8][30], 1.0);
  // The recurrence stays on the circle out to the 31st multiple.
  for (int a = 0; a < kMeanArgumentCount; ++a) {
    SCOPED_TRACE(a + 1);
    EXPECT_NEAR(arguments.sinTable[a][30], std::sin(31.0 * arguments.argument[a]), 1e-12);
    EXPECT_NEAR(arguments.cosTable[a][30], std::cos(31.0 * arguments.argument[a]), 1e-12);
  }
  // Both theories read L and the Earth's mean longitude in arc seconds too.
  EXPECT_NEAR(arguments.moonMeanLongitude * kRadiansPerArcSecond, arguments.argument[13], 1e-15);
  EXPECT_NEAR(arguments.earthMeanLongitude * kRadiansPerArcSecond, arguments.argument[2], 1e-15);
}

}  // namespace
