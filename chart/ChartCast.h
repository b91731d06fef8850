// A natal chart cast without a picture or a report: the cast's steps from the
// birth input to the chart value with each body's daily motion. The engine
// casts through it, and so do the techniques that need a second chart (the
// other person of a synastry, a case from the store).
#pragma once

#include "chart/ChartEngine.h"
#include "chart/HouseSystems.h"
#include "platform/Status.h"

// The chart of prepared birth times, the positions from `positions` at the
// reference time and a minute either side (for the daily motions).
Chart CastChart(const BirthTimes& times, const ChartSettings& settings, const ChineseCalendar& calendar,
                const PositionSource& positions);

// A chart's angles and houses from an exact frame: the ascendant and the
// midheaven placed, the cusps of `system`, or equal houses from the ascendant
// where the system has none at the frame's latitude; the method Exact.
void SetExactHouses(Chart& chart, const SkyFrame& frame, double ascendant, double midheaven, HouseSystem system);

// The chart of a birth from the program's ephemeris as `settings`' method
// reads it; refused (StatusCode::Invalid, the cast's own message) where the
// birth moment does not exist or lies outside the calendar's years.
Result<Chart> CastChart(const BirthData& birth, const ChartSettings& settings);
