#include "tests/support/WindowParts.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

#include "app/BirthPanel.h"
#include "app/CalendarWindow.h"
#include "app/CaseTree.h"
#include "app/CaseTreeCommands.h"
#include "app/ChartCommands.h"
#include "app/MainWindow.h"
#include "app/OutputCommands.h"
#include "app/ProgramLook.h"
#include "app/ReportPane.h"
#include "app/WheelView.h"
#include "tests/support/OffscreenApplication.h"

namespace {

template <class T>
T* Find(const MainWindow& window, const char* name) {
  T* part = window.findChild<T*>(QString::fromLatin1(name));
  if (!part) {
    std::fprintf(stderr, "the main window has no part named \"%s\"\n", name);
    std::abort();
  }
  return part;
}

}  // namespace

QApplication& WindowApplication() {
  static QApplication* app = [] {
    QApplication* a = &OffscreenApplication();
    ApplyProgramLook();
    return a;
  }();
  return *app;
}

BirthPanel* WindowParts::Panel() const { return Find<BirthPanel>(window_, "birthPanel"); }
CaseTree* WindowParts::Tree() const { return Find<CaseTree>(window_, "caseTree"); }
QSplitter* WindowParts::Splitter() const { return Find<QSplitter>(window_, "splitter"); }
QTabWidget* WindowParts::Pages() const { return Find<QTabWidget>(window_, "pages"); }
QComboBox* WindowParts::ZoneBox() const { return Find<QComboBox>(window_, "zoneBox"); }
QPushButton* WindowParts::TransitButton() const { return Find<QPushButton>(window_, "transitButton"); }
QToolButton* WindowParts::SaveButton() const { return Find<QToolButton>(window_, "saveButton"); }
WheelView* WindowParts::Wheel() const { return Find<WheelView>(window_, "wheelView"); }
QMenu* WindowParts::PictureMenu() const { return Find<QMenu>(window_, "pictureMenu"); }
QListWidget* WindowParts::SectionList() const { return Find<QListWidget>(window_, "sectionList"); }
ReportPane* WindowParts::Report() const { return Find<ReportPane>(window_, "reportPane"); }
QLabel* WindowParts::StatusText() const { return Find<QLabel>(window_, "statusText"); }

ChartCommands& WindowParts::Chart() const { return *Find<ChartCommands>(window_, "chartCommands"); }
CaseTreeCommands& WindowParts::Cases() const { return *Find<CaseTreeCommands>(window_, "caseTreeCommands"); }
OutputCommands& WindowParts::Output() const { return *Find<OutputCommands>(window_, "outputCommands"); }

CalendarWindow* WindowParts::Calendar() const { return window_.findChild<CalendarWindow*>(); }
