// The evaluator of the planetary series: trigonometric series in the mean
// longitudes of the nine planets with amplitudes that are polynomials in time
// (the plan404 analytical theories fitted to DE404). Results are heliocentric
// ecliptic longitude, latitude (radians) and distance (AU), mean ecliptic and
// equinox of J2000.0.
#pragma once

#include "ephemeris/SeriesProgram.h"
#include "ephemeris/Spherical.h"

inline constexpr int kSeriesArguments = 18;
inline constexpr int kPlanetArguments = 9;  // rows of the planetary angle table

template <int N>
struct DoubleTable {
  double value[N];
};

// A table converted to double at compile time, exactly as a conversion at run
// time would convert it (integers exactly, long doubles rounded).
template <typename T, int N>
consteval DoubleTable<N> RoundToDouble(const T (&table)[N]) {
  DoubleTable<N> out{};
  for (int i = 0; i < N; ++i) out.value[i] = static_cast<double>(table[i]);
  return out;
}

// One planet's series, static and read-only.
//
// The argument table is a run of terms ended by a negative int. A term opens
// with np, its number of factors. np = 0 is the polynomial term: its degree nt
// follows and it reads nt + 1 coefficients, highest power first. np > 0 is a
// periodic term: np pairs (harmonic j, argument number m from 1), then nt; it
// reads (cosine, sine) pairs for each power, highest power first. The three
// coefficient tables are read in step.
struct PlanetSeries {
  int argumentCount;    // 9: the mean longitudes of Mercury ... Pluto
  int maxHarmonic[18];  // per argument; 0 = the argument does not occur
  int maxPower;         // informative: each term carries its own degree
  const int* arguments;
  const long double* longitude;  // arc seconds; extended for the large polynomial terms
  const double* latitude;        // arc seconds
  const double* distance;        // arc-second-scaled, relative to distanceScale
  double distanceScale;          // the planet's mean distance, AU
  double timeScale;              // days per unit of T: 10 000 Julian years
  double truncation;             // not used by the planetary evaluator
  // The argument table decoded (CompileSeries), which the evaluator reads.
  SeriesProgram program;
  // The longitude table rounded to double (RoundToDouble): the periodic
  // amplitudes are evaluated in double precision.
  const double* longitudeAsDouble;
};

struct SeriesWorkspace {
  // Row a, column k - 1: sin/cos of k times argument a (rows 0-8 used).
  double sinTable[kSeriesArguments][kMaxMultiple];
  double cosTable[kSeriesArguments][kMaxMultiple];
  // The same for the nine arguments, and the nodes, as the evaluator reads them.
  AngleTable<kPlanetArguments, kMaxPlanetNodes> angles;
  double longitude = 0.0;  // radians
  double latitude = 0.0;   // radians
  double distance = 0.0;   // AU
  Spherical result;        // what the planet function returns
};

// sin/cos of 1 ... highest times the angle into the workspace row argumentIndex
// (0-based).
void FillMultipleAngles(SeriesWorkspace& workspace, int argumentIndex, double angle, int highest);

// The multiples of the nine mean longitudes at T (series time, 10 000 Julian
// years), each argument a up to highest[a] times (none where it is 0).
void FillPlanetaryArguments(SeriesWorkspace& workspace, double t, const int* highest);

// The series at T, on multiples the workspace holds for that T (filled by
// FillPlanetaryArguments at least up to the series' highest harmonics): one
// fill serves every planet of the same date.
Spherical SumPlanetSeries(SeriesWorkspace& workspace, double t, const PlanetSeries& series);

// Fills the series' arguments for the date and sums it.
Spherical EvaluatePlanetSeries(SeriesWorkspace& workspace, long double julianDate, const PlanetSeries& series);
