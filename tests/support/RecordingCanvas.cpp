#include "tests/support/RecordingCanvas.h"

#include "platform/Utf8.h"

RecordingCanvas::Op& RecordingCanvas::Record(Kind kind, int x1, int y1, int x2, int y2, std::string_view text) {
  Op op;
  op.kind = kind;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.text = std::string(text);
  op.pen = pen_;
  op.brush = brush_;
  op.font = font_;
  op.penWidth = penWidth_;
  op.opacity = opacity_;
  op.filled = filled_;
  op.opaqueText = opaqueText_;
  ops_.push_back(std::move(op));
  return ops_.back();
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record(Kind::Rectangle, left, top, right, bottom, {});
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
  Record(Kind::Ellipse, left, top, right, bottom, {});
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) { Record(Kind::Line, x1, y1, x2, y2, {}); }

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Record(Kind::Text, x, y, x + TextWidth(text), y + TextHeight(text), text);
}

void RecordingCanvas::Circle(double cx, double cy, double radius) {
  const int x = static_cast<int>(std::lround(cx)), y = static_cast<int>(std::lround(cy));
  const int r = static_cast<int>(std::lround(radius));
  Record(Kind::Circle, x - r, y - r, x + r, y + r, {}).points = {{cx, cy}, {radius, 0}};
}

void RecordingCanvas::GradientCircle(double cx, double cy, double radius, ColorRef inner, ColorRef outer, double flat) {
  const int x = static_cast<int>(std::lround(cx)), y = static_cast<int>(std::lround(cy));
  const int r = static_cast<int>(std::lround(radius));
  Op& op = Record(Kind::GradientCircle, x - r, y - r, x + r, y + r, {});
  op.points = {{cx, cy}, {radius, flat}};
  op.brush = inner;
  op.pen = outer;
}

void RecordingCanvas::Polyline(std::span<const CanvasPoint> points) {
  Record(Kind::Polyline, 0, 0, 0, 0, {}).points.assign(points.begin(), points.end());
}

void RecordingCanvas::Polygon(std::span<const CanvasPoint> points) {
  Record(Kind::Polygon, 0, 0, 0, 0, {}).points.assign(points.begin(), points.end());
}

int RecordingCanvas::TextWidth(std::string_view text) {
  const int em = PointsToPixels(font_.points);
  const bool symbol = font_.name == kSymbolFontName;
  int width = 0;
  for (char32_t c : Utf8::Decode(text)) width += (c < 0x80 && !symbol) ? em / 2 : em;
  return width;
}

int RecordingCanvas::TextHeight(std::string_view) { return PointsToPixels(font_.points); }

std::vector<RecordingCanvas::Op> RecordingCanvas::OpsOf(Kind kind) const {
  std::vector<Op> out;
  for (const Op& op : ops_)
    if (op.kind == kind) out.push_back(op);
  return out;
}

const RecordingCanvas::Op* RecordingCanvas::FindText(std::string_view text) const {
  for (const Op& op : ops_)
    if (op.kind == Kind::Text && op.text == text) return &op;
  return nullptr;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::TextsContaining(std::string_view part) const {
  std::vector<Op> out;
  for (const Op& op : ops_)
    if (op.kind == Kind::Text && op.text.find(part) != std::string::npos) out.push_back(op);
  return out;
}
