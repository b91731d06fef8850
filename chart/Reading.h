// The reading of a chart that follows its summary: the sections on aspect
// patterns and stellia, retrograde planets, house rulers, love and
// relationships, career and direction, the nodes and the Moon's phase, each
// built from the chart's facts and the catalogue's texts (ids 6000–6999).
#pragma once

#include <string>

#include "chart/ChartSummary.h"

class ReportTexts;

// The sections, each opening with "\n\n" and its heading.
std::string ComposeReading(const Chart& chart, const ChartSummary& summary, ReportTexts& texts);
