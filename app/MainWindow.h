// The main window: the case tree on the left, the chart page (zone list,
// transit and save buttons, the wheel) and the report page (section list and
// report pane) in the middle, the birth panel on the right; the main menu and
// the pop-up menus of the tree, the wheel and the report.
//
// Every menu command and button has one slot of its own here, so that the
// case tree, the output commands and the tools fill in their slot without
// reshaping the window. Messages go through UserDialogs, the date through
// Clock, the data folder through ProgramFolder.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "chart/BirthEntry.h"
#include "chart/ChartTypes.h"
#include "chart/Wheel.h"
#include "platform/ProgramFolder.h"
#include "platform/UserDialogs.h"
#include "store/CaseStore.h"
#include "tools/WindowSettings.h"

class BirthPanel;
class CalendarWindow;
class Canvas;
class CaseTree;
class ChartEngine;
class Clipboard;
class IniFile;
class QComboBox;
class QLabel;
class QListWidget;
class QImage;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidgetItem;
class QtRichText;
class Printer;
struct PrintJob;
class ReportPane;
class Shell;
class TimeZoneRules;
class UserDialogs;
class WheelView;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The dialogs and the time-zone rules must outlive the window.
  MainWindow(UserDialogs& dialogs, const TimeZoneRules& zoneRules, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Makes the data folder ready, fills the lists, puts today's date into the
  // panel, reads the window settings, opens the case store and the chart
  // engine, and shows the window as it was left.
  void Open();

  // Checks the birth panel and casts its chart.
  void CastChart();
  // Puts a stored case into the birth panel (opening a case then casts it).
  void LoadCaseIntoPanel(const CaseRecord& record);

  // The case tree: the whole tree from the store (at start), the categories
  // and cases of the file shown, and storing the last cast as a case of
  // `category` with `note` (as stored), which the save command does after
  // its dialog.
  void BuildCaseTree();
  void ShowFileCases();
  void StoreChartAsCase(const std::string& category, const std::string& note);
  // The store file the tree shows; -1 the newest.
  int CurrentFile() const { return currentFile_; }

  // State for the commands and for tests.
  bool ChartCast() const { return chartCast_; }
  const BirthData& Birth() const { return birth_; }
  const CaseRecord& CurrentCaseRecord() const { return caseRecord_; }
  const TransitTime& Transit() const { return transit_; }
  const ProgramFolder::DataFolderSetup& DataFolder() const { return dataFolder_; }
  ChartEngine& Engine() { return *engine_; }
  CaseStore* Store() { return caseStore_.get(); }

  BirthPanel* Panel() const { return panel_; }
  CaseTree* Tree() const { return caseTree_; }
  QSplitter* Splitter() const { return splitter_; }
  QTabWidget* Pages() const { return pages_; }
  QComboBox* ZoneBox() const { return zoneBox_; }
  QPushButton* TransitButton() const { return transitButton_; }
  QToolButton* SaveButton() const { return saveButton_; }
  WheelView* Wheel() const { return wheelView_; }
  QListWidget* SectionList() const { return sectionList_; }
  ReportPane* Report() const { return reportPane_; }
  QMenu* PictureMenu() const { return pictureMenu_; }
  QLabel* StatusText() const { return statusText_; }

  // The clipboard and the printer the output commands use (the system's
  // unless replaced, e.g. by tests); they must outlive the window.
  void SetClipboard(Clipboard& clipboard) { clipboard_ = &clipboard; }
  void SetPrinter(Printer& printer) { printer_ = &printer; }

  // The pages of the tab control.
  static constexpr int kChartPage = 0;
  static constexpr int kReportPage = 1;

  // The tools: the shell that starts the sky viewer and opens the help (the
  // desktop's until another is given; it must outlive the window), and the
  // perpetual calendar while it is open.
  void UseShell(Shell& shell) { shell_ = &shell; }
  CalendarWindow* Calendar() const;

 public slots:
  // 文件
  void SaveChartAsCase();  // also the save button
  void ImportDataFiles();
  void ExportDataFiles();
  void ClearDataFiles();
  // 辅助工具
  void OpenSkyViewer();
  void OpenBloodTypeTest();
  void OpenPlaceEditor();
  void OpenCalendar();
  // 选项
  void ResetReportSettings();
  void ChooseReportFont();
  void ChooseReportBackground();
  void OpenChartSettings();
  // 帮助 and the logo
  void OpenHelp();
  void OpenLogoPage();
  // The chart page's transit button.
  void CastTransitChart();
  // The wheel's pop-up menu.
  void CopyPicture();
  void SavePictureAs();
  void PrintPicture();
  // The report pane's pop-up menu (its editing commands are the editor's).
  void SetSelectionFont();
  void ImportReport();
  void SaveReportAs();
  void PrintReport();
  void ExportReportPdf();  // 导出PDF
  // The case tree: double-click, the right button, and its pop-up menu.
  void OpenTreeNode();
  void PrepareTreeMenu();
  void OpenCase();
  void EditCaseNote();
  void RenameCase();
  void DeleteCase();
  void MoveCase(int category);
  void AddCategory();
  void RenameCategory();
  void DeleteCategory();
  // The report page's section list.
  void JumpToSection(QListWidgetItem* item);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildChartPage();
  QWidget* BuildReportPage();
  void ApplySettings(const WindowSettings& settings);
  WindowSettings CurrentSettings() const;
  Shell& TheShell();
  // The case tree's commands: the case or category selected.
  bool SelectedCase(QTreeWidgetItem*& node, std::string& category, std::string& name) const;
  QTreeWidgetItem* SelectedCategory() const;

  // The output commands' helpers.
  Clipboard& TheClipboard();
  Printer& ThePrinter();
  // Draws the chart (or the blank frame) as the fixed picture that is
  // copied, saved and printed, or as the view shows it.
  WheelGeometry DrawPicture(Canvas& canvas, int width, int height, WheelUse use = WheelUse::Picture);
  void RunPrintJob(const Message& question, const PrintJob& job, const Message& failed);
  // The picture drawn `scale` times sharper than on a plain screen.
  QImage PictureImage(double scale);
  // Whether `path` may be written: true when it does not exist or the user
  // agrees to replace it.
  bool MayWrite(const std::string& path);
  // Writes `bytes` to `path` in one step; shows why when it cannot.
  bool WriteFile(const std::string& path, std::string_view bytes);

  UserDialogs& dialogs_;
  const TimeZoneRules& zoneRules_;

  CaseTree* caseTree_;
  QSplitter* splitter_;
  QTabWidget* pages_;
  QComboBox* zoneBox_;
  QPushButton* transitButton_;
  QToolButton* saveButton_;
  WheelView* wheelView_;
  QListWidget* sectionList_;
  ReportPane* reportPane_;
  BirthPanel* panel_;
  QMenu* pictureMenu_;
  QLabel* statusText_;

  std::unique_ptr<QtRichText> reportText_;
  std::unique_ptr<ChartEngine> engine_;
  std::unique_ptr<CaseStore> caseStore_;
  std::unique_ptr<IniFile> settingsIni_;
  Shell* shell_ = nullptr;
  std::unique_ptr<Shell> desktopShell_;
  QPointer<CalendarWindow> calendar_;  // cleared when the window closes
  ProgramFolder::DataFolderSetup dataFolder_;
  std::unique_ptr<Clipboard> systemClipboard_;
  std::unique_ptr<Printer> systemPrinter_;
  Clipboard* clipboard_ = nullptr;
  Printer* printer_ = nullptr;
  PrintSettings printSettings_;  // the print dialog's last choice

  bool opened_ = false;
  bool chartCast_ = false;  // the last cast succeeded: saving and transits may go on
  BirthData birth_;         // the input of the last cast
  CaseRecord caseRecord_;   // the last cast, ready to be saved
  TransitTime transit_;     // the transit moment
  int currentFile_ = -1;    // the store file the tree shows; -1 the newest
};
