#include "ephemeris/SolarSystem.h"

#include <cmath>
#include <numbers>

#include "ephemeris/Frames.h"
#include "ephemeris/JupiterTheory.h"
#include "ephemeris/MarsTheory.h"
#include "ephemeris/MercuryTheory.h"
#include "ephemeris/NeptuneTheory.h"
#include "ephemeris/PlutoTheory.h"
#include "ephemeris/SaturnTheory.h"
#include "ephemeris/TimeArguments.h"
#include "ephemeris/UranusTheory.h"
#include "ephemeris/VenusTheory.h"

namespace {

#include "ephemeris/tables/solar_projected_mass.inc"

const PlanetSeries* const kPlanetSeries[8] = {&kMercurySeries, &kVenusSeries,  &kMarsSeries,    &kJupiterSeries,
                                              &kSaturnSeries,  &kUranusSeries, &kNeptuneSeries, &kPlutoSeries};

// The highest multiple of each mean longitude that any planet's series reads.
struct PlanetaryHighest {
  int harmonic[kPlanetArguments] = {};
  PlanetaryHighest() {
    for (const PlanetSeries* series : kPlanetSeries)
      for (int a = 0; a < kPlanetArguments; ++a)
        if (series->maxHarmonic[a] > harmonic[a]) harmonic[a] = series->maxHarmonic[a];
  }
};

// A J2000.0 vector referred to the mean ecliptic and equinox of the date.
Spherical OfDate(const Vector3& j2000, const PrecessionAngles& date) {
  CelestialCoord coord(j2000, kJ2000);
  return coord.ToEpoch(date);
}

// A position of date with nutation in longitude added, as a vector: what
// CelestialCoord::ApparentPosition gives, with the nutation of the date
// computed once for all bodies.
Vector3 Nutated(Spherical ofDate, double deltaPsi) {
  ofDate.longitude += deltaPsi;
  return VectorFromSpherical(ofDate);
}

// The Moon `before` days ahead of the instant, 0 <= before <= kVelocityStep,
// from its places at the instant (now) and kVelocityStep earlier, each of its
// own date: linear interpolation. The light time is about 1.3 s, where the
// curvature of the Moon's path over 0.005 day leaves less than 0.0001".
// Exactly the Moon of the instant at no light time.
Spherical MoonBetween(const Spherical& earlier, const Spherical& now, double before) {
  if (before == 0.0) return now;
  const double fraction = before / kVelocityStep;
  // The longitudes may lie on either side of the series' cut near 180°.
  double longitudeStep = now.longitude - earlier.longitude;
  if (longitudeStep > std::numbers::pi) longitudeStep -= 2.0 * std::numbers::pi;
  if (longitudeStep < -std::numbers::pi) longitudeStep += 2.0 * std::numbers::pi;
  Spherical moon;
  moon.longitude = now.longitude - fraction * longitudeStep;
  moon.latitude = now.latitude - fraction * (now.latitude - earlier.latitude);
  moon.distance = now.distance - fraction * (now.distance - earlier.distance);
  return moon;
}

}  // namespace

double SolarMassWithin(double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  // Cubic Hermite interpolation on the tabulated values and slopes: smooth,
  // and exact at the centre and the limb.
  const double scaled = x * kProjectedMassIntervals;
  const int i = static_cast<int>(scaled);
  const double u = scaled - i;
  const double h = 1.0 / kProjectedMassIntervals;
  const double u2 = u * u;
  const double u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * kProjectedMass[i] + (u3 - 2 * u2 + u) * h * kProjectedMassSlope[i] +
         (-2 * u3 + 3 * u2) * kProjectedMass[i + 1] + (u3 - u2) * h * kProjectedMassSlope[i + 1];
}

