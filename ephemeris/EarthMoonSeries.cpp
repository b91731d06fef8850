#include "ephemeris/EarthMoonSeries.h"

#include <cstddef>
#include <iterator>

#include "ephemeris/Frames.h"
#include "ephemeris/TimeArguments.h"

namespace {

// A mean argument: a1 * T + a0 arc seconds, reduced, plus P(T) * T^2 with the
// coefficients of P highest power first (T in Julian centuries).
struct ArgumentPolynomial {
  int number;  // 1-based
  double a1;
  double a0;
  int terms;
  double p[9];
};

// clang-format off
constexpr ArgumentPolynomial kArgumentPolynomials[] = {
    {1, 538101628.6889819, 908103.213, 2, {6.39e-6, -0.0192789}},
    {2, 210664136.4335482, 655127.236, 2, {-6.27e-6, 0.0059381}},
    {3, 129597742.283429, 361679.198, 2, {-5.23e-6, -0.0204411}},
    {4, 68905077.493988, 1279558.751, 2, {-1.043e-5, 0.0094264}},
    {5, 10925660.377991, 123665.42, 5, {-3.4e-10, 5.91e-8, 4.667e-6, 5.706e-5, -0.3060378}},
    {6, 4399609.855372, 180278.752, 5, {8.3e-10, -1.452e-7, -1.1484e-5, -1.6618e-4, 0.7561614}},
    {7, 1542481.193933, 1130597.971, 2, {2.156e-5, -0.0175083}},
    {8, 786550.320744, 1095655.149, 2, {-8.95e-6, 0.0021103}},
    // D, mean elongation of the Moon
    {10, 1602961600.9939659, 1072261.2202445078, 6,
     {-3.207663637426e-13, 2.555243317839e-11, 2.560078201452e-9, -3.702060118571e-5,
      6.949274683605842e-3, -6.735220237445752}},
    // F, the Moon's argument of latitude
    {11, 1739527262.8437717, 335779.5141288474, 6,
     {4.474984866301e-13, 4.1890321918140005e-11, -2.790392351314e-9, -2.165750777942e-6,
      -7.531187848233799e-4, -13.117809789650071}},
    // l', the Sun's mean anomaly
    {12, 129596581.0230432, 1287102.7407441526, 9,
     {1.62e-20, -1.039e-17, -3.83508e-15, 4.237343e-13, 8.8555011e-11, -4.77258489e-8,
      -1.1297037031e-5, 8.74737173673247e-5, -0.5528130642178309}},
    // l, the Moon's mean anomaly
    {13, 1717915922.8846793, 485868.1746582533, 6,
     {-1.755312760154e-12, 3.4521442258770006e-11, -2.506365935364e-8, -2.536291235258e-4,
      0.05209964130273582, 31.501359071894147}},
    // L, the Moon's mean longitude, mean equinox of date
    {14, 1732564372.0442266, 785939.8092105242, 6,
     {7.200592540556e-14, 2.235210987108e-10, -1.024222633731e-8, -6.073960534117e-5,
      6.901724852838049e-3, -5.65504600274714}},
};
// clang-format on

// The arguments for the date, and sin/cos of 1 ... highest[a] times each.
void FillMeanArguments(MeanArguments& args, long double julianDate, const int* highest) {
  const double t = JulianCenturies(julianDate);
  const double t2 = t * t;
  args.julianDate = julianDate;

  for (const ArgumentPolynomial& poly : kArgumentPolynomials) {
    double p = poly.p[0];
    for (int i = 1; i < poly.terms; ++i) p = p * t + poly.p[i];
    const double x = ReduceArcSeconds(poly.a1 * t + poly.a0) + p * t2;
    switch (poly.number) {
      case 3:
        args.earthMeanLongitude = x;
        break;
      case 11:
        args.moonArgumentOfLatitude = x;
        break;
      case 14:
        args.moonMeanLongitude = x;
        break;
      default:
        break;
    }
    args.argument[poly.number - 1] = kRadiansPerArcSecond * x;
  }
  args.argument[8] = 0.0;

  args.generalPrecession = GeneralPrecession(julianDate);

  args.argument[14] = kRadiansPerArcSecond * ReduceArcSeconds((-0.112 * t + 1736554.99) * t - 389552.81);
  args.argument[15] = kRadiansPerArcSecond * ReduceArcSeconds(44817540.9 * t + 806045.7);
  args.argument[16] = kRadiansPerArcSecond * ReduceArcSeconds(5364867.87 * t - 391702.8);
  args.argument[17] = kRadiansPerArcSecond * ReduceArcSeconds(args.moonMeanLongitude - args.moonArgumentOfLatitude);
  const double nodeOnEquator = 629543.967373 - 867.919986 * t + 0.153382 * t2 + 2.6e-5 * t2 * t - 4e-6 * t2 * t2;
  args.argument[18] =
      kRadiansPerArcSecond * ReduceArcSeconds(324000.0 - nodeOnEquator) + args.argument[17] - args.generalPrecession;

  for (int a = 0; a < kMeanArgumentCount; ++a) {
    if (highest[a] <= 0) continue;
    double* sinRow = args.sinTable[a];
    double* cosRow = args.cosTable[a];
    ForSinCosMultiples(args.argument[a], highest[a], [&args, a, sinRow, cosRow](int k, double s, double c) {
      sinRow[k] = s;
      cosRow[k] = c;
      args.angles.SetMultiple(a, k + 1, s, c);
    });
  }
  args.angles.ClearZeroEntry();
  args.filled = true;
}

// Horner's rule on nt + 1 values, highest power first; the read position
// moves past them.
double Polynomial(const double*& p, int nt, double t) {
  double c = *p++;
  for (int i = 0; i < nt; ++i) c = c * t + *p++;
  return c;
}

constexpr int kEveryMultiple[kMeanArgumentCount] = {31, 31, 31, 31, 31, 31, 31, 31, 31, 31,
                                                    31, 31, 31, 31, 31, 31, 31, 31, 31};

}  // namespace

