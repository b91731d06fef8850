// The finer drawing calls of the Canvas port on the Qt raster canvas and on
// the recording canvas.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/qt/QtCanvas.h"
#include "tests/support/RecordingCanvas.h"

namespace {

TEST(QtCanvasFiner, TranslucentCirclesAndEvenOddPolygons) {
  QtPicture picture(100, 60);
  Canvas& canvas = picture.GetCanvas();
  canvas.SetPenColor(Colors::kBlack);
  canvas.SetBrushColor(Colors::kBlack);
  canvas.Rectangle(0, 0, 100, 60);
  // A half-opaque white disc without an outline: mid-grey inside.
  canvas.SetPenWidth(0);
  canvas.SetBrushColor(Colors::kWhite);
  canvas.SetOpacity(0.5);
  canvas.Circle(25.5, 30.5, 10.0);
  canvas.SetOpacity(1.0);
  // A square ring: the outer edge then the inner edge, even-odd filled.
  canvas.SetBrushColor(Colors::kRed);
  const CanvasPoint ring[] = {{60, 10}, {95, 10}, {95, 50}, {60, 50}, {60, 10},
                              {70, 20}, {85, 20}, {85, 40}, {70, 40}, {70, 20}};
  canvas.Polygon(ring);
  const QImage& image = picture.Image();
  EXPECT_NEAR(image.pixelColor(25, 30).red(), 128, 2);
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(63, 30), QColor(255, 0, 0));  // in the ring
  EXPECT_EQ(image.pixelColor(77, 30), QColor(0, 0, 0));    // in its hole
}

TEST(QtCanvasFiner, GradientDiscsAndSubPixelDots) {
  QtPicture picture(200, 200);
  Canvas& canvas = picture.GetCanvas();
  canvas.SetPenColor(Colors::kBlack);
  canvas.SetBrushColor(Colors::kBlack);
  canvas.Rectangle(0, 0, 200, 200);
  // Flat blue to 60 % of the radius, then shading to white at the rim.
  for (int twice = 0; twice < 2; ++twice) canvas.GradientCircle(100, 100, 90, Colors::kBlue, Colors::kWhite, 0.6);
  // A dot of a fifth of a pixel's radius: a faint spot, its light shared by
  // the pixels round its centre.
  canvas.SetPenWidth(0);
  canvas.SetBrushColor(Colors::kWhite);
  canvas.Circle(30.0, 170.0, 0.5);
  const QImage& image = picture.Image();
  EXPECT_EQ(image.pixelColor(100, 100), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(140, 100), QColor(0, 0, 255));  // 40 of 90: still flat
  const QColor rim = image.pixelColor(187, 100);             // near the rim: nearly white
  EXPECT_GT(rim.red(), 200);
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 0));  // outside: untouched
  int lit = 0, total = 0;
  for (int x = 28; x < 32; ++x)
    for (int y = 168; y < 172; ++y) {
      total += image.pixelColor(x, y).red();
      if (image.pixelColor(x, y).red() > 0) ++lit;
    }
  EXPECT_EQ(lit, 4);
  EXPECT_NEAR(total, 255 * 3.14159 * 0.25, 6);  // the disc's area of light
}

// The gradient disc is copied into a raster picture row by row with only its
// rim blended: the very pixels the toolkit's painter gives, also for a disc
// cut by the picture's edge.
TEST(QtCanvasFiner, GradientDiscCopiedAsThePainterDrawsIt) {
  // Windows colour values, 0x00BBGGRR.
  constexpr ColorRef kGround = 0x143C1E, kInner = 0x3C140A, kOuter = 0xBE9078;
  auto draw = [&](Canvas& canvas) {
    canvas.SetPenColor(kGround);
    canvas.SetBrushColor(kGround);
    canvas.Rectangle(0, 0, 240, 160);
    canvas.GradientCircle(120.3, 90.6, 100.2, kInner, kOuter, 0.8);
  };
  QtPicture direct(240, 160);
  draw(direct.GetCanvas());
  QImage painted(240, 160, QImage::Format_RGB32);
  {
    QPainter painter(&painted);
    QtCanvas canvas(painter, QtCanvas::TextMode::Raster);
    draw(canvas);
  }
  const QImage& image = direct.Image();
  int differing = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 240; ++x) differing += image.pixel(x, y) != painted.pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(image.pixelColor(120, 90), QColor(10, 20, 60));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(30, 60, 20));
}

