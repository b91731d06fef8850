#include "ephemeris/DeltaT.h"

#include <gtest/gtest.h>

namespace {

// ΔT at the start of a year, seconds, and how far ours may stand from it.
// Observed: 1800 and 1850 from Morrison and Stephenson (2004); 1900–1950 as
// tabulated in the Astronomical Almanac (Meeus, Astronomical Algorithms,
// table 10.A); 1955–2020 from the IERS. Predicted, 2030–2200: the Swiss
// Ephemeris 2.10.03 (`swetest -b1.1.YEAR -ut0:00 -pq -fPl -head`), whose own
// implementation of the same long-term model, from later observations,
// stands within 2 s of ours.
struct Value {
  double year;
  double seconds;
  double tolerance;
};

constexpr Value kValues[] = {
    {1800, 13.7, 0.3},   {1850, 7.1, 0.3},   {1900, -2.72, 0.2}, {1920, 21.16, 0.2}, {1930, 24.02, 0.2},
    {1940, 24.33, 0.2},  {1950, 29.15, 0.2}, {1955, 31.07, 0.2}, {1960, 33.15, 0.2}, {1965, 35.73, 0.2},
    {1970, 40.18, 0.2},  {1975, 45.48, 0.2}, {1980, 50.54, 0.2}, {1985, 54.34, 0.2}, {1990, 56.86, 0.2},
    {1995, 60.79, 0.2},  {2000, 63.83, 0.2}, {2005, 64.69, 0.2}, {2010, 66.07, 0.7}, {2015, 67.64, 0.3},
    {2020, 69.36, 0.6},  {2030, 69.28, 2.0}, {2050, 74.58, 2.0}, {2100, 93.18, 2.0}, {2150, 121.66, 2.0},
    {2200, 163.00, 2.0},
};

TEST(DeltaT, FollowsTheObservedValuesAndTheLongTermModel1800To2200) {
  for (const Value& v : kValues) EXPECT_NEAR(DeltaTSeconds(v.year), v.seconds, v.tolerance) << v.year;
}

TEST(DeltaT, ThePiecesMeetAtTheirJoins) {
  // A wrong coefficient in any piece shows as a jump where it meets the next.
  for (double join : {1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2011.0})
    EXPECT_NEAR(DeltaTSeconds(join - 1e-9), DeltaTSeconds(join), 0.1) << join;
}

TEST(DeltaT, TerrestrialTimeRunsAheadByDeltaT) {
  // 2000-01-01 12:00 UT: the decimal year 2000.0014, ΔT 63.86 s.
  const long double ut = 2451545.0L;
  EXPECT_NEAR(DecimalYearOfJulianDate(ut), 2000.00137, 1e-5);
  EXPECT_NEAR(static_cast<double>((TerrestrialTime(ut) - ut) * 86400.0L), 63.86, 0.01);
}

}  // namespace
