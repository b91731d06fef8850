// Pictures as vector files: the chart engine draws on the canvas of a
// QtVectorPicture as on any picture, and the file keeps every line, circle and
// character as a shape, sharp at any size.
//
// The canvas (QtVectorCanvas) writes SVG or PDF itself, every character as
// the outline of its glyph, each glyph's outline written once: the file shows
// the same everywhere without our fonts, and no viewer draws the zodiac signs
// in a colour-emoji face. A PDF keeps a text layer that reads back as the
// characters drawn. The page of a PDF is the picture's size at 96 dpi,
// rounded up to whole points. The drawing goes to memory and reaches the file
// in one step when it is saved.
#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

class QtVectorCanvas;

class QtVectorPicture : public Picture {
 public:
  enum class Format { Svg, Pdf };
  // The format a file name asks for by its extension (.svg, .pdf, any letter
  // case), or nullopt.
  static std::optional<Format> FormatOf(std::string_view path);

  // A white picture of width × height layout pixels; `title` goes into the
  // file's description. The file shows it `outputWidth` pixels wide (0: as
  // wide as the layout), the height in proportion.
  QtVectorPicture(Format format, int width, int height, const std::string& title = "", int outputWidth = 0);
  ~QtVectorPicture() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Canvas& GetCanvas() override;

  // Finishes the drawing and gives the file's bytes. Drawing afterwards
  // changes nothing.
  const QByteArray& Bytes();
  // Finishes the drawing and writes the file (atomically). False with a
  // reason when it cannot be written.
  bool Save(const std::string& path, std::string& error);

 private:
  int width_;
  int height_;
  std::unique_ptr<QtVectorCanvas> canvas_;
  bool finished_ = false;
  QByteArray bytes_;
};
