#include "chart/Houses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CuspOrder.h"
#include "chart/ChartEngine.h"

namespace {

void ExpectCusps(const std::array<double, 12>& cusps, const std::array<double, 12>& expected, double tolerance) {
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(cusps[i], expected[i], tolerance) << "house " << i + 1;
}

TEST(Houses, OnTheEquatorEverySemiArcIsAQuadrant) {
  const float ramc = 0;
  const double mc = MidheavenFromRamc(ramc);
  const double asc = AscendantFromRamc(ramc, 0);
  EXPECT_NEAR(mc, 0, 1e-9);
  EXPECT_NEAR(asc, 90, 1e-4);
  std::array<double, 12> cusps;
  EXPECT_TRUE(ComputeHouseCusps(ramc, 0, mc, asc, cusps));
  ExpectCusps(cusps, {90, 117.91, 147.82, 180, 212.18, 242.09, 270, 297.91, 327.82, 0, 32.18, 62.09}, 0.01);
}

TEST(Houses, PlacidusAtThirtyDegreesNorth) {
  const float ramc = 200;
  const double mc = MidheavenFromRamc(ramc);
  const double asc = AscendantFromRamc(ramc, 30);
  EXPECT_NEAR(mc, 201.638, 0.001);
  EXPECT_NEAR(asc, 275.116, 0.001);
  std::array<double, 12> cusps;
  EXPECT_TRUE(ComputeHouseCusps(ramc, 30, mc, asc, cusps));
  ExpectCusps(cusps, {275.12, 310.52, 348.14, 21.64, 48.97, 72.35, 95.12, 130.52, 168.14, 201.64, 228.97, 252.35},
              0.01);
}

TEST(Houses, AscendantAgreesWithTheUsualFormula) {
  EXPECT_NEAR(AscendantFromRamc(0, 40), 108.458, 0.001);
  EXPECT_NEAR(AscendantFromRamc(300, 60), 78.078, 0.001);
  // Where the tangent of the argument has no value the angles stay right.
  EXPECT_NEAR(MidheavenFromRamc(90), 90, 1e-4);
  EXPECT_NEAR(MidheavenFromRamc(270), 270, 1e-4);
}

TEST(Houses, InsideThePolarCirclesTheHousesAreEqualFromTheAscendantAtEveryHour) {
  // One rule: |latitude| ≥ 90° − 23.44°, whatever the sidereal angle (at 68° S
  // most hours still have Placidus semi-arcs, but not every point of the
  // ecliptic rises and sets).
  for (double latitude : {66.57, 68.0, -68.0, 70.0, -75.0, 89.9}) {
    for (int r = 0; r < 360; r += 3) {
      const float ramc = static_cast<float>(r);
      const double asc = AscendantFromRamc(ramc, latitude);
      ASSERT_TRUE(std::isfinite(asc));
      std::array<double, 12> cusps;
      ASSERT_FALSE(ComputeHouseCusps(ramc, latitude, MidheavenFromRamc(ramc), asc, cusps)) << latitude << " " << r;
      for (int i = 0; i < 12; ++i) {
        ASSERT_GE(cusps[i], 0);
        ASSERT_LT(cusps[i], 360);
        EXPECT_NEAR(std::fmod(cusps[i] - asc + 720, 360), 30.0 * i, 1e-9);
      }
    }
  }
  // Just outside the polar circles every hour has Placidus cusps.
  for (double latitude : {66.55, -66.55}) {
    for (int r = 0; r < 360; r += 3) {
      const float ramc = static_cast<float>(r);
      std::array<double, 12> cusps;
      EXPECT_TRUE(ComputeHouseCusps(ramc, latitude, MidheavenFromRamc(ramc), AscendantFromRamc(ramc, latitude), cusps))
          << latitude << " " << r;
    }
  }
}

// Where the classic ecliptic point of longitude `longitude` stands for a
// sidereal angle and a latitude: its altitude and whether it is east of the
// meridian (hour angle between −180° and 0°).
struct SkyPlace {
  double altitude;
  bool east;
};
SkyPlace PlaceOf(double longitude, double ramc, double latitude) {
  const double rad = M_PI / 180, eps = 23.44 * rad;
  const double l = longitude * rad, phi = latitude * rad;
  const double alpha = std::atan2(std::sin(l) * std::cos(eps), std::cos(l));
  const double delta = std::asin(std::sin(l) * std::sin(eps));
  const double h = ramc * rad - alpha;
  const double altitude =
      std::asin(std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(h)) / rad;
  return {altitude, std::sin(h) < 0};
}

TEST(Houses, TheAscendantIsTheEclipticPointRisingInTheEast) {
  // A birth at 70°52′ N in the polar night: the formula's point is the
  // setting one, 130.70°; the ascendant is the opposite point.
  const ClockReading chinaTime{2029, 1, 2, 11, 55};
  const double latitude = 70 + 52 / 60.0;
  const float ramc = ComputeRamc(chinaTime, 128 + 19 / 60.0, EphemerisPositions(chinaTime)[Sun]);
  const double asc = AscendantFromRamc(ramc, latitude);
  EXPECT_NEAR(asc, 310.70, 0.01);
  EXPECT_TRUE(PlaceOf(asc, ramc, latitude).east);

  // Everywhere, at every hour: on the horizon, in the east.
  for (double latitude : {0.0, 40.0, -33.87, 66.0, 67.0, -67.0, 70.0, -75.0, 80.0, -89.0}) {
    for (int r = 0; r < 360; ++r) {
      const double a = AscendantFromRamc(static_cast<float>(r), latitude);
      const SkyPlace place = PlaceOf(a, r, latitude);
      EXPECT_NEAR(place.altitude, 0, 1e-3) << latitude << " " << r;
      EXPECT_TRUE(place.east) << latitude << " " << r << ": " << a;
    }
  }
}

TEST(Houses, CuspsKeepTheirOrderAllDaySouthOfTheEquator) {
  // Sydney, 33°52′ S: 10:00 local time (UTC+10) on 21 June 2000 put cusp 11
  // at 265.4° and cusp 5 at 85.4°, each on the other's place.
  const double longitude = 151.2, latitude = -(33 + 52 / 60.0);
  const ClockReading example{2000, 6, 21, 8, 0};
  const double sun = EphemerisPositions(example)[Sun];
  float ramc = ComputeRamc(example, longitude, sun);
  std::array<double, 12> cusps;
  ASSERT_TRUE(ComputeHouseCusps(ramc, latitude, MidheavenFromRamc(ramc), AscendantFromRamc(ramc, latitude), cusps));
  EXPECT_NEAR(cusps[10], 85.4, 0.05);
  EXPECT_NEAR(cusps[4], 265.4, 0.05);

  // The whole day in steps of two minutes.
  for (int minutes = 0; minutes < 24 * 60; minutes += 2) {
    const ClockReading t{2000, 6, 21, minutes / 60, minutes % 60};
    ramc = ComputeRamc(t, longitude, sun);
    ComputeHouseCusps(ramc, latitude, MidheavenFromRamc(ramc), AscendantFromRamc(ramc, latitude), cusps);
    ExpectCuspsInOrder(cusps, std::to_string(t.hour) + ":" + std::to_string(t.minute));
  }
}
TEST(Houses, ABodyOnACuspBelongsToTheHouseThatBeginsThere) {
  const std::array<double, 12> cusps = {275.12, 310.52, 348.14, 21.64,  48.97,  72.35,
                                        95.12,  130.52, 168.14, 201.64, 228.97, 252.35};
  const struct {
    double longitude;
    int house;
    double degrees;
  } cases[] = {
      {21.64, 3, 0},      // exactly on the cusp of house 4
      {21.63, 2, 33.49},  // just before it
      {0, 2, 11.86},      // a house that spans 0°
      {275.12, 0, 0},    {275.11, 11, 22.76},
  };
  for (const auto& c : cases) {
    const HousePlace<double> p = HouseOf(cusps, c.longitude);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.house, c.house) << c.longitude;
    EXPECT_NEAR(p.degrees, c.degrees, 1e-9) << c.longitude;
  }
  // A chart with all cusps at 0 has no house for anything.
  const HousePlace<double> none = HouseOf(std::array<double, 12>{}, 123.0);
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.house, 0);
  EXPECT_EQ(none.degrees, 0);
}

