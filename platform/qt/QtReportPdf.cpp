#include "platform/qt/QtReportPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFileBytes.h"
#include "platform/qt/QtFontNames.h"

namespace {

// Layout pixels per inch: the picture and the report are measured as on screen.
constexpr int kDotsPerInch = 96;
constexpr double kMarginMillimetres = 20;
constexpr double kGapBelowPicture = 12;  // layout pixels

// Where the report's pages start and end, in document coordinates: each page
// ends at the bottom of the last line that fits.
std::vector<std::pair<double, double>> PageSlices(const QTextDocument& document, double firstHeight, double height) {
  std::vector<double> lineBottoms;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QRectF box = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    for (int i = 0; layout && i < layout->lineCount(); ++i)
      lineBottoms.push_back(box.top() + layout->lineAt(i).rect().bottom());
    if (!layout || layout->lineCount() == 0) lineBottoms.push_back(box.bottom());
  }
  std::sort(lineBottoms.begin(), lineBottoms.end());
  std::vector<std::pair<double, double>> slices;
  double top = 0;
  double room = firstHeight;
  double last = top;
  for (double bottom : lineBottoms) {
    if (bottom - top > room && last > top) {
      slices.emplace_back(top, last);
      top = last;
      room = height;
    }
    last = bottom;
  }
  if (last > top) slices.emplace_back(top, last);
  return slices;
}

// Draws the lines of `document` that lie between `from` and `to`, one by one:
// a line of the page before or after is left out of the page's content, not
// merely hidden by clipping.
void DrawLines(const QTextDocument& document, QPainter& painter, double from, double to) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QRectF box = document.documentLayout()->blockBoundingRect(block);
    if (box.bottom() < from || box.top() > to) continue;
    const QTextLayout* layout = block.layout();
    for (int i = 0; layout && i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const double middle = box.top() + line.rect().center().y();
      if (middle > from && middle < to) line.draw(&painter, box.topLeft());
    }
  }
}

}  // namespace

bool WriteReportPdf(const std::string& path, const ReportPdf& pdf, std::string& error) {
  EnsureGuiApplication();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                    QPageLayout::Millimeter));
    writer.setTitle(Q(pdf.title));
    writer.setCreator("Sidero");
    const QRect page = writer.pageLayout().paintRectPixels(kDotsPerInch);
    const double width = page.width();
    const double height = page.height();

    QPainter painter;
    if (!painter.begin(&writer)) {
      error = "无法生成PDF文件";
      return false;
    }
    // The picture, as wide as the text when it is wider, else at its size,
    // centred.
    double pictureBottom = 0;
    if (pdf.drawPicture && pdf.pictureWidth > 0 && pdf.pictureHeight > 0) {
      const double scale = std::min(1.0, width / pdf.pictureWidth);
      painter.save();
      painter.translate((width - pdf.pictureWidth * scale) / 2, 0);
      painter.scale(scale, scale);
      painter.setClipRect(QRectF(0, 0, pdf.pictureWidth, pdf.pictureHeight));
      {
        QtCanvas canvas(painter, QtCanvas::TextMode::Outlines);
        pdf.drawPicture(canvas, pdf.pictureWidth, pdf.pictureHeight);
      }
      painter.restore();
      pictureBottom = pdf.pictureHeight * scale + kGapBelowPicture;
    }
    if (pdf.report && !pdf.report->isEmpty()) {
      std::unique_ptr<QTextDocument> report(pdf.report->clone());
      report->documentLayout()->setPaintDevice(&writer);
      report->setDocumentMargin(0);
      report->setTextWidth(width);
      const auto slices = PageSlices(*report, height - pictureBottom, height);
      double top = pictureBottom;
      for (std::size_t i = 0; i < slices.size(); ++i) {
        if (i > 0) {
          writer.newPage();
          top = 0;
        }
        const auto [from, to] = slices[i];
        painter.save();
        painter.translate(0, top - from);
        painter.setPen(Qt::black);
        DrawLines(*report, painter, from, to);
        painter.restore();
      }
    }
    painter.end();
  }
  const Status written = WriteFileBytes(path, buffer.data(), "无法生成PDF文件");
  error = written.Message();
  return written.IsOk();
}
