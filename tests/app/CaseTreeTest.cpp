// The case tree: what it shows of the store, its pop-up menu and keys, its
// commands on cases and categories, and saving a chart as a case.
#include <QMenu>
#include <QTreeWidget>
#include <algorithm>

#include "DialogHelpers.h"
#include "WindowFixture.h"
#include "app/CaseTree.h"
#include "app/dialogs/CaseNoteDialog.h"
#include "app/dialogs/NoteEdit.h"
#include "app/dialogs/SaveCaseDialog.h"
#include "tests/store/StoreFixtures.h"

using namespace fixtures;

namespace {

QStringList Children(QTreeWidgetItem* node) {
  QStringList texts;
  for (int i = 0; node && i < node->childCount(); ++i) texts << node->child(i)->text(0);
  return texts;
}

// The categories under 占星记录, each with its cases: "家人[张三,李四]".
QStringList Shown(CaseTree& tree) {
  QStringList out;
  for (int i = 0; i < tree.RecordsNode()->childCount(); ++i) {
    QTreeWidgetItem* c = tree.RecordsNode()->child(i);
    out << c->text(0) + "[" + Children(c).join(",") + "]";
  }
  return out;
}

// Which of the eight menu commands are enabled, in menu order ("11110100").
std::string Enabled(CaseTree& tree) {
  std::string s;
  for (QAction* a : {tree.openCaseAction, tree.caseNoteAction, tree.renameCaseAction, tree.deleteCaseAction,
                     tree.moveCaseAction, tree.addCategoryAction, tree.renameCategoryAction, tree.deleteCategoryAction})
    s += a->isEnabled() ? '1' : '0';
  return s;
}

class CaseTreeTest : public WindowTest {
 protected:
  CaseTree& Tree() { return *Parts().Tree(); }

  // Selects a node as a click does and opens the menu's state for it.
  void RightClick(QTreeWidgetItem* node) {
    Tree().setCurrentItem(node);
    CaseCommands().PrepareTreeMenu();
  }
  QTreeWidgetItem* Category(const char* name) { return Tree().FindCategory(name); }
  QTreeWidgetItem* Case(const char* category, const char* name) { return Tree().FindCase(category, name); }

  // Casts the panel's birth (张三 unless named otherwise).
  void Cast(const char* name = "张三") {
    EnterBirth(name);
    Chart().CastChart();
    ASSERT_TRUE(Chart().LastCastSucceeded());
  }

  // Saves through 分类保存 with the category at `index` and the note as the
  // dialog starts it.
  void SaveWithDialog(int index = 0) {
    WhenModal<SaveCaseDialog>([index](SaveCaseDialog& d) {
      d.categoryBox->setCurrentIndex(index);
      d.okButton->click();
    });
    CaseCommands().SaveChartAsCase();
  }

  // The store on disk.
  CaseStore& Store() {
    store.emplace(DataFolder());
    return *store;
  }
  // Reads a case of data file `file` from the store on disk; false when it
  // cannot.
  bool Read(int file, const char* category, const char* name, CaseRecord& record) {
    const Result<CaseRecord> read = Store().ReadCase(file, category, name);
    if (read) record = *read;
    return read.IsOk();
  }
  // Whether the tree's commands read the case it shows at (category, name):
  // opening it reads it from the file the tree shows (and casts it).
  bool TreeReads(const char* category, const char* name) {
    Tree().setCurrentItem(Case(category, name));
    dialogs.Clear();
    CaseCommands().OpenCase();
    return dialogs.Messages().empty() || dialogs.Messages()[0] != CaseTreeModel::ReadFailed();
  }

  std::optional<CaseStore> store;
};

}  // namespace

