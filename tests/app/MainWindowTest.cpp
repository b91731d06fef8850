// The main window's start-up, its lists and menus, and its settings.
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

#include "WindowFixture.h"
#include "app/CaseTree.h"
#include "app/ReportPane.h"
#include "chart/Report.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/qt/QtCanvas.h"

namespace {

QStringList Items(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// The captions of a menu's items, "-" for a separator and "name>" for a
// submenu followed by its items in brackets.
QString Captions(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator())
      out << "-";
    else if (a->menu())
      out << a->text() + ">[" + Captions(a->menu()) + "]";
    else
      out << a->text();
  }
  return out.join(",");
}

}  // namespace

TEST_F(WindowTest, StartsWithTheDefaultsWhenThereIsNoSettingsFile) {
  MainWindow& w = OpenWindow();
  EXPECT_EQ(w.windowTitle(), Q("Vardeno天文占星V3.3"));
  EXPECT_EQ(w.pos(), QPoint(10, 10));
  // 400 × 400, or the least the controls need with the tree at its width.
  EXPECT_GE(w.width(), 400);
  EXPECT_GE(w.height(), 400);
  EXPECT_LT(w.width(), 1000);
  EXPECT_FALSE(w.isMaximized());
  EXPECT_EQ(Parts().Tree()->width(), 105);
  EXPECT_EQ(Parts().Report()->FontName(), "宋体");
  EXPECT_EQ(Parts().Report()->FontPoints(), 10);
  EXPECT_EQ(Parts().Report()->font().families(), FontFamiliesFor("宋体"));
  EXPECT_EQ(Parts().Report()->Background(), 0xC0CCD0u);
  EXPECT_EQ(Parts().Report()->palette().color(QPalette::Base), QColor(0xD0, 0xCC, 0xC0));
  EXPECT_EQ(Parts().Pages()->currentIndex(), MainWindow::kChartPage);
  EXPECT_TRUE(Parts().Report()->toPlainText().isEmpty());
  EXPECT_FALSE(Chart().LastCastSucceeded());
  EXPECT_TRUE(Parts().StatusText()->text().isEmpty());
  EXPECT_TRUE(dialogs.History().empty());  // no message of its own at start

  // Closing writes the file.
  w.close();
  IniFile ini(programFolder + "skydat/zxinit.ini");
  EXPECT_EQ(ReadWindowSettings(ini), (WindowSettings{10, 10, w.width(), w.height(), 0, 105, "宋体", 10, 0xC0CCD0}));
  EXPECT_NE(ReadDataFile("zxinit.ini").find("bcolor=12635344"), std::string::npos);
}

TEST_F(WindowTest, AMaximisedCloseKeepsTheNormalPlacementForTheNextStart) {
  WriteDataFile("zxinit.ini",
                "[winpos]\r\nleft=50\r\ntop=60\r\nwidth=900\r\nheight=700\r\nstate=2\r\ntreewid=150\r\n"
                "[minggao]\r\nfname=\xCB\xCE\xCC\xE5\r\nfsize=12\r\nbcolor=16777215\r\n");
  {
    MainWindow& w = OpenWindow();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.normalGeometry(), QRect(50, 60, 900, 700));
    EXPECT_EQ(Parts().Tree()->width(), 150);
    EXPECT_EQ(Parts().Report()->FontPoints(), 12);
    EXPECT_EQ(Parts().Report()->Background(), 0xFFFFFFu);
    w.close();
  }
  IniFile ini(programFolder + "skydat/zxinit.ini");
  EXPECT_EQ(ReadWindowSettings(ini), (WindowSettings{50, 60, 900, 700, 2, 150, "宋体", 12, 0xFFFFFF}));
  window.reset();
  MainWindow& again = OpenWindow();
  EXPECT_TRUE(again.isMaximized());
  EXPECT_EQ(again.normalGeometry(), QRect(50, 60, 900, 700));
  again.showNormal();
  EXPECT_EQ(again.pos(), QPoint(50, 60));
  EXPECT_EQ(again.size(), QSize(900, 700));
}

