// 导入数据文件, 导出数据文件 and 清除数据文件 of the main window: their
// questions, the folder chooser, refusals that change nothing, and a data
// folder from a Windows machine imported and opened.
#include <QTreeWidget>
#include <cstring>

#include "DialogHelpers.h"
#include "WindowFixture.h"
#include "app/CaseTree.h"
#include "app/dialogs/CaseNoteDialog.h"
#include "app/dialogs/NoteEdit.h"
#include "tests/store/StoreFixtures.h"

using namespace fixtures;

namespace {

// A case as a Windows machine writes it: GBK texts with leftover bytes after
// their terminators, the birth, the place and a note with CR LF.
struct WindowsCase {
  std::string category, name;
  int year, month, day, hour, minute;
  bool male;
  float longitude, latitude;
  std::string note;
  int zone = 8;
};

std::string Slot(const std::string& utf8, std::size_t size) {
  std::string b = G(utf8) + '\0';
  b.resize(size, '\xCC');  // leftovers, not zeros
  return b;
}

std::string WindowsRecord(const WindowsCase& c) {
  std::string b = Slot(c.category, 13) + Slot(c.name, 27);
  for (int v : {c.year, c.month, c.day, c.hour, c.minute}) b += I16(v);
  b += std::string{0, 0, static_cast<char>(c.male ? 1 : 0), 0};
  b += I16(0) + I16(0) + I16(0);  // province 0, city 0, unused
  char f[4];
  std::memcpy(f, &c.longitude, 4);
  b.append(f, 4);
  std::memcpy(f, &c.latitude, 4);
  b.append(f, 4);
  b += Slot(c.note, 1004);
  b += std::string{2, 0, 0, 0};  // blood type AB
  b += std::string(10, '\0') + I16(c.zone) + std::string(52, '\0');
  return b;
}

std::string WindowsDataFile(const std::vector<std::string>& categories, const std::vector<WindowsCase>& cases) {
  std::string b = I16(static_cast<int>(categories.size()) - 1);
  for (std::size_t j = 0; j < 30; ++j) b += j < categories.size() ? Slot(categories[j], 13) : std::string(13, '\xCC');
  b += I16(static_cast<int>(cases.size()) - 1);
  for (const WindowsCase& c : cases) b += WindowsRecord(c);
  return b + std::string(1140, '\xCC');  // a deleted case's leftovers at the end
}

class StoreTransferWindowTest : public WindowTest {
 protected:
  // The data folder's store as a program with two cases leaves it.
  void LayStore() {
    WriteDataFile("ming.ind", Index({"ming0.dat"}));
    WriteDataFile("ming0.dat", DataFile({"家人"}, {{"家人", "张三"}, {"家人", "李四"}}));
  }
  const Message importQuestion{"执行此操作将覆盖现有的数据文件，要继续吗？", "注意了", MessageIcon::Warning};
};

}  // namespace