TEST_F(CaseTreeTest, ShowsEveryDataFileAndTheNewestsCasesAndADoubleClickShowsAnother) {
  WriteDataFile("ming.ind", Index({"ming0.dat", "ming1.dat", "ming2.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人", "朋友"}, {{"家人", "张三"}, {"朋友", "李四"}, {"家人", "王五"}}));
  WriteDataFile("ming1.dat", DataFile({}, {}));
  WriteDataFile("ming2.dat", DataFile({"名人"}, {{"名人", "孔子"}}));
  OpenWindow();
  CaseTree& tree = Tree();
  EXPECT_EQ(Children(tree.Root()), (QStringList{Q("占星文件"), Q("占星记录")}));
  EXPECT_EQ(Children(tree.FileListNode()), (QStringList{Q("占星文件1"), Q("占星文件2"), Q("占星文件3")}));
  EXPECT_EQ(Shown(tree), (QStringList{Q("名人[孔子]")}));
  EXPECT_EQ(CaseCommands().CurrentFile(), -1);
  EXPECT_FALSE(tree.Root()->isExpanded());  // nodes start collapsed
  EXPECT_EQ(Enabled(tree), "00000100");     // a new category only

  // A double-click on 占星文件1, with the mouse.
  tree.expandAll();
  QTreeWidgetItem* first = tree.FileListNode()->child(0);
  const QPoint at = tree.visualItemRect(first).center();
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(CaseCommands().CurrentFile(), 0);
  EXPECT_EQ(Shown(tree), (QStringList{Q("家人[张三,王五]"), Q("朋友[李四]")}));
  // The commands now work on that file.
  RightClick(Case("朋友", "李四"));
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().DeleteCase();
  EXPECT_FALSE(Store().CaseExists(0, "朋友", "李四"));
  EXPECT_TRUE(Store().CaseExists(0, "家人", "王五"));

  // Double-clicking anything else changes nothing.
  tree.setCurrentItem(tree.RecordsNode());
  CaseCommands().OpenTreeNode();
  EXPECT_EQ(CaseCommands().CurrentFile(), 0);
  EXPECT_TRUE(dialogs.Problems().empty());
}

TEST_F(CaseTreeTest, TheMenuFollowsTheNodeARightClickChooses) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人", "朋友", "名人"}, {{"家人", "张三"}, {"朋友", "李四"}}));
  OpenWindow();
  CaseTree& tree = Tree();
  tree.expandAll();
  for (QTreeWidgetItem* node : {tree.Root(), tree.FileListNode(), tree.FileListNode()->child(0), tree.RecordsNode()}) {
    RightClick(node);
    EXPECT_EQ(Enabled(tree), "00000100") << node->text(0).toStdString();
  }
  RightClick(Category("家人"));
  EXPECT_EQ(Enabled(tree), "00000111");

  // A right click with the mouse chooses the case under it; 移动到 lists the
  // other categories with their places.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.Root()).center());
  const QPoint at = tree.visualItemRect(Case("朋友", "李四")).center();
  QTest::mousePress(tree.viewport(), Qt::RightButton, {}, at);
  QTest::mouseRelease(tree.viewport(), Qt::RightButton, {}, at);
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
  QApplication::sendEvent(tree.viewport(), &menuEvent);
  EXPECT_EQ(tree.currentItem(), Case("朋友", "李四"));
  EXPECT_TRUE(tree.Menu()->isVisible());
  EXPECT_EQ(Enabled(tree), "11111100");
  QStringList targets;
  for (QAction* a : tree.MoveMenu()->actions()) targets << a->text() + QString::number(a->data().toInt());
  EXPECT_EQ(targets, (QStringList{Q("家人0"), Q("名人2")}));
  tree.Menu()->close();
}

