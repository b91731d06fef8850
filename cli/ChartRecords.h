// The body records sidero-cli prints, tab-separated, one a line: the
// planets' and, in the same form, a chart's points, for every command that
// prints a chart with its points (cast --points, and those that print charts
// in bulk).
#pragma once

#include <string>
#include <string_view>

#include "chart/Chart.h"

// "body NAME LONGITUDE SIGN DEGREES-IN-SIGN HOUSE DEGREES-IN-HOUSE MOTION\n",
// a planet's or a point's: degrees with four decimals, the house 1–12,
// MOTION "R" for retrograde and "-" for direct.
std::string BodyRecord(std::string_view name, const BodyPosition& position);

// The body records of the chart's points in ChartPoint order (凯龙, 莉莉丝,
// 真北交, 福点, 宿命点), each with a value at the chart's moment; empty when
// the chart has no points.
std::string PointBodyRecords(const Chart& chart);

// "aspect PLANET POINT KIND\n" for each aspect of a point switched on to a
// planet (FindPointAspects); empty when the chart has no points.
std::string PointAspectRecords(const Chart& chart);
