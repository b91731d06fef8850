#include "ephemeris/SmallBodyOrbit.h"

#include <cmath>

#include "ephemeris/Frames.h"
#include "ephemeris/JupiterTheory.h"
#include "ephemeris/MarsTheory.h"
#include "ephemeris/MercuryTheory.h"
#include "ephemeris/NeptuneTheory.h"
#include "ephemeris/PlutoTheory.h"
#include "ephemeris/SaturnTheory.h"
#include "ephemeris/UranusTheory.h"
#include "ephemeris/VenusTheory.h"

namespace {

constexpr double kGaussianConstant = 0.01720209895;
constexpr double kSunGm = kGaussianConstant * kGaussianConstant;  // AU³/day²
// Sun's mass over each perturber's, in the order of PlanetaryPerturbers.
constexpr double kMassRatios[kPerturberCount] = {6023597.400, 408523.719, 328900.5596, 3098703.59, 1047.348644,
                                                 3497.9018,   22902.98,   19412.26,    136566000.0};
constexpr double kJ2000Obliquity = 84381.448 * kRadiansPerArcSecond;

using PlanetFunction = Spherical (*)(SeriesWorkspace&, long double);
// The planets with a series of their own, by their index among the perturbers.
constexpr PlanetFunction kSeries[kPerturberCount] = {MercuryPosition, VenusPosition,   nullptr,
                                                     MarsPosition,    JupiterPosition, SaturnPosition,
                                                     UranusPosition,  NeptunePosition, PlutoPosition};
constexpr int kBarycentreIndex = 2;

OrbitState Derivative(const OrbitState& s, const std::array<Vector3, kPerturberCount>& planets) {
  return {s.velocity, HeliocentricAcceleration(s.position, planets)};
}

OrbitState Advanced(const OrbitState& s, const OrbitState& rate, double days) {
  return {s.position + rate.position * days, s.velocity + rate.velocity * days};
}

Vector3 Turned(const Vector3& v, double c, double s) { return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z}; }

}  // namespace

std::array<Vector3, kPerturberCount> PlanetaryPerturbers::Positions(long double julianDate) {
  std::array<Vector3, kPerturberCount> positions;
  int workspace = 0;
  for (int k = 0; k < kPerturberCount; ++k) {
    const Spherical place = k == kBarycentreIndex ? earth_.EarthMoonBarycentre(julianDate)
                                                  : kSeries[k](workspaces_[workspace++], julianDate);
    positions[k] = VectorFromSpherical(place);
  }
  return positions;
}

Vector3 HeliocentricAcceleration(const Vector3& position, const std::array<Vector3, kPerturberCount>& planets) {
  const double r = position.Length();
  Vector3 a = position * (-kSunGm / (r * r * r));
  for (int k = 0; k < kPerturberCount; ++k) {
    const double gm = kSunGm / kMassRatios[k];
    const Vector3 toPlanet = planets[k] - position;
    const double d = toPlanet.Length();
    const double p = planets[k].Length();
    // The planet pulls the body, and the Sun, whose frame this is, too.
    a = a + toPlanet * (gm / (d * d * d)) - planets[k] * (gm / (p * p * p));
  }
  return a;
}

OrbitState RungeKuttaStep(const OrbitState& state, long double julianDate, double stepDays,
                          PlanetaryPerturbers& perturbers) {
  const double h = stepDays;
  // The planets at the start, the middle and the end of the step.
  const std::array<Vector3, kPerturberCount> start = perturbers.Positions(julianDate);
  const std::array<Vector3, kPerturberCount> middle = perturbers.Positions(julianDate + h / 2);
  const std::array<Vector3, kPerturberCount> end = perturbers.Positions(julianDate + h);
  const OrbitState k1 = Derivative(state, start);
  const OrbitState k2 = Derivative(Advanced(state, k1, h / 2), middle);
  const OrbitState k3 = Derivative(Advanced(state, k2, h / 2), middle);
  const OrbitState k4 = Derivative(Advanced(state, k3, h), end);
  OrbitState next = state;
  next.position = state.position + (k1.position + k2.position * 2.0 + k3.position * 2.0 + k4.position) * (h / 6);
  next.velocity = state.velocity + (k1.velocity + k2.velocity * 2.0 + k3.velocity * 2.0 + k4.velocity) * (h / 6);
  return next;
}

OrbitState EclipticFromEquatorial(const OrbitState& equatorial) {
  const double c = std::cos(kJ2000Obliquity), s = std::sin(kJ2000Obliquity);
  return {Turned(equatorial.position, c, s), Turned(equatorial.velocity, c, s)};
}