TEST_F(CaseTreeTest, MovingACaseAndItsRefusal) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人", "朋友"}, {{"家人", "张三"}, {"家人", "李四"}, {"朋友", "李四"}}));
  OpenWindow();
  RightClick(Case("家人", "张三"));
  ASSERT_EQ(Tree().MoveMenu()->actions().size(), 1);
  Tree().MoveMenu()->actions()[0]->trigger();
  EXPECT_EQ(Shown(Tree()), (QStringList{Q("家人[李四]"), Q("朋友[李四,张三]")}));
  EXPECT_TRUE(Store().CaseExists(-1, "朋友", "张三"));

  RightClick(Case("家人", "李四"));
  CaseCommands().MoveCase(1);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<Message>{{"朋友类中已有这个命例,不能覆盖！", "提示", MessageIcon::Information}}));
  EXPECT_EQ(Shown(Tree()), (QStringList{Q("家人[李四]"), Q("朋友[李四,张三]")}));
  EXPECT_TRUE(Store().CaseExists(-1, "家人", "李四"));

  // A case in the only category has nowhere to go.
  dialogs.Clear();
  RightClick(Category("朋友"));
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().DeleteCategory();
  RightClick(Case("家人", "李四"));
  EXPECT_TRUE(Tree().MoveMenu()->actions().isEmpty());
  EXPECT_TRUE(Tree().moveCaseAction->isEnabled());
}

TEST_F(CaseTreeTest, RenamingACaseTakesOneToEightBytesInLowerCase) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人"}, {{"家人", "张三"}, {"家人", "李四"}}));
  OpenWindow();
  RightClick(Case("家人", "张三"));
  dialogs.AnswerText("ZHANG");
  CaseCommands().RenameCase();
  const ScriptedDialogs::Shown& box = dialogs.History().at(0);
  EXPECT_EQ(box.kind, ScriptedDialogs::Kind::Text);
  EXPECT_EQ(box.title, "新姓名");
  EXPECT_EQ(box.prompt, "姓名最长不超过4个汉字");
  EXPECT_EQ(box.startValue, "张三");
  EXPECT_TRUE(Store().CaseExists(-1, "家人", "zhang"));
  EXPECT_EQ(Tree().currentItem()->text(0), Q("zhang"));

  struct Step {
    const char* answer;
    const char* shownAfter;  // the case's name after the answer
    std::vector<Message> messages;
  };
  for (const Step& s : {
           Step{"张三李四a", "zhang", {}},  // 9 bytes: nothing happens
           Step{"", "zhang", {}}, Step{"a*", "zhang", {{"姓名不能含有'*' 和 '|'", "提示", MessageIcon::Information}}},
           Step{"李四", "zhang", {{"此类别中已有这个姓名了,请另起一个姓名", "重复", MessageIcon::Information}}},
           Step{"张三李四", "张三李四", {}},  // 8 bytes
       }) {
    SCOPED_TRACE(s.answer);
    dialogs.Clear();
    dialogs.AnswerText(s.answer);
    CaseCommands().RenameCase();
    EXPECT_EQ(dialogs.Messages(), s.messages);
    EXPECT_EQ(Tree().currentItem()->text(0), Q(s.shownAfter));
    EXPECT_TRUE(Store().CaseExists(-1, "家人", s.shownAfter));
  }
  // F2 asks the same.
  dialogs.Clear();
  dialogs.CancelNext();
  QTest::keyClick(&Tree(), Qt::Key_F2);
  ASSERT_EQ(dialogs.History().size(), 1u);
  EXPECT_EQ(dialogs.History()[0].title, "新姓名");
}

