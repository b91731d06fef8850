// The wheel with its hints and the report's section list.
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>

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

TEST_F(WindowTest, TheHintFollowsTheMouseOverEachRingOfTheWheel) {
  OpenWindow();
  WheelView* wheel = Parts().Wheel();
  EnterBirth();
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  const WheelGeometry& g = Chart().Engine().Geometry();
  const int width = g.width;
  const auto onRing = [&](float fraction) { return QPoint(g.cx + static_cast<int>(fraction * width), g.cy); };
  const QPoint centre(g.cx, g.cy);
  const QPoint houses = onRing((WheelRings::kHouseInner + WheelRings::kHouseOuter) / 2);
  const QPoint signs = onRing((WheelRings::kHouseOuter + WheelRings::kSignOuter) / 2);
  QStringList hints;
  for (QPoint at : {centre, houses, signs}) {
    MoveMouse(wheel, at);
    EXPECT_EQ(wheel->CurrentHint().toStdString(), Chart().Engine().HoverHint(at.x(), at.y()));
    EXPECT_FALSE(wheel->CurrentHint().trimmed().isEmpty()) << at.x() << "," << at.y();
    hints << wheel->CurrentHint();
  }
  EXPECT_NE(hints[0], hints[1]);
  EXPECT_NE(hints[1], hints[2]);
  EXPECT_NE(hints[0], hints[2]);
  MoveMouse(wheel, QPoint(2, 440));
  EXPECT_TRUE(wheel->CurrentHint().trimmed().isEmpty());

  // Once shown, the hint takes each new text 250 ms after the mouse brought
  // it; moving within a ring changes nothing.
  MoveMouse(wheel, centre);
  QHelpEvent tip(QEvent::ToolTip, centre, wheel->mapToGlobal(centre));
  QApplication::sendEvent(wheel, &tip);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), hints[0]);
  MoveMouse(wheel, centre + QPoint(1, 1));
  EXPECT_FALSE(wheel->HintPending());
  MoveMouse(wheel, signs);
  EXPECT_EQ(QToolTip::text(), hints[0]);
  EXPECT_TRUE(wheel->HintPending());
  EXPECT_EQ(WheelView::kHintReshowMs, 250);
  QToolTip::hideText();
}

TEST_F(WindowTest, ThePictureStartsBlankAndIsDrawnAgainWhenTheScreenDensityChanges) {
  MainWindow& w = OpenWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  WheelView* wheel = Parts().Wheel();
  const QImage blank = wheel->Picture().Image().copy();
  EXPECT_EQ(blank.pixelColor(0, 0), QColor(Qt::black));  // the frame
  EXPECT_EQ(blank.pixelColor(100, 100), QColor(Qt::white));
  EXPECT_EQ(wheel->size(), QSize(537, 445));
  EXPECT_EQ(wheel->Picture().Scale(), std::max(1.0, wheel->devicePixelRatioF()));

  EnterBirth();
  Chart().CastChart();
  const QImage chart = wheel->Picture().Image().copy();
  EXPECT_NE(chart, blank);
  // As if the window had moved from a screen at another density.
  wheel->Picture().SetScale(wheel->Picture().Scale() + 1);
  wheel->repaint();
  EXPECT_EQ(wheel->Picture().Scale(), std::max(1.0, wheel->devicePixelRatioF()));
  EXPECT_EQ(wheel->Picture().Image(), chart);
}
