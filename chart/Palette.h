// The colours of the chart's texts and marks, and the rule that keeps every
// text legible on the background the user chose.
//
// Contrast is the ratio of relative luminances of the WCAG: (L1 + 0.05) /
// (L2 + 0.05), L from the sRGB channels made linear. Texts need 4.5 : 1. A
// colour that falls short keeps its hue and is darkened on a light
// background (or lightened on a dark one) just until it reaches the ratio,
// so the chart looks the same on white and stays readable on the user's own
// background colour.
#pragma once

#include "platform/Canvas.h"

namespace Palette {
constexpr double kTextContrast = 4.5;

// Colours the chart's texts are asked for; they pass through Legible().
constexpr ColorRef kSun = Colors::kRed;
constexpr ColorRef kMoon = 0x0B86B8;  // the Moon and the nodes: gold
constexpr ColorRef kPlanet = Colors::kBlue;
constexpr ColorRef kTransit = Colors::kGreen;  // the transit ring and its lists
// Aspect lines: the easy aspects (sextile, trine) and the hard ones
// (square, opposition); the conjunction has none.
constexpr ColorRef kEasyAspect = 0xD06020;
constexpr ColorRef kHardAspect = 0x2020D0;
// The report pane's first background (12635344 in zxinit.ini).
constexpr ColorRef kReportBackground = 0xC0CBD0;
}  // namespace Palette

double RelativeLuminance(ColorRef color);
double ContrastRatio(ColorRef a, ColorRef b);
// `color`, or the nearest colour of its hue that reaches `ratio` against
// `background`.
ColorRef Legible(ColorRef color, ColorRef background, double ratio = Palette::kTextContrast);
