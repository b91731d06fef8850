// A main window with a cast chart, for the output commands; and ways to read back what they wrote
// with the tools people open such files with.
#pragma once

#include <QImage>
#include <QPrintPreviewWidget>
#include <cstdlib>
#include <string>

#include "WindowFixture.h"
#include "app/WheelView.h"
#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "tests/support/RecordingClipboard.h"
#include "tests/support/RecordingPrinter.h"

// Whether a command-line tool is installed.
inline bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// The output of a shell command.
inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The first page of a PDF file as pdftoppm draws it at `dpi` (null without it).
inline QImage RenderPdf(const std::string& pdf, int dpi) {
  const std::string stem = pdf + "-page";
  const std::string command =
      "pdftoppm -png -r " + std::to_string(dpi) + " -singlefile " + Quoted(pdf) + " " + Quoted(stem);
  if (std::system(command.c_str()) != 0) return {};
  return QImage(QString::fromStdString(stem + ".png"));
}

// How far two pictures of one drawing differ: both are reduced to a tenth of
// `a`'s size and the mean difference of their channels (0…255) taken, so that
// edges drawn a little differently by two renderers count little and a picture
// that is missing, moved or blank counts much.
inline double Difference(const QImage& a, const QImage& b) {
  const QSize small(std::max(1, a.width() / 10), std::max(1, a.height() / 10));
  const QImage x =
      a.convertToFormat(QImage::Format_RGB32).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage y =
      b.convertToFormat(QImage::Format_RGB32).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0;
  for (int j = 0; j < small.height(); ++j)
    for (int i = 0; i < small.width(); ++i) {
      const QRgb p = x.pixel(i, j);
      const QRgb q = y.pixel(i, j);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * small.width() * small.height());
}

// The smallest rectangle holding every pixel darker than light grey.
inline QRect InkBox(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (qGray(rgb.pixel(x, y)) < 200) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The toolkit's printer with its preview window shown and answered at once,
// as a user pressing "打印".
class AnsweredPreviewPrinter : public QtPrinter {
 public:
  int pages = 0;
  QImage look;

 protected:
  PreviewAnswer AskPreview(QPrinter& printer, const PrintJob& job) override {
    bool painted = true;
    QtPrintPreview preview(printer, [&](QPrinter& p) { painted = Paint(p, job) && painted; });
    preview.show();
    preview.Pages()->updatePreview();
    QApplication::processEvents();
    pages = preview.Pages()->pageCount();
    look = preview.grab().toImage();
    return painted ? PreviewAnswer::Print : PreviewAnswer::Failed;
  }
};

class OutputTest : public WindowTest {
 protected:
  // Opens the window with the recording clipboard and printer and casts a
  // chart.
  MainWindow& OpenAndCast() {
    MainWindow& w = OpenWindow();
    EnterBirth("张三", 1985, 6, 15, 8, 30);
    Chart().CastChart();
    EXPECT_TRUE(Chart().LastCastSucceeded());
    return w;
  }
  // The wheel as the window shows it.
  QImage Wheel() { return Parts().Wheel()->Picture().Image().copy(); }
  std::string Out(const std::string& name) { return out.File(name); }
  // Keeps a picture when SIDERO_GRAB_DIR names a folder (to look at).
  void Keep(const QImage& image, const std::string& name) {
    const QByteArray dir = qgetenv("SIDERO_GRAB_DIR");
    if (!dir.isEmpty()) image.save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + ".png");
  }

  TempFolder out;
};