TEST_F(CaseTreeTest, CategoriesAreAddedRenamedAndDeleted) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人"}, {{"家人", "张三"}}));
  OpenWindow();
  // Without a selected node there is nothing to add to.
  CaseCommands().AddCategory();
  EXPECT_TRUE(dialogs.History().empty());

  RightClick(Tree().Root());
  dialogs.AnswerText("六个汉字类别x");  // 13 bytes: ignored
  CaseCommands().AddCategory();
  EXPECT_EQ(dialogs.History().at(0).title, "新类别");
  EXPECT_EQ(dialogs.History().at(0).prompt, "请输入类别名,类别名最长不超过6个汉字");
  EXPECT_EQ(dialogs.History().at(0).startValue, "");
  dialogs.AnswerText("六个汉字类别");  // 12 bytes
  CaseCommands().AddCategory();
  dialogs.AnswerText("Friends");
  CaseCommands().AddCategory();
  EXPECT_EQ(Children(Tree().RecordsNode()), (QStringList{Q("家人"), Q("六个汉字类别"), Q("friends")}));
  EXPECT_TRUE(dialogs.Messages().empty());
  dialogs.AnswerText("家人");
  CaseCommands().AddCategory();
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<Message>{{"类别名重复或类别数超过30种", "无法加入", MessageIcon::Information}}));

  // Up to 30, and the 31st refused.
  for (int i = 4; i <= 30; ++i) {
    dialogs.AnswerText("c" + std::to_string(i));
    CaseCommands().AddCategory();
  }
  EXPECT_EQ(Tree().RecordsNode()->childCount(), 30);
  dialogs.Clear();
  dialogs.AnswerText("c31");
  CaseCommands().AddCategory();
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<Message>{{"类别名重复或类别数超过30种", "无法加入", MessageIcon::Information}}));
  EXPECT_EQ(Tree().RecordsNode()->childCount(), 30);

  // Renaming: the same rules; a taken name is refused.
  dialogs.Clear();
  RightClick(Category("家人"));
  dialogs.AnswerText("c4");
  CaseCommands().RenameCategory();
  EXPECT_EQ(dialogs.History().at(0).prompt, "请输入新的类别名,类别名最长不超过6个汉字");
  EXPECT_EQ(dialogs.History().at(0).startValue, "家人");
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"类别名重复", "无法加入", MessageIcon::Information}}));
  dialogs.AnswerText("Family");
  CaseCommands().RenameCategory();
  EXPECT_EQ(Tree().currentItem()->text(0), Q("family"));
  EXPECT_TRUE(Store().CaseExists(-1, "family", "张三"));

  // Deleting asks, no the default; Delete on the keyboard asks the same.
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::No);
  QTest::keyClick(&Tree(), Qt::Key_Delete);
  ASSERT_EQ(dialogs.History().size(), 1u);
  EXPECT_EQ(dialogs.History()[0].message, (Message{"确定要删除\"family\"这个类别吗?", "注意", MessageIcon::Warning}));
  EXPECT_EQ(dialogs.History()[0].buttons, DialogButtons::YesNo);
  EXPECT_EQ(dialogs.History()[0].defaultButton, DialogButton::No);
  EXPECT_NE(Category("family"), nullptr);
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().DeleteCategory();
  EXPECT_EQ(Category("family"), nullptr);
  EXPECT_EQ(std::ranges::count(Store().ListCategories(-1).Value(), "family"), 0);
  EXPECT_FALSE(Store().CaseExists(-1, "family", "张三"));
}

TEST_F(CaseTreeTest, ACategoryGoneFromTheFileIsSaidSoOnRenameAndLeavesTheTreeOnDelete) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人", "朋友"}, {{"家人", "张三"}}));
  OpenWindow();
  // Another program takes 朋友 out of the file while the tree shows it.
  WriteDataFile("ming0.dat", DataFile({"家人"}, {{"家人", "张三"}}));
  RightClick(Category("朋友"));
  dialogs.AnswerText("同事");
  CaseCommands().RenameCategory();
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"找不到原有的类别", "错误", MessageIcon::Error}}));
  EXPECT_NE(Category("朋友"), nullptr);
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().DeleteCategory();
  EXPECT_TRUE(dialogs.Messages().size() == 1);  // the question only
  EXPECT_EQ(Category("朋友"), nullptr);
  EXPECT_EQ(ReadDataFile("ming0.dat"), DataFile({"家人"}, {{"家人", "张三"}}));
}

