// The coordinate work of the sky view: rotations between the J2000 equator,
// the true equator and ecliptic of date and the observer's horizon; sidereal
// time; atmospheric refraction; the observer's place on the Earth for the
// parallax. Angles in radians unless a name says degrees; Julian dates in
// universal time (UT1 taken as UTC), the same time argument the ephemeris
// is given.
#pragma once

#include <cmath>

#include "ephemeris/SiderealTime.h"

namespace sky {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kRadiansPerDegree = kPi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / kPi;
inline constexpr double kRadiansPerArcSecond = kPi / 648000.0;
inline constexpr double kJ2000 = 2451545.0;  // Julian date of J2000.0
inline constexpr double kDaysPerJulianCentury = 36525.0;
inline constexpr double kEarthEquatorialRadiusKm = 6378.14;
inline constexpr double kEarthFlattening = 1.0 / 298.257;
inline constexpr double kKmPerAu = 149597870.7;

struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(double f) const { return {x * f, y * f, z * f}; }
  double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  double Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Unit() const {
    const double r = Length();
    return r > 0.0 ? Vec3{x / r, y / r, z / r} : *this;
  }
};

// A rotation matrix; Apply(v) = M v.
struct Mat3 {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  Vec3 Apply(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Mat3 operator*(const Mat3& o) const;
  Mat3 Transposed() const;
};

// Rotations of the coordinate frame by `angle` about its x, y and z axes (the
// frame turns, so a fixed vector appears turned by -angle).
Mat3 RotationX(double angle);
Mat3 RotationY(double angle);
Mat3 RotationZ(double angle);

// A unit vector from longitude-like and latitude-like angles, and back
// (longitude in [0, 2 pi)).
Vec3 UnitVector(double longitude, double latitude);
void Angles(const Vec3& v, double& longitude, double& latitude);

// Julian centuries of 36525 days from J2000.0.
inline double Centuries(double julianDate) { return (julianDate - kJ2000) / kDaysPerJulianCentury; }

// Precession from the J2000.0 mean equator and equinox to the mean equator and
// equinox of date: the IAU 1976 angles zeta, z, theta (Lieske et al. 1977).
Mat3 PrecessionMatrix(double julianDate);
// Mean equator and equinox of date to the true ones.
Mat3 NutationMatrix(const NutationOfDate& n);

// The true ecliptic of date to the true equator of date (a turn about the
// equinox by the true obliquity).
Mat3 EclipticToEquatorMatrix(double obliquity);

// The true equator of date to the observer's horizon frame: x north, y east,
// z up, for a local apparent sidereal time and a geographic latitude.
Mat3 EquatorToHorizonMatrix(double localSiderealTime, double latitude);

// Altitude and azimuth (azimuth from north through east, [0, 360)), degrees,
// of a horizon-frame direction.
struct Horizontal {
  double altitude = 0.0;
  double azimuth = 0.0;
};
Horizontal HorizontalOf(const Vec3& horizonVector);
Vec3 HorizonVector(const Horizontal& h);

// Refraction of standard air (10 °C, 1010 hPa), degrees to add to a geometric
// altitude in degrees: Saemundsson's formula, held at its -1° value below that
// and tapered to nothing at -5°, so that the apparent altitude still grows
// with the true one and nothing far below the horizon is lifted.
double RefractionDegrees(double trueAltitude);
// Geometric (true) altitude for an apparent one, degrees: the inverse of the
// above by a few fixed-point steps.
double TrueAltitudeDegrees(double apparentAltitude);

// Geocentric position of the observer, in AU, in the true equator-of-date
// frame, for the local apparent sidereal time and the geographic latitude on
// the reference ellipsoid at sea level.
Vec3 ObserverPosition(double localSiderealTime, double latitude);

// An angle brought into [0, 360) degrees / [0, 2 pi) radians.
double NormalizeDegrees(double degrees);
double NormalizeRadians(double radians);

}  // namespace sky
