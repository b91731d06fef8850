// The window's look after a cast and with the clock notices, checked by its
// layout and kept as grabs for a person to look at (SIDERO_GRAB_DIR=folder).
#include "WindowFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

#include "app/WheelView.h"

TEST_F(WindowTest, GrabsTheWindowBeforeAndAfterACast) {
  MainWindow& w = OpenWindow();
  QApplication::processEvents();
  Grab(w, "window_start");
  EnterBirth("张三", 1988, 7, 1, 10, 0);
  Choose(Panel().provinceBox, IndexOf(Panel().provinceBox, "北京市"));
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded()) << (dialogs.Last() ? dialogs.Last()->message.text : "");
  QApplication::processEvents();
  Grab(w, "window_cast");
  EXPECT_TRUE(Parts().Wheel()->isVisible());
  Parts().Pages()->setCurrentIndex(MainWindow::kReportPage);
  QApplication::processEvents();
  Grab(w, "window_report");
  // The report page shows the report under its one line of section titles.
  const QRect titles = Parts().SectionList()->geometry(), report = Parts().Report()->geometry();
  EXPECT_TRUE(Parts().Report()->isVisible() && Parts().SectionList()->isVisible());
  EXPECT_FALSE(Parts().Report()->document()->isEmpty());
  EXPECT_LE(titles.bottom(), report.top());
}

TEST_F(WindowTest, GrabsTwoNoticesUnderThePanel) {
  MainWindow& w = OpenWindow();
  EnterBirth("张三", 1988, 7, 1, 10, 0);
  Choose(Panel().provinceBox, IndexOf(Panel().provinceBox, "新疆"));
  EXPECT_EQ(Panel().Notices().size(), 2u);
  QApplication::processEvents();
  Grab(w, "window_notices");
  // Both notices show under the cast button, one above the other, inside
  // the panel, each with its button.
  const BirthPanel& p = Panel();
  const int castBottom = p.castButton->mapTo(&p, QPoint(0, p.castButton->height())).y();
  int above = castBottom;
  for (std::size_t i = 0; i < 2; ++i) {
    QLabel* label = p.noticeLabels[i];
    ASSERT_TRUE(label->isVisible() && p.noticeButtons[i]->isVisible()) << i;
    EXPECT_FALSE(label->text().isEmpty()) << i;
    const QRect at(label->mapTo(&p, QPoint(0, 0)), label->size());
    EXPECT_GE(at.top(), above) << i;
    EXPECT_TRUE(p.rect().contains(at)) << i;
    above = at.bottom();
  }
}