TEST(EquationOfTime, FollowsTheStandardCurve) {
  EXPECT_NEAR(EquationOfTime[0], -3.40, 0.011);
  EXPECT_NEAR(EquationOfTime[41], -14.32, 0.011);
  EXPECT_NEAR(EquationOfTime[134], 3.72, 0.011);
  EXPECT_NEAR(EquationOfTime[307], 16.40, 0.011);
  EXPECT_NEAR(EquationOfTime[365], -2.80, 0.011);
  const auto [low, high] = std::minmax_element(EquationOfTime.begin(), EquationOfTime.end());
  EXPECT_NEAR(low - EquationOfTime.begin(), 41, 1);
  EXPECT_NEAR(high - EquationOfTime.begin(), 307, 1);
  const auto localMax = std::max_element(EquationOfTime.begin() + 100, EquationOfTime.begin() + 170);
  EXPECT_NEAR(localMax - EquationOfTime.begin(), 134, 1);
}

// The sidereal angle from the Sun at 0° (right ascension 0) at the meridian of
// UTC+8 is 180° plus the true solar time as an angle.
double ExpectedRamc(int hour, int minute, double eotMinutes) {
  const int clockSeconds = hour * 3600 + minute * 60 + static_cast<int>(std::trunc(eotMinutes * 60));
  const int s = ((clockSeconds % 86400) + 86400) % 86400;
  double tau = 15.0 * (s / 3600) + 0.25 * ((s / 60) % 60);
  if (tau <= 0) tau += 360;
  return std::fmod(180 + tau, 360);
}

