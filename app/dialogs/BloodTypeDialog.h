// 血型测试: two ABO blood types and one of three tests (性格, 配血, 遗传);
// "检测" writes the answer. The rules and texts are the BloodTypeTest
// model's; the dialog only shows them.
#pragma once

#include <QDialog>
#include <array>

#include "tools/BloodTypeQuiz.h"

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class BloodTypeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BloodTypeDialog(QWidget* parent = nullptr, const TextCatalogue& catalogue = BuiltInCatalogue());

  const BloodTypeTest& Model() const { return test_; }

  // The three tests, in BloodTest order.
  std::array<QRadioButton*, 3> testButtons;
  QGroupBox* firstGroup;
  QGroupBox* secondGroup;
  // The types of each group, by type index.
  std::array<QRadioButton*, BloodTypes::kCount> firstTypes;
  std::array<QRadioButton*, BloodTypes::kCount> secondTypes;
  QPlainTextEdit* answerBox;
  QPushButton* runButton;

 private:
  void ChooseTest(BloodTest test);
  void Run();

  BloodTypeTest test_;
};
