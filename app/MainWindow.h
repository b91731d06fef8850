// The main window: the case tree on the left, the chart page (zone list,
// transit and save buttons, the wheel) and the report page (section list and
// report pane) in the middle, the birth panel on the right; the main menu and
// the pop-up menus of the tree, the wheel and the report.
//
// The window builds its controls and wires them to the commands it owns:
// ChartCommands (casting), CaseTreeCommands (the tree and the store) and
// OutputCommands (pictures, the report, report settings). The tools of its
// menus (the sky viewer, the blood-type test, the place editor, the
// perpetual calendar, the chart settings, the help) are its own one-line
// commands. Messages go through UserDialogs, the date through Clock, the
// data folder through ProgramFolder.
//
// The controls and the commands carry object names ("zoneBox",
// "caseTreeCommands", ...), by which the screenshot tool, the benchmarks and
// the tests find them.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "tools/WindowSettings.h"

class BirthPanel;
class CalendarWindow;
class CaseTree;
class CaseTreeCommands;
class ChartCommands;
class Clipboard;
class IniFile;
class OutputCommands;
class Printer;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QtRichText;
class ReportPane;
class Shell;
class TimeZoneRules;
class UserDialogs;
class WheelView;

// What the window reaches the user and the desktop through: the toolkit's
// dialogs, shell, clipboard and printer in the program, scripted and
// recording ones in tests. Each must outlive the window.
struct DesktopPorts {
  UserDialogs& dialogs;
  const TimeZoneRules& zoneRules;
  Shell& shell;
  Clipboard& clipboard;
  Printer& printer;
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the whole window, ready to use though not shown: makes the data
  // folder ready (see ProgramFolder::PrepareDataFolder), fills the lists, puts
  // today's date into the panel, opens the case store and shows its tree.
  explicit MainWindow(const DesktopPorts& ports, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Reads the window settings and shows the window as it was left, the name
  // field in focus. Closing a window that was opened writes them back.
  void Open();

  // The pages of the tab control.
  static constexpr int kChartPage = 0;
  static constexpr int kReportPage = 1;

 public slots:
  // 辅助工具
  void OpenSkyViewer();
  void OpenBloodTypeTest();
  void OpenPlaceEditor();
  void OpenCalendar();
  // 选项: 排盘设置
  void OpenChartSettings();
  // 帮助 and the logo
  void OpenHelp();
  void OpenLogoPage();
  // The report page's section list.
  void JumpToSection(QListWidgetItem* item);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The chart page, with the zone list that the birth panel fills and reads
  // (the panel is built with it).
  struct ChartPage {
    QWidget* page;
    QComboBox* zoneBox;
  };
  ChartPage BuildChartPage();
  QWidget* BuildReportPage();
  void BuildMenus();
  void FillSectionList();
  void ApplySettings(const WindowSettings& settings);
  WindowSettings CurrentSettings() const;

  UserDialogs& dialogs_;
  Shell& shell_;
  std::string dataFolder_;  // ending in "/"

  CaseTree* caseTree_;
  QSplitter* splitter_;
  QTabWidget* pages_;
  QPushButton* transitButton_;
  QToolButton* saveButton_;
  WheelView* wheelView_;
  QMenu* pictureMenu_;
  QListWidget* sectionList_;
  ReportPane* reportPane_;
  BirthPanel* panel_;
  QLabel* statusText_;
  QPointer<CalendarWindow> calendar_;  // cleared when the window closes

  // Declared after the controls they use, so that they go first.
  std::unique_ptr<QtRichText> reportText_;
  std::unique_ptr<IniFile> settingsIni_;
  std::unique_ptr<ChartCommands> chart_;
  std::unique_ptr<CaseTreeCommands> cases_;
  std::unique_ptr<OutputCommands> output_;

  bool opened_ = false;
};