TEST_F(WindowTest, FillsEveryListWithItsItemsAndStartSelection) {
  OpenWindow();
  BirthPanel& p = Panel();
  // The fixed clock: 2024-05-17 14:35.
  EXPECT_EQ(p.yearField->Text(), Q("2024"));
  EXPECT_EQ(p.monthBox->currentText(), Q("5月"));
  EXPECT_EQ(p.dayBox->currentText(), Q("17日"));
  EXPECT_EQ(p.hourBox->currentText(), Q("14时未"));
  EXPECT_EQ(p.minuteBox->currentText(), Q("35分"));
  EXPECT_EQ(Chart().TransitMoment().year, 2024);
  EXPECT_EQ(Chart().TransitMoment().month, 5);
  EXPECT_EQ(Chart().TransitMoment().day, 17);
  EXPECT_EQ(Chart().TransitMoment().hour, 14);
  EXPECT_EQ(Chart().TransitMoment().minute, 35);
  EXPECT_EQ(Chart().TransitMoment().zone, 8);

  EXPECT_EQ(Items(p.monthBox).size(), 12);
  EXPECT_EQ(Items(p.dayBox).size(), 31);
  EXPECT_EQ(Items(p.dayBox).last(), Q("31日"));
  EXPECT_EQ(Items(p.minuteBox).size(), 60);
  EXPECT_EQ(Items(p.minuteBox).first(), Q("0分"));
  EXPECT_EQ(Items(p.hourBox).join(" "),
            Q("0时子 1时丑 2时丑 3时寅 4时寅 5时卯 6时卯 7时辰 8时辰 9时巳 10时巳 11时午 12时午 13时未 14时未 "
              "15时申 16时申 17时酉 18时酉 19时戌 20时戌 21时亥 22时亥 23时子"));
  EXPECT_EQ(Items(Parts().ZoneBox()).join(" "),
            Q("零时区 东一区 东二区 东三区 东四区 东五区 东六区 东七区 东八区 东九区 东十区 东十一区 中十二区 "
              "西一区 西二区 西三区 西四区 西五区 西六区 西七区 西八区 西九区 西十区 西十一区"));
  EXPECT_EQ(Parts().ZoneBox()->currentIndex(), 8);
  const QStringList provinces = Items(p.provinceBox);
  ASSERT_EQ(provinces.size(), 35);
  EXPECT_EQ(provinces.first(), Q("福建省"));
  EXPECT_EQ(provinces.last(), Q("未知地"));
  EXPECT_EQ(p.provinceBox->currentIndex(), 34);
  EXPECT_EQ(Items(p.cityBox), QStringList{Q("未知地")});
  EXPECT_EQ(p.cityBox->currentIndex(), 0);
  EXPECT_EQ(Items(p.bloodTypeBox).join(" "), Q("A型血 B型血 AB型血 O型血"));
  EXPECT_EQ(p.bloodTypeBox->currentIndex(), 0);
  EXPECT_EQ(p.nameEdit->text(), Q("某人"));
  EXPECT_TRUE(p.maleButton->isChecked());
  EXPECT_TRUE(p.solarButton->isChecked());
  EXPECT_FALSE(p.leapMonthBox->isChecked());
  EXPECT_EQ(p.longitudeEdit->text(), Q("120:00"));
  EXPECT_EQ(p.latitudeEdit->text(), Q("30:00"));
  EXPECT_EQ(p.cityBox->toolTip(), Q("选择邻近城市"));
  EXPECT_EQ(p.nowButton->toolTip(), Q("现在时间"));
  EXPECT_EQ(p.castButton->text(), Q("本命盘"));

  // The section list: the report's headings without their "：".
  ASSERT_EQ(Parts().SectionList()->count(), static_cast<int>(kReportSectionHeadings.size()));
  for (int i = 0; i < Parts().SectionList()->count(); ++i) {
    QString heading = QString::fromUtf8(kReportSectionHeadings[i].data(), kReportSectionHeadings[i].size());
    heading.chop(heading.endsWith(Q("：")) ? 1 : 0);
    EXPECT_EQ(Parts().SectionList()->item(i)->text(), heading);
  }
  EXPECT_EQ(Parts().SectionList()->currentRow(), -1);
  EXPECT_EQ(Parts().SectionList()->item(0)->text(), Q("星盘概要"));
  EXPECT_EQ(Parts().SectionList()->item(1)->text(), Q("格局"));
  EXPECT_EQ(Parts().SectionList()->item(9)->text(), Q("血型评说"));
}

TEST_F(WindowTest, ADateOutsideTheYearsOfThePanelStartsIn2050) {
  for (int year : {2150, 1899}) {
    LocalDateTime now;
    now.year = year;
    now.month = 3;
    now.day = 4;
    now.hour = 23;
    now.minute = 6;
    Clock::Set(now);
    OpenWindow();
    EXPECT_EQ(Panel().yearField->Text(), Q("2050")) << year;
    EXPECT_EQ(Panel().monthBox->currentIndex(), 2);
    EXPECT_EQ(Panel().dayBox->currentIndex(), 3);
    EXPECT_EQ(Panel().hourBox->currentText(), Q("23时子"));
    EXPECT_EQ(Panel().minuteBox->currentIndex(), 6);
    EXPECT_EQ(Chart().TransitMoment().year, 2050);
    EXPECT_EQ(Chart().TransitMoment().month, 3);
    // The now button takes the same rule.
    Panel().yearField->SetYear(1985);
    Panel().lunarButton->setChecked(true);
    Panel().leapMonthBox->setChecked(true);
    Panel().nowButton->click();
    EXPECT_EQ(Panel().yearField->Text(), Q("2050"));
    EXPECT_TRUE(Panel().solarButton->isChecked());
    EXPECT_FALSE(Panel().leapMonthBox->isChecked());
    window.reset();
  }
}

