#include "ephemeris/LunarPoints.h"

#include <cmath>

#include "ephemeris/EarthTheory.h"
#include "ephemeris/SiderealTime.h"
#include "ephemeris/TimeArguments.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr double kMeanInclinationDegrees = 5.1453964;
// Half the interval of the central difference that gives the Moon's
// velocity, days: short against the two-week wobble of the orbital plane.
constexpr double kVelocityHalfStep = 0.01;

double Reduce360(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  return degrees >= 360.0 ? 0.0 : degrees;
}

double NutationInLongitudeDegrees(long double julianDate) {
  return NutationAndObliquity(static_cast<double>(julianDate)).deltaPsi * kDegreesPerRadian;
}

}  // namespace

double MeanNodeOfDate(long double julianDateTt) {
  const double t = JulianCenturies(julianDateTt);
  return Reduce360(125.0445479 + t * (-1934.1362891 + t * (0.0020754 + t * (1.0 / 467441 - t / 60616000))));
}

double MeanPerigeeOfDate(long double julianDateTt) {
  const double t = JulianCenturies(julianDateTt);
  return Reduce360(83.3532465 + t * (4069.0137287 + t * (-0.0103200 + t * (-1.0 / 80053 + t / 18999000))));
}

EclipticPlace MeanLunarNode(long double julianDateTt) {
  return {Reduce360(MeanNodeOfDate(julianDateTt) + NutationInLongitudeDegrees(julianDateTt)), 0.0};
}

EclipticPlace MeanLunarApogee(long double julianDateTt) {
  const double node = MeanNodeOfDate(julianDateTt);
  // The apogee's distance from the node, along the orbit.
  const double u = (MeanPerigeeOfDate(julianDateTt) + 180.0 - node) / kDegreesPerRadian;
  const double i = kMeanInclinationDegrees / kDegreesPerRadian;
  const double alongEcliptic = std::atan2(std::cos(i) * std::sin(u), std::cos(u)) * kDegreesPerRadian;
  EclipticPlace place;
  place.longitude = Reduce360(node + alongEcliptic + NutationInLongitudeDegrees(julianDateTt));
  place.latitude = std::asin(std::sin(i) * std::sin(u)) * kDegreesPerRadian;
  return place;
}

EclipticPlace TrueLunarNode(long double julianDateTt) {
  // Geocentric Moon, mean ecliptic and equinox of date; the frame turns by
  // less than 0.01" over the difference interval.
  EarthTheory theory;
  const Vector3 before = VectorFromSpherical(theory.MoonPosition(julianDateTt - kVelocityHalfStep));
  const Vector3 after = VectorFromSpherical(theory.MoonPosition(julianDateTt + kVelocityHalfStep));
  const Vector3 r = VectorFromSpherical(theory.MoonPosition(julianDateTt));
  const Vector3 v = after - before;  // the velocity's direction is all that counts
  // The orbit's pole r × v; the ascending node lies along ẑ × pole.
  const double hx = r.y * v.z - r.z * v.y;
  const double hy = r.z * v.x - r.x * v.z;
  const double node = std::atan2(hx, -hy) * kDegreesPerRadian;
  return {Reduce360(node + NutationInLongitudeDegrees(julianDateTt)), 0.0};
}
