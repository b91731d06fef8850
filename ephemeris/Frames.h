// Ecliptic positions tied to the ecliptic and equinox they refer to, and the
// frame operations on them: ecliptic precession to and from J2000.0, the 1980
// IAU theory of nutation and the apparent longitude (mean plus nutation).
// Angles in radians, distances in AU, epochs as Julian dates.
#pragma once

#include <cmath>

#include "ephemeris/Spherical.h"
#include "ephemeris/Vector3.h"

// Arc seconds to radians (pi / 648000).
inline constexpr double kRadiansPerArcSecond = 4.84813681109536e-6;
inline constexpr double kArcSecondsPerCircle = 1296000.0;

// x arc seconds reduced to [0, kArcSecondsPerCircle).
inline double ReduceArcSeconds(double x) { return x - kArcSecondsPerCircle * std::floor(x / kArcSecondsPerCircle); }
// The same in extended precision, for the large secular terms of the series.
inline long double ReduceArcSeconds(long double x) {
  constexpr long double kCircle = kArcSecondsPerCircle;
  return x - kCircle * std::floor(x / kCircle);
}

// General precession in longitude from J2000.0 to the date: the motion of the
// equinox along the ecliptic (Williams 1994, the precession the DE404 theories
// were fitted with; about 5028.8" per Julian century). Radians.
double GeneralPrecession(long double julianDate);

// sin(k a) and cos(k a) for k = 1 ... highest into row[k - 1], by the angle-sum
// recurrence from sin a and cos a: two library calls per argument, none per
// multiple. The double angle is always stored, so rows hold at least two.
void FillSinCosMultiples(double* sinRow, double* cosRow, double angle, int highest);

// The same recurrence handing each multiple to store(k - 1, sin k a, cos k a).
template <typename Store>
inline void ForSinCosMultiples(double angle, int highest, Store store) {
  const double s = std::sin(angle);
  const double c = std::cos(angle);
  store(0, s, c);
  double sk = 2.0 * s * c;
  double ck = c * c - s * s;
  store(1, sk, ck);
  for (int k = 2; k < highest; ++k) {
    const double next = s * ck + c * sk;
    ck = c * ck - s * sk;
    sk = next;
    store(k, sk, ck);
  }
}

// The angles of the ecliptic precession between J2000.0 and one date, which
// depend on the date alone: positions precessed to the same date share them.
struct PrecessionAngles {
  long double julianDate;
  double generalPrecession;  // pA, radians
  double node;               // of the moving ecliptic on the J2000 ecliptic, radians
  double inclination;        // of the moving ecliptic, radians
  double sinInclination;
  double cosInclination;
};
PrecessionAngles PrecessionAt(long double julianDate);

class CelestialCoord {
 public:
  CelestialCoord(const Spherical& position, long double epoch) : epoch_(epoch), position_(position) {}
  CelestialCoord(const Vector3& position, long double epoch)
      : epoch_(epoch), position_(SphericalFromVector(position)) {}

  // direction 1: from the epoch given as julianDate to J2000.0; any other
  // value: from J2000.0 to julianDate. A date of exactly J2000.0 changes
  // nothing, not even the epoch. The longitude is not brought into a range.
  void Precess(long double julianDate, int direction);
  // The same with the date's angles already at hand.
  void Precess(const PrecessionAngles& date, int direction);
  Spherical ToJ2000();
  // Leaves the object at the requested epoch.
  Spherical ToEpoch(long double julianDate);
  Spherical ToEpoch(const PrecessionAngles& date);
  // Computes the nutation in longitude and in obliquity for the date.
  void ComputeNutation(long double julianDate);
  // Longitude plus nutation in longitude at the object's epoch; the stored
  // position stays mean.
  Spherical ApparentPosition();

  double DeltaPsi() const { return deltaPsi_; }          // nutation in longitude, radians
  double DeltaEpsilon() const { return deltaEpsilon_; }  // nutation in obliquity, radians
  long double Epoch() const { return epoch_; }
  const Spherical& Position() const { return position_; }

 private:
  // Precession by the date's angles: the tilt (sinI, cosI) about the node,
  // from the date to J2000.0 or back.
  void Tilt(long double julianDate, double pA, double node, double sinI, double cosI, bool toJ2000);

  double deltaPsi_ = 0.0;
  double deltaEpsilon_ = 0.0;
  // [argument][k - 1] = sin/cos of k times l, l', F, D, Omega.
  double sinTable_[5][8] = {};
  double cosTable_[5][8] = {};
  long double epoch_;  // Julian date of the ecliptic and equinox of position_
  Spherical position_;
};
