// The wheel as SVG and PDF: read back by a real reader (Qt's SVG renderer,
// poppler's pdftoppm where installed), it looks like the raster picture.
#include "platform/qt/QtVectorPicture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>

#include "ChartFixture.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/TempFolder.h"

namespace {

class VectorPicture : public ChartTest {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  }
  void Draw(Picture& p) { DrawChartPicture(engine.CurrentChart(), nullptr, p.GetCanvas(), p.Width(), p.Height()); }

  // The raster picture of the same chart, `scale` times larger.
  QImage Raster(int scale) {
    QtPicture raster(kPictureWidth, kPictureHeight, scale);
    Draw(raster);
    return raster.Image().convertToFormat(QImage::Format_RGB32);
  }
};

// Share of the pixels of `a` that have no pixel of like colour (within
// `tolerance` in each channel) at most `reach` pixels away in `b`: texts drawn
// as outlines and as glyphs placed on the raster's pixels differ in their
// antialiasing and by less than a layout pixel in place.
double DifferentPixels(const QImage& a, const QImage& b, int reach = 1, int tolerance = 96) {
  if (a.size() != b.size()) return 1;
  auto like = [&](QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
           std::abs(qBlue(p) - qBlue(q)) <= tolerance;
  };
  long long different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx)
          found = b.valid(x + dx, y + dy) && like(a.pixel(x, y), b.pixel(x + dx, y + dy));
      if (!found) ++different;
    }
  return static_cast<double>(different) / (a.width() * a.height());
}

TEST_F(VectorPicture, SvgShowsTheWheelAsTheRasterPictureAtAnySize) {
  QtVectorPicture svg(QtVectorPicture::Format::Svg, kPictureWidth, kPictureHeight, "某人");
  Draw(svg);
  const QByteArray bytes = svg.Bytes();
  EXPECT_FALSE(bytes.contains("<text"));  // outlines: no fonts needed to show it
  EXPECT_TRUE(bytes.contains("viewBox=\"0 0 537 445\""));
  QSvgRenderer renderer(bytes);
  ASSERT_TRUE(renderer.isValid());
  for (int scale : {1, 2}) {
    QImage image(kPictureWidth * scale, kPictureHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    const QImage raster = Raster(scale);
    EXPECT_LT(DifferentPixels(image, raster, scale), 0.001) << "scale " << scale;
    EXPECT_LT(DifferentPixels(raster, image, scale), 0.001) << "scale " << scale;
  }
}

TEST_F(VectorPicture, PdfIsOnePageOfThePictureInShapes) {
  TempFolder folder;
  QtVectorPicture pdf(QtVectorPicture::Format::Pdf, kPictureWidth, kPictureHeight, "某人");
  Draw(pdf);
  std::string error;
  ASSERT_TRUE(pdf.Save(folder.File("wheel.pdf"), error)) << error;
  const std::string bytes = folder.Read("wheel.pdf");
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(bytes.find("/FontFile2"), std::string::npos);  // outlines: no fonts needed to show it
  if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  // 96 dpi: one PDF pixel per layout pixel.
  const std::string command = "pdftoppm -r 96 -png -singlefile '" + folder.File("wheel.pdf") + "' '" +
                              folder.File("page") + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  QImage page(QString::fromStdString(folder.File("page.png")));
  ASSERT_FALSE(page.isNull());
  // The page is the picture, rounded up to whole points.
  EXPECT_EQ(page.size(), QSize(kPictureWidth + 1, kPictureHeight + 1));
  page = page.copy(0, 0, kPictureWidth, kPictureHeight).convertToFormat(QImage::Format_RGB32);
  const QImage raster = Raster(1);
  EXPECT_LT(DifferentPixels(page, raster), 0.001);
  EXPECT_LT(DifferentPixels(raster, page), 0.001);
}

TEST_F(VectorPicture, AFinishedPictureStaysAsItWasSaved) {
  TempFolder folder;
  QtVectorPicture svg(QtVectorPicture::Format::Svg, 40, 30);
  svg.GetCanvas().Line(0, 0, 39, 29);
  std::string error;
  ASSERT_TRUE(svg.Save(folder.File("a.svg"), error)) << error;
  svg.GetCanvas().Line(0, 29, 39, 0);  // after the file was made: changes nothing
  ASSERT_TRUE(svg.Save(folder.File("b.svg"), error)) << error;
  EXPECT_EQ(folder.Read("a.svg"), folder.Read("b.svg"));
  EXPECT_FALSE(svg.Save(folder.File("missing/c.svg"), error));
  EXPECT_FALSE(error.empty());
}

TEST(VectorPictureFormat, ComesFromTheExtension) {
  using F = QtVectorPicture::Format;
  EXPECT_EQ(QtVectorPicture::FormatOf("a.svg"), F::Svg);
  EXPECT_EQ(QtVectorPicture::FormatOf("/x/A.SVG"), F::Svg);
  EXPECT_EQ(QtVectorPicture::FormatOf("chart.Pdf"), F::Pdf);
  for (const char* other : {"a.png", "svg", "a.svg.bak", "", "pdf"})
    EXPECT_EQ(QtVectorPicture::FormatOf(other), std::nullopt) << other;
}

}  // namespace
