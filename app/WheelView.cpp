#include "app/WheelView.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "chart/ChartTypes.h"

namespace {

// Below this the page is too small for the picture: it stays this large and
// scrolls.
constexpr double kSmallestScale = 0.5;

}  // namespace

// The engine's picture: whoever draws on it changes the chart the view shows.
class WheelView::EnginePicture : public QtPicture {
 public:
  explicit EnginePicture(WheelView& view) : QtPicture(kPictureWidth, kPictureHeight), view_(view) {}
  Canvas& GetCanvas() override {
    view_.stale_ = true;
    view_.viewport()->update();
    return QtPicture::GetCanvas();
  }

 private:
  WheelView& view_;
};

WheelView::WheelView(QWidget* parent) : QAbstractScrollArea(parent), picture_(std::make_unique<EnginePicture>(*this)) {
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  reshow_.setSingleShot(true);
  reshow_.setInterval(kHintReshowMs);
  connect(&reshow_, &QTimer::timeout, this, &WheelView::ShowHintNow);
}

WheelView::~WheelView() = default;

QtPicture& WheelView::Picture() { return *picture_; }

void WheelView::SetDrawing(std::function<WheelGeometry(Canvas&)> draw) {
  draw_ = std::move(draw);
  stale_ = true;
  viewport()->update();
}

void WheelView::SetHintSource(std::function<std::string(const WheelGeometry&, int x, int y)> source) {
  hintSource_ = std::move(source);
}

QSize WheelView::sizeHint() const { return QSize(kPictureWidth, kPictureHeight); }

QSize WheelView::minimumSizeHint() const {
  return QSize(static_cast<int>(kPictureWidth * kSmallestScale), static_cast<int>(kPictureHeight * kSmallestScale));
}

void WheelView::DrawBlank() {
  Canvas& canvas = picture_->GetCanvas();
  canvas.SetPenColor(Colors::kBlack);
  canvas.SetBrushColor(Colors::kWhite);
  canvas.Rectangle(0, 0, picture_->Width(), picture_->Height());
}

double WheelView::FitScale() const {
  const QSize room = maximumViewportSize();
  return std::max(kSmallestScale, std::min(static_cast<double>(room.width()) / kPictureWidth,
                                           static_cast<double>(room.height()) / kPictureHeight));
}

double WheelView::Scale() const { return FitScale() * zoom_; }

QPointF WheelView::Origin() const {
  const double s = Scale();
  const QSize room = viewport()->size();
  const double w = kPictureWidth * s, h = kPictureHeight * s;
  const double x = w <= room.width() ? (room.width() - w) / 2 : -horizontalScrollBar()->value();
  const double y = h <= room.height() ? (room.height() - h) / 2 : -verticalScrollBar()->value();
  return QPointF(std::floor(x), std::floor(y));
}

QPointF WheelView::ToLayout(QPointF p) const { return (p - Origin()) / Scale(); }

QPointF WheelView::FromLayout(QPointF p) const { return p * Scale() + Origin(); }

void WheelView::UpdateScrollBars() {
  const double s = Scale();
  const int w = static_cast<int>(std::lround(kPictureWidth * s)), h = static_cast<int>(std::lround(kPictureHeight * s));
  // The bars show only while the picture is larger than the whole view.
  const QSize full = maximumViewportSize();
  const QSize room = w <= full.width() && h <= full.height() ? QSize(w, h) : viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, w - room.width()));
  horizontalScrollBar()->setPageStep(room.width());
  verticalScrollBar()->setRange(0, std::max(0, h - room.height()));
  verticalScrollBar()->setPageStep(room.height());
}

const QImage& WheelView::Shown() {
  // Drawn at the scale shown times the screen's density, so that one pixel
  // of the image is one pixel of the screen.
  const double dpr = std::max(1.0, devicePixelRatioF());
  const double scale = Scale() * dpr;
  if (!stale_ && std::fabs(scale - shownScale_) < 1e-9 && !shown_.isNull()) return shown_;
  QtPicture picture(kPictureWidth, kPictureHeight, scale);
  Canvas& canvas = picture.GetCanvas();
  if (draw_) {
    geometry_ = draw_(canvas);
  } else {
    canvas.SetPenColor(Colors::kBlack);
    canvas.SetBrushColor(Colors::kWhite);
    canvas.Rectangle(0, 0, kPictureWidth, kPictureHeight);
    geometry_ = WheelGeometry{};
  }
  shown_ = picture.Image().copy();
  shown_.setDevicePixelRatio(shown_.width() / (kPictureWidth * Scale()));
  shownScale_ = scale;
  stale_ = false;
  return shown_;
}

