// The wheel with its hints and the report's section list.
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "WindowFixture.h"
#include "app/WheelView.h"
#include "chart/ChartEngine.h"
#include "chart/Report.h"
#include "chart/Wheel.h"

namespace {

void MoveMouse(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

void ClickSection(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The report's heading of a section, as the report writes it.
QString Heading(int row) {
  return QString::fromUtf8(kReportSectionHeadings[row].data(), kReportSectionHeadings[row].size());
}

}  // namespace

TEST_F(WindowTest, ASectionTitleScrollsItsHeadingToTheTopOfTheReport) {
  OpenWindow();
  Parts().Pages()->setCurrentIndex(MainWindow::kReportPage);
  QApplication::processEvents();
  // Before a cast there is nothing to find, and nothing changes.
  Panel().nameEdit->setFocus();
  ClickSection(Parts().SectionList(), 1);
  EXPECT_TRUE(Parts().Report()->toPlainText().isEmpty());
  EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(Parts().Report()));

  EnterBirth();
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  Parts().Pages()->setCurrentIndex(MainWindow::kReportPage);
  QApplication::processEvents();
  const int lineHeight = Parts().Report()->fontMetrics().height();
  for (int row : {1, static_cast<int>(kReportSectionHeadings.size()) - 1, 0}) {
    ClickSection(Parts().SectionList(), row);
    const QTextCursor caret = Parts().Report()->textCursor();
    EXPECT_EQ(caret.position(), Parts().Report()->toPlainText().indexOf(Heading(row))) << row;
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Parts().Report()));
    // The heading's line stands at the top of the pane.
    EXPECT_LT(Parts().Report()->cursorRect().top(), 2 * lineHeight) << row;
    if (row != 0) {
      EXPECT_GT(Parts().Report()->verticalScrollBar()->value(), 0) << row;
    }
  }
}

// The window at a size, its events handled.
void ShowAt(MainWindow& w, QSize size) {
  w.showNormal();
  w.resize(size);
  QApplication::processEvents();
}

// The wheel's viewport point over a point of the picture's layout.
QPoint Over(WheelView* wheel, QPointF layout) { return wheel->FromLayout(layout).toPoint(); }

TEST_F(WindowTest, TheWheelGrowsWithThePageKeepingItsProportions) {
  MainWindow& w = OpenWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  WheelView* wheel = Parts().Wheel();
  // Blank before the first chart: the frame, white inside.
  QImage shown = wheel->Shown();
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::white));
  EnterBirth();
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  EXPECT_NE(wheel->Shown(), shown);

  double last = 0;
  for (QSize size : {QSize(900, 640), QSize(1500, 1000)}) {
    ShowAt(w, size);
    const QSize room = wheel->viewport()->size();
    const double s = wheel->Scale();
    EXPECT_GT(s, last) << size.width();
    last = s;
    // As large as the page allows, in the picture's proportions, drawn at
    // the screen's density.
    EXPECT_NEAR(std::min(room.width() / 537.0, room.height() / 445.0), s, 1e-9);
    shown = wheel->Shown();
    EXPECT_NEAR(shown.width(), 537 * s * wheel->devicePixelRatioF(), 1.0);
    EXPECT_NEAR(shown.height(), 445 * s * wheel->devicePixelRatioF(), 1.0);
    EXPECT_FALSE(wheel->horizontalScrollBar()->isVisible() || wheel->verticalScrollBar()->isVisible());
  }
  EXPECT_GT(last, 1.5);
  // Run once more at 200 % (ctest's WheelViewAt200Percent): the images have
  // twice the pixels.
  if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") {
    EXPECT_EQ(wheel->devicePixelRatioF(), 2.0);
  }
  // The picture's copy keeps its size.
  EXPECT_EQ(wheel->Picture().Width(), 537);
  EXPECT_EQ(wheel->Picture().Height(), 445);
}

