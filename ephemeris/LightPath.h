// The steps of a body's light on its way to the Earth, for bodies reduced
// one at a time (SolarSystem reduces the planets all together the same way):
// the light time with the Sun's gravitational delay (Shapiro), the bending by
// the Sun, and the relativistic annual aberration (Explanatory Supplement to
// the Astronomical Almanac, 1992, 3.316, 3.326 and 3.252). Vectors in any one
// ecliptic frame; AU, days, the Earth's velocity in units of c.
#pragma once

#include "ephemeris/Vector3.h"

// Days the light takes from a body to the Earth: the geometric distance plus
// the delay in the Sun's field, from the Sun–Earth, Earth–body and Sun–body
// distances (AU).
double LightTimeDays(double sunEarth, double earthBody, double sunBody);

// The body's direction bent by the Sun's gravity, a unit vector: from its
// geocentric vector `geocentric`, its heliocentric vector `heliocentric` and
// the Earth's heliocentric vector `earth`. A body behind the Sun's disc is
// bent by the share of the mass within the ray's reach (SolarMassWithin).
Vector3 DeflectedBySun(const Vector3& geocentric, const Vector3& heliocentric, const Vector3& earth);

// The direction `direction` (a unit vector) as seen from the Earth moving
// with velocity `beta` (units of c).
Vector3 Aberrated(const Vector3& direction, const Vector3& beta);
