#include "store/CaseStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/FileIo.h"
#include "store/StoreFiles.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/ScopedStoreFaults.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

using namespace fixtures;

namespace {

class CaseStoreTest : public ::testing::Test {
 protected:
  TempFolder dir;

  static constexpr int kNewest = CaseStore::kNewestFile;

  std::vector<std::string> Categories(const CaseStore& db, int file = kNewest) {
    const Result<std::vector<std::string>> names = db.ListCategories(file);
    return names ? *names : std::vector<std::string>{"(unreadable)"};
  }
  // The categories of a file with their cases: "name:a*b*".
  std::vector<std::string> Tree(const CaseStore& db, int file = kNewest) {
    const Result<std::vector<CaseCategory>> groups = db.ListCaseCategories(file);
    if (!groups) return {"(none)"};
    std::vector<std::string> out;
    for (const CaseCategory& g : *groups) {
      std::string text = g.name + ":";
      for (const std::string& name : g.caseNames) text += name + "*";
      out.push_back(text);
    }
    return out;
  }
  CaseStore::AddOutcome Add(CaseStore& db, const std::string& category, const std::string& name, int file = kNewest) {
    CaseRecord r;
    return db.AddCase(file, category, name, r);
  }
};

}  // namespace

TEST_F(CaseStoreTest, AFreshStoreIsAnIndexAndOneEmptyDataFile) {
  CaseStore db(dir.Path());
  EXPECT_EQ(dir.Read("ming.ind"), std::string("vd0\0\0ming0.dat\0\0\0\0", 18));
  EXPECT_EQ(dir.Read("ming0.dat"), "\xFF\xFF" + std::string(390, '\0') + "\xFF\xFF");
  EXPECT_EQ(*db.ListFiles(), std::vector<std::string>{"ming0.dat"});
  EXPECT_EQ(Categories(db), std::vector<std::string>{});
}

TEST_F(CaseStoreTest, StoresEveryFieldOfACaseAtItsOffset) {
  CaseStore db(dir.Path());
  ASSERT_EQ(db.AddCategory(kNewest, "朋友"), Status());
  EXPECT_EQ(Add(db, "朋友", "first").status, Status());

  CaseRecord r;
  r.category = "ignored";  // the store writes category and name itself
  r.year = 1980, r.month = 5, r.day = 17, r.hour = 13, r.minute = 45;
  r.lunar = true, r.leapMonth = true, r.male = true;
  r.province = 3, r.city = -1;
  r.longitude = -117.8f, r.latitude = 25.7f;
  r.note = "备注:\r\n第二行";
  r.bloodType = 2;
  r.zone = 20;
  const CaseStore::AddOutcome added = db.AddCase(kNewest, "朋友", "张三", r);
  ASSERT_EQ(added.status, Status());
  EXPECT_EQ(added.file, 0);
  EXPECT_FALSE(added.handedOn || added.newFile);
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

  const Result<CaseRecord> read = db.ReadCase(kNewest, "朋友", "张三");
  ASSERT_TRUE(read) << read.Message();
  const CaseRecord& back = *read;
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
  EXPECT_EQ(db.ReadCase(kNewest, "朋友", "李四").GetStatus(), Status(StatusCode::NotFound, "找不到原有的数据"));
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
  EXPECT_TRUE(db.CaseExists(kNewest, "Work", "tom"));
  EXPECT_FALSE(db.CaseExists(kNewest, "work", "tom"));
  EXPECT_EQ(Categories(db), (std::vector<std::string>{"家人", "Work", "空"}));
  // Every case of the file, in file order, strays included.
  const Result<std::vector<CaseRecord>> all = db.ReadCases(kNewest);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 5u);
  EXPECT_EQ((*all)[2].category, "gone");
  EXPECT_EQ((*all)[3].name, "tom");
}

