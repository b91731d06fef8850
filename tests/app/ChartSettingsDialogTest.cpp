// 排盘设置: what it opens with, what 确认 writes and 取消 does not, the colour
// chooser, and the main window's command (the next cast reads the file).
#include <QSpinBox>

#include "DialogHelpers.h"
#include "WindowFixture.h"
#include "app/WheelView.h"
#include "app/dialogs/ChartSettingsDialog.h"
#include "chart/Chart.h"
#include "chart/ChartEngine.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"

namespace {

class ChartSettingsDialogTest : public WindowTest {
 protected:
  std::string SettingsPath() { return DataFolder() + "set.ini"; }
  std::unique_ptr<ChartSettingsDialog> OpenDialog() {
    return std::make_unique<ChartSettingsDialog>(SettingsPath(), dialogs);
  }
};

}  // namespace

TEST_F(ChartSettingsDialogTest, WithoutAFileOpensWithTheDefaultsAndConfirmCreatesIt) {
  auto dialog = OpenDialog();
  EXPECT_EQ(dialog->windowTitle(), Q("排盘设置"));
  EXPECT_EQ(dialog->orbBox->value(), 5);
  EXPECT_EQ(dialog->orbBox->minimum(), 1);
  EXPECT_EQ(dialog->orbBox->maximum(), 10);
  EXPECT_EQ(dialog->Background(), 0xFFFFFFu);
  EXPECT_EQ(dialog->swatch->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_FALSE(dialog->boundaryBox->isChecked());
  EXPECT_TRUE(dialog->degreesBox->isChecked());
  EXPECT_TRUE(dialog->aspectLinesBox->isChecked());
  EXPECT_EQ(dialog->methodBox->currentText(), Q("经典"));
  EXPECT_EQ(dialog->systemBox->currentText(), Q("普拉西度制"));
  EXPECT_EQ(dialog->boundaryBox->text(), Q("显示星座界线"));
  EXPECT_EQ(dialog->degreesBox->text(), Q("行星旁显示度数"));
  EXPECT_EQ(dialog->aspectLinesBox->text(), Q("显示相位线"));
  EXPECT_EQ(dialog->colorButton->text(), Q("设置"));
  EXPECT_EQ(dialog->defaultsButton->text(), Q("默认值"));
  EXPECT_EQ(dialog->okButton->text(), Q("确认"));
  EXPECT_EQ(dialog->cancelButton->text(), Q("取消"));
  EXPECT_FALSE(FileIo::Exists(SettingsPath()));

  dialog->okButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  const IniFile ini(SettingsPath());
  EXPECT_EQ(ini.ReadSection("pan"),
            (std::vector<std::string>{"pos", "bkcolor", "line", "housemethod", "housesystem", "degrees", "aspectlines",
                                      "chiron", "lilith", "truenode", "fortune", "vertex", "pointsinpicture"}));
  EXPECT_EQ(ini.ReadString("pan", "pos", ""), "5");
  EXPECT_EQ(ini.ReadString("pan", "bkcolor", ""), "16777215");
  EXPECT_EQ(ini.ReadString("pan", "line", ""), "0");
  EXPECT_EQ(ini.ReadString("pan", "housemethod", ""), "0");
  EXPECT_EQ(ini.ReadString("pan", "housesystem", ""), "0");
  EXPECT_EQ(ini.ReadString("pan", "degrees", ""), "1");
  EXPECT_EQ(ini.ReadString("pan", "aspectlines", ""), "1");
  EXPECT_TRUE(dialogs.History().empty());
}

TEST_F(ChartSettingsDialogTest, AStoredOrbOutsideTheArrowsOpensAtTheirEndAndIsWrittenBackSo) {
  for (const auto& [stored, shown] : {std::pair{"25", 10}, {"0", 1}, {"-3", 1}, {"300", 10}, {"7", 7}, {"x", 5}}) {
    SCOPED_TRACE(stored);
    WriteDataFile("set.ini", std::string("[pan]\r\npos=") + stored + "\r\nline=1\r\nbkcolor=255\r\n");
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->orbBox->value(), shown);
    EXPECT_TRUE(dialog->boundaryBox->isChecked());
    EXPECT_EQ(dialog->Background(), 255u);
    dialog->okButton->click();
    EXPECT_EQ(IniFile(SettingsPath()).ReadInteger("pan", "pos", 0), shown);
  }
}

TEST_F(ChartSettingsDialogTest, ConfirmKeepsTheSettingsItHasNoControlFor) {
  WriteDataFile("set.ini", "[pan]\r\npos=6\r\nchiron=0\r\nvertex=1\r\npointsinpicture=1\r\n");
  auto dialog = OpenDialog();
  dialog->okButton->click();
  const ChartSettings written = ReadChartSettings(SettingsPath());
  EXPECT_EQ(written.orb, 6);
  EXPECT_EQ(written.points, (PointSwitches{false, true, false, true, true}));
  EXPECT_TRUE(written.pointsInPicture);
}

