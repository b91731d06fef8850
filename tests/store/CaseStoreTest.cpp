#include "store/CaseStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/FileIo.h"
#include "store/StoreFiles.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/TempFolder.h"

using namespace fixtures;

namespace {

class CaseStoreTest : public ::testing::Test {
 protected:
  TempFolder dir;

  std::vector<std::string> Categories(CaseStore& db) {
    std::vector<std::string> names;
    db.ListCategories(names);
    return names;
  }
  // Category texts as the case tree reads them: "name:a*b*".
  std::vector<std::string> Tree(CaseStore& db) {
    std::vector<std::string> categories, texts;
    if (!db.ListCases(categories, texts)) return {"(none)"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < categories.size(); ++i)
      out.push_back(categories[i] + ":" + (i < texts.size() ? texts[i] : "(no text)"));
    return out;
  }
  CaseStore::AddResult Add(CaseStore& db, const std::string& category, const std::string& name) {
    CaseRecord r;
    int file = -99;
    return db.AddCase(category, name, r, file);
  }
};

}  // namespace

TEST_F(CaseStoreTest, AFreshStoreIsAnIndexAndOneEmptyDataFile) {
  CaseStore db(dir.Path());
  EXPECT_EQ(dir.Read("ming.ind"), std::string("vd0\0\0ming0.dat\0\0\0\0", 18));
  EXPECT_EQ(dir.Read("ming0.dat"), "\xFF\xFF" + std::string(390, '\0') + "\xFF\xFF");
  std::vector<std::string> files;
  ASSERT_TRUE(db.ListFiles(files));
  EXPECT_EQ(files, std::vector<std::string>{"ming0.dat"});
  std::vector<std::string> categories = {"kept"};
  EXPECT_FALSE(db.ListCategories(categories));
  EXPECT_EQ(categories, std::vector<std::string>{"kept"});  // left as it was
}

TEST_F(CaseStoreTest, StoresEveryFieldOfACaseAtItsOffset) {
  CaseStore db(dir.Path());
  ASSERT_TRUE(db.AddCategory("朋友"));
  EXPECT_EQ(Add(db, "朋友", "first"), CaseStore::AddResult::Added);

  CaseRecord r;
  r.category = "ignored";  // the store writes category and name itself
  r.year = 1980, r.month = 5, r.day = 17, r.hour = 13, r.minute = 45;
  r.lunar = true, r.leapMonth = true, r.male = true;
  r.province = 3, r.city = -1;
  r.longitude = -117.8f, r.latitude = 25.7f;
  r.note = "备注:\r\n第二行";
  r.bloodType = 2;
  r.zone = 20;
  int file = -99;
  ASSERT_EQ(db.AddCase("朋友", "张三", r, file), CaseStore::AddResult::Added);
  EXPECT_EQ(r.category, "朋友");

  std::string expected(1140, '\0');
  auto put = [&](std::size_t at, const std::string& bytes) { expected.replace(at, bytes.size(), bytes); };
  put(0, G("朋友"));
  put(13, G("张三"));
  put(40, I16(1980) + I16(5) + I16(17) + I16(13) + I16(45) + "\x01\x01\x01");
  put(54, I16(3) + I16(-1));
  put(60, "\x9A\x99\xEB\xC2");  // -117.8f
  put(64, "\x9A\x99\xCD\x41");  // 25.7f
  put(68, G("备注:\r\n第二行"));
  put(1072, std::string("\x02\0\0\0", 4));
  put(1086, I16(20));

  std::string file0 = dir.Read("ming0.dat");
  ASSERT_EQ(file0.size(), 394u + 2 * 1140);
  EXPECT_EQ(file0.substr(0, 2), I16(0));
  EXPECT_EQ(file0.substr(2, 13), Padded(G("朋友"), 13));
  EXPECT_EQ(file0.substr(392, 2), I16(1));
  EXPECT_EQ(file0.substr(394 + 1140, 1140), expected);

  CaseRecord back;
  ASSERT_TRUE(db.ReadCase("朋友", "张三", back));
  EXPECT_EQ(back.name, "张三");
  EXPECT_EQ(back.year, 1980);
  EXPECT_EQ(back.minute, 45);
  EXPECT_TRUE(back.lunar && back.leapMonth && back.male);
  EXPECT_EQ(back.city, -1);
  EXPECT_EQ(back.longitude, -117.8f);
  EXPECT_EQ(back.latitude, 25.7f);
  EXPECT_EQ(back.note, r.note);
  EXPECT_EQ(back.bloodType, 2);
  EXPECT_EQ(back.zone, 20);
  EXPECT_FALSE(db.ReadCase("朋友", "李四", back));
}

