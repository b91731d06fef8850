#include "tests/support/RecordingPrinter.h"

PrintRecord RecordingPrinter::LayOut(const PrintSettings& settings, const PrintJob& job) {
  PrintRecord record;
  record.settings = settings;
  record.title = job.title;
  record.pageWidth = pageWidth_;
  record.pageHeight = pageHeight_;
  if (job.HasPicture()) {
    record.pictureArea = job.pictureArea(pageWidth_, pageHeight_);
    canvas_.Clear();
    job.drawPicture(canvas_, job.pictureWidth, job.pictureHeight);
  } else {
    record.documentText = job.document.PlainText();
  }
  return record;
}

PreviewAnswer RecordingPrinter::Preview(const PrintSettings& settings, const PrintJob& job) {
  previewed_.push_back(LayOut(settings, job));
  if (previewAnswer_ == PreviewAnswer::Failed) lastError_ = failure_.empty() ? "打印机无法使用" : failure_;
  return previewAnswer_;
}

bool RecordingPrinter::Print(const PrintSettings& settings, const PrintJob& job) {
  if (!failure_.empty()) {
    lastError_ = failure_;
    return false;
  }
  printed_.push_back(LayOut(settings, job));
  return true;
}
