#include "platform/qt/QtCanvas.h"
#include "platform/FileIo.h"
#include "platform/qt/QtPng.h"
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
#include <cstring>
#include <numbers>
#include <optional>
#include <utility>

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
  if (pendingFill_) image_->fill(*std::exchange(pendingFill_, std::nullopt));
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
  if (pendingFill_) image_->fill(*std::exchange(pendingFill_, std::nullopt));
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
  if (image_ && image_->format() == QImage::Format_RGB32 && pen_ == brush_ && opacity_ == 1.0 && left <= 0 &&
      top <= 0 && right * scale_ >= image_->width() && bottom * scale_ >= image_->height() &&
      (!painter_ || !painter_->hasClipping())) {
    // The whole picture in one colour: a sky's first step each frame. Kept
    // until something else is drawn, so that a disc drawn over it next
    // (GradientCircle) writes each pixel once.
    pendingFill_ = qRgb(RedOf(brush_), GreenOf(brush_), BlueOf(brush_));
    return;
  }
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
  if (blendHairlines_ && !fill_ && penWidth_ > 0 && penWidth_ <= 1.0) {
    // A hairline ring (the sky's horizon): chords of about three device
    // pixels, which stray from the circle by a hundredth of a pixel.
    const double device = radius * scale_;
    const int chords = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * device / 3)), 16, 8192);
    ring_.resize(static_cast<std::size_t>(chords));
    for (int k = 0; k < chords; ++k) {
      const double a = 2 * std::numbers::pi * k / chords;
      ring_[static_cast<std::size_t>(k)] = {cx + radius * std::cos(a), cy + radius * std::sin(a)};
    }
    if (BlendHairline(ring_, true)) return;
  }
  Painter().drawEllipse(QPointF(cx, cy), radius, radius);
}

bool QtCanvas::BlendHairline(std::span<const CanvasPoint> points, bool closed) {
  // The sky draws hundreds of one-pixel lines a frame: constellation figures,
  // the grid, the ecliptic, the horizon. Drawn here with Wu's antialiased
  // lines — each step along the line shares the pen's colour between the two
  // pixels nearest it, by distance — at a fraction of the toolkit's cost.
  // Each segment leaves out its last pixel, which the next one draws, so
  // that no joint is blended twice.
  if (!blendHairlines_ || !image_ || image_->format() != QImage::Format_RGB32 || penWidth_ <= 0 || penWidth_ > 1.0)
    return false;
  const QPainter& p = Painter();
  if (p.hasClipping() || p.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
  const int r = RedOf(pen_), g = GreenOf(pen_), b = BlueOf(pen_);
  const int width = image_->width(), height = image_->height();
  uchar* const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  const int opacity = static_cast<int>(std::lround(opacity_ * 256));
  // Blends the pen into pixel (px, py) by `cover` of 256 (times the opacity);
  // rows and columns outside the picture are skipped.
  auto blend = [&](int px, int py, int cover) {
    if (static_cast<unsigned>(px) >= static_cast<unsigned>(width) ||
        static_cast<unsigned>(py) >= static_cast<unsigned>(height))
      return;
    const int a = cover * opacity >> 8;
    if (a <= 0) return;
    QRgb& q = reinterpret_cast<QRgb*>(bits + py * stride)[px];
    const int qr = qRed(q), qg = qGreen(q), qb = qBlue(q);
    q = qRgb(qr + (((r - qr) * a + 128) >> 8), qg + (((g - qg) * a + 128) >> 8), qb + (((b - qb) * a + 128) >> 8));
  };
  // One segment in device pixels, pixel centres at whole numbers; `last`
  // draws its end pixel too.
  auto segment = [&](double x0, double y0, double x1, double y1, bool last) {
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
      std::swap(x0, y0);
      std::swap(x1, y1);
    }
    const double along = steep ? height : width, across = steep ? width : height;
    if (std::max(x0, x1) < -1 || std::min(x0, x1) > along || std::max(y0, y1) < -1 || std::min(y0, y1) > across)
      return;  // wholly outside the picture
    const double slope = x1 != x0 ? (y1 - y0) / (x1 - x0) : 0.0;
    // The steps from `from` towards `to`, the end one only for the last
    // segment (it is the next one's first), and of those only the ones that
    // fall in the picture.
    const int from = static_cast<int>(std::lround(std::clamp(x0, -2.0, along + 2)));
    const int to = static_cast<int>(std::lround(std::clamp(x1, -2.0, along + 2)));
    int low = std::min(from, to), high = std::max(from, to);
    if (!last) {
      if (to >= from)
        --high;
      else
        ++low;
    }
    low = std::max(low, -1);
    high = std::min(high, static_cast<int>(along));
    for (int x = low; x <= high; ++x) {
      const double y = y0 + slope * (x - x0);
      const double floorY = std::floor(y);
      const int cover = static_cast<int>((y - floorY) * 256 + 0.5);
      const int iy = static_cast<int>(floorY);
      if (steep) {
        blend(iy, x, 256 - cover);
        blend(iy + 1, x, cover);
      } else {
        blend(x, iy, 256 - cover);
        blend(x, iy + 1, cover);
      }
    }
  };
  const std::size_t n = points.size();
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const CanvasPoint& a = points[i];
    const CanvasPoint& c = points[(i + 1) % n];
    segment(a.x * scale_ - 0.5, a.y * scale_ - 0.5, c.x * scale_ - 0.5, c.y * scale_ - 0.5,
            !closed && i + 1 == segments);
  }
  return true;
}

