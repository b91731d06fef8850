// The clipboard port: the wheel goes onto the system clipboard as a bitmap,
// ready to paste into a chat, a document or a picture editor. The desktop
// program uses the toolkit's clipboard (platform/qt/QtClipboard.h); tests use
// RecordingClipboard and look at what was put there.
#pragma once

#include <cstdint>
#include <vector>

// A picture as pixels: `width` × `height`, row by row from the top, each pixel
// 0xAARRGGBB (alpha, red, green, blue; not a Windows colour value).
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  bool operator==(const Bitmap&) const = default;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's content with `bitmap`. False when the system
  // has no clipboard to put it on.
  virtual bool SetBitmap(const Bitmap& bitmap) = 0;
};
