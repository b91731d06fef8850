// The wheel as SVG and PDF: each glyph's outline once; read back by real
// readers (Qt's SVG renderer, librsvg's rsvg-convert and poppler's pdftoppm
// and pdftotext where installed), it looks like the raster picture and the
// PDF's text reads as the characters drawn.
#include "platform/qt/QtVectorPicture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <set>
#include <string>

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

// Runs a shell command quietly; true when it succeeded.
bool Shell(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }

bool Installed(const char* tool) { return Shell(std::string("command -v ") + tool); }

// Every distinct glyph once in the definitions, placed by <use> wherever it
// is drawn.
TEST_F(VectorPicture, SvgDefinesEachGlyphOnceAndPlacesItWhereverItIsDrawn) {
  QtVectorPicture svg(QtVectorPicture::Format::Svg, kPictureWidth, kPictureHeight, "某人");
  Draw(svg);
  const std::string bytes = svg.Bytes().toStdString();
  EXPECT_EQ(bytes.find("<text"), std::string::npos);  // outlines: no fonts needed to show it
  EXPECT_NE(bytes.find("viewBox=\"0 0 537 445\""), std::string::npos);
  EXPECT_NE(bytes.find("width=\"537\" height=\"445\""), std::string::npos);
  EXPECT_NE(bytes.find("<title>某人</title>"), std::string::npos);
  std::set<std::string> defined, used;
  std::size_t uses = 0;
  for (std::size_t at = bytes.find("<path id=\""); at != std::string::npos; at = bytes.find("<path id=\"", at + 1)) {
    const std::string id = bytes.substr(at + 10, bytes.find('"', at + 10) - at - 10);
    EXPECT_TRUE(defined.insert(id).second) << id << " twice";
  }
  for (std::size_t at = bytes.find("xlink:href=\"#"); at != std::string::npos;
       at = bytes.find("xlink:href=\"#", at + 1), ++uses)
    used.insert(bytes.substr(at + 13, bytes.find('"', at + 13) - at - 13));
  EXPECT_EQ(used, defined);
  EXPECT_GT(uses, 3 * defined.size());  // a wheel repeats its characters
  EXPECT_LT(bytes.size(), 150u * 1024);
}

TEST_F(VectorPicture, SvgShowsTheWheelAsTheRasterPictureAtAnySize) {
  TempFolder folder;
  QtVectorPicture svg(QtVectorPicture::Format::Svg, kPictureWidth, kPictureHeight, "某人");
  Draw(svg);
  std::string error;
  ASSERT_TRUE(svg.Save(folder.File("wheel.svg"), error)) << error;
  // Qt's own reader shows it.
  QSvgRenderer renderer(svg.Bytes());
  ASSERT_TRUE(renderer.isValid());
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  EXPECT_LT(DifferentPixels(image, Raster(1)), 0.002);
  // And so does librsvg, the desktop's reader, at twice and four times the
  // size. (The raster picture's glyphs are fitted to its pixels, the
  // outlines are not: the edges of thin level strokes differ here and there.)
  if (!Installed("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  for (int scale : {1, 2, 4}) {
    const std::string png = folder.File("wheel" + std::to_string(scale) + ".png");
    ASSERT_TRUE(
        Shell("rsvg-convert -z " + std::to_string(scale) + " -o '" + png + "' '" + folder.File("wheel.svg") + "'"));
    const QImage shown = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    const QImage raster = Raster(scale);
    EXPECT_LT(DifferentPixels(shown, raster, scale), 0.0015) << "scale " << scale;
    EXPECT_LT(DifferentPixels(raster, shown, scale), 0.0015) << "scale " << scale;
  }
}

TEST_F(VectorPicture, ASizeInPixelsScalesTheWholePicture) {
  QtVectorPicture svg(QtVectorPicture::Format::Svg, kPictureWidth, kPictureHeight, "", 1600);
  Draw(svg);
  const std::string bytes = svg.Bytes().toStdString();
  EXPECT_NE(bytes.find("width=\"1600\" height=\"1326\" viewBox=\"0 0 537 445\""), std::string::npos);
  QtVectorPicture pdf(QtVectorPicture::Format::Pdf, kPictureWidth, kPictureHeight, "", 1600);
  Draw(pdf);
  // 1600 × 1326 pixels at 96 dpi: 1200 × 994.5 points, rounded up.
  EXPECT_TRUE(pdf.Bytes().contains("/MediaBox [0 0 1200 995]"));
}

TEST_F(VectorPicture, PdfIsOnePageOfThePictureWithItsTextLayer) {
  TempFolder folder;
  QtVectorPicture pdf(QtVectorPicture::Format::Pdf, kPictureWidth, kPictureHeight, "某人");
  Draw(pdf);
  std::string error;
  ASSERT_TRUE(pdf.Save(folder.File("wheel.pdf"), error)) << error;
  const std::string bytes = folder.Read("wheel.pdf");
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(bytes.find("/FontFile"), std::string::npos);  // outlines: no fonts needed to show it
  EXPECT_NE(bytes.find("/Subtype /Type3"), std::string::npos);
  if (!Installed("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  // 96 dpi: one PDF pixel per layout pixel.
  ASSERT_TRUE(
      Shell("pdftoppm -r 96 -png -singlefile '" + folder.File("wheel.pdf") + "' '" + folder.File("page") + "'"));
  QImage page(QString::fromStdString(folder.File("page.png")));
  ASSERT_FALSE(page.isNull());
  // The page is the picture, rounded up to whole points.
  EXPECT_EQ(page.size(), QSize(kPictureWidth + 1, kPictureHeight + 1));
  page = page.copy(0, 0, kPictureWidth, kPictureHeight).convertToFormat(QImage::Format_RGB32);
  const QImage raster = Raster(1);
  EXPECT_LT(DifferentPixels(page, raster), 0.001);
  EXPECT_LT(DifferentPixels(raster, page), 0.001);

  // The text layer reads back as the characters drawn: 日 and 月 as
  // themselves, never as the Kangxi radicals whose glyphs they share.
  ASSERT_TRUE(Shell("pdftotext -enc UTF-8 '" + folder.File("wheel.pdf") + "' '" + folder.File("wheel.txt") + "'"));
  const std::string text = folder.Read("wheel.txt");
  for (const char* drawn :
       {"Vardeno天文占星", "本命盘", "太阳星座:双子08:30,主宰:水星", "时区:东八区", "公历:1990年5月1日12时0分"})
    EXPECT_NE(text.find(drawn), std::string::npos) << drawn;
  for (int k = 0; k < kBodyCount; ++k) EXPECT_NE(text.find(BodyShortNames[k]), std::string::npos) << k;
  EXPECT_EQ(text.find("⽇"), std::string::npos);
  EXPECT_EQ(text.find("⽉"), std::string::npos);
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
