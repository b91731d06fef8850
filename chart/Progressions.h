// Secondary progressions (次限) and solar arc directions (太阳弧) to a date.
//
// Secondary progressions read the sky of one day after birth as one year of
// life: for a date t years of 365.242190 days (the tropical year) after the
// birth, the progressed bodies stand where the ephemeris has them t days
// after the birth instant. The solar arc is how far the progressed Sun has
// moved from the natal Sun; solar arc directions move every natal body and
// angle on by that arc. The progressed midheaven is the natal one moved on by
// the solar arc, and the progressed ascendant the one that rises with it at
// the birth latitude (the true obliquity of the progressed instant).
#pragma once

#include <array>
#include <vector>

#include "chart/AspectPoints.h"
#include "platform/Status.h"

enum class ProgressionKind { Secondary, SolarArc };

// The orb of the aspects of progressed or directed points to natal ones.
inline constexpr double kProgressionOrb = 1.0;

struct Progression {
  ProgressionKind kind = ProgressionKind::Secondary;
  long double targetTime = 0;  // the date progressed to, UT
  // The instant whose sky the secondary progression reads (UT); for solar arc
  // directions the same instant, from which the arc is taken.
  long double progressedTime = 0;
  double solarArc = 0;  // degrees the progressed Sun has moved, ≥ 0 after the birth
  // The progressed or directed bodies in the natal houses. Progressed bodies
  // have the daily motion of the progressed sky (for the retrograde marks);
  // directed ones none.
  std::array<BodyPosition, kBodyCount> bodies{};
  BodyPosition ascendant;
  BodyPosition midheaven;
  // Progressed or directed point (first) to natal point (second) within
  // kProgressionOrb, the tightest first.
  std::vector<PointAspect> aspects;
};

// The tropical year, days: one day of secondary progression.
inline constexpr double kProgressionYearDays = 365.242190;

// The progression of a natal chart to the UT instant `targetTime`; refused
// (StatusCode::Invalid) for an instant before the birth.
Result<Progression> ProgressChart(const Chart& natal, long double targetTime, ProgressionKind kind);

// The positions of the progressed sky as a point set (planets and angles).
PointLongitudes PointLongitudesOf(const Progression& progression);