TEST_F(StoreTransferWindowTest, ARefusedImportLeavesEveryFileOfTheDataFolderAsItWas) {
  LayStore();
  MainWindow& w = OpenWindow();
  const auto before = Snapshot(folder);

  // No, or no folder: nothing more happens.
  CaseCommands().ImportDataFiles();
  ASSERT_EQ(dialogs.History().size(), 1u);
  EXPECT_EQ(dialogs.History()[0].message, importQuestion);
  EXPECT_EQ(dialogs.History()[0].defaultButton, DialogButton::No);
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().ImportDataFiles();
  ASSERT_EQ(dialogs.History().size(), 2u);
  EXPECT_EQ(dialogs.History()[1].kind, ScriptedDialogs::Kind::Folder);
  EXPECT_EQ(dialogs.History()[1].title, "请选择数据文件所在的目录");

  const std::string good = DataFile({"a"}, {{"a", "x"}});
  std::string negative = Index({"ming0.dat"});
  negative[3] = '\xFF', negative[4] = '\xFF';
  struct Source {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string text;  // the message's start
    std::string caption;
  };
  for (const Source& s : {
           Source{"no ming.ind", {{"ming0.dat", good}}, "指定的目录没有\"ming.ind\"这个文件,无法导入！", "目录错误"},
           Source{
               "n < 0", {{"ming.ind", negative}, {"ming0.dat", good}}, "指定目录里没有数据文件,无法导入！", "无效文件"},
           Source{"a listed file missing",
                  {{"ming.ind", Index({"ming0.dat", "ming1.dat"})}, {"ming0.dat", good}},
                  "指定目录里的数据文件有问题,无法导入！",
                  "无效文件"},
           Source{"a damaged data file",
                  {{"ming.ind", Index({"ming0.dat"})}, {"ming0.dat", good.substr(0, 900)}},
                  "指定目录里的数据文件有问题,无法导入！",
                  "无效文件"},
           Source{"../x", {{"ming.ind", Index({"../x"})}}, "指定目录里的数据文件有问题,无法导入！", "无效文件"},
       }) {
    SCOPED_TRACE(s.what);
    TempFolder source;
    for (const auto& [name, bytes] : s.files) source.Write(name, bytes);
    dialogs.Clear();
    dialogs.AnswerButton(DialogButton::Yes);
    dialogs.AnswerFolder(source.Path());
    CaseCommands().ImportDataFiles();
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    EXPECT_TRUE(dialogs.Messages()[1].text.starts_with(s.text)) << dialogs.Messages()[1].text;
    EXPECT_EQ(dialogs.Messages()[1].caption, s.caption);
    EXPECT_EQ(dialogs.Messages()[1].icon, MessageIcon::Error);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Snapshot(folder) == before) << Names(Snapshot(folder));
  }
  EXPECT_TRUE(CaseStore(DataFolder(), CaseStore::Access::ReadOnly).CaseExists(CaseStore::kNewestFile, "家人", "李四"));
}

