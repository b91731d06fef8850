// 命例信息: the note dialog's buttons and the question on closing a changed
// note.
#include "WindowFixture.h"
#include "app/dialogs/CaseNoteDialog.h"
#include "app/dialogs/NoteEdit.h"

namespace {

class CaseNoteDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { WindowApplication(); }
  ScriptedDialogs dialogs;
  const Message question{"附加信息已改变，要保存吗？", "保存", MessageIcon::Warning};
  const Message empty{"附加信息不能为空", "错误", MessageIcon::Error};
};

}  // namespace

TEST_F(CaseNoteDialogTest, SavingWithoutAChangeStillReportsASavedNote) {
  CaseNoteDialog d("备注:\r\n第二行", dialogs);
  d.show();
  EXPECT_EQ(d.noteEdit->toPlainText(), Q("备注:\n第二行"));
  d.saveButton->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(d.Saved());
  EXPECT_EQ(d.Note(), "备注:\r\n第二行");
  EXPECT_TRUE(dialogs.History().empty());
}

TEST_F(CaseNoteDialogTest, AnEmptiedNoteIsNotSaved) {
  CaseNoteDialog d("备注:", dialogs);
  d.show();
  d.noteEdit->selectAll();
  QTest::keyClick(d.noteEdit, Qt::Key_Delete);
  d.saveButton->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{empty});
  EXPECT_FALSE(d.Saved());
  // Closed with the close box and answered yes: the same message, and the
  // dialog closes without a saved note.
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::Yes);
  d.close();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{question, empty}));
  EXPECT_FALSE(d.Saved());
}

TEST_F(CaseNoteDialogTest, ClosingAChangedNoteAsksWhetherToSaveIt) {
  for (DialogButton answer : {DialogButton::Yes, DialogButton::No}) {
    SCOPED_TRACE(answer == DialogButton::Yes ? "yes" : "no");
    dialogs.Clear();
    CaseNoteDialog d("备注:", dialogs);
    d.show();
    d.noteEdit->moveCursor(QTextCursor::End);
    Type(d.noteEdit, Q("好人"));
    dialogs.AnswerButton(answer);
    d.close();  // the window's close box
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(dialogs.History().size(), 1u);
    EXPECT_EQ(dialogs.History()[0].message, question);
    EXPECT_EQ(dialogs.History()[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(d.Saved(), answer == DialogButton::Yes);
    EXPECT_EQ(d.Note(), answer == DialogButton::Yes ? "备注:好人" : "备注:");
  }
  // "关闭" and Escape ask too; an unchanged note asks nothing.
  dialogs.Clear();
  CaseNoteDialog changed("x", dialogs);
  changed.show();
  Type(changed.noteEdit, Q("y"));
  QTest::keyClick(&changed, Qt::Key_Escape);
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{question});
  dialogs.Clear();
  CaseNoteDialog unchanged("x", dialogs);
  unchanged.show();
  unchanged.closeButton->click();
  EXPECT_FALSE(unchanged.isVisible());
  EXPECT_TRUE(dialogs.History().empty());
}