bool QtCanvas::BlendDisc(double x, double y, double radius) {
  // Small discs are blended straight into the image, at a fraction of the
  // cost of a painted ellipse: a sky has thousands of stars. Below a pixel
  // the disc's area of colour is shared by the 2 × 2 pixels round its centre
  // (bilinear weights), so that it moves smoothly by fractions of a pixel;
  // larger ones cover each pixel by how far its centre lies inside the rim.
  if (!image_ || image_->format() != QImage::Format_RGB32) return false;  // opaque raster pixels only
  const int r = RedOf(brush_), g = GreenOf(brush_), b = BlueOf(brush_);
  const int width = image_->width(), height = image_->height();
  uchar* const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  auto blend = [&](int px, int py, double a) {
    if (a <= 0.0 || px < 0 || py < 0 || px >= width || py >= height) return;
    a = std::min(1.0, a);
    QRgb& p = reinterpret_cast<QRgb*>(bits + py * stride)[px];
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
  const int right = std::min(width - 1, static_cast<int>(std::ceil(x + radius + 0.5)));
  const int top = std::max(0, static_cast<int>(std::floor(y - radius - 0.5)));
  const int bottom = std::min(height - 1, static_cast<int>(std::ceil(y + radius + 0.5)));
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
    q.end();
    gradient_.rows.clear();
    const QRgb flatPixel = qRgb(RedOf(inner), GreenOf(inner), BlueOf(inner));
    for (int y = 0; y < box.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(gradient_.image.constScanLine(y));
      auto first = [&](auto is) {
        int x = 0;
        while (x < box.width() && !is(row[x])) ++x;
        return x;
      };
      auto last = [&](auto is) {
        int x = box.width() - 1;
        while (x >= 0 && !is(row[x])) --x;
        return x;
      };
      // [first, last] of the pixels that are so, when they make one run; else
      // an empty run.
      auto run = [&](auto is) {
        int from = first(is), to = last(is);
        for (int x = from; x <= to; ++x)
          if (!is(row[x])) return std::make_pair(to + 1, to);
        return std::make_pair(from, to);
      };
      const auto shows = [](QRgb p) { return qAlpha(p) != 0; };
      const auto opaque = [](QRgb p) { return qAlpha(p) == 255; };
      const auto isFlat = [flatPixel](QRgb p) { return p == flatPixel; };
      const auto [opaqueFirst, opaqueLast] = run(opaque);
      auto [flatFirst, flatLast] = run(isFlat);
      if (flatFirst < opaqueFirst || flatLast > opaqueLast) flatFirst = flatLast + 1;
      gradient_.rows.push_back({first(shows), opaqueFirst, flatFirst, flatLast, opaqueLast, last(shows)});
    }
    gradient_.flatPixel = flatPixel;
  }
  // Taken before the painter is asked for anything: a fill of the whole
  // picture waiting for this disc is done with it, row by row.
  const std::optional<QRgb> ground = std::exchange(pendingFill_, std::nullopt);
  if (BlitGradient(box, ground)) return;
  if (ground) image_->fill(*ground);
  QPainter& p = Painter();
  p.save();
  p.resetTransform();
  p.drawImage(box.topLeft(), gradient_.image);
  p.restore();
}

