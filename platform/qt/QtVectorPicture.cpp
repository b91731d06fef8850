#include "platform/qt/QtVectorPicture.h"

#include "platform/qt/QtFileBytes.h"
#include "platform/qt/QtVectorCanvas.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = text[text.size() - end.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<QtVectorPicture::Format> QtVectorPicture::FormatOf(std::string_view path) {
  if (EndsWith(path, ".svg")) return Format::Svg;
  if (EndsWith(path, ".pdf")) return Format::Pdf;
  return std::nullopt;
}

QtVectorPicture::QtVectorPicture(Format format, int width, int height, const std::string& title, int outputWidth)
    : width_(width), height_(height) {
  canvas_ = std::make_unique<QtVectorCanvas>(
      format == Format::Svg ? QtVectorCanvas::Format::Svg : QtVectorCanvas::Format::Pdf, width, height, outputWidth,
      title);
  // A white page, as the raster picture starts.
  canvas_->SetBrushColor(Colors::kWhite);
  canvas_->SetPenColor(Colors::kWhite);
  canvas_->Rectangle(0, 0, width, height);
  canvas_->SetPenColor(Colors::kBlack);
}

QtVectorPicture::~QtVectorPicture() = default;

Canvas& QtVectorPicture::GetCanvas() { return *canvas_; }

const QByteArray& QtVectorPicture::Bytes() {
  if (!finished_) {
    finished_ = true;
    bytes_ = canvas_->Finish();
  }
  return bytes_;
}

bool QtVectorPicture::Save(const std::string& path, std::string& error) {
  const Status written = WriteFileBytes(path, Bytes(), "无法绘制图片文件 " + path);
  error = written.Message();
  return written.IsOk();
}
