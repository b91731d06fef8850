// The chart picture: the wheel (frame, sign ring, angle axes, house ring, the
// ring of the natal bodies with their labels, in a transit chart the transit
// ring inside it) and its legend, drawn from a chart on any canvas; and the
// hint for a point of the picture.
#pragma once

#include <string>

#include "chart/Chart.h"
#include "chart/WheelRing.h"
#include "platform/Canvas.h"

class TextCatalogue;

// Ring radii as fractions of the picture width.
namespace WheelRings {
constexpr float kCentre = 0.04f;      // innermost circle, the Sun-sign glyph inside
constexpr float kHouseInner = 0.23f;  // inner edge of the house ring; true places of the natal bodies
constexpr float kHouseOuter = 0.27f;  // outer edge of the house ring, inner edge of the sign ring
constexpr float kSignOuter = 0.31f;   // outer edge of the sign ring
// The wheel's centre lies this far (of the width) from the left and the top.
constexpr float kCentreOffset = 0.35f;
}  // namespace WheelRings

// The rings of chart points a wheel can show.
enum class WheelRingKind { Natal = 0, Transit = 1 };

// Where a drawing put a chart point's label.
struct WheelLabel {
  WheelRingKind ring = WheelRingKind::Natal;
  int body = 0;
  TextBox box;                 // all of it
  std::vector<TextBox> texts;  // each of its texts
};

// Where the last drawing put things: the picture size, the wheel centre and
// the size of "字" in 9-point Song, which spaces the legend's lines; the
// labels of the chart points and the circle the aspect lines end on.
struct WheelGeometry {
  int width = 0, height = 0;
  int cx = 0, cy = 0;
  int charWidth = 0, charHeight = 0;
  std::vector<WheelLabel> labels;
  double aspectRadius = 0;
};

// What a drawing shows beyond the frame, the rings and the legend.
struct WheelOptions {
  bool degrees = false;      // each body's degree and minute in its sign under its name
  bool aspectLines = false;  // in a natal chart, lines between the aspected planets in the middle
};

// The two drawings of a chart: the fixed picture (copied, saved and printed,
// in the layout it always had) and the scalable view in the window.
enum class WheelUse { Picture, View };
// What the chart's settings ask of a drawing: the degrees only in the view,
// the aspect lines in both.
WheelOptions WheelOptionsFor(const ChartSettings& settings, WheelUse use);

// Draws the natal chart, or with `transit` the natal wheel with the transit
// ring, on `canvas`, a picture of `width` × `height` logical pixels; the
// fixed picture's options from the chart's settings, or those given.
WheelGeometry DrawChartPicture(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height);
WheelGeometry DrawChartPicture(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height,
                               const WheelOptions& options);

// The hint for the picture point (x, y): on a body's label its place, house,
// motion and aspects (PointHint); the Sun's sign in the centre, a sign on the
// sign ring, the house's text (catalogue 3950 + house) on the house ring,
// " " elsewhere.
std::string WheelHint(const Chart& chart, const TransitChart* transit, const WheelGeometry& geometry,
                      const TextCatalogue& catalogue, int x, int y);
// What the hint says of a body of the natal chart or of the transit: its
// sign and degrees, its house, 逆行 while retrograde, then one line for each
// of its aspects with the orb (a transit body's aspects to the natal
// planets).
std::string PointHint(const Chart& chart, const TransitChart* transit, WheelRingKind ring, int body);
