// sidero-screenshots FOLDER: draws the program's dialogs and the perpetual
// calendar offscreen, each in a state that shows what it does, and saves
// their grabs as PNG files in FOLDER:
//
//   calendar.png         Vardeno万年历 on 1 January 2000
//   blood.png            血型测试 with the 性格 answer for A and O
//   places.png           经纬度设置 on 北京市
//   chart-settings.png   排盘设置 with the defaults
//   transit-time.png     流年时间(公历) at 2026-01-01 12:00, 东八区
//   main.png             the main window with 张三's chart cast
//   cases.png            the main window with cases in two categories, one
//                        selected, and the tree's pop-up menu
//   import-export.png    the main window with its 文件 menu open
//   output.png           the wheel with its pop-up menu
//   transit.png          the main window with a transit chart over the natal one
//
// The windows work on a program folder of their own in a temporary folder,
// so the build's skydat is left alone, with scripted dialogs and recording
// ports, as in the tests; the clock is fixed, so the pictures only change
// when the windows do. scripts/help_screenshots.sh uses it for the
// help's pictures.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <string>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QTreeWidget>

#include "app/BirthPanel.h"
#include "app/CalendarWindow.h"
#include "app/CaseTree.h"
#include "app/CaseTreeCommands.h"
#include "app/ChartCommands.h"
#include "app/MainWindow.h"
#include "app/ProgramLook.h"
#include "app/ShippedData.h"
#include "app/WheelView.h"
#include "app/YearField.h"
#include "app/dialogs/BloodTypeDialog.h"
#include "app/dialogs/ChartSettingsDialog.h"
#include "app/dialogs/PlaceEditorDialog.h"
#include "app/dialogs/TransitTimeDialog.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtTimeZoneRules.h"
#include "store/CaseStore.h"
#include "tests/support/RecordingClipboard.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScopedGlobals.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/WindowParts.h"