void SolarSystem::ComputeSolarSystem(long double julianDate) {
  for (BodyReduction& body : bodies_) body.lightTime = 0.0L;

  // The Earth a moment earlier first, for the velocity. Computing it takes
  // the Moon of that moment, and the Earth of the instant the Moon of the
  // instant: the two serve the Moon's light-time passes too.
  const Vector3 earlier = VectorFromSpherical(earth_.EarthPosition(julianDate - kVelocityStep));
  const Spherical moonEarlier = earth_.MoonPosition(julianDate - kVelocityStep);

  // The Earth; the Sun is seen in the opposite direction, without light time.
  BodyReduction& sun = bodies_[kSunBody];
  sun.heliocentric = earth_.EarthPosition(julianDate);
  const Spherical moonNow = earth_.MoonPosition(julianDate);
  const Vector3 e = VectorFromSpherical(sun.heliocentric);
  sun.heliocentricVector = e;
  sun.geocentricVector = e * -1.0;
  earthDistance_ = sun.heliocentric.distance;
  Vector3 beta = ((e - earlier) / kVelocityStep) / kSpeedOfLightAuPerDay;

  // Two passes: the second sees each body where it was when its light left,
  // by the first pass's light time.
  BodyReduction& moon = bodies_[kMoonBody];
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      // Every planet at the instant itself: their series share the mean
      // longitudes of that date, filled once.
      static const PlanetaryHighest highest;
      const double t = SeriesTime(julianDate, kDaysPer10000Years);
      FillPlanetaryArguments(planetsAtInstant_, t, highest.harmonic);
      for (int k = kMercuryBody; k <= kPlutoBody; ++k) {
        const PlanetSeries& series = *kPlanetSeries[k - 1];
        bodies_[k].heliocentric = series.timeScale == kDaysPer10000Years
                                      ? SumPlanetSeries(planetsAtInstant_, t, series)
                                      : EvaluatePlanetSeries(planets_[k - 1], julianDate, series);
      }
    } else {
      for (int k = kMercuryBody; k <= kPlutoBody; ++k)
        bodies_[k].heliocentric =
            EvaluatePlanetSeries(planets_[k - 1], julianDate - bodies_[k].lightTime, *kPlanetSeries[k - 1]);
    }
    moon.geocentricOfDate = MoonBetween(moonEarlier, moonNow, static_cast<double>(moon.lightTime));

    for (int k = kMercuryBody; k <= kPlutoBody; ++k) {
      BodyReduction& planet = bodies_[k];
      planet.heliocentricVector = VectorFromSpherical(planet.heliocentric);
      planet.geocentricVector = planet.heliocentricVector - e;
      const double sunEarth = earthDistance_;
      const double earthPlanet = planet.geocentricVector.Length();
      const double sunPlanet = planet.heliocentric.distance;
      planet.lightTime = (earthPlanet + kGravitationalDelay * std::log((sunEarth + earthPlanet + sunPlanet) /
                                                                       (sunEarth - earthPlanet + sunPlanet))) *
                         kLightTimePerAu;
    }
    moon.lightTime = moon.geocentricOfDate.distance * kLightTimePerAu;
  }

  const PrecessionAngles precession = PrecessionAt(julianDate);
  Spherical heliocentricOfDate[kPlutoBody + 1];
  for (int k = kSunBody; k <= kPlutoBody; ++k) {
    bodies_[k].geocentricOfDate = OfDate(bodies_[k].geocentricVector, precession);
    heliocentricOfDate[k] = OfDate(bodies_[k].heliocentricVector, precession);
  }
  const Spherical betaOfDate = OfDate(beta, precession);

  CelestialCoord nutation(Spherical{}, julianDate);
  nutation.ComputeNutation(julianDate);
  const double deltaPsi = nutation.DeltaPsi();
  for (int k = kSunBody; k <= kPlutoBody; ++k)
    bodies_[k].geocentricNutated = Nutated(bodies_[k].geocentricOfDate, deltaPsi);
  for (int k = kSunBody; k <= kPlutoBody; ++k)
    bodies_[k].heliocentricNutated = Nutated(heliocentricOfDate[k], deltaPsi);
  earthVelocity_ = Nutated(betaOfDate, deltaPsi);
  beta = earthVelocity_;

  inverseLorentz_ = std::sqrt(1.0 - beta.Dot(beta));

  // Light bent by the Sun on its way to the Earth (planets only).
  Vector3 earthUnit = sun.heliocentricNutated;
  earthUnit.Normalize();
  const Vector3& sunDirection = sun.geocentricNutated;
  for (int k = kSunBody; k <= kPlutoBody; ++k) {
    BodyReduction& body = bodies_[k];
    const Vector3& p = body.geocentricNutated;
    Vector3 pUnit = p;
    pUnit.Normalize();
    if (k == kSunBody) {
      body.apparentDirection = pUnit;
      continue;
    }
    const Vector3& q = body.heliocentricNutated;
    Vector3 qUnit = q;
    qUnit.Normalize();
    const double sunEarth = earthDistance_;
    const double earthPlanet = p.Length();
    const double pq = pUnit.Dot(qUnit);
    const double ep = -sunDirection.Dot(p) / (sunEarth * earthPlanet);
    const double qe = qUnit.Dot(earthUnit);
    double factor = kDeflection / (sunEarth * (1.0 + qe));
    // The formula bends light by the whole solar mass and grows without bound
    // as a planet behind the Sun nears the centre of the disc (1 + qe -> 0).
    // A ray passing inside the disc is bent only by the mass within its
    // impact parameter: the deflection falls smoothly to zero at the centre
    // and meets the formula at the limb. A planet in front of the disc, or
    // anywhere outside it, keeps the formula as it is.
    const bool beyondTheSun = ep < 0.0 && earthPlanet > -sunEarth * ep;
    const double impactSquared = sunEarth * sunEarth * ((1.0 - ep) * (1.0 + ep));  // AU^2
    if (beyondTheSun && impactSquared < kSunRadiusAu * kSunRadiusAu) {
      const double share = SolarMassWithin(std::sqrt(impactSquared) / kSunRadiusAu);
      factor = share > 0.0 ? factor * share : 0.0;
    }
    Vector3 deflected = p + (earthUnit * pq - qUnit * ep) * (earthPlanet * factor);
    deflected.Normalize();
    body.apparentDirection = deflected;
  }

  // Annual aberration, relativistic form.
  for (int k = kSunBody; k <= kPlutoBody; ++k) {
    BodyReduction& body = bodies_[k];
    const Vector3 u = body.apparentDirection;
    const double pV = u.Dot(beta);
    const double a = inverseLorentz_ / (1.0 + pV);
    const double b = (1.0 + pV / (1.0 + inverseLorentz_)) / (1.0 + pV);
    body.apparentDirection = u * a + beta * b;
    body.apparent = SphericalFromVector(body.apparentDirection);
  }

  // The Moon takes nutation only, neither deflection nor aberration, and keeps
  // its distance.
  moon.apparent = moon.geocentricOfDate;
  moon.apparent.longitude += deltaPsi;
  moon.geocentricNutated = VectorFromSpherical(moon.apparent);
  moon.apparentDirection = moon.geocentricNutated;
}
