#include "skyview/SkyWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtCanvas.h"

SkyWidget::SkyWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 240);
  setCursor(Qt::OpenHandCursor);
}

SkyWidget::~SkyWidget() = default;

void SkyWidget::SetSky(const sky::SkySnapshot* snapshot, std::vector<std::string> caption) {
  snapshot_ = snapshot;
  caption_ = std::move(caption);
  update();
}

void SkyWidget::SetView(const sky::ViewSettings& view) {
  view_ = view;
  update();
}

const QImage& SkyWidget::RenderFrame() {
  const int scale = std::max(1, static_cast<int>(std::lround(devicePixelRatioF())));
  const int w = std::max(1, width()), h = std::max(1, height());
  if (!picture_ || picture_->Width() != w || picture_->Height() != h) {
    picture_ = std::make_unique<QtPicture>(w, h, scale);
    picture_->BlendHairlines(true);  // hundreds of lines a frame
  }
  if (snapshot_) renderer_.Draw(picture_->GetCanvas(), w, h, *snapshot_, view_, caption_);
  return picture_->Image();
}

void SkyWidget::paintEvent(QPaintEvent*) {
  const QImage& image = RenderFrame();
  QPainter painter(this);
  painter.drawImage(QRectF(0, 0, width(), height()), image);
  emit FramePainted();
}

void SkyWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragged_ = false;
  dragStart_ = event->position();
  dragView_ = view_;
  setCursor(Qt::ClosedHandCursor);
}

void SkyWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  if (dragging_) {
    const QPointF d = p - dragStart_;
    if (!dragged_ && std::hypot(d.x(), d.y()) < 3.0) return;
    dragged_ = true;
    const double degreesPerPixel = 180.0 / sky::kPi / renderer_.LastProjection().PixelsPerRadian();
    sky::ViewSettings v = dragView_;
    if (v.mode == sky::ViewMode::Panorama) {
      v.azimuth = sky::NormalizeDegrees(dragView_.azimuth - d.x() * degreesPerPixel);
      v.altitude =
          std::clamp(dragView_.altitude + d.y() * degreesPerPixel, sky::ViewSettings::kMinPanoramaAltitude, 90.0);
    } else {
      // Turn the dome about its centre with the pointer.
      const double cx = width() / 2.0, cy = height() / 2.0;
      const double a0 = std::atan2(dragStart_.y() - cy, dragStart_.x() - cx);
      const double a1 = std::atan2(p.y() - cy, p.x() - cx);
      v.azimuth = sky::NormalizeDegrees(dragView_.azimuth + (a1 - a0) * 180.0 / sky::kPi);
    }
    view_ = v;
    update();
    emit ViewChanged();
    return;
  }
  const sky::SkyObject object = renderer_.HitTest(p.x(), p.y());
  if (object != hovered_) {
    hovered_ = object;
    emit Hovered(object, event->globalPosition().toPoint());
  }
}

void SkyWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = dragging_ && !dragged_;
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
  if (click) emit Clicked(renderer_.HitTest(event->position().x(), event->position().y()));
}

void SkyWidget::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0.0) return;
  view_.fieldOfView = std::clamp(view_.fieldOfView * std::pow(0.87, steps), sky::ViewSettings::kMinFieldOfView,
                                 sky::ViewSettings::kMaxFieldOfView);
  update();
  emit ViewChanged();
}

void SkyWidget::leaveEvent(QEvent*) {
  if (hovered_.kind != sky::SkyObject::Kind::None) {
    hovered_ = {};
    emit Hovered(hovered_, QPoint());
  }
}