bool QtCanvas::BlitGradient(const QRect& box, std::optional<QRgb> ground) {
  // A sky fills most of the picture with its disc each frame: writing it is
  // a good part of a frame's time, so each pixel is written once and read as
  // little as can be. Within a row the disc is opaque but for its
  // antialiased rim, and its middle is one flat colour: the flat part is
  // filled, the rest of the opaque run copied, and only the rim blended
  // (source over, with the toolkit's own rounding: the same pixels as
  // drawing the image through the painter). A pending fill of the whole
  // picture (`ground`) is done round the disc in the same pass.
  if (!image_ || image_->format() != QImage::Format_RGB32) return false;
  const QPainter& p = Painter();
  if (p.hasClipping() || p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  auto over = [](QRgb source, QRgb& destination) {
    const unsigned keep = 255 - qAlpha(source);
    if (keep == 255) return;
    unsigned result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      unsigned t = ((destination >> shift) & 0xFF) * keep;
      t = (t + (t >> 8) + 0x80) >> 8;
      result |= (((source >> shift) & 0xFF) + t) << shift;
    }
    destination = result;
  };
  auto fill = [](QRgb* to, int from, int end, QRgb pixel) {
    // Eight at a time, which the compiler turns into wide stores.
    int x = from;
    for (; x + 8 <= end; x += 8)
      for (int k = 0; k < 8; ++k) to[x + k] = pixel;
    for (; x < end; ++x) to[x] = pixel;
  };
  const QImage& disc = gradient_.image;
  const int width = image_->width(), height = image_->height();
  uchar* const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
    const int discRow = y - box.y();
    if (discRow < 0 || discRow >= box.height()) {
      if (ground) fill(line, 0, width, *ground);
      continue;
    }
    const auto& r = gradient_.rows[static_cast<std::size_t>(discRow)];
    QRgb* to = line + box.x();
    const QRgb* from = reinterpret_cast<const QRgb*>(disc.constScanLine(discRow));
    if (r.visibleFirst > r.visibleLast) {
      if (ground) fill(line, 0, width, *ground);
      continue;
    }
    if (ground) {
      fill(line, 0, box.x() + r.visibleFirst, *ground);
      fill(line, box.x() + r.visibleLast + 1, width, *ground);
    }
    auto blend = [&](int x) {
      if (ground) to[x] = *ground;
      over(from[x], to[x]);
    };
    if (r.opaqueFirst > r.opaqueLast) {
      for (int x = r.visibleFirst; x <= r.visibleLast; ++x) blend(x);
      continue;
    }
    for (int x = r.visibleFirst; x < r.opaqueFirst; ++x) blend(x);
    auto copy = [&](int first, int last) {
      if (last >= first)
        std::memcpy(to + first, from + first, sizeof(QRgb) * static_cast<std::size_t>(last - first + 1));
    };
    if (r.flatFirst <= r.flatLast) {
      copy(r.opaqueFirst, r.flatFirst - 1);
      fill(to, r.flatFirst, r.flatLast + 1, gradient_.flatPixel);
      copy(r.flatLast + 1, r.opaqueLast);
    } else {
      copy(r.opaqueFirst, r.opaqueLast);
    }
    for (int x = r.opaqueLast + 1; x <= r.visibleLast; ++x) blend(x);
  }
  return true;
}

void QtCanvas::Polyline(std::span<const CanvasPoint> points) {
  if (closed_) return;
  if (points.size() < 2 || penWidth_ <= 0) return;
  UseShapePen();
  if (BlendHairline(points, false)) return;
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
  if (!canvas_) {
    canvas_ = std::make_unique<QtCanvas>(image_, scale_);
    canvas_->BlendHairlines(blendHairlines_);
  }
  return *canvas_;
}

void QtPicture::BlendHairlines(bool on) {
  blendHairlines_ = on;
  if (canvas_) canvas_->BlendHairlines(on);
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
  bool saved = false;
  if (ext == "png") {
    const QByteArray bytes = PngBytes(Image());
    saved = !bytes.isEmpty() &&
            FileIo::WriteAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } else {
    saved = Image().save(name, format);
  }
  if (!saved) {
    error = "无法写入图片文件 " + path;
    return false;
  }
  return true;
}