TEST_F(CaseTreeTest, DeletingACaseAsksFirst) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人"}, {{"家人", "张三"}, {"家人", "李四"}}));
  OpenWindow();
  RightClick(Case("家人", "张三"));
  CaseCommands().DeleteCase();  // unanswered: the default, no
  EXPECT_EQ(dialogs.History().at(0).message,
            (Message{"确定要删除\"家人->张三\"这条记录吗?", "注意", MessageIcon::Warning}));
  EXPECT_EQ(dialogs.History().at(0).defaultButton, DialogButton::No);
  EXPECT_TRUE(Store().CaseExists(-1, "家人", "张三"));
  dialogs.AnswerButton(DialogButton::Yes);
  QTest::keyClick(&Tree(), Qt::Key_Delete);
  EXPECT_EQ(Shown(Tree()), (QStringList{Q("家人[李四]")}));
  EXPECT_FALSE(Store().CaseExists(-1, "家人", "张三"));
}

TEST_F(CaseTreeTest, SavingAChartAsACase) {
  MainWindow& w = OpenWindow();
  Cast();
  // Without a category: said, and nothing saved.
  CaseCommands().SaveChartAsCase();
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"还未建立类别", "信息", MessageIcon::Information}}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  RightClick(Tree().Root());
  dialogs.AnswerText("家人");
  CaseCommands().AddCategory();
  dialogs.AnswerText("朋友");
  CaseCommands().AddCategory();
  dialogs.Clear();
  SaveWithDialog(1);
  EXPECT_TRUE(dialogs.Messages().empty());
  // The new case is selected and visible.
  QTreeWidgetItem* saved = Case("朋友", "张三");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(Tree().currentItem(), saved);
  EXPECT_TRUE(Category("朋友")->isExpanded() && Tree().RecordsNode()->isExpanded() && Tree().Root()->isExpanded());
  Grab(w, "tree-after-save");
  CaseRecord stored;
  ASSERT_TRUE(Read(-1, "朋友", "张三", stored));
  EXPECT_EQ(stored.note, "备注:");
  EXPECT_EQ(stored.year, 1985);

  // Again under the same name: asked; no keeps the case, yes replaces it and
  // the tree keeps one node.
  Cast();
  Panel().yearField->SetYear(1990);
  Chart().CastChart();
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::No);
  SaveWithDialog(1);
  EXPECT_EQ(dialogs.History().at(0).message, (Message{"已有这个记录,是否覆盖?", "提示", MessageIcon::Warning}));
  EXPECT_EQ(dialogs.History().at(0).buttons, DialogButtons::YesNo);
  ASSERT_TRUE(Read(-1, "朋友", "张三", stored));
  EXPECT_EQ(stored.year, 1985);
  dialogs.AnswerButton(DialogButton::Yes);
  SaveWithDialog(1);
  ASSERT_TRUE(Read(-1, "朋友", "张三", stored));
  EXPECT_EQ(stored.year, 1990);
  EXPECT_EQ(Shown(Tree()), (QStringList{Q("家人[]"), Q("朋友[张三]")}));
  EXPECT_EQ(Store().ReadCases(-1)->size(), 1u);
}