namespace {

bool Save(QWidget& window, const QString& folder, const char* name) {
  window.show();
  QApplication::processEvents();
  const QString path = folder + "/" + name;
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "sidero-screenshots: cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  window.hide();
  return true;
}

// The window's grab with `menu` drawn where it pops up at `at` (window
// coordinates): a menu is a window of its own, so the two grabs are put
// together.
bool SaveWithMenu(QWidget& window, QMenu& menu, QPoint at, const QString& folder, const char* name) {
  window.show();
  QApplication::processEvents();
  menu.popup(window.mapToGlobal(at));
  QApplication::processEvents();
  QPixmap picture = window.grab();
  const QPixmap menuPicture = menu.grab();
  {
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(menu.pos()), menuPicture);
  }
  menu.hide();
  const QString path = folder + "/" + name;
  if (!picture.save(path)) {
    std::fprintf(stderr, "sidero-screenshots: cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}

// Enters a birth into the panel as a user does, and casts it.
void CastBirth(const WindowParts& window, const char* name, int year, int month, int day, int hour, int minute,
               bool male) {
  BirthPanel& p = *window.Panel();
  p.nameEdit->setText(QString::fromUtf8(name));
  p.yearField->SetYear(year);
  p.monthBox->setCurrentIndex(month - 1);
  p.dayBox->setCurrentIndex(day - 1);
  p.hourBox->setCurrentIndex(hour);
  p.minuteBox->setCurrentIndex(minute);
  (male ? p.maleButton : p.femaleButton)->setChecked(true);
  window.Chart().CastChart();
}

// The main window in the states the help shows.
bool SaveMainWindow(UserDialogs& dialogs, const QString& out) {
  QtTimeZoneRules zoneRules;
  RecordingShell shell;
  RecordingClipboard clipboard;
  RecordingPrinter printer;
  MainWindow window(DesktopPorts{dialogs, zoneRules, shell, clipboard, printer});
  window.Open();
  const WindowParts parts(window);
  // As large as a maximised window on a screen of 1280 × 900.
  window.resize(1280, 860);
  parts.Splitter()->setSizes({150, 1130});
  BirthPanel& panel = *parts.Panel();
  panel.provinceBox->setCurrentIndex(1);  // 北京市
  emit panel.provinceBox->activated(1);
  bool ok = true;

  CastBirth(parts, "张三", 1985, 6, 15, 8, 30, true);
  ok &= Save(window, out, "main.png");
  window.show();
  ok &= SaveWithMenu(window, *parts.PictureMenu(), parts.Wheel()->mapTo(&window, QPoint(300, 160)), out, "output.png");

  // Cases in two categories, as a user keeps them.
  CaseStore store(ProgramFolder::DataPath());
  ok &= store.AddCategory(CaseStore::kNewestFile, "家人").IsOk();
  ok &= store.AddCategory(CaseStore::kNewestFile, "朋友").IsOk();
  CaseTreeCommands& cases = parts.Cases();
  cases.BuildCaseTree();
  cases.StoreChartAsCase("家人", "备注:");
  CastBirth(parts, "李四", 1990, 10, 3, 14, 20, false);
  cases.StoreChartAsCase("朋友", "备注:");
  CastBirth(parts, "王五", 1978, 3, 21, 6, 10, true);
  cases.StoreChartAsCase("家人", "备注:");
  cases.BuildCaseTree();
  CaseTree& tree = *parts.Tree();
  tree.expandAll();
  QTreeWidgetItem* chosen = nullptr;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it)
    if ((*it)->text(0) == QString::fromUtf8("李四")) chosen = *it;
  if (chosen) {
    tree.setCurrentItem(chosen);
    tree.ShowNode(chosen);
    cases.PrepareTreeMenu();
    const QRect rect = tree.visualItemRect(chosen);
    ok &= SaveWithMenu(window, *tree.Menu(), tree.viewport()->mapTo(&window, rect.bottomLeft() + QPoint(24, 4)), out,
                       "cases.png");
  } else {
    std::fprintf(stderr, "sidero-screenshots: the saved case is not in the tree\n");
    ok = false;
  }

  QMenu* file = window.menuBar()->actions().front()->menu();
  const QRect fileItem = window.menuBar()->actionGeometry(window.menuBar()->actions().front());
  ok &= SaveWithMenu(window, *file, window.menuBar()->mapTo(&window, fileItem.bottomLeft()), out, "import-export.png");

  CastBirth(parts, "张三", 1985, 6, 15, 8, 30, true);
  // 流年盘 with 2026-01-01 12:00 typed into its dialog.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<TransitTimeDialog*>(QApplication::activeModalWidget())) {
      dialog->yearField->SetYear(2026);
      dialog->monthBox->setCurrentIndex(0);
      dialog->dayBox->setCurrentIndex(0);
      dialog->hourBox->setCurrentIndex(12);
      dialog->minuteBox->setCurrentIndex(0);
      dialog->okButton->click();
    }
  });
  parts.Chart().CastTransitChart();
  ok &= Save(window, out, "transit.png");
  window.close();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sidero-screenshots FOLDER\n");
    return 2;
  }
  WindowApplication();
  const QString out = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(out)) {
    std::fprintf(stderr, "sidero-screenshots: cannot make %s\n", argv[1]);
    return 1;
  }

  const TemporaryProgramFolder program;
  const ProgramFolder::DataFolderSetup data = ProgramFolder::PrepareDataFolder({{"dili.ini", ShippedPlaceTable()}});
  if (!data.ok) {
    std::fprintf(stderr, "sidero-screenshots: %s\n", data.message.c_str());
    return 1;
  }
  const ScopedClock clock(FixedMoment(2000, 1, 1, 8, 30));
  ScriptedDialogs dialogs;
  bool ok = true;

  {
    auto* calendar = new CalendarWindow(dialogs);
    ok &= Save(*calendar, out, "calendar.png");
    delete calendar;
  }
  {
    BloodTypeDialog blood;
    blood.secondTypes[3]->setChecked(true);
    blood.runButton->click();
    ok &= Save(blood, out, "blood.png");
  }
  {
    PlaceEditorDialog places(data.path + "dili.ini", dialogs);
    places.provinceBox->setCurrentIndex(1);  // 北京市
    places.ChooseProvince(1);
    ok &= Save(places, out, "places.png");
  }
  {
    ChartSettingsDialog settings(data.path + "set.ini", dialogs);
    ok &= Save(settings, out, "chart-settings.png");
  }
  {
    TransitTimeDialog transit(TransitTime{2026, 1, 1, 12, 0, 8}, dialogs);
    transit.okButton->setFocus();
    ok &= Save(transit, out, "transit-time.png");
  }
  ok &= SaveMainWindow(dialogs, out);
  return ok ? 0 : 1;
}
