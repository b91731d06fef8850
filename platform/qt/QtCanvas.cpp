#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Discs up to this radius in device pixels are blended straight into the
// image rather than painted.
constexpr double kBlendedDiscRadius = 5.0;

// Part of the em above the baseline in the Song face's ideographic box, which
// stands its characters in a box one em high.
constexpr double kSongAscentInEm = 0.88;

}  // namespace

void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A tool without a display prints its results and nothing else: Qt's
    // notes about the session it has no use for (no XDG_RUNTIME_DIR, no
    // desktop) are dropped; critical messages still reach standard error.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
  }
  static int argc = 1;
  static char name[] = "sidero";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

QFont CanvasQFont(const CanvasFont& font) {
  QFont f;
  if (font.name == kSongFontName)
    f.setFamilies(SongFamilies());
  else if (font.name == kHeiFontName)
    f.setFamilies(HeiFamilies());
  else if (font.name == kSymbolFontName)
    f.setFamilies(SymbolFamilies());
  else
    f.setFamily(Q(font.name));
  f.setPixelSize(PointsToPixels(font.points));
  f.setBold(font.bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

double CanvasBaseline(const QFont& font, bool symbol, int em, const QString& shown) {
  if (symbol) {
    // Centre the symbols' ink in their box, so the glyphs sit mid-ring.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(shown);
    return em / 2.0 - (ink.top() + ink.height() / 2.0);
  }
  // The Song face's ideographic box, one em high, starts at the given top.
  return kSongAscentInEm * em;
}

QColor ToQColor(ColorRef color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

ColorRef FromQColor(const QColor& color) {
  return static_cast<ColorRef>(color.red()) | static_cast<ColorRef>(color.green()) << 8 |
         static_cast<ColorRef>(color.blue()) << 16;
}

QtCanvas::QtCanvas(QPaintDevice& device, double scale, TextMode mode)
    : device_(device), image_(dynamic_cast<QImage*>(&device)), scale_(std::max(1.0, scale)), mode_(mode) {
  SetFont(CanvasFont{});
}

QtCanvas::QtCanvas(QPainter& painter, TextMode mode)
    : device_(*painter.device()), image_(nullptr), scale_(1), mode_(mode), external_(&painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  SetFont(CanvasFont{});
}

QtCanvas::~QtCanvas() { End(); }

QPainter& QtCanvas::Painter() {
  if (external_) return *external_;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&device_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->scale(scale_, scale_);
    painter_->setFont(qfont_);
    painter_->setOpacity(opacity_);
  }
  return *painter_;
}

void QtCanvas::End() {
  if (painter_) painter_->end();
  painter_.reset();
}

void QtCanvas::Close() {
  End();
  closed_ = true;
}

void QtCanvas::SetPenColor(ColorRef color) { pen_ = color; }
void QtCanvas::SetBrushColor(ColorRef color) { brush_ = color; }

void QtCanvas::SetFont(const CanvasFont& font) {
  const bool sameFace = metrics_ && font.name == font_.name && font.points == font_.points && font.bold == font_.bold;
  font_ = font;
  if (sameFace) return;  // only the colour changed
  symbol_ = font.name == kSymbolFontName;
  auto key = std::make_tuple(font.name, font.points, font.bold);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) it = fonts_.emplace(key, CanvasQFont(font)).first;
  qfont_ = it->second;
  metrics_ = std::make_unique<QFontMetrics>(qfont_);
  if (painter_) painter_->setFont(qfont_);
  if (external_) external_->setFont(qfont_);
}

QString QtCanvas::Displayed(std::string_view text) const { return symbol_ ? ZodiacText(Q(text)) : Q(text); }

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (closed_) return;
  if (right <= left || bottom <= top) return;
  Painter().setRenderHint(QPainter::Antialiasing, false);
  Painter().fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brush_));
  Painter().setPen(QPen(ToQColor(pen_), 1));
  Painter().setBrush(Qt::NoBrush);
  Painter().drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
  Painter().setRenderHint(QPainter::Antialiasing, true);
}

void QtCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (closed_) return;
  if (penWidth_ != 1 || !fill_) {
    UseShapePen();
    UseShapeBrush();
  } else {
    Painter().setPen(QPen(ToQColor(pen_), 1));
    Painter().setBrush(ToQColor(brush_));
  }
  Painter().drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

void QtCanvas::Line(int x1, int y1, int x2, int y2) {
  if (closed_) return;
  if (penWidth_ <= 0) return;
  Painter().setPen(QPen(ToQColor(pen_), penWidth_, Qt::SolidLine, Qt::FlatCap));
  Painter().drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

const QtCanvas::PreparedText& QtCanvas::Prepare(std::string_view text) {
  auto key = std::make_tuple(font_.name, font_.points, font_.bold, std::string(text));
  auto it = prepared_.find(key);
  if (it != prepared_.end()) return it->second;
  // Names, dates and degrees differ from chart to chart; start afresh now and
  // then rather than keep every text ever drawn.
  if (prepared_.size() >= 4000) prepared_.clear();
  PreparedText p;
  const QString shown = Displayed(text);
  p.width = metrics_->horizontalAdvance(shown);
  p.text = QStaticText(shown);
  p.text.setTextFormat(Qt::PlainText);
  if (mode_ == TextMode::Raster) {
    p.text.setPerformanceHint(QStaticText::AggressiveCaching);
    p.text.prepare(QTransform::fromScale(scale_, scale_), qfont_);
  }
  // QStaticText stands on its top edge at the font's ascent.
  p.dy = CanvasBaseline(qfont_, symbol_, PointsToPixels(font_.points), shown) - metrics_->ascent();
  return prepared_.emplace(std::move(key), std::move(p)).first->second;
}

int QtCanvas::TextWidth(std::string_view text) { return Prepare(text).width; }

int QtCanvas::TextHeight(std::string_view) { return PointsToPixels(font_.points); }

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  if (closed_) return;
  const PreparedText& p = Prepare(text);
  QPainter& painter = Painter();
  if (opaqueText_) painter.fillRect(QRect(x, y, p.width, TextHeight(text)), ToQColor(brush_));
  if (mode_ == TextMode::Raster) {
    painter.setPen(ToQColor(font_.color));
    if (external_) painter.setFont(qfont_);
    painter.drawStaticText(QPointF(x, y + p.dy), p.text);
    return;
  }
  // The static text's top edge stands at the font's ascent above its baseline.
  const QPointF baseline(x, y + p.dy + metrics_->ascent());
  if (mode_ == TextMode::Text) {
    painter.setPen(ToQColor(font_.color));
    painter.setFont(qfont_);
    painter.drawText(baseline, p.text.text());
  } else {
    QPainterPath outline;
    outline.addText(baseline, qfont_, p.text.text());
    painter.fillPath(outline, ToQColor(font_.color));
  }
}

void QtCanvas::SetPenWidth(double width) { penWidth_ = std::max(0.0, width); }

void QtCanvas::SetOpacity(double opacity) {
  opacity_ = std::clamp(opacity, 0.0, 1.0);
  if (!closed_) Painter().setOpacity(opacity_);
}

void QtCanvas::UseShapePen() {
  QPainter& p = Painter();
  if (penWidth_ <= 0) {
    if (p.pen().style() != Qt::NoPen) p.setPen(Qt::NoPen);
    return;
  }
  const QColor c = ToQColor(pen_);
  // Pens of a pixel or less are drawn as hairlines of at most one device
  // pixel (on a high-density picture thinner than the layout asks, and crisp):
  // Qt's fast cosmetic path, which sky pictures with hundreds of lines need.
  const bool cosmetic = penWidth_ <= 1.0;
  const double width = cosmetic ? std::min(1.0, penWidth_ * scale_) : penWidth_;
  const QPen& current = p.pen();
  if (current.style() != Qt::SolidLine || current.color() != c || current.widthF() != width ||
      current.isCosmetic() != cosmetic || current.capStyle() != Qt::RoundCap) {
    QPen pen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(cosmetic);
    p.setPen(pen);
  }
}

