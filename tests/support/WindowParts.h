// The parts of a main window, found by the object names the window gives
// them, for the tests, the benchmarks and the screenshot tool: its controls,
// the commands it owns and the perpetual calendar while it is open. A part
// that is missing is a window built otherwise than these names say: the
// program stops with its name.
#pragma once

#include <QApplication>

class BirthPanel;
class CalendarWindow;
class CaseTree;
class CaseTreeCommands;
class ChartCommands;
class MainWindow;
class OutputCommands;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class ReportPane;
class WheelView;

// The offscreen application (tests/support/OffscreenApplication.h) with the
// program's look, as the desktop program starts it.
QApplication& WindowApplication();

class WindowParts {
 public:
  explicit WindowParts(MainWindow& window) : window_(window) {}

  BirthPanel* Panel() const;
  CaseTree* Tree() const;
  QSplitter* Splitter() const;
  QTabWidget* Pages() const;
  QComboBox* ZoneBox() const;
  QPushButton* TransitButton() const;
  QToolButton* SaveButton() const;
  WheelView* Wheel() const;
  QMenu* PictureMenu() const;
  QListWidget* SectionList() const;
  ReportPane* Report() const;
  QLabel* StatusText() const;

  ChartCommands& Chart() const;
  CaseTreeCommands& Cases() const;
  OutputCommands& Output() const;

  // The perpetual calendar; nullptr while it is not open.
  CalendarWindow* Calendar() const;

 private:
  MainWindow& window_;
};
