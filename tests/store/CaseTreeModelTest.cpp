// The rules of the case tree: names typed into its input boxes, which
// commands apply to which node, the targets of 移动到, and notes.
#include <gtest/gtest.h>

#include "store/CaseTreeModel.h"

using namespace CaseTreeModel;
using Verdict = NameCheck::Verdict;

TEST(CaseTreeModel, NodeTexts) {
  EXPECT_EQ(RootText(), "占星数据");
  EXPECT_EQ(FileListText(), "占星文件");
  EXPECT_EQ(RecordsText(), "占星记录");
  EXPECT_EQ(FileNodeText(1), "占星文件1");
  EXPECT_EQ(FileNodeText(12), "占星文件12");
}

TEST(CaseTreeModel, CaseNamesAreOneToEightBytesWithoutStarOrBarInLowerCase) {
  struct Case {
    std::optional<std::string> answer;
    Verdict verdict;
    std::string name;
  };
  for (const Case& c : {
           Case{std::nullopt, Verdict::Ignore, ""},        // cancelled
           Case{"", Verdict::Ignore, ""},                  // empty
           Case{"张三李四", Verdict::Accept, "张三李四"},  // 8 bytes
           Case{"张三李四a", Verdict::Ignore, ""},         // 9 bytes
           Case{"ABCDEFGH", Verdict::Accept, "abcdefgh"},  // Latin capitals stored in lower case
           Case{"Zhang三", Verdict::Accept, "zhang三"},    // Chinese characters unchanged
           Case{"ＡＢ", Verdict::Accept, "ＡＢ"},          // full-width letters are not Latin ones
           Case{"a*b", Verdict::Refuse, ""}, Case{"a|b", Verdict::Refuse, ""},
           Case{"a*b|cdefgh", Verdict::Ignore, ""},  // too long comes first
       }) {
    SCOPED_TRACE(c.answer.value_or("(cancel)"));
    const NameCheck check = CheckCaseName(c.answer);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.name, c.name);
    if (c.verdict == Verdict::Refuse) {
      EXPECT_EQ(check.refusal, (Message{"姓名不能含有'*' 和 '|'", "提示", MessageIcon::Information}));
    }
  }
  // A character GBK lacks cannot be stored: said, not dropped.
  const NameCheck emoji = CheckCaseName("a😀");
  EXPECT_EQ(emoji.verdict, Verdict::Refuse);
  EXPECT_EQ(emoji.refusal.caption, "提示");
  EXPECT_NE(emoji.refusal.text.find("姓名"), std::string::npos);
}

TEST(CaseTreeModel, CategoryNamesAreOneToTwelveBytesInLowerCase) {
  EXPECT_EQ(CheckCategoryName("六个汉字类别").verdict, Verdict::Accept);   // 12 bytes
  EXPECT_EQ(CheckCategoryName("六个汉字类别x").verdict, Verdict::Ignore);  // 13 bytes
  EXPECT_EQ(CheckCategoryName("").verdict, Verdict::Ignore);
  EXPECT_EQ(CheckCategoryName(std::nullopt).verdict, Verdict::Ignore);
  EXPECT_EQ(CheckCategoryName("Family*").name, "family*");  // "*" is no problem in a category
}

TEST(CaseTreeModel, MenuItemsPerKindOfNode) {
  MenuState none = StartMenu();
  EXPECT_EQ(none, (MenuState{false, false, false, false, false, true, false, false}));
  for (NodeKind k : {NodeKind::Root, NodeKind::FileList, NodeKind::File, NodeKind::Records})
    EXPECT_EQ(MenuFor(k), none);
  EXPECT_EQ(MenuFor(NodeKind::Category), (MenuState{false, false, false, false, false, true, true, true}));
  EXPECT_EQ(MenuFor(NodeKind::Case), (MenuState{true, true, true, true, true, true, false, false}));
}

TEST(CaseTreeModel, MoveTargetsAreTheOtherCategoriesWithTheirPlaces) {
  EXPECT_EQ(MoveTargets({"家人", "朋友", "名人"}, "朋友"), (std::vector<MoveTarget>{{"家人", 0}, {"名人", 2}}));
  EXPECT_TRUE(MoveTargets({"家人"}, "家人").empty());
}

TEST(CaseTreeModel, MessagesOfTheCommands) {
  EXPECT_EQ(DeleteCaseQuestion("家人", "张三"),
            (Message{"确定要删除\"家人->张三\"这条记录吗?", "注意", MessageIcon::Warning}));
  EXPECT_EQ(DeleteCategoryQuestion("家人"), (Message{"确定要删除\"家人\"这个类别吗?", "注意", MessageIcon::Warning}));
  EXPECT_EQ(MoveRefused("朋友"), (Message{"朋友类中已有这个命例,不能覆盖！", "提示", MessageIcon::Information}));
  EXPECT_EQ(FullFileRefused(), (Message{"当前文件已满,往新的文件中不能加入分类", "提示", MessageIcon::Error}));
  EXPECT_EQ(OverwriteQuestion(), (Message{"已有这个记录,是否覆盖?", "提示", MessageIcon::Warning}));
}

TEST(CaseTreeModel, NotesAreStoredWithCrLfAndMeasuredAsStored) {
  EXPECT_EQ(NoteForStore("a\nb\r\nc"), "a\r\nb\r\nc");
  EXPECT_EQ(NoteForEditing("a\r\nb\r\n"), "a\nb\n");
  EXPECT_EQ(StoredNoteBytes("备注:\nab"), 5u + 2u + 2u);
  EXPECT_FALSE(CheckNote(std::string(1000, 'a')));
  EXPECT_TRUE(CheckNote(std::string(1001, 'a')));
  EXPECT_TRUE(CheckNote(std::string(999, 'a') + "\n"));  // the line break is two bytes
  EXPECT_EQ(CheckNote(std::string(500, 'a') + "汉" + std::string(498, 'a')), std::nullopt);
  EXPECT_EQ(StoredNoteBytes("😀"), 2u);  // counted, and refused when stored
  EXPECT_TRUE(CheckNote("😀"));
}