TEST_F(CaseStoreTest, ADuplicateCaseIsRefusedAndChangesNothing) {
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  auto before = Snapshot(dir);
  const CaseStore::AddOutcome duplicate = Add(db, "a", "x");
  EXPECT_EQ(duplicate.status, Status(StatusCode::NameTaken, "记录重复了"));
  EXPECT_EQ(duplicate.file, 0);
  EXPECT_FALSE(duplicate.handedOn);
  EXPECT_TRUE(Snapshot(dir) == before);
  EXPECT_EQ(Add(db, "a", "X").status, Status());
}

TEST_F(CaseStoreTest, TheThreeHundredthCaseFillsTheFile) {
  dir.Write("ming0.dat", DataFile({"a"}, Cases("a", 299)));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  ASSERT_EQ(Add(db, "a", "last").status, Status());
  std::string bytes = dir.Read("ming0.dat");
  EXPECT_EQ(bytes.substr(392, 2), I16(299));
  EXPECT_TRUE(bytes.substr(341254) == Record({"a", "last"}));
  EXPECT_FALSE(FileIo::Exists(dir.File("ming1.dat")));
}

TEST_F(CaseStoreTest, AFullFileHandsNewCasesToANewFileWithItsCategories) {
  dir.Write("ming0.dat", DataFile({"a", "b"}, Cases("a", 300)));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  const CaseStore::AddOutcome added = Add(db, "b", "new");
  EXPECT_EQ(added.status, Status());  // a success carries no notice
  EXPECT_EQ(added.file, 1);
  EXPECT_TRUE(added.handedOn && added.newFile);
  EXPECT_EQ(dir.Read("ming1.dat"), DataFile({"a", "b"}, {{"b", "new"}}));
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat", "ming1.dat"}));
  EXPECT_EQ(Tree(db, 1), (std::vector<std::string>{"a:", "b:new*"}));
  EXPECT_EQ(Tree(db), Tree(db, 1));  // the new file is the newest
}

TEST_F(CaseStoreTest, AFullFileHandsNewCasesToAnOlderFileWithRoom) {
  dir.Write("ming0.dat", DataFile({"other"}, Cases("other", 10)));
  dir.Write("ming1.dat", DataFile({"a"}, Cases("a", 300)));
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  CaseStore db(dir.Path());
  // The category is added to the file that takes the case; no file is made,
  // and the success says nothing else.
  const CaseStore::AddOutcome added = Add(db, "a", "new");
  EXPECT_EQ(added.status, Status());
  EXPECT_EQ(added.file, 0);
  EXPECT_TRUE(added.handedOn);
  EXPECT_FALSE(added.newFile);
  EXPECT_EQ(Snapshot(dir).size(), 3u);
  EXPECT_EQ(dir.Read("ming0.dat"), DataFile({"other", "a"}, [] {
              auto cases = Cases("other", 10);
              cases.push_back({"a", "new"});
              return cases;
            }()));
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat", "ming1.dat"}));

  // A duplicate there is reported from there.
  const CaseStore::AddOutcome duplicate = Add(db, "other", "c3", 1);
  EXPECT_EQ(duplicate.status.Code(), StatusCode::NameTaken);
  EXPECT_EQ(duplicate.file, 0);
  EXPECT_TRUE(duplicate.handedOn);
}

TEST_F(CaseStoreTest, AFullFileRefusesWhenTheTakingFileHasNoRoomForTheCategory) {
  std::vector<std::string> thirty;
  for (int j = 0; j < 30; ++j) thirty.push_back("k" + std::to_string(j));
  dir.Write("ming0.dat", DataFile({"a"}, Cases("a", 300)));
  dir.Write("ming1.dat", DataFile(thirty, {}));
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  CaseStore db(dir.Path());
  auto before = Snapshot(dir);
  const CaseStore::AddOutcome refused = Add(db, "a", "new", 0);
  EXPECT_EQ(refused.status, Status(StatusCode::TableFull, "类别数最大不超过30种"));
  EXPECT_EQ(refused.file, 1);
  EXPECT_TRUE(Snapshot(dir) == before);
  // A category the taking file has already is no obstacle.
  const CaseStore::AddOutcome added = Add(db, "k7", "new", 0);
  EXPECT_EQ(added.status, Status());
  EXPECT_EQ(added.file, 1);
  EXPECT_TRUE(added.handedOn);
}