// Hairlines (pens of a pixel or less) are blended straight into a raster
// picture that asks for it (the sky's): a line along a row of pixel centres lights that row alone, a
// joint of a translucent polyline is blended once, a line reaching far out
// of the picture draws its part inside, and an unfilled ring is a hairline.
TEST(QtCanvasFiner, HairlinesBlendedIntoThePicture) {
  QtPicture picture(60, 40);
  picture.BlendHairlines(true);
  Canvas& canvas = picture.GetCanvas();
  canvas.SetPenColor(Colors::kBlack);
  canvas.SetBrushColor(Colors::kBlack);
  canvas.Rectangle(0, 0, 60, 40);
  canvas.SetPenColor(Colors::kWhite);
  canvas.SetPenWidth(1.0);
  const CanvasPoint row[] = {{5, 10.5}, {45, 10.5}};
  canvas.Polyline(row);
  canvas.SetOpacity(0.5);
  const CanvasPoint bent[] = {{5.5, 20.5}, {25.5, 20.5}, {25.5, 30.5}};
  canvas.Polyline(bent);
  canvas.SetOpacity(1.0);
  const CanvasPoint far[] = {{50.5, 5}, {50.5, 1e12}};
  canvas.Polyline(far);
  canvas.SetFillShapes(false);
  canvas.Circle(40, 32, 5);
  const QImage& image = picture.Image();
  for (int x = 5; x <= 45; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(image.pixelColor(x, 10), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(x, 9), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(x, 11), QColor(0, 0, 0));
  }
  EXPECT_EQ(image.pixelColor(15, 20).red(), 128);
  EXPECT_EQ(image.pixelColor(25, 20).red(), 128);  // the joint: once, not twice
  EXPECT_EQ(image.pixelColor(25, 25).red(), 128);
  EXPECT_EQ(image.pixelColor(50, 39), QColor(255, 255, 255));
  EXPECT_GT(image.pixelColor(40, 27).red(), 100);  // the ring's top, shared by two rows
  EXPECT_GT(image.pixelColor(40, 26).red(), 100);
  EXPECT_EQ(image.pixelColor(40, 32), QColor(0, 0, 0));
}

TEST(QtCanvasFiner, OutlinesWidePensAndTransparentText) {
  QtPicture picture(80, 40);
  Canvas& canvas = picture.GetCanvas();
  canvas.SetPenColor(Colors::kWhite);
  canvas.SetBrushColor(Colors::kWhite);
  canvas.Rectangle(0, 0, 80, 40);
  canvas.SetFillShapes(false);
  canvas.SetPenColor(Colors::kBlue);
  canvas.SetPenWidth(4.0);
  canvas.Circle(20, 20, 12);
  const CanvasPoint line[] = {{40, 5}, {40, 35}};
  canvas.Polyline(line);
  canvas.SetFillShapes(true);
  // Text over a picture leaves the picture between its strokes.
  canvas.SetOpaqueText(false);
  canvas.SetBrushColor(Colors::kRed);
  canvas.SetFont(CanvasFont{std::string(kHeiFontName), 12, Colors::kBlack, false});
  canvas.TextOut(50, 10, "一");
  const QImage& image = picture.Image();
  EXPECT_EQ(image.pixelColor(20, 8), QColor(0, 0, 255));       // on the ring
  EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 255, 255));  // not filled
  EXPECT_EQ(image.pixelColor(41, 20), QColor(0, 0, 255));      // 4 pixels wide
  EXPECT_EQ(image.pixelColor(51, 11), QColor(255, 255, 255));  // no red box behind the text
}

TEST(RecordingCanvasFiner, KeepsThePointsAndTheState) {
  RecordingCanvas canvas;
  canvas.SetPenWidth(2.5);
  canvas.SetOpacity(0.25);
  canvas.SetFillShapes(false);
  canvas.Circle(10.25, 20.5, 3.0);
  const CanvasPoint pts[] = {{1, 2}, {3, 4}, {5, 6}};
  canvas.Polyline(pts);
  canvas.Polygon(pts);
  canvas.SetOpaqueText(false);
  canvas.TextOut(1, 1, "字");
  const auto& ops = canvas.Ops();
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].kind, RecordingCanvas::Kind::Circle);
  EXPECT_DOUBLE_EQ(ops[0].points[0].x, 10.25);
  EXPECT_DOUBLE_EQ(ops[0].points[1].x, 3.0);
  EXPECT_DOUBLE_EQ(ops[0].penWidth, 2.5);
  EXPECT_DOUBLE_EQ(ops[0].opacity, 0.25);
  EXPECT_FALSE(ops[0].filled);
  EXPECT_EQ(ops[1].kind, RecordingCanvas::Kind::Polyline);
  EXPECT_EQ(ops[2].kind, RecordingCanvas::Kind::Polygon);
  EXPECT_EQ(ops[2].points.size(), 3u);
  EXPECT_FALSE(ops[3].opaqueText);
}

// A canvas that knows only the first drawing calls still draws the finer
// shapes, in whole pixels.
TEST(CanvasDefaults, FinerShapesFallBackOnTheFirstCalls) {
  struct Counting : Canvas {
    void SetPenColor(ColorRef) override {}
    void SetBrushColor(ColorRef) override {}
    void SetFont(const CanvasFont&) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int l, int t, int r, int b) override { ellipses.push_back({l, t, r, b}); }
    void Line(int, int, int, int) override { ++lines; }
    void TextOut(int, int, std::string_view) override {}
    int TextWidth(std::string_view) override { return 0; }
    int TextHeight(std::string_view) override { return 0; }
    std::vector<std::array<int, 4>> ellipses;
    int lines = 0;
  } canvas;
  canvas.Circle(10.4, 20.6, 5.0);
  canvas.GradientCircle(10.4, 20.6, 5.0, Colors::kBlack, Colors::kWhite, 0.5);
  ASSERT_EQ(canvas.ellipses.size(), 2u);
  EXPECT_EQ(canvas.ellipses[0], (std::array<int, 4>{5, 16, 16, 27}));
  const CanvasPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  canvas.Polyline(square);
  EXPECT_EQ(canvas.lines, 3);
  canvas.Polygon(square);
  EXPECT_EQ(canvas.lines, 3 + 4);
}

}  // namespace
