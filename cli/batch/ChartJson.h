// A cast chart as one JSON object, the record `sidero-cli batch` writes for
// each birth (the field names are in chart.schema.json beside this file).
#pragma once

#include <string>

#include "chart/Chart.h"

// The ASCII names programs read the bodies by: sun, moon, mercury … pluto,
// north_node, south_node.
extern const std::array<std::string_view, kBodyCount> kBodyKeys;

// The chart's birth (as cast: the local clock, the zone, the place), its
// lunar date and pillars, the bodies, the angles, the houses and the aspects
// with their orbs, and where the chart has its points (a cast whose
// settings switch any on) those switched on with their aspects.
// Longitudes and degrees to 0.0001°, daily motions to 0.000001° a day.
std::string ChartJson(const Chart& chart);
