#include "app/dialogs/CaseNoteDialog.h"
#include "app/WidgetKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/DialogFrame.h"
#include "app/dialogs/NoteEdit.h"
#include "platform/UserDialogs.h"
#include "store/CaseTreeModel.h"

namespace {}  // namespace

CaseNoteDialog::CaseNoteDialog(const std::string& note, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), note_(note) {
  setWindowTitle(Q("命例信息"));

  noteEdit = new NoteEdit(this);
  noteEdit->ShowStored(note);
  noteEdit->setFixedSize(297, 161);
  saveButton = new QPushButton(Q("保存修改"), this);
  closeButton = new QPushButton(Q("关闭"), this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(saveButton);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Q("附加信息"), this));
  layout->addWidget(noteEdit);
  layout->addLayout(buttons);

  connect(saveButton, &QPushButton::clicked, this, &CaseNoteDialog::SaveChanges);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  FixDialogFrame(*this);
  CentreOnScreen(*this);
}

bool CaseNoteDialog::TakeNote() {
  const std::string text = noteEdit->Text();
  if (text.empty()) {
    dialogs_.Show(CaseTreeModel::EmptyNote());
    return false;
  }
  if (std::optional<Message> refusal = CaseTreeModel::CheckNote(text)) {
    dialogs_.Show(*refusal);
    return false;
  }
  note_ = CaseTreeModel::NoteForStore(text);
  saved_ = true;
  return true;
}

void CaseNoteDialog::SaveChanges() {
  if (TakeNote()) accept();
}

void CaseNoteDialog::done(int result) {
  // A changed note is not lost unasked; the dialog closes whatever the answer.
  if (!closing_ && !saved_ && noteEdit->document()->isModified()) {
    closing_ = true;
    if (dialogs_.ShowMessage(CaseTreeModel::NoteChangedQuestion(), DialogButtons::YesNo) == DialogButton::Yes)
      TakeNote();
  }
  QDialog::done(result);
}
