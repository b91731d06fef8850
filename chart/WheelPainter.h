// The drawing of one chart picture, shared by the wheel (Wheel.cpp) and the
// legend (Legend.cpp). Internal to the chart library.
#pragma once

#include <array>
#include <string>
#include <string_view>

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
  void DrawCentre();
  void DrawLegend();
  void DrawTransitLegend();
  // A ring of points at `radius`, drawn, its labels kept in the geometry.
  RingLayout DrawPointRing(WheelRingKind kind, const std::vector<RingPoint>& points, double radius, bool degrees);
  // A straight line, left out where it would cross a text of the rings.
  void LineAroundTexts(CanvasPoint from, CanvasPoint to);
  void SetFont(std::string_view name, int points, ColorRef color);
  void SetFontColor(ColorRef color);
  bool IsTransit() const { return transit_ != nullptr; }

  const Chart& chart_;
  const TransitChart* transit_;
  Canvas& canvas_;
  WheelOptions options_;
  WheelGeometry g_;
  CanvasFont font_;
  // The sign glyphs and house numbers, kept clear of the axes.
  std::vector<TextBox> ringTexts_;
};
