// 血型测试: the radio buttons and groups as the user clicks them, and the
// answer the model gives for what is chosen.
#include <QGroupBox>
#include <QPlainTextEdit>

#include "DialogHelpers.h"
#include "WindowFixture.h"
#include "app/dialogs/BloodTypeDialog.h"
#include "tests/support/BloodTypeCatalogue.h"

namespace {

constexpr int kA = 0, kB = 1, kAB = 2, kO = 3;

const TextCatalogue& kCatalogue = NumberedBloodTypeCatalogue();

class BloodTypeDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dialog = std::make_unique<BloodTypeDialog>(nullptr, kCatalogue);
  }
  // Clicks the test, the two types and "检测"; the answer shown.
  QString Run(BloodTest test, int first, int second) {
    dialog->testButtons[static_cast<std::size_t>(test)]->click();
    dialog->firstTypes[static_cast<std::size_t>(first)]->click();
    dialog->secondTypes[static_cast<std::size_t>(second)]->click();
    dialog->runButton->click();
    return dialog->answerBox->toPlainText();
  }
  std::unique_ptr<BloodTypeDialog> dialog;
};

}  // namespace

TEST_F(BloodTypeDialogTest, OpensOnTheCharacterTestWithTheFirstTypesChosen) {
  EXPECT_EQ(dialog->windowTitle(), Q("血型测试"));
  const char* captions[][2] = {
      {"性格", "检测双方的性格"}, {"配血", "检测俩人能否互相输血"}, {"遗传", "父母与子女的血型关系"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dialog->testButtons[i]->text(), Q(captions[i][0]));
    EXPECT_EQ(dialog->testButtons[i]->toolTip(), Q(captions[i][1]));
    EXPECT_EQ(dialog->testButtons[i]->palette().color(QPalette::WindowText), QColor(Qt::red));
  }
  EXPECT_TRUE(dialog->testButtons[0]->isChecked());
  EXPECT_EQ(dialog->firstGroup->title(), Q("自己血型"));
  EXPECT_EQ(dialog->secondGroup->title(), Q("对方血型"));
  for (std::size_t t = 0; t < 4; ++t) {
    EXPECT_EQ(dialog->firstTypes[t]->text(), Q(std::string(BloodTypes::Items[t]).c_str()));
    EXPECT_EQ(dialog->secondTypes[t]->text(), dialog->firstTypes[t]->text());
  }
  EXPECT_TRUE(dialog->firstTypes[0]->isChecked());
  EXPECT_TRUE(dialog->secondTypes[0]->isChecked());
  EXPECT_EQ(dialog->runButton->text(), Q("检测"));
  EXPECT_TRUE(dialog->answerBox->toPlainText().isEmpty());
  EXPECT_EQ(dialog->answerBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(BloodTypeDialogTest, CheckAnswersTheChosenTestForTheChosenTypes) {
  EXPECT_EQ(Run(BloodTest::Character, kA, kO), Q("☆自己-<1>\n\n★对方-<4>\n\n※双方关系-<14>"));
  EXPECT_EQ(Run(BloodTest::Character, kO, kA), Q("☆自己-<4>\n\n★对方-<1>\n\n※双方关系-<14>"));
  EXPECT_EQ(Run(BloodTest::Character, kB, kB), Q("☆自己-<2>\n\n★对方-<2>\n\n※双方关系-<22>"));
  EXPECT_EQ(Run(BloodTest::Transfusion, kA, kAB), Q("★匹配成功:A型可以输给AB型!"));
  EXPECT_EQ(Run(BloodTest::Transfusion, kA, kO), Q("▲警告:A型不能输给O型!"));
  EXPECT_EQ(Run(BloodTest::Inheritance, kA, kB), Q("★子女可能血型:A型,B型,AB型,O型。\n\n▲子女不可能血型:"));
  EXPECT_EQ(Run(BloodTest::Inheritance, kAB, kO), Q("★子女可能血型:A型,B型。\n\n▲子女不可能血型:AB型,O型。"));
  EXPECT_EQ(Run(BloodTest::Inheritance, kO, kO), Q("★子女可能血型:O型。\n\n▲子女不可能血型:A型,B型,AB型。"));
}

TEST_F(BloodTypeDialogTest, SwitchingTestsRenamesTheGroupsAndKeepsTheAnswerAndTheTypes) {
  const QString answer = Run(BloodTest::Transfusion, kB, kAB);
  const struct {
    BloodTest test;
    const char* first;
    const char* second;
  } kTests[] = {{BloodTest::Inheritance, "父亲血型", "母亲血型"},
                {BloodTest::Character, "自己血型", "对方血型"},
                {BloodTest::Transfusion, "献血者", "受血者"}};
  for (const auto& t : kTests) {
    dialog->testButtons[static_cast<std::size_t>(t.test)]->click();
    EXPECT_EQ(dialog->firstGroup->title(), Q(t.first));
    EXPECT_EQ(dialog->secondGroup->title(), Q(t.second));
    EXPECT_EQ(dialog->answerBox->toPlainText(), answer);
    EXPECT_TRUE(dialog->firstTypes[kB]->isChecked());
    EXPECT_TRUE(dialog->secondTypes[kAB]->isChecked());
  }
}

TEST_F(BloodTypeDialogTest, TheMenuCommandShowsTheDialogWithTheProgramsTexts) {
  MainWindow& w = OpenWindow();
  WhenModal<BloodTypeDialog>([](BloodTypeDialog& d) {
    d.secondTypes[kO]->click();
    d.runButton->click();
    EXPECT_EQ(d.answerBox->toPlainText().toStdString(),
              BloodTestAnswer(BloodTest::Character, kA, kO, BuiltInCatalogue()));
    EXPECT_TRUE(d.answerBox->toPlainText().contains(Q("※双方关系-")));
  });
  ChooseMenuItem(w, Q("血型测试"));
}
