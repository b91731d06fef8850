// The printer port for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/Printer.h"
#include "tests/support/RecordingCanvas.h"

// A printer for tests: lays jobs out on a page of the size it is given, draws
// pictures on a recording canvas, and keeps what it printed and previewed.
// Its answers can be scripted: the preview's button, a failure.
class RecordingPrinter : public Printer {
 public:
  explicit RecordingPrinter(int pageWidth = 4800, int pageHeight = 6600)
      : pageWidth_(pageWidth), pageHeight_(pageHeight) {}
  void SetPage(int width, int height) {
    pageWidth_ = width;
    pageHeight_ = height;
  }
  // How every later preview answers (Print unless told).
  void AnswerPreview(PreviewAnswer answer) { previewAnswer_ = answer; }
  // Every later print fails with `error` (empty: prints again).
  void FailWith(std::string error) { failure_ = std::move(error); }

  PreviewAnswer Preview(const PrintSettings& settings, const PrintJob& job) override;
  bool Print(const PrintSettings& settings, const PrintJob& job) override;
  const std::string& LastError() const override { return lastError_; }

  const std::vector<PrintRecord>& Previewed() const { return previewed_; }
  const std::vector<PrintRecord>& Printed() const { return printed_; }
  // The drawing of the last picture printed or previewed.
  const std::vector<RecordingCanvas::Op>& PictureOps() const { return canvas_.Ops(); }

 private:
  PrintRecord LayOut(const PrintSettings& settings, const PrintJob& job);

  int pageWidth_;
  int pageHeight_;
  PreviewAnswer previewAnswer_ = PreviewAnswer::Print;
  std::string failure_;
  std::string lastError_;
  RecordingCanvas canvas_;
  std::vector<PrintRecord> previewed_;
  std::vector<PrintRecord> printed_;
};
