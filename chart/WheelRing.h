// A ring of chart points on the wheel: a tick at each point's true place on
// the ring's circle and, inside the circle, its label — the short name, with
// 逆 beside it while the point is retrograde, and when asked its degree and
// minute in the sign in two small rows further in. Labels stand in rows at
// fixed distances from the centre, spread round the ring (SpreadRound) so
// that no two touch, in the order of their longitudes; a leader joins each
// label to its tick through the free band between the circle and the labels.
//
// A ring is laid out first (what goes where, measured on the canvas it will
// be drawn on) and drawn afterwards, so that the caller knows the room left
// inside it for the next ring or the aspect lines. Internal to the chart
// library; the natal ring and the transit ring are two uses of it.
#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"

// A point of a ring: any number of them, with any name (the bodies' short
// names, or longer ones such as 凯龙 and 莉莉丝); the labels measure them.
struct RingPoint {
  int body = 0;  // the chart point, for hints
  std::string name;
  double longitude = 0;
  double degreesInSign = 0;  // as the legend shows them
  ColorRef color = 0;
  bool retrograde = false;
};

struct RingStyle {
  double cx = 0, cy = 0;  // the wheel's centre, picture pixels
  double ascendant = 0;   // longitude at the left end of the horizontal
  double radius = 0;      // the ring's circle, where the true places lie
  bool degrees = false;   // degree and minute rows under the names
};

// A box of picture pixels; right and bottom lie outside it.
struct TextBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Overlaps(const TextBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  bool Contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct RingText {
  int x = 0, y = 0;  // top-left corner
  std::string text;
  CanvasFont font;
  TextBox box;
};

struct RingLabel {
  int body = 0;
  double trueAngle = 0;   // screen angle of the true place, degrees
  double labelAngle = 0;  // screen angle the label stands at
  std::vector<RingText> texts;
  TextBox box;  // all of its texts
  std::vector<CanvasPoint> tick;
  std::vector<CanvasPoint> leader;
  ColorRef color = 0;
};

struct RingLayout {
  std::vector<RingLabel> labels;
  double innerRadius = 0;  // the innermost row's inner edge: the room left inside
};

// Lays out the points of one ring, measuring texts on `canvas` (its font is
// changed).
RingLayout LayOutRing(Canvas& canvas, const RingStyle& style, const std::vector<RingPoint>& points);
// Draws the ticks, leaders and labels of a laid-out ring.
void DrawRing(Canvas& canvas, const RingLayout& layout);

// Screen angle (degrees, counter-clockwise from the positive x axis) of a
// longitude on a wheel whose ascendant lies at the left.
inline double ScreenAngle(double longitude, double ascendant) { return longitude - ascendant + 180.0; }