void QtCanvas::UseShapeBrush() {
  QPainter& p = Painter();
  if (!fill_) {
    if (p.brush().style() != Qt::NoBrush) p.setBrush(Qt::NoBrush);
    return;
  }
  const QColor c = ToQColor(brush_);
  if (p.brush().style() != Qt::SolidPattern || p.brush().color() != c) p.setBrush(c);
}

void QtCanvas::Circle(double cx, double cy, double radius) {
  if (closed_) return;
  if (!(radius > 0)) return;
  UseShapePen();
  UseShapeBrush();
  if (radius * scale_ <= kBlendedDiscRadius && penWidth_ <= 0 && fill_ &&
      BlendDisc(cx * scale_, cy * scale_, radius * scale_))
    return;
  Painter().drawEllipse(QPointF(cx, cy), radius, radius);
}

bool QtCanvas::BlendDisc(double x, double y, double radius) {
  // Small discs are blended straight into the image, at a fraction of the
  // cost of a painted ellipse: a sky has thousands of stars. Below a pixel
  // the disc's area of colour is shared by the 2 × 2 pixels round its centre
  // (bilinear weights), so that it moves smoothly by fractions of a pixel;
  // larger ones cover each pixel by how far its centre lies inside the rim.
  if (!image_ || image_->format() != QImage::Format_RGB32) return false;  // opaque raster pixels only
  const int r = RedOf(brush_), g = GreenOf(brush_), b = BlueOf(brush_);
  auto blend = [&](int px, int py, double a) {
    if (a <= 0.0 || px < 0 || py < 0 || px >= image_->width() || py >= image_->height()) return;
    a = std::min(1.0, a);
    QRgb& p = reinterpret_cast<QRgb*>(image_->scanLine(py))[px];
    p = qRgb(static_cast<int>(qRed(p) + (r - qRed(p)) * a + 0.5),
             static_cast<int>(qGreen(p) + (g - qGreen(p)) * a + 0.5),
             static_cast<int>(qBlue(p) + (b - qBlue(p)) * a + 0.5));
  };
  if (radius < 0.75) {
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    const double area = 3.14159265358979 * radius * radius * opacity_;
    blend(x0, y0, (1 - tx) * (1 - ty) * area);
    blend(x0 + 1, y0, tx * (1 - ty) * area);
    blend(x0, y0 + 1, (1 - tx) * ty * area);
    blend(x0 + 1, y0 + 1, tx * ty * area);
    return true;
  }
  const int left = std::max(0, static_cast<int>(std::floor(x - radius - 0.5)));
  const int right = std::min(image_->width() - 1, static_cast<int>(std::ceil(x + radius + 0.5)));
  const int top = std::max(0, static_cast<int>(std::floor(y - radius - 0.5)));
  const int bottom = std::min(image_->height() - 1, static_cast<int>(std::ceil(y + radius + 0.5)));
  const double inside = radius > 0.5 ? (radius - 0.5) * (radius - 0.5) : 0.0;
  const double outside = (radius + 0.5) * (radius + 0.5);
  for (int py = top; py <= bottom; ++py) {
    const double dy = py + 0.5 - y;
    for (int px = left; px <= right; ++px) {
      const double dx = px + 0.5 - x;
      const double d2 = dx * dx + dy * dy;
      if (d2 >= outside) continue;
      blend(px, py, (d2 <= inside ? 1.0 : radius + 0.5 - std::sqrt(d2)) * opacity_);
    }
  }
  return true;
}

