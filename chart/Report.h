// The interpretation report: fixed headings and catalogue paragraphs chosen by
// the Sun's sign, the ascendant, the planets' signs, houses and aspects, the
// lunar day, the blood type and the sex.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "chart/Chart.h"
#include "chart/ReportHeadings.h"

class RichText;
class TextCatalogue;

// The headings of the Sun-sign analysis inside the first section.
extern const std::array<std::string_view, 4> kReportStarHeadings;

// The whole report as UTF-8 text, lines separated by "\n".
std::string ComposeReport(const Chart& chart, const TextCatalogue& catalogue);

// Shows `text` in the pane with the headings coloured (star headings red,
// section headings blue and bold) and the caret at the start.
void ShowReport(RichText& pane, std::string_view text);
