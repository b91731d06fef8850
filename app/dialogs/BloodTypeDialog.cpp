#include "app/dialogs/BloodTypeDialog.h"
#include "app/WidgetKit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/dialogs/DialogFrame.h"

namespace {

constexpr BloodTest kTests[] = {BloodTest::Character, BloodTest::Transfusion, BloodTest::Inheritance};

// A group of the four types on a cream ground in olive, the first chosen.
QGroupBox* TypeGroup(std::array<QRadioButton*, BloodTypes::kCount>& buttons, QWidget* parent) {
  auto* group = new QGroupBox(parent);
  QPalette palette = group->palette();
  palette.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
  palette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x00));
  group->setPalette(palette);
  group->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(group);
  layout->setSpacing(2);
  auto* exclusive = new QButtonGroup(group);
  for (int t = 0; t < BloodTypes::kCount; ++t) {
    buttons[static_cast<std::size_t>(t)] = new QRadioButton(Q(BloodTypes::Items[static_cast<std::size_t>(t)]), group);
    exclusive->addButton(buttons[static_cast<std::size_t>(t)], t);
    layout->addWidget(buttons[static_cast<std::size_t>(t)]);
  }
  buttons[0]->setChecked(true);
  return group;
}

}  // namespace

BloodTypeDialog::BloodTypeDialog(QWidget* parent, const TextCatalogue& catalogue) : QDialog(parent), test_(catalogue) {
  setWindowTitle(Q(BloodTypeTest::kCaption));

  auto* testRow = new QHBoxLayout;
  auto* tests = new QButtonGroup(this);
  for (BloodTest t : kTests) {
    const BloodTestLabels& labels = LabelsOf(t);
    auto* button = new QRadioButton(Q(labels.caption), this);
    button->setToolTip(Q(labels.hint));
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    button->setPalette(palette);
    tests->addButton(button, static_cast<int>(t));
    testButtons[static_cast<std::size_t>(t)] = button;
    testRow->addWidget(button);
    connect(button, &QRadioButton::clicked, this, [this, t] { ChooseTest(t); });
  }
  testButtons[0]->setChecked(true);

  firstGroup = TypeGroup(firstTypes, this);
  secondGroup = TypeGroup(secondTypes, this);
  auto* groupRow = new QHBoxLayout;
  groupRow->addWidget(firstGroup);
  groupRow->addSpacing(12);
  groupRow->addWidget(secondGroup);

  answerBox = new QPlainTextEdit(this);
  answerBox->setReadOnly(true);
  answerBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = answerBox->palette();
  palette.setColor(QPalette::Text, Qt::blue);
  answerBox->setPalette(palette);
  // Five lines of text high.
  answerBox->setFixedHeight(answerBox->fontMetrics().lineSpacing() * 5 + 2 * answerBox->frameWidth() + 8);

  runButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), Q(BloodTypeTest::kRunButton), this);
  auto* runRow = new QHBoxLayout;
  runRow->addStretch(1);
  runRow->addWidget(runButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(testRow);
  layout->addLayout(groupRow);
  layout->addWidget(answerBox);
  layout->addLayout(runRow);

  for (std::size_t t = 0; t < BloodTypes::kCount; ++t) {
    connect(firstTypes[t], &QRadioButton::toggled, this, [this, t](bool on) {
      if (on) test_.SelectFirst(static_cast<int>(t));
    });
    connect(secondTypes[t], &QRadioButton::toggled, this, [this, t](bool on) {
      if (on) test_.SelectSecond(static_cast<int>(t));
    });
  }
  connect(runButton, &QPushButton::clicked, this, &BloodTypeDialog::Run);

  ChooseTest(BloodTest::Character);
  FixDialogFrame(*this);
  CentreOnScreen(*this);
}

void BloodTypeDialog::ChooseTest(BloodTest test) {
  test_.SelectTest(test);
  firstGroup->setTitle(Q(test_.FirstGroupCaption()));
  secondGroup->setTitle(Q(test_.SecondGroupCaption()));
}

void BloodTypeDialog::Run() {
  test_.Run();
  answerBox->setPlainText(QString::fromStdString(test_.Answer()));
}
