#include "platform/qt/QtVectorPicture.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFileBytes.h"
#include "platform/qt/QtFontNames.h"

namespace {

constexpr int kDotsPerInch = 96;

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

QtVectorPicture::QtVectorPicture(Format format, int width, int height, const std::string& title)
    : format_(format), width_(width), height_(height) {
  EnsureGuiApplication();
  buffer_.open(QIODevice::WriteOnly);
  QtCanvas::TextMode textMode = QtCanvas::TextMode::Outlines;
  if (format == Format::Svg) {
    auto svg = std::make_unique<QSvgGenerator>();
    svg->setOutputDevice(&buffer_);
    svg->setSize(QSize(width, height));
    svg->setViewBox(QRect(0, 0, width, height));
    svg->setResolution(kDotsPerInch);
    svg->setTitle(Q(title));
    svg->setDescription("Sidero");
    device_ = std::move(svg);
  } else {
    auto pdf = std::make_unique<QPdfWriter>(&buffer_);
    pdf->setResolution(kDotsPerInch);
    // The page is the picture: its size in points (1/72 inch), no margins.
    const QSizeF points(width * 72.0 / kDotsPerInch, height * 72.0 / kDotsPerInch);
    pdf->setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf->setTitle(Q(title));
    pdf->setCreator("Sidero");
    device_ = std::move(pdf);
  }
  canvas_ = std::make_unique<QtCanvas>(*device_, 1, textMode);
  // A white page, as the raster picture starts.
  canvas_->SetBrushColor(Colors::kWhite);
  canvas_->SetPenColor(Colors::kWhite);
  canvas_->Rectangle(0, 0, width, height);
  canvas_->SetPenColor(Colors::kBlack);
}

QtVectorPicture::~QtVectorPicture() { canvas_.reset(); }

Canvas& QtVectorPicture::GetCanvas() { return *canvas_; }

const QByteArray& QtVectorPicture::Bytes() {
  if (!finished_) {
    canvas_->Close();
    finished_ = true;
    bytes_ = buffer_.data();
  }
  return bytes_;
}

bool QtVectorPicture::Save(const std::string& path, std::string& error) {
  const Status written = WriteFileBytes(path, Bytes(), "无法绘制图片文件 " + path);
  error = written.Message();
  return written.IsOk();
}