void ComputeMeanArguments(MeanArguments& args, long double julianDate) {
  FillMeanArguments(args, julianDate, kEveryMultiple);
}

LunarSums EvaluateLunarSeries(MeanArguments& args, long double julianDate, const LunarSeries& series) {
  if (!args.filled || args.julianDate != julianDate) FillMeanArguments(args, julianDate, kLunarHighestMultiple);
  const double t = SeriesTime(julianDate, series.timeScale);

  const SeriesProgram& program = series.program;
  AngleEntry* angles = args.angles.entry;
  CombineNodes(program, angles, decltype(args.angles)::kFirstNode);

  // The polynomial term of each table the series has, then the periodic
  // terms: all three tables (the barycentre), longitude and distance (the
  // Moon), or latitude alone (the Moon).
  const int degree = program.polynomialDegree;
  const double* pl = series.longitudeAsDouble;
  const double* pb = series.latitudeAsDouble;
  const double* pr = series.distanceAsDouble;
  PeriodicSums sums;
  if (pl) sums.longitude += Polynomial(pl, degree, t);
  if (pb) sums.latitude += Polynomial(pb, degree, t);
  if (pr) sums.distance += Polynomial(pr, degree, t);
  if (pl && pb && pr) {
    SumPeriodicTerms<true, true, true>(program, angles, t, pl, pb, pr, sums);
  } else if (pl && pr && !pb) {
    SumPeriodicTerms<true, false, true>(program, angles, t, pl, pb, pr, sums);
  } else if (pb && !pl && !pr) {
    SumPeriodicTerms<false, true, false>(program, angles, t, pl, pb, pr, sums);
  } else {
    // Other combinations: each table on its own (its sum is the same).
    if (pl) SumPeriodicTerms<true, false, false>(program, angles, t, pl, pb, pr, sums);
    if (pb) SumPeriodicTerms<false, true, false>(program, angles, t, pl, pb, pr, sums);
    if (pr) SumPeriodicTerms<false, false, true>(program, angles, t, pl, pb, pr, sums);
  }

  return LunarSums{sums.longitude * series.truncation, sums.latitude * series.truncation,
                   sums.distance * series.truncation};
}