TEST_F(CaseTreeTest, TheSaveDialogWantsANote) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人", "朋友"}, {}));
  OpenWindow();
  Cast();
  WhenModal<SaveCaseDialog>([this](SaveCaseDialog& d) {
    EXPECT_EQ(d.windowTitle(), Q("分类保存"));
    EXPECT_EQ(d.categoryBox->count(), 2);
    EXPECT_EQ(d.categoryBox->currentText(), Q("家人"));
    EXPECT_FALSE(d.categoryBox->isEditable());
    EXPECT_EQ(d.noteEdit->toPlainText(), Q("备注:"));
    Grab(d, "save-case-dialog");
    d.noteEdit->clear();
    d.okButton->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"附加信息不能为空", "错误", MessageIcon::Error}}));
    // Typing past 1000 bytes is refused; a line break counts two.
    d.noteEdit->setPlainText(QString(998, u'a'));
    d.noteEdit->moveCursor(QTextCursor::End);
    QTest::keyClick(d.noteEdit, Qt::Key_Return);
    Type(d.noteEdit, Q("汉b"));
    EXPECT_EQ(d.noteEdit->toPlainText().mid(996).toStdString(), "aa\n");
    // A pasted text is cut to fit.
    d.noteEdit->clear();
    d.noteEdit->insertPlainText(Q("汉") + QString(1200, u'b'));
    EXPECT_EQ(d.noteEdit->toPlainText(), Q("汉") + QString(998, u'b'));
    d.noteEdit->setPlainText(Q("第一行\n第二行"));
    d.okButton->click();
  });
  CaseCommands().SaveChartAsCase();
  CaseRecord stored;
  ASSERT_TRUE(Read(-1, "家人", "张三", stored));
  EXPECT_EQ(stored.note, "第一行\r\n第二行");

  // Cancelled: nothing saved.
  WhenModal<SaveCaseDialog>([](SaveCaseDialog& d) { d.cancelButton->click(); });
  Cast("李四");
  CaseCommands().SaveChartAsCase();
  EXPECT_FALSE(Store().CaseExists(-1, "家人", "李四"));
}

TEST_F(CaseTreeTest, SavingIntoAFullFileGoesToANewFileAndTheTreeFollows) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人", "朋友"}, Cases("家人", 300)));
  OpenWindow();
  Cast();
  SaveWithDialog(1);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(Children(Tree().FileListNode()), (QStringList{Q("占星文件1"), Q("占星文件2")}));
  EXPECT_EQ(CaseCommands().CurrentFile(), -1);
  EXPECT_EQ(Shown(Tree()), (QStringList{Q("家人[]"), Q("朋友[张三]")}));
  EXPECT_EQ(Tree().currentItem(), Case("朋友", "张三"));
  EXPECT_TRUE(Store().CaseExists(1, "朋友", "张三"));
}

TEST_F(CaseTreeTest, SavingIntoAFullFileUsesAnOlderFileWithRoomOrRefuses) {
  // File 0 full; file 1 has room but no category 朋友.
  WriteDataFile("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人", "朋友"}, Cases("家人", 300)));
  WriteDataFile("ming1.dat", DataFile({"名人"}, {{"名人", "张三"}}));
  OpenWindow();
  Tree().setCurrentItem(Tree().FileListNode()->child(0));
  CaseCommands().OpenTreeNode();
  Cast();
  SaveWithDialog(1);
  EXPECT_EQ(CaseCommands().CurrentFile(), 1);
  EXPECT_EQ(Children(Tree().FileListNode()).size(), 2);  // no new file
  EXPECT_EQ(Shown(Tree()), (QStringList{Q("名人[张三]"), Q("朋友[张三]")}));

  // From file 0 again, into 名人 where file 1 already has 张三: asked; on no
  // the store goes back to the file the tree shows, on yes the case is
  // overwritten there and the tree shows that file.
  Tree().setCurrentItem(Tree().FileListNode()->child(0));
  CaseCommands().OpenTreeNode();
  ASSERT_EQ(CaseCommands().CurrentFile(), 0);
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::No);
  CaseCommands().StoreChartAsCase("名人", "新的");
  EXPECT_EQ(dialogs.Messages().at(0).text, "已有这个记录,是否覆盖?");
  EXPECT_EQ(CaseCommands().CurrentFile(), 0);
  EXPECT_TRUE(TreeReads("家人", "c0"));  // the commands work on file 0 again
  Cast();
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().StoreChartAsCase("名人", "新的");
  EXPECT_EQ(CaseCommands().CurrentFile(), 1);
  EXPECT_EQ(Tree().currentItem(), Case("名人", "张三"));
  CaseRecord stored;
  ASSERT_TRUE(Read(-1, "名人", "张三", stored));
  EXPECT_EQ(stored.note, "新的");
  EXPECT_EQ(Shown(Tree()), (QStringList{Q("名人[张三]"), Q("朋友[张三]")}));

  // File 1 with 30 other categories cannot take 朋友: refused, nothing
  // stored, and the store back on file 0.
  std::vector<std::string> thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back("k" + std::to_string(i));
  WriteDataFile("ming1.dat", DataFile(thirty, {}));
  Tree().setCurrentItem(Tree().FileListNode()->child(0));
  CaseCommands().OpenTreeNode();
  dialogs.Clear();
  CaseCommands().StoreChartAsCase("朋友", "备注:");
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<Message>{{"当前文件已满,往新的文件中不能加入分类", "提示", MessageIcon::Error}}));
  EXPECT_EQ(CaseCommands().CurrentFile(), 0);
  EXPECT_FALSE(Store().CaseExists(0, "朋友", "张三"));
  EXPECT_FALSE(Store().CaseExists(1, "朋友", "张三"));
  EXPECT_TRUE(TreeReads("家人", "c0"));
}

