// The 19 mean arguments of the Earth-Moon theories (planetary mean longitudes,
// the Delaunay arguments and the Moon's mean longitude) and the evaluator of
// the series built on them: the heliocentric Earth-Moon barycentre and the
// geocentric Moon (plan404, DE404 fit). Integer coefficients in units of the
// series' truncation level (0.0001 arc second).
#pragma once

#include <cstdint>

#include "ephemeris/PerturbationSeries.h"

inline constexpr int kMeanArgumentCount = 19;

struct MeanArguments {
  long double julianDate = 0.0L;  // of the last fill
  // The tables hold, for julianDate, at least the multiples the lunar series
  // read; the three series of one date then share one fill.
  bool filled = false;
  // argument[m - 1], radians: 1-8 mean longitudes of Mercury ... Neptune,
  // 9 unused (0), 10 D, 11 F, 12 l', 13 l, 14 L, 18 the Moon's mean ascending
  // node; 15-17 and 19 are further long-period arguments no table reads.
  double argument[kMeanArgumentCount] = {};
  double moonMeanLongitude = 0.0;       // L, arc seconds, mean equinox of date
  double moonArgumentOfLatitude = 0.0;  // F, arc seconds
  double earthMeanLongitude = 0.0;      // arc seconds
  double generalPrecession = 0.0;       // pA since J2000.0, radians
  double sinTable[kMeanArgumentCount][kMaxMultiple];
  double cosTable[kMeanArgumentCount][kMaxMultiple];
  // The multiples the lunar series read, and the nodes of the series being
  // evaluated, as the evaluator reads them.
  AngleTable<kMeanArgumentCount, kMaxLunarNodes> angles;
};

struct LunarSeries {
  int argumentCount;
  int maxHarmonic[kMeanArgumentCount];
  int maxPower;
  const int* arguments;           // term layout as in PlanetSeries, argument numbers 1-19
  const std::int32_t* longitude;  // nullptr where the series has no such part
  const std::int32_t* latitude;
  const std::int32_t* distance;
  double distanceScale;  // AU
  double timeScale;      // days per unit of T: 10 000 Julian years
  double truncation;     // unit of the coefficients, arc seconds
  // The argument table decoded (CompileSeries), and the coefficient tables as
  // doubles (RoundToDouble; nullptr where absent), which the evaluator reads.
  SeriesProgram program;
  const double* longitudeAsDouble;
  const double* latitudeAsDouble;
  const double* distanceAsDouble;
};

struct LunarSums {
  double longitude = 0.0;  // arc seconds (distance: relative units)
  double latitude = 0.0;
  double distance = 0.0;
};

// The highest multiple of each argument that the barycentre and lunar series
// read (the largest of their highest harmonics).
inline constexpr int kLunarHighestMultiple[kMeanArgumentCount] = {3, 26, 29, 23, 6, 10, 2, 2, 0, 8,
                                                                  5, 4,  6,  2,  0, 0,  0, 0, 0};

// CompileSeries for a lunar argument table.
template <const int* Arguments>
consteval auto CompileLunarSeries() {
  return CompileSeriesOf<Arguments, kMeanArgumentCount, kMaxLunarNodes>();
}

// Fills every argument and all 31 multiples of each for the date (T in Julian
// centuries).
void ComputeMeanArguments(MeanArguments& arguments, long double julianDate);

// Computes the mean arguments for the date (unless they are filled for it
// already: the values would be the same), then sums the series. The sums are
// scaled by the truncation level; the polynomial term is not reduced.
LunarSums EvaluateLunarSeries(MeanArguments& arguments, long double julianDate, const LunarSeries& series);
