// The heliocentric motion of a small body of negligible mass under the
// gravity of the Sun and the planets: Newton's equations in the heliocentric
// frame (the direct pull of each planet and the indirect term of the Sun's
// own acceleration towards it), the planets from our plan404 theories,
// integrated by the classical fourth-order Runge–Kutta method with a fixed
// step. Mean ecliptic and equinox of J2000.0, AU and AU per day, Julian
// dates in Terrestrial Time (the theories' time argument).
//
// Masses: the Gaussian gravitational constant k = 0.01720209895 for the Sun
// (GM = k² AU³/day²), and the ratios of the Sun's mass to each planet's (with
// its satellites; the Earth with the Moon) of the IAU 2009 system of
// astronomical constants (Luzum et al., Celest. Mech. Dyn. Astr. 110, 293,
// 2011).
#pragma once

#include <array>

#include "ephemeris/EarthTheory.h"
#include "ephemeris/PerturbationSeries.h"
#include "ephemeris/Vector3.h"

// Position (AU) and velocity (AU per day).
struct OrbitState {
  Vector3 position;
  Vector3 velocity;
};

// The nine perturbing bodies: Mercury, Venus, the Earth–Moon barycentre,
// Mars, Jupiter, Saturn, Uranus, Neptune and Pluto.
inline constexpr int kPerturberCount = 9;

class PlanetaryPerturbers {
 public:
  PlanetaryPerturbers() = default;
  PlanetaryPerturbers(const PlanetaryPerturbers&) = delete;
  PlanetaryPerturbers& operator=(const PlanetaryPerturbers&) = delete;

  // Heliocentric positions of the nine bodies, AU.
  std::array<Vector3, kPerturberCount> Positions(long double julianDate);

 private:
  SeriesWorkspace workspaces_[8];
  EarthTheory earth_;
};

// The heliocentric acceleration (AU per day²) of a massless body at
// `position` with the perturbers at `planets`.
Vector3 HeliocentricAcceleration(const Vector3& position, const std::array<Vector3, kPerturberCount>& planets);

// One Runge–Kutta step of `stepDays` (negative to go back in time) from the
// state at `julianDate`.
OrbitState RungeKuttaStep(const OrbitState& state, long double julianDate, double stepDays,
                          PlanetaryPerturbers& perturbers);

// A state given in the ICRF equatorial frame turned into the ecliptic of
// J2000.0 (obliquity 84381.448", IAU 1976).
OrbitState EclipticFromEquatorial(const OrbitState& equatorial);
