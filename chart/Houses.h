// Angles, houses and aspects of a chart, as pure functions.
//
// The sidereal angle is reckoned from the Sun: the Sun's right ascension plus
// the true local solar time (clock time, longitude and the equation of time).
// Angles are ecliptic or equatorial degrees; the obliquity is fixed at 23.44°.
// (chart/HouseSystems.h has the exact angles and the other house systems.)
#pragma once

#include <array>
#include <cmath>

#include "chart/ChartTypes.h"

// The equation of time (apparent minus mean solar time) in minutes for day
// index 0 (1 January) … 365 (31 December of a leap year).
extern const std::array<float, 366> EquationOfTime;

// The equation of time in minutes at a UTC+8 clock reading, interpolated
// between the table's days by the hour.
float EquationOfTimeAt(const ClockReading& referenceTime);

// Right ascension of the midheaven, degrees in [0, 360), for a UTC+8 clock
// reading, the east longitude of the place and the Sun's ecliptic longitude.
float ComputeRamc(const ClockReading& referenceTime, double longitude, double sunLongitude);

// The fixed obliquity of the classic angles, radians (23.44°).
inline constexpr double kClassicObliquity = 0.40910518;

// Ecliptic longitude of the midheaven for a sidereal angle.
double MidheavenFromRamc(float ramc);
// Ecliptic longitude of the ascendant for a sidereal angle and a latitude:
// always the point of the ecliptic rising in the east.
double AscendantFromRamc(float ramc, double latitude);

// Placidus cusps in three semi-arc steps (cusp of house n at index n − 1),
// from the sidereal angle, the latitude and the midheaven and ascendant
// already computed. Inside the polar circles (|latitude| ≥ 90° − 23.44°),
// where the Placidus semi-arcs do not exist for part of the day, the houses
// are equal houses of 30° from the ascendant. Every cusp lies in [0, 360).
// Returns false when it fell back to equal houses.
bool ComputeHouseCusps(float ramc, double latitude, double midheaven, double ascendant, std::array<double, 12>& cusps);

// The house (0–11) of `longitude`: the first house whose span from its cusp
// to the next holds it, with the degrees past that cusp; house 0 and 0° when
// no house qualifies (all cusps equal).
template <typename Real>
struct HousePlace {
  int house = 0;
  Real degrees = 0;
  bool found = false;
};

template <typename Real>
HousePlace<Real> HouseOf(const std::array<Real, 12>& cusps, Real longitude) {
  for (int i = 0; i < 12; ++i) {
    Real b = longitude - cusps[i];
    if (b < 0) b += 360;
    Real w = cusps[(i + 1) % 12] - cusps[i];
    if (w < 0) w += 360;
    if (b < w) return {i, b, true};
  }
  return {};
}

// Aspect code 0–4 of a separation of 0…180 degrees under `orb`, or kNoAspect.
// The separation is cut to whole degrees first, so the windows are not
// symmetric about the exact angles.
int AspectOfSeparation(double separation, int orb);
// Aspect of two ecliptic longitudes.
int AspectOf(double longitude1, double longitude2, int orb);
// The same by the true separation: an aspect when the separation differs
// from the aspect's angle (0, 60, 90, 120 or 180°) by less than `orb`
// degrees, on either side.
int AspectWithinOrb(double separation, int orb);
// The rule of a chart's method: the true separation for the exact method,
// whole degrees for the classic one.
int AspectOfSeparation(double separation, int orb, HouseMethod method);
