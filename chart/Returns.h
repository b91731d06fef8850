// Returns (返照): the solar return (日返盘) of a year, the instant the Sun
// comes back to its natal longitude, and the lunar return (月返盘) of a
// month, the instant the Moon does; each cast as a chart of its own for a
// place and zone.
//
// The instant is found on the ephemeris at Terrestrial Time by Newton's
// method with the slope from the last two steps, to a millisecond, and given
// in Universal Time. The return chart's angles and houses are those of the
// exact frame at that very instant (the local apparent sidereal time and the
// true obliquity), in the house system of the natal chart's settings.
#pragma once

#include "chart/Chart.h"
#include "platform/Status.h"

// Where a return is cast: a place (degrees east and north) and the zone its
// clock keeps (signed hours east of Greenwich).
struct ReturnPlace {
  double longitude = 120;
  double latitude = 30;
  int zoneHours = 8;
};

struct ChartReturn {
  long double moment = 0;  // UT
  // The sky of the moment at the place: its birth times are the moment's
  // civil time in the place's zone (to the minute), its positions and houses
  // those of the instant itself.
  Chart chart;
};

// The years a return may fall in: those of the ephemeris's checked range.
inline constexpr int kFirstReturnYear = 1900;
inline constexpr int kLastReturnYear = 2100;

// The UT instant nearest `guess` (UT) at which body `body` (Sun or Moon)
// stands at `longitude`.
long double ReturnMoment(int body, double longitude, long double guess);

// The solar return nearest the birthday of `year` (the birth itself in the
// year of birth). Refused for a year outside kFirstReturnYear …
// kLastReturnYear or before the birth.
Result<ChartReturn> SolarReturn(const Chart& natal, int year, const ReturnPlace& place);
// The first lunar return in `month` of `year`, reckoned from the month's
// first midnight in the place's zone (in the month of the birth, the first
// after the birth, which may fall in the next month); refused likewise, and
// for a month outside 1–12.
Result<ChartReturn> LunarReturn(const Chart& natal, int year, int month, const ReturnPlace& place);
// The chart of a UT instant at a place, with the natal chart's name, sex and
// settings.
Chart ChartOfInstant(const Chart& natal, long double moment, const ReturnPlace& place);
