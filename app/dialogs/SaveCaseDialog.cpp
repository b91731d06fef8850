#include "app/dialogs/SaveCaseDialog.h"
#include "app/WidgetKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/dialogs/DialogFrame.h"
#include "app/dialogs/NoteEdit.h"
#include "platform/UserDialogs.h"
#include "store/CaseTreeModel.h"

namespace {}  // namespace

SaveCaseDialog::SaveCaseDialog(const std::vector<std::string>& categories, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setWindowTitle(Q("分类保存"));

  categoryBox = new QComboBox(this);
  categoryBox->setEditable(false);
  categoryBox->setMaxVisibleItems(16);
  categoryBox->setMinimumContentsLength(8);
  for (const std::string& name : categories) categoryBox->addItem(Q(name));
  categoryBox->setCurrentIndex(categoryBox->count() > 0 ? 0 : -1);
  okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Q("确定"), this);
  okButton->setDefault(true);
  cancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), Q("取消"), this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(Q("保存类别"), this));
  top->addWidget(categoryBox, 1);
  top->addSpacing(6);
  top->addWidget(okButton);
  top->addWidget(cancelButton);

  // "附加信息" standing, one character a line, beside the note.
  auto* noteLabel = new QLabel(Q("附\n加\n信\n息"), this);
  noteLabel->setAlignment(Qt::AlignCenter);
  noteEdit = new NoteEdit(this);
  noteEdit->setPlainText(Q(CaseTreeModel::kStartNote));
  noteEdit->setFixedSize(290, 154);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(noteLabel);
  bottom->addWidget(noteEdit, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);

  connect(okButton, &QPushButton::clicked, this, &SaveCaseDialog::Confirm);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  FixDialogFrame(*this);
  CentreOnScreen(*this);
}

bool SaveCaseDialog::Ask() {
  if (categoryBox->count() == 0) {
    dialogs_.Show(CaseTreeModel::NoCategory());
    return false;
  }
  return exec() == QDialog::Accepted;
}

void SaveCaseDialog::Confirm() {
  if (categoryBox->currentIndex() < 0) return;
  const std::string text = noteEdit->Text();
  if (text.empty()) {
    dialogs_.Show(CaseTreeModel::EmptyNote());
    return;
  }
  if (std::optional<Message> refusal = CaseTreeModel::CheckNote(text)) {
    dialogs_.Show(*refusal);
    return;
  }
  category_ = categoryBox->currentText().toStdString();
  note_ = CaseTreeModel::NoteForStore(text);
  accept();
}