TEST_F(CaseTreeTest, OpeningACaseCastsItAndItsNoteCanBeChanged) {
  OpenWindow();
  RightClick(Tree().Root());
  dialogs.AnswerText("家人");
  CaseCommands().AddCategory();
  Cast("王五");
  SaveWithDialog(0);
  Cast("李四");
  Panel().nameEdit->setText(Q("赵六"));

  // A double-click on the case puts it into the panel and casts it.
  QTreeWidgetItem* node = Case("家人", "王五");
  Tree().setCurrentItem(node);
  emit Tree().itemDoubleClicked(node, 0);
  EXPECT_TRUE(Chart().LastCastSucceeded());
  EXPECT_EQ(Chart().Birth().name, "王五");
  EXPECT_EQ(Panel().nameEdit->text(), Q("王五"));

  // The note: changed with 保存修改, then "完成修改"; the case stays in place.
  dialogs.Clear();
  WhenModal<CaseNoteDialog>([this](CaseNoteDialog& d) {
    EXPECT_EQ(d.windowTitle(), Q("命例信息"));
    Grab(d, "case-note-dialog");
    EXPECT_EQ(d.noteEdit->toPlainText(), Q("备注:"));
    d.noteEdit->setPlainText(Q("备注:\n生于北京"));
    d.saveButton->click();
  });
  CaseCommands().EditCaseNote();
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"完成修改", "完成", MessageIcon::Information}}));
  CaseRecord stored;
  ASSERT_TRUE(Read(-1, "家人", "王五", stored));
  EXPECT_EQ(stored.note, "备注:\r\n生于北京");
  EXPECT_EQ(stored.year, 1985);

  // Closed unchanged: nothing asked, nothing written.
  dialogs.Clear();
  WhenModal<CaseNoteDialog>([](CaseNoteDialog& d) { d.closeButton->click(); });
  CaseCommands().EditCaseNote();
  EXPECT_TRUE(dialogs.History().empty());

  // A case gone from the file underneath: "读记录出错,请重试一次".
  ASSERT_EQ(Store().DeleteCase(-1, "家人", "王五").Code(), StatusCode::Ok);
  CaseCommands().OpenCase();
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"读记录出错,请重试一次", "重试", MessageIcon::Information}}));
}

TEST_F(CaseTreeTest, RebuildingKeepsTheExpandedCategories) {
  WriteDataFile("ming.ind", Index({"ming0.dat"}));
  WriteDataFile("ming0.dat", DataFile({"家人", "朋友", "名人"}, {{"家人", "张三"}, {"朋友", "李四"}}));
  OpenWindow();
  Category("朋友")->setExpanded(true);
  CaseCommands().ShowFileCases();
  EXPECT_TRUE(Category("朋友")->isExpanded());
  EXPECT_FALSE(Category("家人")->isExpanded());
}