TEST_F(CaseStoreTest, CategoryTableLimitsAndNames) {
  CaseStore db(dir.Path());
  for (int j = 0; j < 30; ++j) ASSERT_EQ(db.AddCategory(kNewest, "k" + std::to_string(j)), Status()) << j;
  EXPECT_EQ(db.AddCategory(kNewest, "k30"), Status(StatusCode::TableFull, "类别数最大不超过30种"));
  EXPECT_EQ(db.AddCategory(kNewest, "k3"), Status(StatusCode::NameTaken, "已有这个类别,请另起一个分类名."));
  EXPECT_EQ(Categories(db).size(), 30u);
  EXPECT_EQ(dir.Read("ming0.dat").substr(0, 2), I16(29));
}

TEST_F(CaseStoreTest, RenamingACategoryRenamesItsCases) {
  dir.Write("ming0.dat", DataFile({"a", "b"}, {{"a", "x"}, {"b", "y"}, {"a", "z"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  ASSERT_EQ(db.RenameCategory(kNewest, "a", "新名"), Status());
  EXPECT_EQ(Tree(db), (std::vector<std::string>{"新名:x*z*", "b:y*"}));
  EXPECT_TRUE(db.CaseExists(kNewest, "新名", "z"));

  EXPECT_EQ(db.RenameCategory(kNewest, "b", "新名"), Status(StatusCode::NameTaken, "已有这个分类名,请另起一个名"));
  // Not found is a reason with its words, never an empty message.
  EXPECT_EQ(db.RenameCategory(kNewest, "nothing", "c"), Status(StatusCode::NotFound, "找不到原有的类别"));
  EXPECT_FALSE(FileIo::Exists(dir.File("Temp.dat")));
}

TEST_F(CaseStoreTest, DeletingACategoryDeletesItsCasesAndKeepsTheOrder) {
  dir.Write("ming0.dat", DataFile({"a", "b", "c"}, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"b", "4"}, {"a", "5"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  EXPECT_EQ(db.DeleteCategory(kNewest, "B").Code(), StatusCode::NotFound);
  ASSERT_EQ(db.DeleteCategory(kNewest, "b"), Status());
  EXPECT_EQ(dir.Read("ming0.dat"), DataFile({"a", "c"}, {{"a", "1"}, {"c", "3"}, {"a", "5"}}));
  EXPECT_FALSE(FileIo::Exists(dir.File("Temp.dat")));
  ASSERT_EQ(db.DeleteCategory(kNewest, "a"), Status());
  ASSERT_EQ(db.DeleteCategory(kNewest, "c"), Status());
  EXPECT_EQ(dir.Read("ming0.dat"), DataFile({}, {}));
}

TEST_F(CaseStoreTest, DeletingCasesMovesTheLaterOnesDownAndKeepsTheLength) {
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "1"}, {"a", "2"}, {"a", "3"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  EXPECT_EQ(db.DeleteCase(kNewest, "a", "9"), Status(StatusCode::NotFound, "找不到原有的数据"));
  ASSERT_EQ(db.DeleteCase(kNewest, "a", "1"), Status());
  std::string bytes = dir.Read("ming0.dat");
  EXPECT_EQ(bytes.size(), 394u + 3 * 1140);
  EXPECT_EQ(bytes.substr(392, 2), I16(1));
  EXPECT_EQ(Tree(db), std::vector<std::string>{"a:2*3*"});

  // The last case gone: no count, the length still the same.
  ASSERT_EQ(db.DeleteCase(kNewest, "a", "3"), Status());
  ASSERT_EQ(db.DeleteCase(kNewest, "a", "2"), Status());
  bytes = dir.Read("ming0.dat");
  EXPECT_EQ(bytes.size(), 394u + 3 * 1140);
  EXPECT_EQ(bytes.substr(392, 2), I16(-1));
  EXPECT_EQ(Tree(db), std::vector<std::string>{"a:"});
}

TEST_F(CaseStoreTest, RenamingAndMovingCases) {
  std::string file = DataFile({"a", "b"}, {{"a", "x"}, {"a", "y"}, {"b", "y"}});
  file.replace(394 + 13, 8, "longname");  // leftovers after the new name stay
  dir.Write("ming0.dat", file);
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());

  EXPECT_EQ(db.RenameCase(kNewest, "a", "longname", "y"), Status(StatusCode::NameTaken, "已有这个姓名,请另起一个名字"));
  EXPECT_EQ(db.RenameCase(kNewest, "a", "nobody", "z"), Status(StatusCode::NotFound, "找不到原有的数据"));
  ASSERT_EQ(db.RenameCase(kNewest, "a", "longname", "张三"), Status());
  EXPECT_EQ(dir.Read("ming0.dat").substr(394 + 13, 9), G("张三") + std::string("\0ame\0", 5));

  EXPECT_EQ(db.MoveCase(kNewest, "a", "y", "b"), Status(StatusCode::NameTaken, "记录重复了"));
  EXPECT_EQ(db.MoveCase(kNewest, "a", "nobody", "b").Code(), StatusCode::NotFound);
  ASSERT_EQ(db.MoveCase(kNewest, "a", "张三", "b"), Status());
  EXPECT_EQ((*db.ReadCases(kNewest))[0].category, "b");  // keeps its place in the file
  EXPECT_EQ(Tree(db), (std::vector<std::string>{"a:y*", "b:张三*y*"}));
}

TEST_F(CaseStoreTest, AFileIsNamedByItsPlaceInTheIndex) {
  dir.Write("ming0.dat", DataFile({"zero"}, {}));
  dir.Write("ming1.dat", DataFile({"one"}, {}));
  dir.Write("ming2.dat", DataFile({"two"}, {}));
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat", "ming2.dat"}));
  CaseStore db(dir.Path());
  EXPECT_EQ(*db.ListFiles(), (std::vector<std::string>{"ming0.dat", "ming1.dat", "ming2.dat"}));
  struct Case {
    int file;
    const char* category;
  };
  for (Case c : {Case{-1, "two"}, Case{0, "zero"}, Case{1, "one"}, Case{2, "two"}, Case{3, "two"}, Case{99, "two"}})
    EXPECT_EQ(Categories(db, c.file), std::vector<std::string>{c.category}) << c.file;
}

TEST_F(CaseStoreTest, AMissingIndexStartsAFreshStoreButKeepsDataFilesThatAreThere) {
  {
    CaseStore db(dir.Path());
    ASSERT_EQ(db.AddCategory(kNewest, "a"), Status());
    ASSERT_EQ(Add(db, "a", "kept").status, Status());
  }
  dir.Write("ming1.dat", DataFile({"b"}, {{"b", "too"}}));
  std::filesystem::remove(dir.File("ming.ind"));
  CaseStore db(dir.Path());
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat", "ming1.dat"}));
  EXPECT_TRUE(db.CaseExists(kNewest, "b", "too"));
  EXPECT_TRUE(db.CaseExists(0, "a", "kept"));
}

TEST_F(CaseStoreTest, ClearAllDeletesTheIndexedFilesOnly) {
  dir.Write("ming0.dat", DataFile({}, {}));
  dir.Write("ming1.dat", DataFile({}, {}));
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  dir.Write("zxinit.ini", "[x]\r\n");
  CaseStore db(dir.Path());
  const Result<std::string> cleared = db.ClearAll();
  ASSERT_TRUE(cleared) << cleared.Message();
  EXPECT_EQ(*cleared, "");  // deleted, so no backup folder
  EXPECT_EQ(Snapshot(dir).size(), 1u);
  EXPECT_TRUE(FileIo::Exists(dir.File("zxinit.ini")));
  EXPECT_EQ(Categories(db).front(), "(unreadable)");                  // no store until it is opened again
  EXPECT_EQ(*db.ListFiles(), std::vector<std::string>{"ming0.dat"});  // as the next start does
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat"}));
}

TEST_F(CaseStoreTest, TextsThatDoNotFitTheirSlotsAreRefused) {
  CaseStore db(dir.Path());
  ASSERT_EQ(db.AddCategory(kNewest, "六个汉字类别"), Status());  // 12 bytes fit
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
    EXPECT_EQ(db.AddCase(kNewest, c.category, c.name, r).status, Status(StatusCode::Invalid, c.message));
  }
  const Status tooLong(StatusCode::Invalid, "类别名最长不超过12个字节");
  EXPECT_EQ(db.AddCategory(kNewest, "七个汉字的类别"), tooLong);
  EXPECT_EQ(db.RenameCategory(kNewest, "六个汉字类别", "七个汉字的类别"), tooLong);
  EXPECT_TRUE(Snapshot(dir) == before);

  CaseRecord r;
  r.note = std::string(1000, 'n');
  EXPECT_EQ(db.AddCase(kNewest, "六个汉字类别", "一二三四五六七八九十一二三", r).status, Status());
}

TEST_F(CaseStoreTest, ReadOnlyAccessNeverWrites) {
  {
    CaseStore db(dir.Path(), CaseStore::Access::ReadOnly);
    EXPECT_TRUE(Snapshot(dir).empty());
    EXPECT_EQ(db.ListFiles().Code(), StatusCode::NotFound);
    EXPECT_EQ(db.ListCategories(kNewest).Code(), StatusCode::NotFound);
    EXPECT_TRUE(Snapshot(dir).empty());
  }
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  auto before = Snapshot(dir);
  CaseStore db(dir.Path(), CaseStore::Access::ReadOnly);
  EXPECT_TRUE(db.CaseExists(kNewest, "a", "x"));
  EXPECT_EQ(Add(db, "a", "y").status.Code(), StatusCode::Unsupported);
  EXPECT_EQ(db.DeleteCategory(kNewest, "a").Code(), StatusCode::Unsupported);
  EXPECT_EQ(db.ClearAll().Code(), StatusCode::Unsupported);
  EXPECT_TRUE(Snapshot(dir) == before);
}

TEST_F(CaseStoreTest, AFileWithoutCategoriesIsToldApartFromOneThatCannotBeRead) {
  dir.Write("ming0.dat", DataFile({}, {}));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  EXPECT_EQ(db.ListCategories(kNewest).Value(), std::vector<std::string>{});
  dir.Write("ming0.dat", "x");
  const Result<std::vector<std::string>> damaged = db.ListCategories(kNewest);
  EXPECT_EQ(damaged.Code(), StatusCode::Damaged);
  EXPECT_NE(damaged.Message().find("已损坏"), std::string::npos) << damaged.Message();
  // A listed file that is gone is a damaged store, not a case that is not
  // there: the window must not take the case for deleted.
  std::filesystem::remove(dir.File("ming0.dat"));
  EXPECT_EQ(db.DeleteCase(kNewest, "a", "x").Code(), StatusCode::Damaged);
}

TEST_F(CaseStoreTest, AFailedWriteReportsItsOwnReason) {
  // Into a full file: the write's failure, not a notice about the full file.
  dir.Write("ming0.dat", DataFile({"a"}, Cases("a", 300)));
  dir.Write("ming.ind", Index({"ming0.dat"}));
  CaseStore db(dir.Path());
  const ScopedStoreFaults faults(0);
  const CaseStore::AddOutcome added = Add(db, "a", "new");
  EXPECT_EQ(added.status.Code(), StatusCode::IoError);
  EXPECT_NE(added.status.Message().find("无法"), std::string::npos) << added.status.Message();
}
