// The printer port on the toolkit's printing: the printer the print dialog
// settled on, a preview window with the pages as they will come out, and the
// job painted on the printer.
//
// The printable area is the page less the least margins the printer needs,
// and its top-left corner is the origin of what is placed on it. A picture is
// drawn as shapes at the printer's resolution (texts as outlines), stretched
// into its rectangle; a document runs over pages with 2 cm margins and the
// page number at the foot of each page.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/Printer.h"

class QPrinter;
class QPrintPreviewWidget;

class QtPrinter : public Printer {
 public:
  // The preview window is owned by `owner` (may be nullptr).
  explicit QtPrinter(QWidget* owner = nullptr) : owner_(owner) {}
  // The window that owns the preview from now on.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  PreviewAnswer Preview(const PrintSettings& settings, const PrintJob& job) override;
  bool Print(const PrintSettings& settings, const PrintJob& job) override;
  const std::string& LastError() const override { return lastError_; }

  // What the last job laid out came to: the printable area, where the
  // picture went.
  const PrintRecord& LastJob() const { return last_; }

  // Paints `job` on `printer` (not yet begun): the picture's page, or the
  // document's pages. False with LastError() when the printer cannot be
  // begun or reports an error.
  bool Paint(QPrinter& printer, const PrintJob& job);

 protected:
  // Shows the preview window and waits for the user; a test may answer it
  // without showing it.
  virtual PreviewAnswer AskPreview(QPrinter& printer, const PrintJob& job);
  QWidget* Owner() const { return owner_; }

 private:
  bool Fail(std::string reason);

  QPointer<QWidget> owner_;
  std::string lastError_;
  PrintRecord last_;
  PrintSettings settings_;
};

// A printer for the settings of the print dialog, in high resolution, with
// the least margins the printer allows. Nullptr with a reason when the
// printer is not there.
std::unique_ptr<QPrinter> MakePrinter(const PrintSettings& settings, std::string& error);

// The preview window: the pages, buttons to zoom and to show the whole page,
// and "打印" (accepts) and "取消".
class QtPrintPreview : public QDialog {
 public:
  QtPrintPreview(QPrinter& printer, std::function<void(QPrinter&)> paint, QWidget* parent = nullptr);
  QPrintPreviewWidget* Pages() const { return pages_; }

 private:
  QPrintPreviewWidget* pages_;
};
