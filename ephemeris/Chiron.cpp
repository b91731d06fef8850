#include "ephemeris/Chiron.h"

#include <cmath>

#include "ephemeris/EarthTheory.h"
#include "ephemeris/Frames.h"
#include "ephemeris/LightPath.h"
#include "ephemeris/SolarSystem.h"
#include "ephemeris/TimeArguments.h"

namespace {

#include "ephemeris/tables/chiron_heliocentric.inc"

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr int kRowsBefore = 3;
constexpr int kRowsAfter = 4;
constexpr PlaceRows kChironTable{kChironRows, kChironRowCount, kChironFirstDate, kChironStepDays};

// JPL Horizons, 2060 Chiron, solution JPL#171: heliocentric (500@10)
// geometric state at JD 2451545.0 TDB, ICRF, AU and AU per day.
const OrbitState kEquatorialEpochState{{-3.529597323721606, -8.675401114502414, -2.935904700117773},
                                       {0.004971227226758336, -0.003626418894486951, -0.0008257960206970693}};

double Reduce360(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  return degrees >= 360.0 ? 0.0 : degrees;
}

// A vector of J2000.0 referred to the mean ecliptic and equinox of the date,
// nutation in longitude added.
Vector3 OfDateNutated(const Vector3& j2000, long double julianDate, double deltaPsi) {
  CelestialCoord coord(j2000, kJ2000);
  Spherical ofDate = coord.ToEpoch(julianDate);
  ofDate.longitude += deltaPsi;
  return VectorFromSpherical(ofDate);
}

}  // namespace

OrbitState ChironEpochState() { return EclipticFromEquatorial(kEquatorialEpochState); }

bool RowsCover(const PlaceRows& rows, long double julianDate) {
  // A NaN fails both tests.
  const double at = static_cast<double>((julianDate - rows.firstDate) / rows.stepDays);
  return at >= kRowsBefore && at < rows.count - kRowsAfter;
}

Vector3 InterpolatedPlace(const PlaceRows& rows, long double julianDate) {
  const double at = static_cast<double>((julianDate - rows.firstDate) / rows.stepDays);
  const int row = static_cast<int>(std::floor(at));
  const double u = at - row;  // 0 ≤ u < 1
  double sum[3] = {0, 0, 0};
  for (int j = -kRowsBefore; j <= kRowsAfter; ++j) {
    double weight = 1;
    for (int m = -kRowsBefore; m <= kRowsAfter; ++m)
      if (m != j) weight *= (u - m) / (j - m);
    for (int c = 0; c < 3; ++c) sum[c] += weight * rows.xyz[3 * (row + j) + c];
  }
  return {sum[0], sum[1], sum[2]};
}

bool ChironTableCovers(long double julianDate) { return RowsCover(kChironTable, julianDate); }

Vector3 ChironHeliocentric(long double julianDate) { return InterpolatedPlace(kChironTable, julianDate); }

std::optional<EclipticPlace> ChironApparent(long double julianDateTt) {
  // The light left Chiron at most about 0.2 day before.
  if (!ChironTableCovers(julianDateTt) || !ChironTableCovers(julianDateTt - 1)) return std::nullopt;
  EarthTheory theory;
  const Vector3 earth = VectorFromSpherical(theory.EarthPosition(julianDateTt));
  const Vector3 earlier = VectorFromSpherical(theory.EarthPosition(julianDateTt - kVelocityStep));
  const Vector3 beta = ((earth - earlier) / kVelocityStep) / kSpeedOfLightAuPerDay;

  // Two passes: the second sees Chiron where it was when its light left.
  double lightTime = 0;
  Vector3 heliocentric, geocentric;
  for (int pass = 0; pass < 2; ++pass) {
    heliocentric = ChironHeliocentric(julianDateTt - lightTime);
    geocentric = heliocentric - earth;
    lightTime = LightTimeDays(earth.Length(), geocentric.Length(), heliocentric.Length());
  }

  CelestialCoord nutation(Spherical{}, julianDateTt);
  nutation.ComputeNutation(julianDateTt);
  const double deltaPsi = nutation.DeltaPsi();
  const Vector3 p = OfDateNutated(geocentric, julianDateTt, deltaPsi);
  const Vector3 q = OfDateNutated(heliocentric, julianDateTt, deltaPsi);
  const Vector3 e = OfDateNutated(earth, julianDateTt, deltaPsi);
  const Vector3 b = OfDateNutated(beta, julianDateTt, deltaPsi);
  const Spherical seen = SphericalFromVector(Aberrated(DeflectedBySun(p, q, e), b));
  return EclipticPlace{Reduce360(seen.longitude * kDegreesPerRadian), seen.latitude * kDegreesPerRadian};
}