TEST_F(CaseStoreTest, ListsCasesUnderTheirCategoriesInFileOrder) {
  // A case whose category is not in the table is left out; names that differ
  // only in letter case are different names.
  dir.Write("ming0.dat",
            DataFile({"家人", "Work", "空"},
                     {{"Work", "Tom"}, {"家人", "妈妈"}, {"gone", "x"}, {"Work", "tom"}, {"家人", "爸爸"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  EXPECT_EQ(Tree(db), (std::vector<std::string>{"家人:妈妈*爸爸*", "Work:Tom*tom*", "空:"}));
  EXPECT_EQ(db.FindCase("Work", "tom"), 3);
  EXPECT_EQ(db.FindCase("work", "tom"), -1);
  EXPECT_EQ(db.FindCategory("空"), 2);
  EXPECT_EQ(db.FindCategory("work"), -1);

  std::vector<CaseCategory> groups;
  ASSERT_TRUE(db.ListCaseCategories(groups));
  EXPECT_EQ(groups[0].caseNames, (std::vector<std::string>{"妈妈", "爸爸"}));
}

TEST_F(CaseStoreTest, ADuplicateCaseIsRefusedAndChangesNothing) {
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  auto before = Snapshot(dir);
  EXPECT_EQ(Add(db, "a", "x"), CaseStore::AddResult::Duplicate);
  EXPECT_EQ(db.LastError(), "记录重复了");
  EXPECT_TRUE(Snapshot(dir) == before);
  EXPECT_EQ(Add(db, "a", "X"), CaseStore::AddResult::Added);
}

TEST_F(CaseStoreTest, TheThreeHundredthCaseFillsTheFile) {
  dir.Write("ming0.dat", DataFile({"a"}, Cases("a", 299)));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  ASSERT_EQ(Add(db, "a", "last"), CaseStore::AddResult::Added);
  std::string bytes = dir.Read("ming0.dat");
  EXPECT_EQ(bytes.substr(392, 2), I16(299));
  EXPECT_TRUE(bytes.substr(341254) == Record({"a", "last"}));
  EXPECT_FALSE(FileIo::Exists(dir.File("ming1.dat")));
}

TEST_F(CaseStoreTest, AFullFileHandsNewCasesToANewFileWithItsCategories) {
  dir.Write("ming0.dat", DataFile({"a", "b"}, Cases("a", 300)));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  CaseRecord r;
  int file = 5;
  EXPECT_EQ(db.AddCase("b", "new", r, file), CaseStore::AddResult::AddedToNewFile);
  EXPECT_EQ(file, -1);
  EXPECT_EQ(db.LastError(), "当前文件记录已满,已建立新的记录文件");
  EXPECT_EQ(dir.Read("ming1.dat"), DataFile({"a", "b"}, {{"b", "new"}}));
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat", "ming1.dat"}));
  EXPECT_EQ(Tree(db), (std::vector<std::string>{"a:", "b:new*"}));  // now on the new file
  EXPECT_EQ(db.DataPath(), dir.File("ming1.dat"));
}

TEST_F(CaseStoreTest, AFullFileHandsNewCasesToAnOlderFileWithRoom) {
  dir.Write("ming0.dat", DataFile({"other"}, Cases("other", 10)));
  dir.Write("ming1.dat", DataFile({"a"}, Cases("a", 300)));
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  CaseStore db(dir.Path());
  CaseRecord r;
  int file = -99;
  // The category is added to the file that takes the case.
  EXPECT_EQ(db.AddCase("a", "new", r, file), CaseStore::AddResult::AddedToOtherFile);
  EXPECT_EQ(file, 0);
  EXPECT_EQ(dir.Read("ming0.dat"), DataFile({"other", "a"}, [] {
              auto cases = Cases("other", 10);
              cases.push_back({"a", "new"});
              return cases;
            }()));
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat", "ming1.dat"}));

  // A duplicate there is reported from there, and the store stays on it.
  ASSERT_TRUE(db.Select(1));
  EXPECT_EQ(Add(db, "other", "c3"), CaseStore::AddResult::Duplicate);
  EXPECT_EQ(db.DataPath(), dir.File("ming0.dat"));
}

TEST_F(CaseStoreTest, AFullFileRefusesWhenTheTakingFileHasNoRoomForTheCategory) {
  std::vector<std::string> thirty;
  for (int j = 0; j < 30; ++j) thirty.push_back("k" + std::to_string(j));
  dir.Write("ming0.dat", DataFile({"a"}, Cases("a", 300)));
  dir.Write("ming1.dat", DataFile(thirty, {}));
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  CaseStore db(dir.Path());
  ASSERT_TRUE(db.Select(0));
  auto before = Snapshot(dir);
  EXPECT_EQ(Add(db, "a", "new"), CaseStore::AddResult::CategoryRefused);
  EXPECT_EQ(db.LastError(), "类别数最大不超过30种");
  EXPECT_TRUE(Snapshot(dir) == before);
  EXPECT_EQ(db.DataPath(), dir.File("ming1.dat"));
  // A category the taking file has already is no obstacle.
  ASSERT_TRUE(db.Select(0));
  EXPECT_EQ(Add(db, "k7", "new"), CaseStore::AddResult::AddedToOtherFile);
}

TEST_F(CaseStoreTest, CategoryTableLimitsAndNames) {
  CaseStore db(dir.Path());
  for (int j = 0; j < 30; ++j) ASSERT_TRUE(db.AddCategory("k" + std::to_string(j))) << j;
  EXPECT_FALSE(db.AddCategory("k30"));
  EXPECT_EQ(db.LastError(), "类别数最大不超过30种");
  EXPECT_FALSE(db.AddCategory("k3"));
  EXPECT_EQ(db.LastError(), "已有这个类别,请另起一个分类名.");
  EXPECT_EQ(Categories(db).size(), 30u);
  EXPECT_EQ(dir.Read("ming0.dat").substr(0, 2), I16(29));
}

TEST_F(CaseStoreTest, RenamingACategoryRenamesItsCases) {
  dir.Write("ming0.dat", DataFile({"a", "b"}, {{"a", "x"}, {"b", "y"}, {"a", "z"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  ASSERT_TRUE(db.RenameCategory("a", "新名"));
  EXPECT_EQ(Tree(db), (std::vector<std::string>{"新名:x*z*", "b:y*"}));
  EXPECT_TRUE(db.CaseExists("新名", "z"));

  EXPECT_FALSE(db.RenameCategory("b", "新名"));
  EXPECT_EQ(db.LastError(), "已有这个分类名,请另起一个名");
  EXPECT_FALSE(db.RenameCategory("nothing", "c"));
  EXPECT_EQ(db.LastError(), "");  // a silent refusal
  EXPECT_FALSE(FileIo::Exists(dir.File("Temp.dat")));
}

TEST_F(CaseStoreTest, DeletingACategoryDeletesItsCasesAndKeepsTheOrder) {
  dir.Write("ming0.dat", DataFile({"a", "b", "c"}, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"b", "4"}, {"a", "5"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  EXPECT_FALSE(db.DeleteCategory("B"));
  ASSERT_TRUE(db.DeleteCategory("b"));
  EXPECT_EQ(dir.Read("ming0.dat"), DataFile({"a", "c"}, {{"a", "1"}, {"c", "3"}, {"a", "5"}}));
  EXPECT_FALSE(FileIo::Exists(dir.File("Temp.dat")));
  ASSERT_TRUE(db.DeleteCategory("a"));
  ASSERT_TRUE(db.DeleteCategory("c"));
  EXPECT_EQ(dir.Read("ming0.dat"), DataFile({}, {}));
}

TEST_F(CaseStoreTest, DeletingCasesMovesTheLaterOnesDownAndKeepsTheLength) {
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "1"}, {"a", "2"}, {"a", "3"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  EXPECT_FALSE(db.DeleteCase("a", "9"));
  ASSERT_TRUE(db.DeleteCase("a", "1"));
  std::string bytes = dir.Read("ming0.dat");
  EXPECT_EQ(bytes.size(), 394u + 3 * 1140);
  EXPECT_EQ(bytes.substr(392, 2), I16(1));
  EXPECT_EQ(Tree(db), std::vector<std::string>{"a:2*3*"});

  // The last case gone: no count, no name texts, the length still the same.
  ASSERT_TRUE(db.DeleteCase("a", "3"));
  ASSERT_TRUE(db.DeleteCase("a", "2"));
  bytes = dir.Read("ming0.dat");
  EXPECT_EQ(bytes.size(), 394u + 3 * 1140);
  EXPECT_EQ(bytes.substr(392, 2), I16(-1));
  std::vector<std::string> categories, texts = {"stale"};
  ASSERT_TRUE(db.ListCases(categories, texts));
  EXPECT_EQ(categories, std::vector<std::string>{"a"});
  EXPECT_TRUE(texts.empty());
}

TEST_F(CaseStoreTest, RenamingAndMovingCases) {
  std::string file = DataFile({"a", "b"}, {{"a", "x"}, {"a", "y"}, {"b", "y"}});
  file.replace(394 + 13, 8, "longname");  // leftovers after the new name stay
  dir.Write("ming0.dat", file);
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());

  EXPECT_FALSE(db.RenameCase("a", "longname", "y"));
  EXPECT_EQ(db.LastError(), "已有这个姓名,请另起一个名字");
  EXPECT_FALSE(db.RenameCase("a", "nobody", "z"));
  EXPECT_EQ(db.LastError(), "找不到原有的数据");
  ASSERT_TRUE(db.RenameCase("a", "longname", "张三"));
  EXPECT_EQ(dir.Read("ming0.dat").substr(394 + 13, 9), G("张三") + std::string("\0ame\0", 5));

  EXPECT_FALSE(db.MoveCase("a", "y", "b"));
  EXPECT_EQ(db.LastError(), "记录重复了");
  EXPECT_FALSE(db.MoveCase("a", "nobody", "b"));
  ASSERT_TRUE(db.MoveCase("a", "张三", "b"));
  EXPECT_EQ(db.FindCase("b", "张三"), 0);  // keeps its place in the file
  EXPECT_EQ(Tree(db), (std::vector<std::string>{"a:y*", "b:张三*y*"}));
}

TEST_F(CaseStoreTest, SelectChoosesAmongTheIndexedFiles) {
  dir.Write("ming0.dat", DataFile({"zero"}, {}));
  dir.Write("ming1.dat", DataFile({"one"}, {}));
  dir.Write("ming2.dat", DataFile({"two"}, {}));
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat", "ming2.dat"}));
  CaseStore db(dir.Path());
  std::vector<std::string> files;
  ASSERT_TRUE(db.ListFiles(files));
  EXPECT_EQ(files, (std::vector<std::string>{"ming0.dat", "ming1.dat", "ming2.dat"}));
  struct Case {
    int file;
    const char* category;
  };
  for (Case c : {Case{-1, "two"}, Case{0, "zero"}, Case{1, "one"}, Case{2, "two"}, Case{3, "two"}, Case{99, "two"}}) {
    ASSERT_TRUE(db.Select(c.file));
    EXPECT_EQ(Categories(db), std::vector<std::string>{c.category}) << c.file;
  }
}

TEST_F(CaseStoreTest, AMissingIndexStartsAFreshStoreButKeepsDataFilesThatAreThere) {
  {
    CaseStore db(dir.Path());
    ASSERT_TRUE(db.AddCategory("a"));
    ASSERT_EQ(Add(db, "a", "kept"), CaseStore::AddResult::Added);
  }
  dir.Write("ming1.dat", DataFile({"b"}, {{"b", "too"}}));
  std::filesystem::remove(dir.File("ming.ind"));
  CaseStore db(dir.Path());
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat", "ming1.dat"}));
  EXPECT_TRUE(db.CaseExists("b", "too"));
  ASSERT_TRUE(db.Select(0));
  EXPECT_TRUE(db.CaseExists("a", "kept"));
}

TEST_F(CaseStoreTest, ClearAllDeletesTheIndexedFilesOnly) {
  dir.Write("ming0.dat", DataFile({}, {}));
  dir.Write("ming1.dat", DataFile({}, {}));
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  dir.Write("zxinit.ini", "[x]\r\n");
  CaseStore db(dir.Path());
  ASSERT_TRUE(db.ClearAll());
  EXPECT_EQ(Snapshot(dir).size(), 1u);
  EXPECT_TRUE(FileIo::Exists(dir.File("zxinit.ini")));
  ASSERT_TRUE(db.Select(-1));  // a fresh store again
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat"}));
}

TEST_F(CaseStoreTest, TextsThatDoNotFitTheirSlotsAreRefused) {
  CaseStore db(dir.Path());
  ASSERT_TRUE(db.AddCategory("六个汉字类别"));  // 12 bytes fit
  auto before = Snapshot(dir);
  struct Case {
    const char* category;
    const char* name;
    const char* note;
    const char* message;
  };
  for (const Case& c : {
           Case{"七个汉字的类别", "x", "", "类别名最长不超过12个字节"},
           Case{"六个汉字类别", "一二三四五六七八九十一二三a", "", "姓名最长不超过26个字节"},
           Case{"六个汉字类别", "x", nullptr, "附加信息最长不超过1000个字节"},
           Case{"六个汉字类别", "smile😀", "", "姓名中的字符“😀”无法用 GBK 编码"},
       }) {
    CaseRecord r;
    r.note = c.note ? c.note : std::string(1001, 'n');
    int file = -99;
    EXPECT_EQ(db.AddCase(c.category, c.name, r, file), CaseStore::AddResult::Failed) << c.message;
    EXPECT_EQ(db.LastError(), c.message);
  }
  EXPECT_FALSE(db.AddCategory("七个汉字的类别"));
  EXPECT_FALSE(db.RenameCategory("六个汉字类别", "七个汉字的类别"));
  EXPECT_EQ(db.LastError(), "类别名最长不超过12个字节");
  EXPECT_TRUE(Snapshot(dir) == before);

  CaseRecord r;
  r.note = std::string(1000, 'n');
  int file = -99;
  EXPECT_EQ(db.AddCase("六个汉字类别", "一二三四五六七八九十一二三", r, file), CaseStore::AddResult::Added);
}

TEST_F(CaseStoreTest, ReadOnlyAccessNeverWrites) {
  {
    CaseStore db(dir.Path(), CaseStore::Access::ReadOnly);
    EXPECT_TRUE(Snapshot(dir).empty());
    std::vector<std::string> files;
    EXPECT_FALSE(db.ListFiles(files));
  }
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  auto before = Snapshot(dir);
  CaseStore db(dir.Path(), CaseStore::Access::ReadOnly);
  EXPECT_TRUE(db.CaseExists("a", "x"));
  EXPECT_EQ(Add(db, "a", "y"), CaseStore::AddResult::Failed);
  EXPECT_FALSE(db.DeleteCategory("a"));
  EXPECT_FALSE(db.ClearAll());
  EXPECT_TRUE(Snapshot(dir) == before);
}

TEST_F(CaseStoreTest, EveryOperationStartsWithoutTheMessageOfAnEarlierOne) {
  dir.Write("ming0.dat", DataFile({"a", "b"}, {{"a", "x"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  std::vector<std::string> names;
  CaseRecord r;
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"AddCategory", [&] { EXPECT_TRUE(db.AddCategory("c")); }},
      {"FindCase", [&] { EXPECT_EQ(db.FindCase("a", "x"), 0); }},
      {"ReadCase", [&] { EXPECT_TRUE(db.ReadCase("a", "x", r)); }},
      {"ListFiles", [&] { EXPECT_TRUE(db.ListFiles(names)); }},
      {"RenameCase", [&] { EXPECT_TRUE(db.RenameCase("a", "x", "y")); }},
      {"Select", [&] { EXPECT_TRUE(db.Select(0)); }},
      {"DeleteCategory", [&] { EXPECT_TRUE(db.DeleteCategory("c")); }},
  };
  for (const auto& [what, run] : operations) {
    SCOPED_TRACE(what);
    ASSERT_EQ(Add(db, "a", db.CaseExists("a", "x") ? "x" : "y"), CaseStore::AddResult::Duplicate);
    ASSERT_EQ(db.LastError(), "记录重复了");
    run();
    EXPECT_EQ(db.LastError(), "");
  }

  // A file without categories is told apart from one that cannot be read.
  ASSERT_FALSE(db.AddCategory("a"));
  dir.Write("ming0.dat", DataFile({}, {}));
  EXPECT_FALSE(db.ListCategories(names));
  EXPECT_EQ(db.LastError(), "");
  dir.Write("ming0.dat", "x");
  EXPECT_FALSE(db.ListCategories(names));
  EXPECT_NE(db.LastError(), "");

  // A failed write reports its own reason, not the notice of a full file.
  dir.Write("ming0.dat", DataFile({"a"}, Cases("a", 300)));
  StoreFaults::FailAfterSteps(0);
  EXPECT_EQ(Add(db, "a", "new"), CaseStore::AddResult::Failed);
  StoreFaults::FailAfterSteps(-1);
  EXPECT_NE(db.LastError().find("无法"), std::string::npos) << db.LastError();
}
