#include "ephemeris/Frames.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ephemeris/TimeArguments.h"

namespace {

#include "ephemeris/tables/nutation_iau1980.inc"

// Ecliptic precession (Williams 1994, as fitted for the DE404 theories), in
// Julian millennia t from J2000.0, coefficients highest power first.
// General precession in longitude / t, arc seconds.
constexpr double kGeneralPrecession[] = {-8.66e-10,  -4.759e-8, 2.424e-7, 1.3095e-5, 1.7451e-4,
                                         -1.8055e-3, -0.235316, 0.076,    110.5414,  50287.91959};
// Longitude of the node of the moving ecliptic on the J2000 ecliptic, radians.
constexpr double kNodeOfEcliptic[] = {6.6402e-16, -2.69151e-15, -1.547021e-12, 7.521313e-12,   1.9e-10,       -3.54e-9,
                                      -1.8103e-7, 1.26e-7,      7.436169e-5,   -0.04207794833, 3.052115282424};
// Inclination of the moving ecliptic to the J2000 ecliptic, radians.
constexpr double kInclinationOfEcliptic[] = {
    1.2147e-16, 7.3759e-17,  -8.26287e-14,  2.50341e-13, 2.4650839e-11, -5.4000441e-11, 1.32115526e-9,
    -6.012e-7,  -1.62442e-5, 0.00227850649, 0.0};

template <std::size_t N>
double Horner(const double (&coefficients)[N], double t) {
  double sum = coefficients[0];
  for (std::size_t i = 1; i < N; ++i) sum = sum * t + coefficients[i];
  return sum;
}

// Highest multiple of l, l', F, D and Omega in the nutation table.
constexpr int kNutationHighest[5] = {3, 2, 4, 4, 2};

}  // namespace

void FillSinCosMultiples(double* sinRow, double* cosRow, double angle, int highest) {
  ForSinCosMultiples(angle, highest, [sinRow, cosRow](int k, double s, double c) {
    sinRow[k] = s;
    cosRow[k] = c;
  });
}

double GeneralPrecession(long double julianDate) {
  const double millennia = JulianCenturies(julianDate) / 10.0;
  return kRadiansPerArcSecond * millennia * Horner(kGeneralPrecession, millennia);
}

namespace {

struct PrecessionPolynomials {
  double generalPrecession;
  double node;
  double inclination;
};

PrecessionPolynomials PrecessionPolynomialsAt(long double julianDate) {
  const double millennia = JulianCenturies(julianDate) / 10.0;
  return {GeneralPrecession(julianDate), Horner(kNodeOfEcliptic, millennia), Horner(kInclinationOfEcliptic, millennia)};
}

}  // namespace

PrecessionAngles PrecessionAt(long double julianDate) {
  const PrecessionPolynomials p = PrecessionPolynomialsAt(julianDate);
  return {julianDate, p.generalPrecession, p.node, p.inclination, std::sin(p.inclination), std::cos(p.inclination)};
}

void CelestialCoord::Precess(long double julianDate, int direction) {
  if (julianDate == kJ2000) return;
  const PrecessionPolynomials p = PrecessionPolynomialsAt(julianDate);
  const double inclination = direction == 1 ? -p.inclination : p.inclination;
  Tilt(julianDate, p.generalPrecession, p.node, std::sin(inclination), std::cos(inclination), direction == 1);
}

void CelestialCoord::Precess(const PrecessionAngles& date, int direction) {
  if (date.julianDate == kJ2000) return;
  if (direction == 1)
    Tilt(date.julianDate, date.generalPrecession, date.node, std::sin(-date.inclination), std::cos(-date.inclination),
         true);
  else
    Tilt(date.julianDate, date.generalPrecession, date.node, date.sinInclination, date.cosInclination, false);
}

