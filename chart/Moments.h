// Instants for the techniques that look beyond the birth moment — transits,
// progressions, returns — and the positions of any instant.
//
// An instant is a Julian date in Universal Time (UT), the time of the clocks:
// what the user enters and reads is civil time in a zone, a whole number of
// hours from UT. The ephemeris runs on Terrestrial Time (TT), the uniform time
// of the theories; TT − UT = ΔT (ephemeris/DeltaT: the polynomials of
// Espenak and Meeus, NASA/TP-2006-214141, to 2011, then the long-term model
// of Stephenson, Morrison and Hohenkerk 2016). Positions here are read at TT
// to any fraction of a second, the way the chart's exact method reads them.
#pragma once

#include <array>

#include "chart/Chart.h"
#include "chart/HouseSystems.h"

// A civil clock reading to the whole second.
struct CivilSeconds {
  ClockReading clock;
  int second = 0;
  bool operator==(const CivilSeconds&) const = default;
};

// The Julian date (UT) of a civil clock reading in a zone of `zoneHours`
// hours east of Greenwich, `seconds` past its minute.
long double UniversalTimeOf(const ClockReading& civil, int zoneHours, double seconds = 0);
// The birth instant of a chart (UT).
long double BirthUniversalTime(const Chart& chart);
// The zone of a chart's birth, signed hours east of Greenwich.
int BirthZoneHours(const Chart& chart);
// The birth place of a chart, degrees east and north.
double BirthLongitude(const Chart& chart);
double BirthLatitude(const Chart& chart);

// TT of a UT instant, and back.
long double TerrestrialOfUniversal(long double universalTime);
long double UniversalOfTerrestrial(long double terrestrialTime);

// The civil time of a UT instant in a zone, rounded to the nearest second or
// minute (a half rounds up).
CivilSeconds CivilSecondsOf(long double universalTime, int zoneHours);
ClockReading CivilMinuteOf(long double universalTime, int zoneHours);

// The twelve chart points (Body order) at a TT instant: the ten bodies from
// the ephemeris, the mean nodes by the lunar theory's polynomial; degrees in
// [0, 360).
std::array<double, kBodyCount> PositionsAtTerrestrialTime(long double terrestrialTime);
// The ten bodies' longitudes only (no nodes), for the searches.
std::array<double, kPlanetCount> PlanetsAtTerrestrialTime(long double terrestrialTime);

// The frame at `latitude` whose meridian culminates the ecliptic point
// `midheaven`, under `obliquity` (degrees): the houses of a midheaven that
// no one place and moment gave (the composite's, the progressed one's).
SkyFrame FrameCulminating(double midheaven, double latitude, double obliquity);

// Degrees from `from` to `to` the short way, in (−180, 180].
double SignedArc(double from, double to);
