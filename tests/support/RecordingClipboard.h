// The clipboard port for tests.
#pragma once

#include <vector>

#include "platform/Clipboard.h"

// Keeps every bitmap it is given, for tests.
class RecordingClipboard : public Clipboard {
 public:
  bool SetBitmap(const Bitmap& bitmap) override {
    bitmaps_.push_back(bitmap);
    return true;
  }
  const std::vector<Bitmap>& Bitmaps() const { return bitmaps_; }

 private:
  std::vector<Bitmap> bitmaps_;
};
