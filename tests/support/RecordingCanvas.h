// Drawing ports for tests and for programs that draw nothing: a canvas that
// records what was drawn, and a picture over it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"

// A canvas that keeps what was drawn, for tests that check positions and
// texts. Text metrics follow a fixed-pitch Song face: a CJK character is one
// em wide, an ASCII character half an em (the symbol font's glyphs one em),
// and every text is one em high.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { Rectangle, Ellipse, Line, Text, Circle, Polyline, Polygon, GradientCircle };
  struct Op {
    Kind kind;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: x1, y1 the top-left corner
    std::string text;
    ColorRef pen = 0;
    ColorRef brush = 0;
    CanvasFont font;
    // Circle: {centre, {radius, 0}}; gradient circle: {centre, {radius,
    // flat}} with the inner colour as brush and the outer one as pen;
    // polyline and polygon: their points.
    std::vector<CanvasPoint> points;
    double penWidth = 1;
    double opacity = 1;
    bool filled = true;
    bool opaqueText = true;
  };

  void SetPenColor(ColorRef color) override { pen_ = color; }
  void SetBrushColor(ColorRef color) override { brush_ = color; }
  void SetFont(const CanvasFont& font) override { font_ = font; }
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void SetPenWidth(double width) override { penWidth_ = width; }
  void SetOpacity(double opacity) override { opacity_ = opacity; }
  void SetFillShapes(bool fill) override { filled_ = fill; }
  void SetOpaqueText(bool opaque) override { opaqueText_ = opaque; }
  void Circle(double cx, double cy, double radius) override;
  void GradientCircle(double cx, double cy, double radius, ColorRef inner, ColorRef outer, double flat) override;
  void Polyline(std::span<const CanvasPoint> points) override;
  void Polygon(std::span<const CanvasPoint> points) override;

  const std::vector<Op>& Ops() const { return ops_; }
  void Clear() { ops_.clear(); }
  // All ops of one kind, in drawing order.
  std::vector<Op> OpsOf(Kind kind) const;
  // The first text op whose text equals `text`, or nullptr.
  const Op* FindText(std::string_view text) const;
  // Text ops whose text contains `part`.
  std::vector<Op> TextsContaining(std::string_view part) const;

 private:
  Op& Record(Kind kind, int x1, int y1, int x2, int y2, std::string_view text);

  ColorRef pen_ = Colors::kBlack;
  ColorRef brush_ = Colors::kWhite;
  CanvasFont font_;
  double penWidth_ = 1;
  double opacity_ = 1;
  bool filled_ = true;
  bool opaqueText_ = true;
  std::vector<Op> ops_;
};

class RecordingPicture : public Picture {
 public:
  RecordingPicture(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Canvas& GetCanvas() override { return canvas_; }
  RecordingCanvas& Recording() { return canvas_; }
  const RecordingCanvas& Recording() const { return canvas_; }

 private:
  int width_;
  int height_;
  RecordingCanvas canvas_;
};
