#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ephemeris/ApparentPositions.h"
#include "ephemeris/Frames.h"
#include "ephemeris/SolarSystem.h"
#include "tests/ephemeris/Angles.h"

namespace {

class SolarSystemAt : public testing::Test {
 protected:
  std::unique_ptr<SolarSystem> Compute(long double julianDate) {
    auto solar = std::make_unique<SolarSystem>();
    solar->ComputeSolarSystem(julianDate);
    return solar;
  }
};

TEST_F(SolarSystemAt, J2000SunAndThirdValues) {
  const auto solar = Compute(2451545.0L);
  const Spherical sun = solar->ApparentPlace(kSunBody);
  EXPECT_NEAR(LongitudeDifference(sun.longitude * kDegreesPerRadian, 280.37), 0.0, 0.01);

  // The Sun gets no light time: its geocentric vector is the Earth's, negated.
  EXPECT_EQ(solar->Reduction(kSunBody).lightTime, 0.0L);
  EXPECT_EQ(solar->Reduction(kSunBody).geocentricVector.x, -solar->Reduction(kSunBody).heliocentricVector.x);
  // Precession from J2000.0 to J2000.0 changes nothing.
  EXPECT_NEAR(solar->Reduction(kSunBody).geocentricOfDate.longitude,
              SphericalFromVector(solar->Reduction(kSunBody).geocentricVector).longitude, 1e-15);

  // The Moon's third value is its distance; for the others it is the length of
  // a unit direction after aberration.
  EXPECT_NEAR(solar->ApparentPlace(kMoonBody).distance, 0.00269, 0.00001);
  for (int body = kSunBody; body <= kPlutoBody; ++body) {
    SCOPED_TRACE(body);
    EXPECT_NEAR(solar->ApparentPlace(body).distance, 1.0, 1e-9);
  }
}

TEST_F(SolarSystemAt, SunIsDisplacedByAberrationAlone) {
  for (long double date : {2448908.5L, 2451545.0L, 2460000.5L}) {
    SCOPED_TRACE(static_cast<double>(date));
    const auto solar = Compute(date);
    // Geometric Sun of date with nutation against the apparent one: the
    // difference is the annual aberration, -20.5" over the distance.
    const double geometric = SphericalFromVector(solar->Reduction(kSunBody).geocentricNutated).longitude;
    const double apparent = solar->ApparentPlace(kSunBody).longitude;
    const double aberration = std::remainder(apparent - geometric, 2 * kPi) / kRadiansPerArcSecond;
    EXPECT_NEAR(aberration, -20.496 / solar->EarthDistance(), 0.05);
  }
}

// The Moon takes nutation only, seen where it was a light time earlier. That
// place comes from the two Moons the Earth's velocity needed already (the
// instant and 0.005 day before), within 0.0001" of the series evaluated there,
// also where the series' longitude crosses its cut near 180° between the two
// (2000-01-24 07:41 UT).
TEST_F(SolarSystemAt, MoonTakesNutationAndLightTimeOnly) {
  for (long double date : {2448724.5L, 2415020.3L, 2469807.75L, 2451568.82L}) {
    SCOPED_TRACE(static_cast<double>(date));
    const auto solar = Compute(date);
    EarthTheory earth;
    const double lightTime = earth.MoonPosition(date).distance * kLightTimePerAu;
    CelestialCoord coord(earth.MoonPosition(date - lightTime), date);
    const Spherical expected = coord.ApparentPosition();
    const Spherical moon = solar->ApparentPlace(kMoonBody);
    EXPECT_NEAR(std::remainder(moon.longitude - expected.longitude, 2 * kPi) / kRadiansPerArcSecond, 0.0, 1e-4);
    EXPECT_NEAR((moon.latitude - expected.latitude) / kRadiansPerArcSecond, 0.0, 1e-4);
    EXPECT_NEAR(moon.distance, expected.distance, 1e-12);
    if (date == 2448724.5L) {
      // About 1.2 seconds of light time at 368 000 km.
      EXPECT_NEAR(lightTime * 86400.0, 1.229, 0.002);
    }
  }
}

// Jupiter passed 31" from the centre of the Sun's disc on 1949-01-03 near
// 3:35 UT, inside the disc for about eight hours either side. Light bent by the
// whole solar mass would throw it back by up to 2" a minute for half an hour;
// bent by the mass within the ray's reach it moves on at its steady pace.
TEST(LightDeflection, PlanetBehindTheSunMovesOnSmoothly) {
  const long double start = 2432917.2L;  // 1949-01-02 16:48 UT, outside the disc
  double previousLongitude = 0.0;
  double previousStep = 0.0;
  for (int minute = 0; minute <= 1300; ++minute) {
    const ApparentPositions pos(start + minute / 1440.0L);
    double longitude = 0.0;
    double latitude = 0.0;
    pos.GetJupiter(longitude, latitude);
    if (minute > 0) {
      SCOPED_TRACE(testing::Message() << "minute " << minute);
      const double step = ArcSeconds(LongitudeDifference(longitude, previousLongitude));
      EXPECT_GT(step, 0.5);  // direct motion, about 0.58" a minute
      if (minute > 1) {
        EXPECT_NEAR(step, previousStep, 0.002);
      }
      previousStep = step;
    }
    previousLongitude = longitude;
  }
}

TEST(LightDeflection, SolarMassWithinRisesFromTheCentreToTheLimb) {
  EXPECT_EQ(SolarMassWithin(0.0), 0.0);
  EXPECT_EQ(SolarMassWithin(1.0), 1.0);
  // The standard solar model holds most of the mass near the centre: two
  // thirds lie within a quarter of the radius, seen in projection.
  EXPECT_NEAR(SolarMassWithin(0.05), 0.0543, 0.0001);
  EXPECT_NEAR(SolarMassWithin(0.25), 0.6499, 0.0001);
  EXPECT_NEAR(SolarMassWithin(0.71), 0.9908, 0.0001);
  double previous = 0.0;
  for (int i = 1; i <= 1000; ++i) {
    const double share = SolarMassWithin(i / 1000.0);
    EXPECT_GT(share, previous);
    previous = share;
  }
}

}  // namespace
