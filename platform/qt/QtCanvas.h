// The drawing port on Qt: a canvas on any Qt paint device at 96 dpi, and a
// raster picture (QImage + QPainter) with it.
//
// Font names are the ones the chart and the settings files use (see
// QtFontNames.h); "宋体" is measured with the Song face's ideographic box (one
// em high, so 9 pt text is 12 pixels high). A picture can be rendered `scale`
// times sharper with the same layout (2 for a screen at 200 %, 1.5 at 150 %).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Canvas.h"
#include "platform/qt/QtFontNames.h"

class QtCanvas : public Canvas {
 public:
  // How texts reach the device: for a raster image shaped once and cached; as
  // text (a PDF embeds its fonts); or as outlines, which need no fonts where
  // the drawing is shown (an SVG file).
  enum class TextMode { Raster, Text, Outlines };

  // Draws on `device`, whose size is `scale` times the layout size.
  QtCanvas(QPaintDevice& device, double scale, TextMode mode = TextMode::Raster);
  // Draws with `painter`, already begun on its device and transformed to
  // layout pixels; the canvas leaves beginning and ending it to its owner.
  QtCanvas(QPainter& painter, TextMode mode);
  ~QtCanvas() override;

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
  void SetFillShapes(bool fill) override { fill_ = fill; }
  void SetOpaqueText(bool opaque) override { opaqueText_ = opaque; }
  void Circle(double cx, double cy, double radius) override;
  void GradientCircle(double cx, double cy, double radius, ColorRef inner, ColorRef outer, double flat) override;
  void Polyline(std::span<const CanvasPoint> points) override;
  void Polygon(std::span<const CanvasPoint> points) override;

  // The text Qt draws for `text` in the current font (symbol codes mapped).
  QString Displayed(std::string_view text) const;
  // Finishes pending drawing so the image can be read; the next drawing call
  // starts again with the same pen, brush and font.
  void End();
  // Hairlines blended straight into a raster image (see QtPicture).
  void BlendHairlines(bool on) { blendHairlines_ = on; }
  // Finishes the drawing for good, for devices that complete a file when the
  // painter ends; later drawing calls do nothing.
  void Close();

 private:
  // A text shaped once per font: charts repeat the same few dozen texts.
  struct PreparedText {
    QStaticText text;
    int width = 0;
    double dy = 0;  // from the box's top to where the static text is drawn
  };
  const PreparedText& Prepare(std::string_view text);
  // The painter, begun on first use; only called while not closed.
  QPainter& Painter();
  // The pen and brush of the finer shapes, set on the painter only when they
  // change: a sky picture draws thousands of small discs.
  void UseShapePen();
  void UseShapeBrush();
  // Blends a small filled disc (device coordinates) into the image; false
  // when the image format does not allow it.
  bool BlendDisc(double x, double y, double radius);
  // Blends a hairline polyline (the points in layout pixels; closed: back to
  // the first point) into the image; false when the image, the pen or the
  // painter's state does not allow it.
  bool BlendHairline(std::span<const CanvasPoint> points, bool closed);

  QPaintDevice& device_;
  QImage* image_;  // the device when it is a raster image, else nullptr
  double scale_;
  TextMode mode_;
  bool closed_ = false;
  std::unique_ptr<QPainter> painter_;
  QPainter* external_ = nullptr;
  ColorRef pen_ = Colors::kBlack;
  ColorRef brush_ = Colors::kWhite;
  CanvasFont font_;
  QFont qfont_;
  std::unique_ptr<QFontMetrics> metrics_;
  bool symbol_ = false;
  double penWidth_ = 1;
  double opacity_ = 1;
  bool fill_ = true;
  bool blendHairlines_ = false;
  bool opaqueText_ = true;
  std::vector<QPointF> points_;
  std::vector<CanvasPoint> ring_;
  // The last gradient disc drawn, as an image (see GradientCircle).
  struct GradientDisc {
    double radius = 0, flat = 0, fractionX = 0, fractionY = 0;
    ColorRef inner = 0, outer = 0;
    QRect box;  // the part drawn, relative to the whole pixel of the centre
    bool operator==(const GradientDisc&) const = default;
  };
  struct {
    GradientDisc key;
    QImage image;
    // Per row of the image: the pixels that show, [visibleFirst, visibleLast],
    // and among them the opaque ones, [opaqueFirst, opaqueLast], copied as
    // they are; only the rim between is blended. (first > last: none.)
    // Within the opaque run, the flat middle of the disc's inner colour,
    // [flatFirst, flatLast], is filled rather than copied.
    struct Row {
      int visibleFirst, opaqueFirst, flatFirst, flatLast, opaqueLast, visibleLast;
    };
    std::vector<Row> rows;
    QRgb flatPixel = 0;
  } gradient_;
  // Draws the cached gradient disc in `box` (device pixels) straight into the
  // image, and the pending fill of the whole picture, when there is one,
  // round it; false when the image or the painter's state does not allow it.
  bool BlitGradient(const QRect& box, std::optional<QRgb> ground);
  // A fill of the whole picture not yet done (see Rectangle).
  std::optional<QRgb> pendingFill_;
  // Fonts are resolved once per name, size and weight: the engine switches
  // between a handful of them hundreds of times per chart.
  std::map<std::tuple<std::string, int, bool>, QFont> fonts_;
  std::map<std::tuple<std::string, int, bool, std::string>, PreparedText> prepared_;
};

class QtPicture : public Picture {
 public:
  // A white picture of width × height layout pixels, drawn `scale` times
  // sharper (a scale below 1 counts as 1).
  QtPicture(int width, int height, double scale = 1);
  ~QtPicture() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Canvas& GetCanvas() override;
  double Scale() const { return scale_; }
  // Starts afresh at another scale: a white image, the drawing is the
  // caller's to repeat.
  void SetScale(double scale);
  // Finishes pending drawing and gives the image (scale times the layout size).
  // The canvas stays valid: whoever draws on it may go on drawing.
  const QImage& Image();
  // Saves as PNG, BMP or JPEG by the file name's extension. False with a reason
  // for any other extension or when the file cannot be written.
  bool Save(const std::string& path, std::string& error);
  // Hairlines (pens of a pixel or less) blended straight into the image,
  // several times faster than the painter draws them, for pictures of
  // hundreds of lines: the sky. Other pictures keep the painter's lines.
  void BlendHairlines(bool on);

 private:
  int width_;
  int height_;
  double scale_;
  bool blendHairlines_ = false;
  QImage image_;
  std::unique_ptr<QtCanvas> canvas_;
};

// The Qt font for a canvas font: the program's font names on the installed
// faces, the size in pixels at 96 dpi, antialiased and unhinted, so that a
// text measures the same on every device.
QFont CanvasQFont(const CanvasFont& font);
// Where the baseline of `shown` (the text as Qt draws it) lies below the top
// of its box, one em high: for the Song face at its ideographic box, for the
// symbol font with the ink centred in the box.
double CanvasBaseline(const QFont& font, bool symbol, int em, const QString& shown);

// Makes sure a QGuiApplication exists (fonts need one). Without a display the
// offscreen platform is used, so command-line tools and tests run anywhere.
void EnsureGuiApplication();

// Converts a Windows colour value to a Qt colour.
QColor ToQColor(ColorRef color);
// And back.
ColorRef FromQColor(const QColor& color);
