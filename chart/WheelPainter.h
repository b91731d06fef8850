// The drawing of one chart picture, shared by the wheel (Wheel.cpp) and the
// legend (Legend.cpp). Internal to the chart library.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/Wheel.h"

class WheelPainter {
 public:
  WheelPainter(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height,
               const WheelOptions& options);

  WheelGeometry Draw();

 private:
  void DrawFrame();
  void DrawSignRing();
  void DrawAxes();
  void DrawBodies();
  void DrawHouseRing();
  void DrawAspectLines();
  void DrawCentre();
  void DrawLegend();
  void DrawTransitLegend();
  // A ring of points at `radius`, drawn, its labels kept in the geometry.
  RingLayout DrawPointRing(WheelRingKind kind, const std::vector<RingPoint>& points, double radius, bool degrees);
  // A straight line, left out where it would cross a text of the rings.
  void LineAroundTexts(CanvasPoint from, CanvasPoint to);
  // Fonts in a colour made legible on the background.
  void SetFont(std::string_view name, int points, ColorRef color);
  void SetFontColor(ColorRef color);
  ColorRef Legible(ColorRef color) const;
  ColorRef LinePen(ColorRef color) const;
  // A text at (x, y) in several colours, one after another; the width.
  using Run = std::vector<std::pair<std::string, ColorRef>>;
  int TextRun(int x, int y, const Run& parts);
  int RunWidth(const Run& parts);
  // Entries in as many columns (up to three) as fit between x and `right`,
  // line by line from y down to `bottom`, in the current font; when they do
  // not all fit, the last place says how many are left out. The y under the
  // last line.
  int DrawColumns(const std::vector<Run>& entries, int x, int y, int right, int bottom);
  bool IsTransit() const { return transit_ != nullptr; }

  const Chart& chart_;
  const TransitChart* transit_;
  Canvas& canvas_;
  WheelOptions options_;
  WheelGeometry g_;
  CanvasFont font_;
  // The sign glyphs and house numbers, kept clear of the axes.
  std::vector<TextBox> ringTexts_;
  // The y under the legend's body list.
  int listBottom_ = 0;
};
