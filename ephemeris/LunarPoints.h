// Points of the Moon's orbit for one moment: the mean ascending node, the mean
// apogee (the mean Black Moon, 莉莉丝) and the true, osculating ascending node.
// Apparent places referred to the true ecliptic and equinox of date (nutation
// in longitude added, IAU 1980), in degrees; the time argument is a Julian
// date in Terrestrial Time.
//
// The mean node and the mean perigee are the polynomials of the ELP 2000-82
// lunar theory as refitted by Chapront-Touzé and Chapront (Lunar Tables and
// Programs from 4000 B.C. to A.D. 8000, 1991), in the form Meeus prints them
// (Astronomical Algorithms, 2nd ed., 1998, eq. 47.7 and ch. 50). The mean
// apogee is the point of the mean orbit opposite the mean perigee, on the
// orbit inclined by the Moon's mean inclination 5.1453964° (Chapront-Touzé and
// Chapront 1983) and projected onto the ecliptic, so it has a latitude. The
// true node is where the plane of the Moon's instantaneous geocentric orbit —
// the plane of its position and velocity from our lunar theory (plan404) —
// crosses the ecliptic of date going north.
#pragma once

// An ecliptic place, degrees: longitude in [0, 360), latitude signed.
struct EclipticPlace {
  double longitude = 0;
  double latitude = 0;
};

// Mean longitude of the ascending node, degrees in [0, 360), referred to the
// mean ecliptic and equinox of date (no nutation).
double MeanNodeOfDate(long double julianDateTt);
// Mean longitude of the lunar perigee, degrees in [0, 360), measured like
// the Moon's mean longitude: along the ecliptic to the node, then along the
// orbit (mean equinox of date, no nutation).
double MeanPerigeeOfDate(long double julianDateTt);

// The apparent mean node (latitude 0).
EclipticPlace MeanLunarNode(long double julianDateTt);
// The apparent mean apogee, the mean Black Moon.
EclipticPlace MeanLunarApogee(long double julianDateTt);
// The apparent true (osculating) ascending node (latitude 0).
EclipticPlace TrueLunarNode(long double julianDateTt);
