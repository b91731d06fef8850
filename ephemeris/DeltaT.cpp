#include "ephemeris/DeltaT.h"

#include <cmath>

namespace {

constexpr long double kJulianDateOf2000 = 2451544.5L;  // 2000-01-01 0h
constexpr double kDaysPerGregorianYear = 365.2425;
constexpr long double kSecondsPerDay = 86400.0L;

// A polynomial in t = year − origin, coefficients lowest power first.
struct Piece {
  double until;  // the piece holds for years below this
  double origin;
  double coefficients[8];
};

// Espenak and Meeus (2006), "Polynomial expressions for Delta T", seconds.
// The fractions of their text are written as decimals: 1/233174 for t^5 from
// 1860, 1/233 and 1/2547 from 1941, 1/260 and 1/718 from 1961.
constexpr Piece kPieces[] = {
    {1860, 1800, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1900, 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174}},
    {1920, 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1941, 1920, {21.20, 0.84493, -0.076100, 0.0020936}},
    {1961, 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547}},
    {1986, 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718}},
    {2005, 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2011, 2000, {62.92, 0.32217, 0.005589}},
};

// The long-term model: the excess length of day, ms, is kLodRate t −
// kLodAmplitude sin(2π t / kLodPeriod) with t in centuries from 1825.0; a
// year of 365.25 such days adds 0.36525 times that many seconds to ΔT.
constexpr double kModelOrigin = 1825.0;
constexpr double kLodRate = 1.78;                   // ms per century
constexpr double kLodAmplitude = 4.0;               // ms
constexpr double kLodPeriod = 15.0;                 // centuries
constexpr double kYearOfMillisecondDays = 0.36525;  // s: 365.25 days, each 1 ms long
constexpr double kAnchorYear = 2016.0;
constexpr double kAnchorDeltaT = 68.041;  // s
constexpr double kPi = 3.14159265358979323846;

// The integral of the excess length of year over the years from 1825.0.
double AccumulatedSeconds(double year) {
  const double t = (year - kModelOrigin) / 100;  // centuries
  const double w = 2 * kPi / kLodPeriod;
  const double centuryIntegral = kLodRate * t * t / 2 + kLodAmplitude * std::cos(w * t) / w;
  return kYearOfMillisecondDays * 100 * centuryIntegral;
}

double Horner(const double (&c)[8], double t) {
  double sum = 0;
  for (int k = 7; k >= 0; --k) sum = sum * t + c[k];
  return sum;
}

}  // namespace

double DeltaTSeconds(double y) {
  for (const Piece& piece : kPieces)
    if (y < piece.until) return Horner(piece.coefficients, y - piece.origin);
  return kAnchorDeltaT + AccumulatedSeconds(y) - AccumulatedSeconds(kAnchorYear);
}

double DecimalYearOfJulianDate(long double julianDate) {
  return 2000.0 + static_cast<double>(julianDate - kJulianDateOf2000) / kDaysPerGregorianYear;
}

long double TerrestrialTime(long double julianDateUt) {
  return julianDateUt + DeltaTSeconds(DecimalYearOfJulianDate(julianDateUt)) / kSecondsPerDay;
}