TEST(Ramc, UsesTheEquationOfTimeOfTheChartsOwnDayAndHour) {
  // 10 January, 12:00: the day's entry and the next, half way.
  float e = EquationOfTime[9] + (EquationOfTime[10] - EquationOfTime[9]) * 12 / 24.0f;
  EXPECT_NEAR(ComputeRamc({2001, 1, 10, 12, 0}, 120, 0), ExpectedRamc(12, 0, e), 1e-4);
  // In a common year 1 March takes the entry of 29 February (index 59).
  e = EquationOfTime[59];
  EXPECT_NEAR(ComputeRamc({2001, 3, 1, 0, 30}, 120, 0), ExpectedRamc(0, 30, e), 1e-4);
  // The last day of a leap year interpolates towards entry 0.
  e = EquationOfTime[365] + (EquationOfTime[0] - EquationOfTime[365]) * 18 / 24.0f;
  EXPECT_NEAR(ComputeRamc({2000, 12, 31, 18, 0}, 120, 0), ExpectedRamc(18, 0, e), 1e-4);
  // A correction that crosses midnight moves only the clock: 00:02 in
  // February runs about 14 minutes behind, i.e. 23:48 true solar time.
  e = EquationOfTime[41];
  EXPECT_NEAR(ComputeRamc({2001, 2, 11, 0, 2}, 120, 0), ExpectedRamc(0, 2, e), 1e-4);
  EXPECT_NEAR(ComputeRamc({2001, 2, 11, 0, 2}, 120, 0), std::fmod(180 + 15 * 23 + 0.25 * 47, 360), 1e-4);
  // Every degree of longitude east adds a degree.
  EXPECT_NEAR(ComputeRamc({2001, 1, 10, 12, 0}, 121, 0) - ComputeRamc({2001, 1, 10, 12, 0}, 120, 0), 1, 1e-4);
}

TEST(Ramc, SunRightAscensionKeepsItsQuadrant) {
  const ClockReading noon{2001, 6, 1, 12, 0};
  const double base = ComputeRamc(noon, 120, 0);
  const struct {
    double sun;
    double alpha;
  } cases[] = {{90, 90}, {180, 180}, {270, 270}, {45, 42.54}, {135, 137.46}, {315, 317.46}};
  for (const auto& c : cases)
    EXPECT_NEAR(std::fmod(ComputeRamc(noon, 120, c.sun) - base + 360, 360), c.alpha, 0.01) << c.sun;
}

TEST(Aspects, WholeDegreeWindowsUnderTheOrb) {
  const struct {
    double l1, l2;
    int orb;
    int aspect;
  } cases[] = {
      {0, 4.99, 5, 0},         {0, 5.0, 5, kNoAspect},    {10, 10.99, 1, 0},    {10, 11.0, 1, kNoAspect},
      {0, 55.9, 5, kNoAspect}, {0, 56.0, 5, 1},           {0, 64.9, 5, 1},      {0, 65.0, 5, kNoAspect},
      {0, 86, 5, 2},           {0, 94.99, 5, 2},          {0, 116, 5, 3},       {0, 124.99, 5, 3},
      {0, 180, 5, 4},          {0, 175.99, 5, kNoAspect}, {0, 176, 5, 4},       {359, 1, 5, 0},
      {1, 359, 5, 0},          {350, 170, 5, 4},          {0, 0, 0, kNoAspect}, {0, 60, 0, kNoAspect},
      {0, 180, 0, kNoAspect},  {0, 69.5, 10, 1},          {0, 51, 10, 1},       {0, 50.9, 10, kNoAspect},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AspectOf(c.l1, c.l2, c.orb), c.aspect) << c.l1 << " " << c.l2 << " orb " << c.orb;
}

}  // namespace