void QtCanvas::GradientCircle(double cx, double cy, double radius, ColorRef inner, ColorRef outer, double flat) {
  if (closed_) return;
  if (!(radius > 0)) return;
  flat = std::clamp(flat, 0.0, 1.0);
  // A large gradient costs milliseconds to fill and a sky redraws it every
  // frame unchanged: keep the disc as an image, drawn again for the same
  // size, colours and place in the picture (the centre may move by whole
  // pixels), in device pixels.
  const double dcx = cx * scale_, dcy = cy * scale_, dr = radius * scale_;
  const double fx = std::floor(dcx), fy = std::floor(dcy);
  const QRect box = QRect(QPoint(static_cast<int>(std::max(-1e9, std::floor(dcx - dr))),
                                 static_cast<int>(std::max(-1e9, std::floor(dcy - dr)))),
                          QPoint(static_cast<int>(std::min(1e9, std::ceil(dcx + dr))),
                                 static_cast<int>(std::min(1e9, std::ceil(dcy + dr)))))
                        .intersected(QRect(0, 0, device_.width(), device_.height()));
  if (box.isEmpty()) return;
  GradientDisc key;
  key.radius = dr;
  key.flat = flat;
  key.inner = inner;
  key.outer = outer;
  key.fractionX = dcx - fx;
  key.fractionY = dcy - fy;
  key.box = box.translated(-static_cast<int>(fx), -static_cast<int>(fy));
  if (!(gradient_.key == key) || gradient_.image.isNull()) {
    gradient_.key = key;
    gradient_.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    gradient_.image.fill(Qt::transparent);
    QPainter q(&gradient_.image);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.translate(-box.x(), -box.y());
    QRadialGradient gradient(QPointF(dcx, dcy), dr);
    gradient.setColorAt(0.0, ToQColor(inner));
    gradient.setColorAt(flat, ToQColor(inner));
    gradient.setColorAt(1.0, ToQColor(outer));
    q.setPen(Qt::NoPen);
    q.setBrush(gradient);
    q.drawEllipse(QPointF(dcx, dcy), dr, dr);
  }
  QPainter& p = Painter();
  p.save();
  p.resetTransform();
  p.drawImage(box.topLeft(), gradient_.image);
  p.restore();
}

void QtCanvas::Polyline(std::span<const CanvasPoint> points) {
  if (closed_) return;
  if (points.size() < 2 || penWidth_ <= 0) return;
  UseShapePen();
  points_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) points_[i] = QPointF(points[i].x, points[i].y);
  Painter().drawPolyline(points_.data(), static_cast<int>(points_.size()));
}

void QtCanvas::Polygon(std::span<const CanvasPoint> points) {
  if (closed_) return;
  if (points.size() < 3) return;
  UseShapePen();
  UseShapeBrush();
  points_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) points_[i] = QPointF(points[i].x, points[i].y);
  Painter().drawPolygon(points_.data(), static_cast<int>(points_.size()), Qt::OddEvenFill);
}

QtPicture::QtPicture(int width, int height, double scale) : width_(width), height_(height), scale_(1) {
  EnsureGuiApplication();
  SetScale(scale);
}

QtPicture::~QtPicture() = default;

void QtPicture::SetScale(double scale) {
  canvas_.reset();
  scale_ = std::max(1.0, scale);
  image_ = QImage(static_cast<int>(std::lround(width_ * scale_)), static_cast<int>(std::lround(height_ * scale_)),
                  QImage::Format_RGB32);
  image_.fill(Qt::white);
  // 96 dpi, so that point sizes give the pixel sizes the layout is measured in.
  const int dotsPerMeter = static_cast<int>(std::lround(96 * scale_ / 0.0254));
  image_.setDotsPerMeterX(dotsPerMeter);
  image_.setDotsPerMeterY(dotsPerMeter);
}

Canvas& QtPicture::GetCanvas() {
  if (!canvas_) canvas_ = std::make_unique<QtCanvas>(image_, scale_);
  return *canvas_;
}

const QImage& QtPicture::Image() {
  if (canvas_) canvas_->End();
  return image_;
}

bool QtPicture::Save(const std::string& path, std::string& error) {
  const QString name = QString::fromStdString(path);
  const QString ext = name.section('.', -1).toLower();
  const char* format = ext == "png" ? "PNG" : ext == "bmp" ? "BMP" : (ext == "jpg" || ext == "jpeg") ? "JPG" : nullptr;
  if (!name.contains('.') || !format) {
    error = "图片文件名应以 .png、.bmp 或 .jpg 结尾";
    return false;
  }
  if (!Image().save(name, format)) {
    error = "无法写入图片文件 " + path;
    return false;
  }
  return true;
}