void WheelView::paintEvent(QPaintEvent*) {
  const QImage& image = Shown();
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double s = Scale();
  painter.drawImage(QRectF(Origin(), QSizeF(kPictureWidth * s, kPictureHeight * s)), image);
}

void WheelView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void WheelView::scrollContentsBy(int, int) { viewport()->update(); }

void WheelView::SetZoom(double zoom) {
  ZoomAround(zoom, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void WheelView::ZoomIn() { SetZoom(zoom_ * kZoomStep); }
void WheelView::ZoomOut() { SetZoom(zoom_ / kZoomStep); }
void WheelView::ResetZoom() { SetZoom(1); }

void WheelView::ZoomAround(double zoom, QPointF anchor) {
  zoom = std::clamp(zoom, 1.0, kLargestZoom);
  if (std::fabs(zoom - zoom_) < 1e-9) return;
  const QPointF fixed = ToLayout(anchor);
  zoom_ = zoom;
  UpdateScrollBars();
  // The layout point that was under the anchor stays there.
  const QPointF wanted = anchor - fixed * Scale();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(-wanted.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(-wanted.y())));
  viewport()->update();
}

void WheelView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) ZoomAround(zoom_ * std::pow(kZoomStep, notches), event->position());
  event->accept();
}

void WheelView::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  if (event->matches(QKeySequence::ZoomIn) ||
      (control && (event->key() == Qt::Key_Equal || event->key() == Qt::Key_Plus))) {
    ZoomIn();
  } else if (event->matches(QKeySequence::ZoomOut) || (control && event->key() == Qt::Key_Minus)) {
    ZoomOut();
  } else if (control && event->key() == Qt::Key_0) {
    ResetZoom();
  } else {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void WheelView::FollowMouse(QPoint at, QPoint global) {
  hintAt_ = global;
  Shown();  // the geometry of what is shown
  const QPointF p = ToLayout(QPointF(at) + QPointF(0.5, 0.5));
  const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < kPictureWidth && p.y() < kPictureHeight;
  const QString hint = hintSource_ && inside
                           ? QString::fromStdString(hintSource_(geometry_, static_cast<int>(std::floor(p.x())),
                                                                static_cast<int>(std::floor(p.y()))))
                           : QStringLiteral(" ");
  if (hint == hint_) return;
  hint_ = hint;
  // A hint on screen takes the new text shortly after, so that the hint
  // keeps up with the mouse across the rings without flickering on every
  // pixel; where the picture has no hint it goes.
  if (!QToolTip::isVisible()) return;
  if (hint_.trimmed().isEmpty()) {
    reshow_.stop();
    QToolTip::hideText();
  } else {
    reshow_.start();
  }
}

void WheelView::mouseMoveEvent(QMouseEvent* event) {
  FollowMouse(event->position().toPoint(), event->globalPosition().toPoint());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void WheelView::mouseReleaseEvent(QMouseEvent* event) {
  // A click shows the hint under it at once (on the release: a hint goes
  // away at a press).
  FollowMouse(event->position().toPoint(), event->globalPosition().toPoint());
  if (event->button() == Qt::LeftButton && !hint_.trimmed().isEmpty()) {
    // After the events the click brings (the focus coming in), which would
    // take the hint away again.
    const QPoint at = event->globalPosition().toPoint();
    QTimer::singleShot(0, this, [this, at] {
      if (!hint_.trimmed().isEmpty()) QToolTip::showText(at, hint_, viewport());
    });
  }
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void WheelView::ShowHintNow() {
  if (hint_.trimmed().isEmpty() || !QToolTip::isVisible()) return;
  QToolTip::showText(hintAt_, hint_, viewport());
}

bool WheelView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The first hint shows after the usual pause, as every hint does.
    auto* help = static_cast<QHelpEvent*>(event);
    reshow_.stop();  // the hint shown now is the current one
    if (hint_.trimmed().isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint_, viewport());
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}
