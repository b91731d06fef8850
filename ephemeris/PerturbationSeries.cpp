#include "ephemeris/PerturbationSeries.h"

#include <cmath>

#include "ephemeris/Frames.h"
#include "ephemeris/TimeArguments.h"

namespace {

// Mean longitudes of Mercury ... Pluto: phase + frequency * T, arc seconds,
// T in 10 000 Julian years from J2000.0.
constexpr double kFrequency[9] = {53810162868.8982, 21066413643.3548, 12959774228.3429,
                                  6890507749.3988,  1092566037.7991,  439960985.5372,
                                  154248119.3933,   78655032.0744,    52272245.1795};
constexpr double kPhase[9] = {908103.259872, 655127.28306,   361679.244588,  1279558.798488, 123665.467464,
                              180278.79948,  1130598.018396, 1095655.195728, 860492.1546};

}  // namespace

void FillMultipleAngles(SeriesWorkspace& workspace, int argumentIndex, double angle, int highest) {
  double* sinRow = workspace.sinTable[argumentIndex];
  double* cosRow = workspace.cosTable[argumentIndex];
  ForSinCosMultiples(angle, highest, [&workspace, argumentIndex, sinRow, cosRow](int k, double s, double c) {
    sinRow[k] = s;
    cosRow[k] = c;
    workspace.angles.SetMultiple(argumentIndex, k + 1, s, c);
  });
}

void FillPlanetaryArguments(SeriesWorkspace& ws, double t, const int* highest) {
  for (int a = 0; a < kPlanetArguments; ++a) {
    if (highest[a] <= 0) continue;
    const double angle = (ReduceArcSeconds(kFrequency[a] * t) + kPhase[a]) * kRadiansPerArcSecond;
    FillMultipleAngles(ws, a, angle, highest[a]);
  }
}

Spherical EvaluatePlanetSeries(SeriesWorkspace& ws, long double julianDate, const PlanetSeries& series) {
  const double t = SeriesTime(julianDate, series.timeScale);
  FillPlanetaryArguments(ws, t, series.maxHarmonic);
  return SumPlanetSeries(ws, t, series);
}

Spherical SumPlanetSeries(SeriesWorkspace& ws, double t, const PlanetSeries& series) {
  using Angles = decltype(ws.angles);
  const long double tExtended = t;
  const SeriesProgram& program = series.program;
  AngleEntry* angles = ws.angles.entry;
  ws.angles.ClearZeroEntry();
  CombineNodes(program, angles, Angles::kFirstNode);

  // The polynomial term: the longitude's secular part runs to billions of arc
  // seconds, so it is summed in extended precision and reduced.
  const long double* pl = series.longitude;
  const double* pb = series.latitude;
  const double* pr = series.distance;
  long double cl = *pl++;
  double cb = *pb++;
  double cr = *pr++;
  for (int i = 0; i < program.polynomialDegree; ++i) {
    cl = cl * tExtended + *pl++;
    cb = cb * t + *pb++;
    cr = cr * t + *pr++;
  }
  double sl = 0.0;
  double sb = 0.0;
  double sr = 0.0;
  sl += static_cast<double>(ReduceArcSeconds(cl));
  sb += cb;
  sr += cr;

  // The periodic terms, their amplitudes in double precision.
  PeriodicSums sums{sl, sb, sr};
  SumPeriodicTerms<true, true, true>(program, angles, t, series.longitudeAsDouble + (pl - series.longitude), pb, pr,
                                     sums);
  sl = sums.longitude;
  sb = sums.latitude;
  sr = sums.distance;

  ws.longitude = kRadiansPerArcSecond * sl;
  ws.latitude = kRadiansPerArcSecond * sb;
  ws.distance = (kRadiansPerArcSecond * sr + 1.0) * series.distanceScale;
  ws.result = Spherical{ws.longitude, ws.latitude, ws.distance};
  return ws.result;
}
