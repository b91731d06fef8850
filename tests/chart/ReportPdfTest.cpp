// The wheel and the report in one PDF: A4 pages, the picture on the first,
// every line of the report once, in order, none cut at a page's end.
#include "platform/qt/QtReportPdf.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTextDocument>
#include <cstdlib>

#include "ChartFixture.h"
#include "chart/ReportDocument.h"
#include "platform/Utf8.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFontNames.h"
#include "platform/qt/QtRtf.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

namespace {

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// The text without white space; the two-em dash the font draws for "——"
// reads as the two dashes.
std::u32string WithoutSpace(const std::string& text) {
  std::u32string out;
  for (char32_t c : Utf8::Decode(text))
    if (c == U'\u2E3A')
      out += U"\u2014\u2014";
    else if (c != U' ' && c != U'\n' && c != U'\t' && c != U'\f' && c != U'\r')
      out += c;
  return out;
}

class ReportPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_EQ(engine.CastNatal(SampleBirth()), Status());
    QFont font;
    font.setFamilies(FamiliesForFontName("宋体"));
    font.setPointSize(10);
    document.setDefaultFont(font);
    SetTextDocument(document, ReportDocument(report.Text()));
  }

  bool Write(const std::string& path, std::string& error) {
    ReportPdf pdf;
    pdf.drawPicture = [this](Canvas& canvas, int w, int h) {
      DrawChartPicture(engine.CurrentChart(), nullptr, canvas, w, h);
    };
    pdf.pictureWidth = kPictureWidth;
    pdf.pictureHeight = kPictureHeight;
    pdf.report = &document;
    pdf.title = "某人";
    return WriteReportPdf(path, pdf, error);
  }

  MemoryRichText report;
  RecordingPicture picture{kPictureWidth, kPictureHeight};
  ChartEngine engine{report, picture};  // the program's ephemeris and catalogue: a long report
  QTextDocument document;
};

TEST_F(ReportPdfTest, ThePictureAndEveryLineOfTheReport) {
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(Write(folder.File("report.pdf"), error)) << error;
  const std::string bytes = folder.Read("report.pdf");
  ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
  if (!Have("pdftotext") || !Have("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";

  ASSERT_EQ(
      std::system(
          ("pdftotext -enc UTF-8 '" + folder.File("report.pdf") + "' '" + folder.File("report.txt") + "'").c_str()),
      0);
  // The report's text, in order, each character once: the picture's texts are
  // shapes, so the text is the report's alone. (The PDF writer names some
  // ideographs by the Kangxi radical with the same glyph; those match any.)
  const std::u32string seen = WithoutSpace(folder.Read("report.txt"));
  const std::u32string expected = WithoutSpace(report.Text());
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const bool radical = seen[i] >= 0x2E80 && seen[i] <= 0x2FDF;
    ASSERT_TRUE(seen[i] == expected[i] || (radical && expected[i] >= 0x4E00)) << "at " << i;
  }

  // A4 pages at 30 dpi: 248 × 351. The first shows the picture at the top.
  ASSERT_EQ(
      std::system(("pdftoppm -r 30 -png '" + folder.File("report.pdf") + "' '" + folder.File("page") + "'").c_str()),
      0);
  QImage first(QString::fromStdString(folder.File("page-1.png")));
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), QSize(248, 351));
  int red = 0;
  for (int y = 20; y < 150; ++y)
    for (int x = 0; x < first.width(); ++x) {
      const QColor c = first.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 120 && c.blue() < 120) ++red;  // the wheel's red axes and titles
    }
  EXPECT_GT(red, 50);
  EXPECT_FALSE(QImage(QString::fromStdString(folder.File("page-2.png"))).isNull());  // the report goes on
}

TEST_F(ReportPdfTest, AFileThatCannotBeWrittenIsReported) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(Write(folder.File("missing/report.pdf"), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
