#include "platform/qt/QtPrinter.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFontNames.h"
#include "platform/qt/QtRtf.h"
#include "platform/qt/QtUserDialogs.h"

namespace {

constexpr const char* kCannotPrint = "打印机无法开始打印";

}  // namespace

std::unique_ptr<QPrinter> MakePrinter(const PrintSettings& settings, std::string& error) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  ApplyPrintSettings(settings, *printer);
  if (!printer->isValid()) {
    error = "找不到打印机 " + settings.printerName;
    return nullptr;
  }
  const QPageLayout layout = printer->pageLayout();
  printer->setPageMargins(layout.minimumMargins(), layout.units());
  return printer;
}

bool QtPrinter::Fail(std::string reason) {
  lastError_ = std::move(reason);
  return false;
}

bool QtPrinter::Paint(QPrinter& printer, const PrintJob& job) {
  last_ = PrintRecord{};
  last_.settings = settings_;
  last_.title = job.title;
  last_.pageWidth = printer.width();
  last_.pageHeight = printer.height();
  if (!job.HasPicture()) {
    last_.documentText = job.document.PlainText();
    QTextDocument document;
    QFont font;
    font.setFamilies(FamiliesForFontName(kSongFontName));
    font.setPointSize(10);
    if (!job.document.paragraphs.empty() && !job.document.paragraphs.front().runs.empty()) {
      const RtfCharFormat& first = job.document.paragraphs.front().runs.front().format;
      font.setFamilies(FamiliesForFontName(first.font));
      font.setPointSizeF(first.halfPoints / 2.0);
    }
    document.setDefaultFont(font);
    SetTextDocument(document, job.document);
    // The document begins and ends the printer itself; a printer that
    // cannot begin is left in its error state.
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
      return Fail(kCannotPrint);
    return true;
  }

  const PageRect area = job.pictureArea(last_.pageWidth, last_.pageHeight);
  last_.pictureArea = area;
  if (area.Width() <= 0 || area.Height() <= 0) return Fail("纸张太小，放不下图片");
  QPainter painter;
  if (!painter.begin(&printer)) return Fail(kCannotPrint);
  painter.save();
  painter.translate(area.left, area.top);
  painter.scale(static_cast<double>(area.Width()) / job.pictureWidth,
                static_cast<double>(area.Height()) / job.pictureHeight);
  painter.setClipRect(QRectF(0, 0, job.pictureWidth, job.pictureHeight));
  {
    QtCanvas canvas(painter, QtCanvas::TextMode::Outlines);
    job.drawPicture(canvas, job.pictureWidth, job.pictureHeight);
  }
  painter.restore();
  if (!painter.end() || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
    return Fail(kCannotPrint);
  return true;
}

PreviewAnswer QtPrinter::Preview(const PrintSettings& settings, const PrintJob& job) {
  std::string error;
  std::unique_ptr<QPrinter> printer = MakePrinter(settings, error);
  if (!printer) {
    lastError_ = error;
    return PreviewAnswer::Failed;
  }
  settings_ = settings;
  printer->setDocName(Q(job.title));
  return AskPreview(*printer, job);
}

PreviewAnswer QtPrinter::AskPreview(QPrinter& printer, const PrintJob& job) {
  bool painted = true;
  QtPrintPreview preview(
      printer, [&](QPrinter& pages) { painted = Paint(pages, job) && painted; }, owner_);
  const bool print = preview.exec() == QDialog::Accepted;
  if (!painted) return PreviewAnswer::Failed;
  return print ? PreviewAnswer::Print : PreviewAnswer::Cancel;
}

bool QtPrinter::Print(const PrintSettings& settings, const PrintJob& job) {
  std::unique_ptr<QPrinter> printer = MakePrinter(settings, lastError_);
  if (!printer) return false;
  settings_ = settings;
  printer->setDocName(Q(job.title));
  return Paint(*printer, job);
}

QtPrintPreview::QtPrintPreview(QPrinter& printer, std::function<void(QPrinter&)> paint, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(Q("打印预览"));
  pages_ = new QPrintPreviewWidget(&printer, this);
  connect(pages_, &QPrintPreviewWidget::paintRequested, this,
          [paint = std::move(paint)](QPrinter* target) { paint(*target); });

  auto* zoomIn = new QPushButton(Q("放大"), this);
  auto* zoomOut = new QPushButton(Q("缩小"), this);
  auto* wholePage = new QPushButton(Q("整页"), this);
  auto* pageWidth = new QPushButton(Q("页宽"), this);
  connect(zoomIn, &QPushButton::clicked, pages_, [this] { pages_->zoomIn(); });
  connect(zoomOut, &QPushButton::clicked, pages_, [this] { pages_->zoomOut(); });
  connect(wholePage, &QPushButton::clicked, pages_, &QPrintPreviewWidget::fitInView);
  connect(pageWidth, &QPushButton::clicked, pages_, &QPrintPreviewWidget::fitToWidth);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* print = buttons->addButton(Q("打印"), QDialogButtonBox::AcceptRole);
  buttons->addButton(Q("取消"), QDialogButtonBox::RejectRole);
  print->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(zoomIn);
  row->addWidget(zoomOut);
  row->addWidget(wholePage);
  row->addWidget(pageWidth);
  row->addStretch(1);
  row->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(row);

  // Most of the screen's height, a page's proportion wide.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const int height = screen ? screen->availableGeometry().height() * 4 / 5 : 800;
  resize(height * 3 / 4, height);
  pages_->fitInView();
}