TEST_F(WindowTest, CtrlWheelAndCtrlPlusMinusZeroZoom) {
  MainWindow& w = OpenWindow();
  EnterBirth();
  Chart().CastChart();
  ShowAt(w, QSize(900, 640));
  WheelView* wheel = Parts().Wheel();
  const double fit = wheel->Scale();
  // Ctrl and the wheel over the Sun's label: larger, the label stays under
  // the mouse, scroll bars show.
  const TextBox sun = [&] {
    for (const WheelLabel& l : wheel->Geometry().labels)
      if (l.body == Sun) return l.texts[0];
    return TextBox{};
  }();
  const QPointF centre((sun.left + sun.right) / 2.0, (sun.top + sun.bottom) / 2.0);
  const QPoint at = Over(wheel, centre);
  QWheelEvent zoom(QPointF(at), QPointF(wheel->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, 240), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(wheel->viewport(), &zoom);
  EXPECT_NEAR(wheel->Zoom(), WheelView::kZoomStep * WheelView::kZoomStep, 1e-9);
  EXPECT_NEAR(wheel->Scale(), fit * wheel->Zoom(), 1e-9);
  EXPECT_LT(std::hypot(wheel->FromLayout(centre).x() - at.x(), wheel->FromLayout(centre).y() - at.y()), 2.0);
  QApplication::processEvents();
  EXPECT_TRUE(wheel->horizontalScrollBar()->maximum() > 0 && wheel->verticalScrollBar()->maximum() > 0);
  // The wheel without Ctrl scrolls.
  const int before = wheel->verticalScrollBar()->value();
  QWheelEvent scroll(QPointF(at), QPointF(wheel->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(wheel->viewport(), &scroll);
  EXPECT_GT(wheel->verticalScrollBar()->value(), before);
  EXPECT_NEAR(wheel->Zoom(), WheelView::kZoomStep * WheelView::kZoomStep, 1e-9);
  // The keys: in, out, back to the page's size; never smaller than that.
  QTest::keyClick(wheel, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_NEAR(wheel->Zoom(), std::pow(WheelView::kZoomStep, 3), 1e-9);
  QTest::keyClick(wheel, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(wheel->Zoom(), std::pow(WheelView::kZoomStep, 2), 1e-9);
  QTest::keyClick(wheel, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(wheel->Zoom(), 1);
  QTest::keyClick(wheel, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(wheel->Zoom(), 1);
  for (int i = 0; i < 30; ++i) wheel->ZoomIn();
  EXPECT_EQ(wheel->Zoom(), WheelView::kLargestZoom);
}

TEST_F(WindowTest, HintsAndClicksFindTheirPlaceAtEverySize) {
  MainWindow& w = OpenWindow();
  WheelView* wheel = Parts().Wheel();
  EnterBirth();
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  const WheelGeometry& g = Chart().Engine().Geometry();
  const auto onRing = [&](float fraction) { return QPointF(g.cx + fraction * g.width + 0.5, g.cy + 0.5); };
  const QPointF centre(g.cx + 0.5, g.cy + 0.5);
  const QPointF houses = onRing((WheelRings::kHouseInner + WheelRings::kHouseOuter) / 2);
  const QPointF signs = onRing((WheelRings::kHouseOuter + WheelRings::kSignOuter) / 2);
  for (QSize size : {QSize(900, 640), QSize(1500, 1000)})
    for (double zoom : {1.0, 2.0}) {
      ShowAt(w, size);
      wheel->SetZoom(zoom);
      SCOPED_TRACE(std::to_string(size.width()) + " zoom " + std::to_string(zoom));
      QStringList hints;
      for (QPointF at : {centre, houses, signs}) {
        MoveMouse(wheel->viewport(), Over(wheel, at));
        EXPECT_EQ(wheel->CurrentHint().toStdString(),
                  Chart().Engine().HoverHint(static_cast<int>(at.x()), static_cast<int>(at.y())));
        EXPECT_FALSE(wheel->CurrentHint().trimmed().isEmpty());
        hints << wheel->CurrentHint();
      }
      EXPECT_NE(hints[0], hints[1]);
      EXPECT_NE(hints[1], hints[2]);
      // Each body's label, where the view drew it (with its degrees), gives
      // the body's hint.
      for (const WheelLabel& label : wheel->Geometry().labels) {
        // The name (and 逆), the degree, the minute: the hint on the minute.
        ASSERT_GE(label.texts.size(), 3u);
        const TextBox& b = label.texts.back();
        MoveMouse(wheel->viewport(), Over(wheel, QPointF((b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0)));
        EXPECT_EQ(wheel->CurrentHint().toStdString(),
                  PointHint(Chart().Engine().CurrentChart(), nullptr, WheelRingKind::Natal, label.body));
      }
      // A click shows the hint under it at once.
      QTest::mouseClick(wheel->viewport(), Qt::LeftButton, {}, Over(wheel, signs));
      QApplication::processEvents();
      EXPECT_TRUE(QToolTip::isVisible());
      EXPECT_EQ(QToolTip::text(), hints[2]);
      QToolTip::hideText();
    }
  wheel->ResetZoom();
  MoveMouse(wheel->viewport(), QPoint(1, 1));  // beside the picture, or its corner
  EXPECT_TRUE(wheel->CurrentHint().trimmed().isEmpty());

  // Once shown, the hint takes each new text 250 ms after the mouse brought
  // it; moving within a ring changes nothing.
  const QPoint middle = Over(wheel, centre);
  MoveMouse(wheel->viewport(), middle);
  QHelpEvent tip(QEvent::ToolTip, middle, wheel->viewport()->mapToGlobal(middle));
  QApplication::sendEvent(wheel->viewport(), &tip);
  ASSERT_TRUE(QToolTip::isVisible());
  MoveMouse(wheel->viewport(), middle + QPoint(1, 1));
  EXPECT_FALSE(wheel->HintPending());
  MoveMouse(wheel->viewport(), Over(wheel, signs));
  EXPECT_TRUE(wheel->HintPending());
  EXPECT_EQ(WheelView::kHintReshowMs, 250);
  QToolTip::hideText();

  // A right click anywhere on the view opens the picture's menu.
  wheel->SetZoom(2);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, Over(wheel, signs),
                         wheel->viewport()->mapToGlobal(Over(wheel, signs)));
  QApplication::sendEvent(wheel->viewport(), &menu);
  EXPECT_TRUE(Parts().PictureMenu()->isVisible());
  Parts().PictureMenu()->hide();
}
