// The drawing port: what the chart engine needs of a picture and its canvas.
//
// The engine draws the wheel and its legend through these two classes only, so
// that the same drawing code paints a Qt image for the window and for picture
// files, and a recording canvas in tests. Colours stay Windows colour values
// (0x00BBGGRR, red in the low byte) as the settings files store them; only the
// adapters turn them into their toolkit's colours.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using ColorRef = std::uint32_t;

namespace Colors {
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kGreen = 0x008000;
}  // namespace Colors

inline int RedOf(ColorRef c) { return c & 0xFF; }
inline int GreenOf(ColorRef c) { return (c >> 8) & 0xFF; }
inline int BlueOf(ColorRef c) { return (c >> 16) & 0xFF; }

struct CanvasFont {
  std::string name = "宋体";
  int points = 9;
  ColorRef color = Colors::kBlack;
  bool bold = false;
};

// Font names the engine uses. "Wingdings" is the symbol font whose character
// codes 0x5E…0x69 are the twelve zodiac signs.
inline constexpr std::string_view kSongFontName = "宋体";
inline constexpr std::string_view kSymbolFontName = "Wingdings";
// A plain sans-serif CJK face, for small labels on dark pictures.
inline constexpr std::string_view kHeiFontName = "黑体";

// A point of a picture with sub-pixel precision.
struct CanvasPoint {
  double x = 0;
  double y = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(ColorRef color) = 0;
  virtual void SetBrushColor(ColorRef color) = 0;
  virtual void SetFont(const CanvasFont& font) = 0;

  // Shapes are filled with the brush and outlined with the pen. As on Windows,
  // the right and bottom edges are outside the shape.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;

  // Text with its top-left corner at (x, y), in the font's colour, drawn
  // opaquely on the brush colour.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Size in pixels of `text` in the current font.
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;

  // Finer drawing, for pictures such as the sky view: sub-pixel positions,
  // wider pens, translucency, outlines without filling, polygons. Every
  // canvas has them; the defaults here draw the nearest whole-pixel shapes
  // with the calls above, opaque, one pixel wide and always filled, so a
  // canvas that does not override them shows an approximation.

  // Pen width in pixels for every shape and line after this; 0 draws no
  // outline (shapes are filled only). A new canvas draws 1 pixel wide.
  virtual void SetPenWidth(double width) { (void)width; }
  // Opacity, 0 (invisible) … 1 (opaque, the start), of everything after this.
  virtual void SetOpacity(double opacity) { (void)opacity; }
  // false: shapes after this are outlines only. A new canvas fills them.
  virtual void SetFillShapes(bool fill) { (void)fill; }
  // false: texts after this leave the picture under them as it is instead of
  // standing on the brush colour. A new canvas draws texts opaquely.
  virtual void SetOpaqueText(bool opaque) { (void)opaque; }

  // A circle about (cx, cy), filled with the brush and outlined with the pen.
  virtual void Circle(double cx, double cy, double radius) {
    const int r = static_cast<int>(std::lround(radius));
    const int x = static_cast<int>(std::lround(cx));
    const int y = static_cast<int>(std::lround(cy));
    Ellipse(x - r, y - r, x + r + 1, y + r + 1);
  }
  // A disc shaded from the centre out: `inner` up to the fraction `flat` of
  // the radius, then evenly into `outer` at the rim (a radial gradient), with
  // no outline. The default fills it with `inner` alone and leaves that as
  // the brush.
  virtual void GradientCircle(double cx, double cy, double radius, ColorRef inner, ColorRef outer, double flat) {
    (void)outer;
    (void)flat;
    SetBrushColor(inner);
    Circle(cx, cy, radius);
  }
  // Joined line segments through the points, in the pen.
  virtual void Polyline(std::span<const CanvasPoint> points) {
    for (std::size_t i = 1; i < points.size(); ++i)
      Line(static_cast<int>(std::lround(points[i - 1].x)), static_cast<int>(std::lround(points[i - 1].y)),
           static_cast<int>(std::lround(points[i].x)), static_cast<int>(std::lround(points[i].y)));
  }
  // A closed polygon, filled with the brush by the even-odd rule (so a ring
  // can be drawn as its outer edge followed by its inner edge) and outlined
  // with the pen. The default draws the outline only.
  virtual void Polygon(std::span<const CanvasPoint> points) {
    Polyline(points);
    if (points.size() > 2) {
      const CanvasPoint closing[2] = {points.back(), points.front()};
      Polyline(closing);
    }
  }
};

class Picture {
 public:
  virtual ~Picture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual Canvas& GetCanvas() = 0;
};

// Font size in pixels at 96 dpi, rounded as Windows does (9 pt = 12 px).
inline int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

// A picture that keeps nothing: its canvas draws nothing and measures every
// text as empty. For a cast whose picture nobody looks at (sidero-cli
// without --picture).
class NullPicture : public Picture, private Canvas {
 public:
  NullPicture(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Canvas& GetCanvas() override { return *this; }

 private:
  void SetPenColor(ColorRef) override {}
  void SetBrushColor(ColorRef) override {}
  void SetFont(const CanvasFont&) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Line(int, int, int, int) override {}
  void TextOut(int, int, std::string_view) override {}
  int TextWidth(std::string_view) override { return 0; }
  int TextHeight(std::string_view) override { return 0; }

  int width_;
  int height_;
};