TEST_F(ChartSettingsDialogTest, DefaultsThenCancelLeavesTheFileAsItWas) {
  const std::string stored =
      "; mine\r\n[pan]\r\npos=8\r\nline=1\r\nbkcolor=12632256\r\nhousemethod=1\r\nhousesystem=5\r\ndegrees=0\r\n"
      "aspectlines=0\r\n[other]\r\nx=1\r\n";
  WriteDataFile("set.ini", stored);
  auto dialog = OpenDialog();
  EXPECT_EQ(dialog->orbBox->value(), 8);
  EXPECT_FALSE(dialog->degreesBox->isChecked());
  EXPECT_FALSE(dialog->aspectLinesBox->isChecked());
  EXPECT_EQ(dialog->methodBox->currentText(), Q("精确"));
  EXPECT_EQ(dialog->systemBox->currentText(), Q("等宫制"));

  dialog->defaultsButton->click();
  EXPECT_EQ(dialog->orbBox->value(), 5);
  EXPECT_EQ(dialog->Background(), 0xFFFFFFu);
  EXPECT_FALSE(dialog->boundaryBox->isChecked());
  EXPECT_TRUE(dialog->degreesBox->isChecked());
  EXPECT_TRUE(dialog->aspectLinesBox->isChecked());
  EXPECT_EQ(dialog->methodBox->currentIndex(), 0);
  EXPECT_EQ(dialog->systemBox->currentIndex(), 0);
  EXPECT_EQ(ReadDataFile("set.ini"), stored);  // nothing written yet

  dialog->cancelButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(ReadDataFile("set.ini"), stored);
}

TEST_F(ChartSettingsDialogTest, TheColourChooserStartsAtTheSwatchAndConfirmWritesEveryControl) {
  WriteDataFile("set.ini", "[pan]\r\nbkcolor=12632256\r\n");
  auto dialog = OpenDialog();
  dialogs.CancelNext();
  dialog->colorButton->click();
  EXPECT_EQ(dialogs.Last()->kind, ScriptedDialogs::Kind::Color);
  EXPECT_EQ(dialogs.Last()->color, 12632256u);
  EXPECT_EQ(dialog->Background(), 12632256u);  // cancelled: unchanged

  dialogs.AnswerColor(0xE1F8FF);
  dialog->colorButton->click();
  EXPECT_EQ(dialog->Background(), 0xE1F8FFu);
  EXPECT_EQ(dialog->swatch->palette().color(QPalette::Window), QColor(0xFF, 0xF8, 0xE1));
  dialog->orbBox->stepBy(3);
  dialog->boundaryBox->click();
  dialog->aspectLinesBox->click();
  dialog->methodBox->setCurrentIndex(1);
  dialog->systemBox->setCurrentIndex(1);
  dialog->okButton->click();
  EXPECT_EQ(ReadChartSettings(SettingsPath()),
            (ChartSettings{8, 1, 0xE1F8FF, HouseMethod::Exact, HouseSystem::Koch, true, false}));
}

TEST_F(ChartSettingsDialogTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
  ChartSettingsDialog dialog(folder.Path() + "no-such-folder/set.ini", dialogs);
  dialog.show();
  dialog.okButton->click();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "错误");
  EXPECT_EQ(dialogs.Messages()[0].icon, MessageIcon::Error);
  EXPECT_NE(dialogs.Messages()[0].text.find("排盘设置无法保存"), std::string::npos);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ChartSettingsDialogTest, TheMenuCommandWritesAndTheNextCastReadsThePictureStays) {
  MainWindow& w = OpenWindow();
  EnterBirth();
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  ASSERT_EQ(Chart().Engine().CurrentChart().settings.orb, 5);
  const QImage before = Parts().Wheel()->Picture().Image().copy();

  WhenModal<ChartSettingsDialog>([](ChartSettingsDialog& d) {
    d.orbBox->setValue(9);
    d.boundaryBox->setChecked(true);
    d.okButton->click();
  });
  ChooseMenuItem(w, Q("排盘设置"));
  EXPECT_EQ(ReadChartSettings(programFolder + "skydat/set.ini").orb, 9);
  EXPECT_EQ(Chart().Engine().CurrentChart().settings.orb, 5);
  EXPECT_EQ(Parts().Wheel()->Picture().Image(), before);

  Chart().CastChart();
  EXPECT_EQ(Chart().Engine().CurrentChart().settings.orb, 9);
  EXPECT_EQ(Chart().Engine().CurrentChart().settings.line, 1);
}
