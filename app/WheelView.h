// The horoscope wheel on the chart page: the chart picture's layout (537 ×
// 445 logical pixels) drawn as large as the page allows, keeping its
// proportions, at the screen's pixel density, so that it grows with the
// window and stays sharp. Ctrl + the mouse wheel and Ctrl + + / − / 0 zoom
// further in, out and back (scroll bars show when it outgrows the page). A
// hint follows the mouse, and a click shows the hint under it at once, at
// every size.
//
// The chart engine draws the fixed picture (the one copied, saved and
// printed) on Picture(); the view draws itself through SetDrawing, with the
// view's own options (degrees beside the bodies), and takes the places of
// the labels for its hints from that drawing.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "chart/Wheel.h"
#include "platform/qt/QtCanvas.h"

class WheelView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // How long a changed hint waits before it shows again.
  static constexpr int kHintReshowMs = 250;
  // Zoom beyond the size that fits the page: from 1 to 6, by steps of a
  // fifth and back.
  static constexpr double kLargestZoom = 6;
  static constexpr double kZoomStep = 1.2;

  explicit WheelView(QWidget* parent = nullptr);
  ~WheelView() override;

  // The fixed picture the chart engine draws on. A drawing on it means the
  // chart changed: the view draws itself afresh.
  QtPicture& Picture();
  // The view's own drawing: the chart (or the blank frame) on a canvas of
  // the picture's layout size; what it returns places the hints.
  void SetDrawing(std::function<WheelGeometry(Canvas&)> draw);
  // The hint for a point of the layout, from the geometry of the drawing.
  void SetHintSource(std::function<std::string(const WheelGeometry&, int x, int y)> source);
  // The blank framed area on the engine's picture, until the first chart.
  void DrawBlank();

  // The hint for the last mouse position; " " where the picture has none.
  const QString& CurrentHint() const { return hint_; }
  // A changed hint waits to be shown (kHintReshowMs after the change).
  bool HintPending() const { return reshow_.isActive(); }

  // 1: the picture fits the page; larger zooms in.
  double Zoom() const { return zoom_; }
  void SetZoom(double zoom);
  void ZoomIn();
  void ZoomOut();
  void ResetZoom();
  // Logical pixels of the view per layout pixel of the picture.
  double Scale() const;
  // A point of the viewport as a point of the picture's layout, and back.
  QPointF ToLayout(QPointF viewportPoint) const;
  QPointF FromLayout(QPointF layoutPoint) const;
  // What the view shows, at the screen's density (drawn now if need be), and
  // where that drawing put the labels, in layout pixels.
  const QImage& Shown();
  const WheelGeometry& Geometry() {
    Shown();
    return geometry_;
  }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  class EnginePicture;

  // The scale at zoom 1: the layout fitted into the view.
  double FitScale() const;
  // Where the picture's top-left stands in the viewport.
  QPointF Origin() const;
  void UpdateScrollBars();
  // Zooms keeping the layout point under `anchor` (viewport) in its place.
  void ZoomAround(double zoom, QPointF anchor);
  void FollowMouse(QPoint viewportPoint, QPoint globalPoint);
  void ShowHintNow();

  std::unique_ptr<EnginePicture> picture_;
  std::function<WheelGeometry(Canvas&)> draw_;
  std::function<std::string(const WheelGeometry&, int, int)> hintSource_;
  double zoom_ = 1;
  // The last drawing: its image at the scale and density it was made for.
  QImage shown_;
  double shownScale_ = 0;
  bool stale_ = true;
  WheelGeometry geometry_;
  QString hint_ = QStringLiteral(" ");
  QPoint hintAt_;  // global position of the last move
  QTimer reshow_;
};