void CelestialCoord::Tilt(long double julianDate, double pA, double node, double sinI, double cosI, bool toJ2000) {
  // Longitude from the node, tilt about it onto the other ecliptic, then back
  // to the other equinox.
  const double fromNode = position_.longitude - (toJ2000 ? node + pA : node);
  Vector3 v;
  v.SetSpherical(fromNode, position_.latitude, 1.0);
  const double y = cosI * v.y + sinI * v.z;
  const double z = -sinI * v.y + cosI * v.z;
  v.y = y;
  v.z = z;
  const Spherical tilted = SphericalFromVector(v);
  position_.longitude = tilted.longitude - (toJ2000 ? -node : -node - pA);
  position_.latitude = tilted.latitude;
  epoch_ = toJ2000 ? kJ2000 : julianDate;
}

Spherical CelestialCoord::ToJ2000() {
  if (epoch_ != kJ2000) Precess(epoch_, 1);
  return position_;
}

Spherical CelestialCoord::ToEpoch(long double julianDate) {
  if (epoch_ != kJ2000) Precess(epoch_, 1);
  if (julianDate != kJ2000) Precess(julianDate, -1);
  return position_;
}

Spherical CelestialCoord::ToEpoch(const PrecessionAngles& date) {
  if (epoch_ != kJ2000) Precess(epoch_, 1);
  if (date.julianDate != kJ2000) Precess(date, -1);
  return position_;
}

void CelestialCoord::ComputeNutation(long double julianDate) {
  // 1980 IAU theory of nutation (Seidelmann 1982). Fundamental arguments in
  // arc seconds, the linear part reduced before the small higher terms.
  const double t = JulianCenturies(julianDate);
  const double t2 = t * t;
  const double millennia = t / 10.0;
  double argument[5];
  argument[0] = kRadiansPerArcSecond * (ReduceArcSeconds(485866.733 + 1717915922.633 * t) + (31.310 + 0.064 * t) * t2);
  argument[1] = kRadiansPerArcSecond * (ReduceArcSeconds(1287099.804 + 129596581.224 * t) - (0.577 + 0.012 * t) * t2);
  argument[2] = kRadiansPerArcSecond * (ReduceArcSeconds(335778.877 + 1739527263.137 * t) + (0.011 * t - 13.257) * t2);
  argument[3] = kRadiansPerArcSecond * (ReduceArcSeconds(1072261.307 + 1602961601.328 * t) + (0.019 * t - 6.891) * t2);
  argument[4] = kRadiansPerArcSecond * (ReduceArcSeconds(450160.280 - 6962890.539 * t) + (0.008 * t + 7.455) * t2);
  for (int a = 0; a < 5; ++a) FillSinCosMultiples(sinTable_[a], cosTable_[a], argument[a], kNutationHighest[a]);

  double sumPsi = 0.0;
  double sumEps = 0.0;
  for (const auto& row : kNutationRows) {
    double sinArg = 0.0;
    double cosArg = 0.0;
    bool first = true;
    for (int a = 0; a < 5; ++a) {
      const int j = row[a];
      if (j == 0) continue;
      const int k = std::abs(j) - 1;
      const double s = j < 0 ? -sinTable_[a][k] : sinTable_[a][k];
      const double c = cosTable_[a][k];
      if (first) {
        sinArg = s;
        cosArg = c;
        first = false;
      } else {
        const double sinSum = s * cosArg + c * sinArg;
        cosArg = c * cosArg - s * sinArg;
        sinArg = sinSum;
      }
    }
    double psi = row[5];
    if (row[6] != 0) psi += row[6] * millennia;
    double eps = row[7];
    if (row[8] != 0) eps += row[8] * millennia;
    sumPsi += psi * sinArg;
    sumEps += eps * cosArg;
  }
  // The leading term, in Omega alone.
  sumPsi += (-171996.0 - 1742.0 * millennia) * sinTable_[4][0];
  sumEps += (92025.0 + 89.0 * millennia) * cosTable_[4][0];
  deltaPsi_ = 0.0001 * kRadiansPerArcSecond * sumPsi;
  deltaEpsilon_ = 0.0001 * kRadiansPerArcSecond * sumEps;
}

Spherical CelestialCoord::ApparentPosition() {
  ComputeNutation(epoch_);
  Spherical apparent = position_;
  apparent.longitude += deltaPsi_;
  return apparent;
}
