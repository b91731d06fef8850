// Grabs of the window for a person to look at (SIDERO_GRAB_DIR=folder).
#include "WindowFixture.h"

#include <QTabWidget>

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
  Parts().Pages()->setCurrentIndex(MainWindow::kReportPage);
  QApplication::processEvents();
  Grab(w, "window_report");
}

TEST_F(WindowTest, GrabsTwoNoticesUnderThePanel) {
  MainWindow& w = OpenWindow();
  EnterBirth("张三", 1988, 7, 1, 10, 0);
  Choose(Panel().provinceBox, IndexOf(Panel().provinceBox, "新疆"));
  EXPECT_EQ(Panel().Notices().size(), 2u);
  QApplication::processEvents();
  Grab(w, "window_notices");
}