TEST_F(StoreTransferWindowTest, AWindowsDataFolderIsImportedAndItsCasesOpenAndCast) {
  LayStore();
  TempFolder source;
  source.Write("ming.ind", Index({"ming0.dat", "ming1.dat", "ming2.dat"}) + std::string(13, '\xCC'));
  source.Write("ming0.dat",
               WindowsDataFile({"家人", "朋友"},
                               {{"家人", "王小明", 1975, 3, 8, 6, 45, true, 121.47f, 31.23f, "备注:\r\n属兔，上海人"},
                                {"朋友", "Lily", 1988, 11, 30, 22, 5, false, 113.27f, 23.13f, "备注:大学同学"}}));
  source.Write("ming1.dat", WindowsDataFile({}, {}));
  source.Write("ming2.dat", WindowsDataFile({"名人"}, {{"名人", "孙中山", 1900, 11, 12, 5, 0, true, 113.38f, 22.52f,
                                                        "备注:生于广东香山", 8}}));
  source.Write("Thumbs.db", "x");
  MainWindow& w = OpenWindow();
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerFolder(source.Path());
  CaseCommands().ImportDataFiles();
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  const Message done = dialogs.Messages()[1];
  EXPECT_TRUE(
      done.text.starts_with("成功导入，请重启软件！\n原有的数据文件已移到“" + DataFolder() + "backup-20240517-"))
      << done.text;
  EXPECT_EQ(done.caption, "");
  EXPECT_EQ(done.icon, MessageIcon::None);
  EXPECT_FALSE(w.isVisible());  // the program ends
  // Exactly the index and the three files it lists.
  for (const char* name : {"ming.ind", "ming0.dat", "ming1.dat", "ming2.dat"})
    EXPECT_EQ(ReadDataFile(name), source.Read(name)) << name;
  EXPECT_FALSE(std::filesystem::exists(DataFolder() + "Thumbs.db"));

  // The next start shows the newest file; each case opens and casts.
  window.reset();
  dialogs.Clear();
  OpenWindow();
  CaseTree& tree = *Parts().Tree();
  EXPECT_EQ(tree.FileListNode()->childCount(), 3);
  ASSERT_NE(tree.FindCase("名人", "孙中山"), nullptr);
  tree.setCurrentItem(tree.FileListNode()->child(0));
  CaseCommands().OpenTreeNode();
  EXPECT_EQ(tree.RecordsNode()->child(0)->text(0), Q("家人"));
  EXPECT_EQ(tree.RecordsNode()->child(1)->text(0), Q("朋友"));
  struct Expect {
    const char* category;
    const char* name;
    const char* note;
    int year;
  };
  for (const Expect& e :
       {Expect{"家人", "王小明", "备注:\n属兔，上海人", 1975}, Expect{"朋友", "Lily", "备注:大学同学", 1988}}) {
    SCOPED_TRACE(e.name);
    QTreeWidgetItem* node = tree.FindCase(e.category, e.name);
    ASSERT_NE(node, nullptr);
    tree.setCurrentItem(node);
    CaseCommands().OpenCase();
    EXPECT_TRUE(Chart().LastCastSucceeded());
    EXPECT_EQ(Chart().Birth().name, e.name);
    EXPECT_EQ(Chart().Birth().year, e.year);
    WhenModal<CaseNoteDialog>([&e](CaseNoteDialog& d) {
      EXPECT_EQ(d.noteEdit->toPlainText(), Q(e.note));
      d.closeButton->click();
    });
    CaseCommands().EditCaseNote();
  }
  tree.setCurrentItem(tree.FileListNode()->child(2));
  CaseCommands().OpenTreeNode();
  tree.setCurrentItem(tree.FindCase("名人", "孙中山"));
  CaseCommands().OpenCase();
  EXPECT_TRUE(Chart().LastCastSucceeded());
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(StoreTransferWindowTest, ExportAsksBeforeReplacingAnIndexAndRefusesTheDataFolder) {
  WriteDataFile("ming.ind", Index({"ming0.dat", "ming1.dat", "ming2.dat"}));
  for (int i = 0; i < 3; ++i) WriteDataFile("ming" + std::to_string(i) + ".dat", DataFile({"a"}, {}));
  MainWindow& w = OpenWindow();
  TempFolder target;
  target.Write("ming.ind", "an older index");
  const auto before = Snapshot(target);
  dialogs.AnswerFolder(target.Path());
  dialogs.AnswerButton(DialogButton::No);
  CaseCommands().ExportDataFiles();
  EXPECT_EQ(dialogs.History().at(0).title, "请选择导出数据文件的目录");
  EXPECT_EQ(dialogs.History().at(1).message,
            (Message{"指定的目录里已有\"ming.ind\"这个文件,要覆盖吗！", "提示", MessageIcon::Warning}));
  EXPECT_EQ(dialogs.History().size(), 2u);
  EXPECT_TRUE(Snapshot(target) == before);

  dialogs.Clear();
  dialogs.AnswerFolder(target.Path());
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().ExportDataFiles();
  EXPECT_EQ(dialogs.Messages().back(),
            (Message{"成功导出，已保存到" + target.Path() + "目录下", "", MessageIcon::None}));
  EXPECT_EQ(Names(Snapshot(target)), "ming.ind ming0.dat ming1.dat ming2.dat ");
  EXPECT_TRUE(w.isVisible());

  dialogs.Clear();
  dialogs.AnswerFolder(DataFolder());
  CaseCommands().ExportDataFiles();
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<Message>{{"不能导出到数据文件夹本身,请另选一个目录。", "目录错误", MessageIcon::Error}}));
}

TEST_F(StoreTransferWindowTest, ClearingAsksTwiceKeepsABackupAndTheNextStartIsEmpty) {
  LayStore();
  MainWindow& w = OpenWindow();
  const Message first{"这将清除所有数据文件，要继续吗？", "注意了", MessageIcon::Warning};
  const Message second{"确定要清除吗？", "注意了", MessageIcon::Warning};
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().ClearDataFiles();  // the second unanswered: its default, no
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{first, second}));
  EXPECT_EQ(dialogs.History()[1].defaultButton, DialogButton::No);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(CaseStore(DataFolder(), CaseStore::Access::ReadOnly).CaseExists(CaseStore::kNewestFile, "家人", "张三"));

  const std::string old = ReadDataFile("ming0.dat");
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerButton(DialogButton::Yes);
  CaseCommands().ClearDataFiles();
  ASSERT_EQ(dialogs.Messages().size(), 3u);
  const std::string backup = DataFolder() + "backup-20240517-143500";
  EXPECT_EQ(dialogs.Messages()[2],
            (Message{"清除完成,请重启软件。\n原有的数据文件已移到“" + backup + "”目录中。", "", MessageIcon::None}));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ReadDataFile("backup-20240517-143500/ming0.dat"), old);

  window.reset();
  OpenWindow();
  EXPECT_EQ(Parts().Tree()->FileListNode()->childCount(), 1);
  EXPECT_EQ(Parts().Tree()->RecordsNode()->childCount(), 0);
}
