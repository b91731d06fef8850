// 2060 Chiron (凯龙): its heliocentric place from a table of our own
// numerical integration, and its apparent geocentric place, reduced like the
// planets' (light time with the Sun's delay, precession, nutation, bending by
// the Sun, aberration). Ecliptic frames, AU; Julian dates in Terrestrial Time.
//
// The orbit starts from JPL's heliocentric state vector of Chiron at
// JD 2451545.0 TDB (JPL Horizons, orbit solution JPL#171; the ICRF equatorial
// frame, AU and AU per day) — the osculating orbit of that instant in
// Cartesian form. generator/make_chiron_table.cpp integrates it with the Sun
// and the planets (SmallBodyOrbit.h) back to 1799 and on to 2201 and writes
// the positions every 64 days to tables/chiron_heliocentric.inc; between the
// rows the place is interpolated by the Lagrange polynomial through the eight
// nearest rows.
#pragma once

#include <optional>

#include "ephemeris/LunarPoints.h"
#include "ephemeris/SmallBodyOrbit.h"
#include "ephemeris/Vector3.h"

// The instant of the starting state, JD (TDB, taken as TT).
inline constexpr long double kChironEpoch = 2451545.0L;

// The starting state in the ecliptic and equinox of J2000.0.
OrbitState ChironEpochState();

// Rows of places every `stepDays` days from `firstDate`, and the place at a
// date between them: the Lagrange polynomial through the eight nearest rows,
// three before the date's interval, its own two and three after.
struct PlaceRows {
  const double* xyz;  // x, y and z of each row in turn
  int count;
  long double firstDate;
  double stepDays;
};
// Whether the rows reach far enough round `julianDate` to interpolate there.
bool RowsCover(const PlaceRows& rows, long double julianDate);
// Only for dates the rows cover.
Vector3 InterpolatedPlace(const PlaceRows& rows, long double julianDate);

// Whether the table holds `julianDate` (1799 to 2201).
bool ChironTableCovers(long double julianDate);
// The heliocentric place, mean ecliptic and equinox of J2000.0, AU, from the
// table; only for dates the table covers.
Vector3 ChironHeliocentric(long double julianDate);

// The apparent geocentric longitude and latitude (degrees, true ecliptic and
// equinox of date); nullopt outside the table.
std::optional<EclipticPlace> ChironApparent(long double julianDateTt);
