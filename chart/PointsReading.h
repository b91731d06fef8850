// The reading of the chart's points after the planets' houses: Chiron by sign
// and house, Lilith by sign and house, the Part of Fortune by house, each
// only when the chart's settings switch it on (catalogue ids 8000–8499).
#pragma once

#include <string>

#include "chart/Chart.h"

class ReportTexts;

// The section, opening with "\n" and its heading (it follows the houses'
// lines, each of which ends in a line break); empty when the chart has no
// points or none of the three is switched on.
std::string ComposePointsReading(const Chart& chart, ReportTexts& texts);
