// The solar-system driver: for one instant, the apparent geocentric ecliptic
// longitude and latitude of the Sun, Mercury ... Pluto and the Moon, true
// ecliptic and equinox of date. Heliocentric theories, two light-time passes
// (with the Sun's gravitational delay), precession from J2000.0, nutation in
// longitude, deflection of light by the Sun (by the mass within the ray's
// reach for a planet behind the disc) and relativistic annual aberration.
#pragma once

#include "ephemeris/EarthTheory.h"
#include "ephemeris/PerturbationSeries.h"
#include "ephemeris/Spherical.h"
#include "ephemeris/Vector3.h"

// Body index of the per-body results. At kSunBody the heliocentric entries
// hold the Earth.
enum SolarBody : int {
  kSunBody = 0,
  kMercuryBody,
  kVenusBody,
  kMarsBody,
  kJupiterBody,
  kSaturnBody,
  kUranusBody,
  kNeptuneBody,
  kPlutoBody,
  kMoonBody,
  kBodyCount
};

inline constexpr double kSpeedOfLightKmPerSecond = 299792.458;
inline constexpr double kAstronomicalUnitKm = 149597870.691;
inline constexpr double kSpeedOfLightAuPerDay = kSpeedOfLightKmPerSecond * 86400.0 / kAstronomicalUnitKm;
inline constexpr double kLightTimePerAu = 0.005775518330577741;  // days
inline constexpr double kGravitationalDelay = 1.97e-8;           // 2GM/c^2 of the Sun, AU of extra light path
inline constexpr double kDeflection = 1.974e-8;                  // 2GM/(c^2 AU) of the Sun, radians
inline constexpr double kVelocityStep = 0.005;                   // days, for the Earth's velocity
inline constexpr double kSunRadiusKm = 695700.0;                 // nominal solar radius (IAU 2015)
inline constexpr double kSunRadiusAu = kSunRadiusKm / kAstronomicalUnitKm;

// Fraction of the Sun's mass within a cylinder of radius x solar radii about a
// line through its centre, 0 <= x <= 1: 0 at the centre, 1 at the limb, from
// the standard solar model BS2005-AGS,OP (generator/make_solar_mass.py). A ray
// that passes the Sun's centre at x radii is bent by this share of the mass.
double SolarMassWithin(double x);

// One body's way from its theory to its apparent place: ecliptic frames,
// radians and AU; kept so that each step can be looked at.
struct BodyReduction {
  Spherical heliocentric;        // J2000.0; the Earth for kSunBody
  Vector3 heliocentricVector;    // J2000.0
  Vector3 geocentricVector;      // J2000.0
  Spherical geocentricOfDate;    // mean ecliptic and equinox of date
  Vector3 geocentricNutated;     // true equinox of date
  Vector3 heliocentricNutated;   // true equinox of date
  Vector3 apparentDirection;     // unit vector after deflection and aberration
  long double lightTime = 0.0L;  // days
  Spherical apparent;            // the result, see ApparentPlace
};

class SolarSystem {
 public:
  SolarSystem() = default;
  SolarSystem(const SolarSystem&) = delete;
  SolarSystem& operator=(const SolarSystem&) = delete;

  // Computes every body for the Julian date (used as dynamical time).
  void ComputeSolarSystem(long double julianDate);
  // Longitude in (-pi, pi] and latitude, radians; the third value is the
  // length of the apparent direction (about 1) and, for the Moon, its
  // distance in AU.
  Spherical ApparentPlace(int body) const { return bodies_[body].apparent; }
  const BodyReduction& Reduction(int body) const { return bodies_[body]; }
  double EarthDistance() const { return earthDistance_; }  // AU
  // The Earth's velocity in units of c (AU per day / c), true ecliptic and
  // equinox of date once the reduction is done.
  const Vector3& EarthVelocity() const { return earthVelocity_; }

 private:
  SeriesWorkspace planets_[8];        // Mercury ... Pluto
  SeriesWorkspace planetsAtInstant_;  // shared by the first light-time pass
  EarthTheory earth_;
  BodyReduction bodies_[kBodyCount];
  double earthDistance_ = 0.0;  // AU
  Vector3 earthVelocity_;       // AU per day / c, true equinox of date after the reduction
  double inverseLorentz_ = 1.0;
};
