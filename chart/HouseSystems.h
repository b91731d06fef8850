// The exact sidereal frame of a moment, and the cusps of the house systems by
// their geometric definitions.
//
// Everything is in equatorial and ecliptic coordinates of date, in degrees.
// The exact frame: the local apparent sidereal time is the Greenwich mean
// sidereal time of the moment in UT (the IAU 1982 expression) plus the
// equation of the equinoxes Δψ cos ε (IAU 1980 nutation, from the ephemeris)
// plus the east longitude; the true obliquity is the IAU 1980 mean obliquity
// plus the nutation in obliquity Δε.
#pragma once

#include <array>

#include "chart/ChartTypes.h"

// Where a chart's houses are reckoned: the right ascension of the meridian
// (the local sidereal time), the latitude and the obliquity, all in degrees.
struct SkyFrame {
  double ramc = 0;       // [0, 360)
  double latitude = 0;   // north positive, |latitude| < 90
  double obliquity = 0;  // of the ecliptic to the equator
};

// The exact frame of a moment given as a China Standard Time (UTC+8) clock
// reading, at a place (degrees, east and north positive).
SkyFrame ExactSkyFrame(const ClockReading& chinaTime, double eastLongitude, double latitude);
// The same for an instant given as a Julian date in Universal Time, to any
// fraction of a second.
SkyFrame SkyFrameAt(double julianDateUt, double eastLongitude, double latitude);

// The midheaven: the ecliptic point on the upper meridian.
double MidheavenOf(const SkyFrame& frame);
// The ascendant: the ecliptic point rising in the east. Inside the polar
// circles too it is the point on the eastern half of the horizon.
double AscendantOf(const SkyFrame& frame);

// The Vertex: the point where the prime vertical (the great circle through
// the zenith and the east and west points) crosses the ecliptic in the west.
double VertexOf(const SkyFrame& frame);

// Whether `system` has cusps at the frame's latitude: Placidus and Koch need
// every ecliptic point to rise and set, so they end at the polar circles
// (|latitude| ≥ 90° − ε); the other systems exist everywhere.
bool SystemExistsAt(HouseSystem system, const SkyFrame& frame);

// The twelve cusps of `system` (cusp of house n at index n − 1, each in
// [0, 360)) from the frame and its ascendant and midheaven. Placidus cusps are
// iterated until the right ascension changes by less than 1e-9°. Returns false
// and leaves `cusps` alone where the system does not exist (SystemExistsAt).
bool SystemCusps(HouseSystem system, const SkyFrame& frame, double ascendant, double midheaven,
                 std::array<double, 12>& cusps);

// Equal houses of 30° from the ascendant.
std::array<double, 12> EqualHouseCusps(double ascendant);
