#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

TEST(ScriptedDialogs, RecordsEachBoxAndAnswersFromTheQueueInOrder) {
  ScriptedDialogs dialogs;
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerText("新类别");
  const Message question{"确定要删除吗?", "注意", MessageIcon::Warning};
  EXPECT_EQ(dialogs.ShowMessage(question, DialogButtons::YesNo, DialogButton::No), DialogButton::Yes);
  EXPECT_EQ(dialogs.AskText("新类别", "请输入类别名", "旧"), std::optional<std::string>("新类别"));
  ASSERT_EQ(dialogs.History().size(), 2u);
  const ScriptedDialogs::Shown& box = dialogs.History()[0];
  EXPECT_EQ(box.message, question);
  EXPECT_EQ(box.buttons, DialogButtons::YesNo);
  EXPECT_EQ(box.defaultButton, DialogButton::No);
  EXPECT_TRUE(box.answered);
  const ScriptedDialogs::Shown& input = dialogs.History()[1];
  EXPECT_EQ(input.kind, ScriptedDialogs::Kind::Text);
  EXPECT_EQ(input.title, "新类别");
  EXPECT_EQ(input.prompt, "请输入类别名");
  EXPECT_EQ(input.startValue, "旧");
  EXPECT_EQ(dialogs.PendingAnswers(), 0u);
  EXPECT_TRUE(dialogs.Problems().empty());
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{question});
}

TEST(ScriptedDialogs, WithoutAnAnswerABoxTakesItsDefaultAndADialogIsCancelled) {
  ScriptedDialogs dialogs;
  EXPECT_EQ(dialogs.ShowMessage({"a", "b", MessageIcon::Information}), DialogButton::Ok);
  EXPECT_EQ(dialogs.ShowMessage({"a", "b", MessageIcon::Warning}, DialogButtons::YesNo, DialogButton::No),
            DialogButton::No);
  EXPECT_EQ(dialogs.ShowMessage({"a", "b", MessageIcon::Warning}, DialogButtons::YesNo), DialogButton::Yes);
  EXPECT_EQ(dialogs.AskText("t", "p", "s"), std::nullopt);
  EXPECT_EQ(dialogs.AskOpenFile({}), std::nullopt);
  EXPECT_EQ(dialogs.AskFolder("c", ""), std::nullopt);
  EXPECT_EQ(dialogs.AskFont({}), std::nullopt);
  EXPECT_EQ(dialogs.AskColor(0), std::nullopt);
  EXPECT_EQ(dialogs.AskPrint({}), std::nullopt);
  for (const auto& shown : dialogs.History()) EXPECT_FALSE(shown.answered);
  EXPECT_TRUE(dialogs.Problems().empty());
}

TEST(ScriptedDialogs, CancelFitsAnyDialog) {
  ScriptedDialogs dialogs;
  dialogs.CancelNext();
  dialogs.CancelNext();
  dialogs.CancelNext();
  EXPECT_EQ(dialogs.ShowMessage({"a", "b", MessageIcon::Warning}, DialogButtons::YesNoCancel), DialogButton::Cancel);
  EXPECT_EQ(dialogs.ShowMessage({"a", "b", MessageIcon::Warning}, DialogButtons::YesNo), DialogButton::None);
  EXPECT_EQ(dialogs.AskSaveFile({}), std::nullopt);
  EXPECT_TRUE(dialogs.History().back().answered);
}

TEST(ScriptedDialogs, AnswersOfTheWrongKindWaitAndAreReported) {
  ScriptedDialogs dialogs;
  dialogs.AnswerFolder("/tmp/x");
  EXPECT_EQ(dialogs.ShowMessage({"a", "b", MessageIcon::None}), DialogButton::Ok);
  EXPECT_EQ(dialogs.Problems().size(), 1u);
  EXPECT_EQ(dialogs.AskFolder("请选择数据文件所在的目录", ""), std::optional<std::string>("/tmp/x/"));
  EXPECT_EQ(dialogs.History().back().title, "请选择数据文件所在的目录");

  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.ShowMessage({"a", "b", MessageIcon::None}, DialogButtons::Ok);
  EXPECT_EQ(dialogs.Problems().size(), 2u);  // a button the box does not have
}

TEST(ScriptedDialogs, FileFontColourAndPrintAnswersComeBackAsScripted) {
  ScriptedDialogs dialogs;
  dialogs.AnswerFile({"/tmp/a.bmp", 0});
  dialogs.AnswerFont({"黑体", 12, true, false, false, false, 0x0000FF});
  dialogs.AnswerColor(0xC0CCD0);
  dialogs.AnswerPrint({"", "/tmp/out.pdf", "A4", false, true, 1, 0, 0, 600});
  FileDialogRequest request;
  request.filters = ParseFileFilters("bmp格式|*.bmp|jpg格式|*.jpg");
  request.filterIndex = 1;
  EXPECT_EQ(dialogs.AskSaveFile(request), (FileChoice{"/tmp/a.bmp", 0}));
  EXPECT_EQ(dialogs.History().back().file.filters.size(), 2u);
  EXPECT_EQ(dialogs.History().back().file.filterIndex, 1);
  EXPECT_EQ(dialogs.AskFont({})->name, "黑体");
  EXPECT_EQ(dialogs.AskColor(0), std::optional<ColorRef>(0xC0CCD0));
  EXPECT_EQ(dialogs.AskPrint({})->outputFile, "/tmp/out.pdf");
  EXPECT_TRUE(dialogs.Problems().empty());
}

TEST(UserDialogs, FilterTextsSplitIntoDescriptionAndPattern) {
  EXPECT_EQ(ParseFileFilters("bmp格式|*.bmp|jpg格式|*.jpg"),
            (std::vector<FileFilter>{{"bmp格式", "*.bmp"}, {"jpg格式", "*.jpg"}}));
  EXPECT_EQ(ParseFileFilters("All.rtf|*.rtf"), (std::vector<FileFilter>{{"All.rtf", "*.rtf"}}));
  EXPECT_EQ(ParseFileFilters("a|*.a|b"), (std::vector<FileFilter>{{"a", "*.a"}}));
  EXPECT_TRUE(ParseFileFilters("").empty());
  EXPECT_EQ(ButtonsOf(DialogButtons::YesNoCancel),
            (std::vector<DialogButton>{DialogButton::Yes, DialogButton::No, DialogButton::Cancel}));
}