TEST_F(WindowTest, MenusAndPopUpMenusCarryTheirCaptions) {
  MainWindow& w = OpenWindow();
  QStringList menus;
  for (QAction* a : w.menuBar()->actions()) menus << a->text() + "{" + Captions(a->menu()) + "}";
  EXPECT_EQ(menus.join(" "), Q("文件(&F){保存命例,-,导入数据文件,导出数据文件,清除数据文件,-,退出程序} "
                               "辅助工具(&T){星空观测器,血型测试,-,经纬度设置,万年历} "
                               "选项(&O){命稿设置>[默认,字体设置,背景色设置],排盘设置} "
                               "帮助(&H){软件帮助}"));
  EXPECT_EQ(Captions(Parts().PictureMenu()), Q("复制,另存为...,打印"));
  EXPECT_EQ(Captions(Parts().Report()->Menu()),
            Q("撤销,-,复制,粘贴,剪切,删除,全选,-,设置选中文字,-,导入命稿文件,另存为,打印命稿,导出PDF"));
  EXPECT_EQ(Captions(Parts().Tree()->Menu()),
            Q("排盘,附加信息,修改姓名,删除记录,移动到>[],-,增加类别,修改类名,删除类别"));
  // At start only a new category can be made.
  QStringList enabled;
  for (QAction* a : Parts().Tree()->Menu()->actions())
    if (!a->isSeparator() && a->isEnabled()) enabled << a->text();
  EXPECT_EQ(enabled, QStringList{Q("增加类别")});
  EXPECT_EQ(Parts().Tree()->Root()->text(0), Q("占星数据"));
  EXPECT_EQ(Parts().Tree()->FileListNode()->text(0), Q("占星文件"));
  EXPECT_EQ(Parts().Tree()->RecordsNode()->text(0), Q("占星记录"));
  EXPECT_EQ(Parts().Pages()->tabText(0), Q("占星天宫图"));
  EXPECT_EQ(Parts().Pages()->tabText(1), Q("天宫图解说"));
  EXPECT_EQ(Parts().TransitButton()->text(), Q("流年盘"));
  EXPECT_EQ(Parts().SaveButton()->toolTip(), Q("保存命例"));
}

TEST_F(WindowTest, 退出程序ClosesTheWindowAndWritesTheSettings) {
  MainWindow& w = OpenWindow();
  QAction* quit = w.menuBar()->actions()[0]->menu()->actions().last();
  ASSERT_EQ(quit->text(), Q("退出程序"));
  quit->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(ReadDataFile("zxinit.ini").empty());
}

TEST_F(WindowTest, AMissingDataFolderIsMadeWithTheShippedPlaceTable) {
  OpenWindow();
  EXPECT_EQ(ProgramFolder::DataPath(), programFolder + "skydat/");
  const std::string table = ReadDataFile("dili.ini");
  std::string utf8;
  ASSERT_TRUE(Gbk::ToUtf8(table, utf8));
  EXPECT_NE(utf8.find("[北京市]"), std::string::npos);
  EXPECT_TRUE(Parts().StatusText()->text().isEmpty());
  // Its cities are there to choose.
  Choose(Panel().provinceBox, IndexOf(Panel().provinceBox, "北京市"));
  EXPECT_GT(Panel().cityBox->count(), 1);
}

TEST_F(WindowTest, AProgramFolderThatCannotHoldTheDataUsesThePerUserFolderAndSaysSo) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  setenv("XDG_DATA_HOME", (folder.Path() + "xdg").c_str(), 1);
  folder.Write("plain-file", "x");
  ProgramFolder::SetForTesting(folder.Path() + "plain-file/program");
  MainWindow& w = OpenWindow();
  const std::string perUser = folder.Path() + "xdg/sidero/skydat/";
  EXPECT_EQ(ProgramFolder::DataPath(), perUser);
  EXPECT_TRUE(Parts().StatusText()->text().contains(QString::fromStdString(perUser)))
      << Parts().StatusText()->text().toStdString();
  std::ifstream table(perUser + "dili.ini");
  EXPECT_TRUE(table.good());
  w.close();
  std::ifstream settings(perUser + "zxinit.ini");
  EXPECT_TRUE(settings.good());
  if (saved)
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}
