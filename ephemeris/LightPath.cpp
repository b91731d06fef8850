#include "ephemeris/LightPath.h"

#include <cmath>

#include "ephemeris/SolarSystem.h"

double LightTimeDays(double sunEarth, double earthBody, double sunBody) {
  return (earthBody +
          kGravitationalDelay * std::log((sunEarth + earthBody + sunBody) / (sunEarth - earthBody + sunBody))) *
         kLightTimePerAu;
}

Vector3 DeflectedBySun(const Vector3& geocentric, const Vector3& heliocentric, const Vector3& earth) {
  const double sunEarth = earth.Length();
  const double earthBody = geocentric.Length();
  Vector3 earthUnit = earth;
  earthUnit.Normalize();
  Vector3 pUnit = geocentric;
  pUnit.Normalize();
  Vector3 qUnit = heliocentric;
  qUnit.Normalize();
  const double pq = pUnit.Dot(qUnit);
  const double ep =
      earth.Dot(geocentric) / (sunEarth * earthBody);  // cosine of the body's angle from the antisolar point
  const double qe = qUnit.Dot(earthUnit);
  double factor = kDeflection / (sunEarth * (1.0 + qe));
  // Behind the Sun the point-mass formula grows without bound as the body
  // nears the centre of the disc; a ray inside the disc is bent only by the
  // mass within its impact parameter.
  const bool beyondTheSun = ep < 0.0 && earthBody > -sunEarth * ep;
  const double impactSquared = sunEarth * sunEarth * ((1.0 - ep) * (1.0 + ep));  // AU^2
  if (beyondTheSun && impactSquared < kSunRadiusAu * kSunRadiusAu) {
    const double share = SolarMassWithin(std::sqrt(impactSquared) / kSunRadiusAu);
    factor = share > 0.0 ? factor * share : 0.0;
  }
  Vector3 deflected = geocentric + (earthUnit * pq - qUnit * ep) * (earthBody * factor);
  deflected.Normalize();
  return deflected;
}

Vector3 Aberrated(const Vector3& direction, const Vector3& beta) {
  const double inverseLorentz = std::sqrt(1.0 - beta.Dot(beta));
  const double pV = direction.Dot(beta);
  const double a = inverseLorentz / (1.0 + pV);
  const double b = (1.0 + pV / (1.0 + inverseLorentz)) / (1.0 + pV);
  return direction * a + beta * b;
}
