// A canvas that writes a vector file itself, SVG or PDF, for the wheel's
// picture files: shapes as shapes and every text as glyph outlines, each
// distinct glyph's outline written once and placed wherever it is drawn.
//
// Outlines need no fonts where the file is shown, and no viewer draws the
// zodiac signs in a colour-emoji face. In SVG a glyph is a <path> in <defs>,
// placed with <use>; in PDF it is a glyph of a Type 3 font of our own, so the
// page keeps a text layer: its ToUnicode map names the characters drawn (a
// glyph shared by two characters, as 日 and the Kangxi radical ⽇ are in CJK
// faces, is named for the one drawn). Qt shapes the texts (QTextLayout, with
// the faces' fallback) and gives the outlines (QRawFont); measures and
// baselines are QtCanvas's, so the file shows the raster picture's layout.
#pragma once

#include <QByteArray>
#include <memory>
#include <string>

#include "platform/Canvas.h"

class QtVectorCanvas : public Canvas {
 public:
  enum class Format { Svg, Pdf };

  // A white picture of width × height layout pixels, shown `outputWidth`
  // pixels wide (0: the layout's width; a PDF page is that many pixels at
  // 96 dpi, rounded up to whole points). `title` goes into the file.
  QtVectorCanvas(Format format, int width, int height, int outputWidth, const std::string& title);
  ~QtVectorCanvas() override;

  void SetPenColor(ColorRef color) override;
  void SetBrushColor(ColorRef color) override;
  void SetFont(const CanvasFont& font) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void SetPenWidth(double width) override;
  void SetOpacity(double opacity) override;
  void SetFillShapes(bool fill) override;
  void SetOpaqueText(bool opaque) override;
  void Circle(double cx, double cy, double radius) override;
  void Polyline(std::span<const CanvasPoint> points) override;
  void Polygon(std::span<const CanvasPoint> points) override;

  // The file's bytes. Drawing afterwards changes nothing.
  QByteArray Finish();

  // The format's writer (internal: SVG and PDF in QtVectorCanvas.cpp).
  struct Writer;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::unique_ptr<Writer> writer_;
};
