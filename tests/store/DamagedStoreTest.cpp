// Damaged or foreign store files, and operations stopped half-way as by a
// crash: the store must refuse the first without touching anything, and come
// back from the second with every case it had.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/FileIo.h"
#include "store/CaseStore.h"
#include "store/StoreFiles.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/ScopedStoreFaults.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

using namespace fixtures;

namespace {

constexpr int kNewest = CaseStore::kNewestFile;

// Runs every operation of the store on file `file`; each must refuse, and
// the reasons are given back.
std::vector<Status> TryEverything(CaseStore& db, int file) {
  CaseRecord r;
  return {
      db.ListCategories(file).GetStatus(),      db.ListCaseCategories(file).GetStatus(),
      db.ReadCase(file, "a", "c0").GetStatus(), db.ReadCases(file).GetStatus(),
      db.AddCase(file, "a", "new", r).status,   db.ReplaceCase(file, "a", "c0", r),
      db.DeleteCase(file, "a", "c0"),           db.RenameCase(file, "a", "c0", "d"),
      db.MoveCase(file, "a", "c0", "b"),        db.AddCategory(file, "new"),
      db.RenameCategory(file, "a", "new"),      db.DeleteCategory(file, "a"),
  };
}

struct Damage {
  const char* what;
  std::string index;
  std::string data;     // ming0.dat
  const char* message;  // part of every refusal
  bool indexDamaged = false;
};

std::string WithCount(std::string bytes, std::size_t at, int value) { return bytes.replace(at, 2, I16(value)); }

}  // namespace

TEST(DamagedStore, IsRefusedWithoutChangingAnyFile) {
  const std::string good = DataFile({"a", "b"}, Cases("a", 3));
  const std::string index = Index({"ming0.dat"});
  const std::vector<Damage> damages = {
      {"data file cut in its header", index, good.substr(0, 200), "文件太短"},
      {"category count 30", index, WithCount(good, 0, 30), "类别数超出范围"},
      {"category count -2", index, WithCount(good, 0, -2), "类别数超出范围"},
      {"case count 300", index, WithCount(good, 392, 300), "记录数超出范围"},
      {"case count -7", index, WithCount(good, 392, -7), "记录数超出范围"},
      {"last case cut short", index, good.substr(0, good.size() - 1), "记录数短"},
      {"more cases claimed than stored", index, WithCount(good, 392, 9), "记录数短"},
      {"index cut in its header", "vd0\0", good, "文件太短", true},
      {"foreign index", Index({"ming0.dat"}).replace(0, 3, "PK\3"), good, "不是本程序的索引文件", true},
      {"index with no data file", WithCount(index, 3, -1), good, "没有数据文件", true},
      {"index claiming more files", WithCount(index, 3, 2), good, "数据文件数短", true},
      {"index naming ../x", Index({"../x"}), good, "不是本目录中的文件名", true},
      {"index naming an absolute path", Index({"/tmp/x"}), good, "不是本目录中的文件名", true},
      {"index naming a subfolder", Index({"ming0.dat", "sub/x"}), good, "不是本目录中的文件名", true},
      {"index naming ..\\x", Index({"..\\x"}), good, "不是本目录中的文件名", true},
      {"index naming ..", Index({".."}), good, "不是本目录中的文件名", true},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    TempFolder dir;
    std::filesystem::create_directory(dir.File("store"));
    dir.Write("x", "outside the store");
    dir.Write("store/ming.ind", d.index);
    dir.Write("store/ming0.dat", d.data);
    auto before = Snapshot(dir);
    CaseStore db(dir.File("store"));
    for (int file : {kNewest, 0, 1})
      for (const Status& refused : TryEverything(db, file)) {
        EXPECT_EQ(refused.Code(), StatusCode::Damaged);
        EXPECT_NE(refused.Message().find(d.message), std::string::npos) << refused.Message();
      }
    EXPECT_EQ(db.CaseExists(kNewest, "a", "c0"), false);
    if (d.indexDamaged) {
      EXPECT_EQ(db.ListFiles().Code(), StatusCode::Damaged);
      EXPECT_EQ(db.ClearAll().Code(), StatusCode::Damaged);
    }
    EXPECT_TRUE(Snapshot(dir) == before);
  }
}

TEST(DamagedStore, AFullFileRefusesWhenTheFileThatWouldTakeOverIsDamaged) {
  TempFolder dir;
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  dir.Write("ming0.dat", DataFile({"a"}, Cases("a", 300)));
  dir.Write("ming1.dat", "\x05");
  auto before = Snapshot(dir);
  CaseStore db(dir.Path());
  CaseRecord r;
  const Status refused = db.AddCase(0, "a", "new", r).status;
  EXPECT_EQ(refused.Code(), StatusCode::Damaged);
  EXPECT_NE(refused.Message().find("ming1.dat”已损坏"), std::string::npos) << refused.Message();
  EXPECT_TRUE(Snapshot(dir) == before);
}

TEST(DamagedStore, NamesThatAreNotGbkAreReportedNotShown) {
  TempFolder dir;
  std::string data = DataFile({"a"}, {{"a", "ok"}, {"a", "bad"}});
  data.replace(394 + 1140 + 13, 3, "\xFF\xFF\xFF");
  dir.Write("ming.ind", Index({"ming0.dat"}));
  dir.Write("ming0.dat", data);
  CaseStore db(dir.Path());
  const Result<std::vector<CaseCategory>> groups = db.ListCaseCategories(kNewest);
  EXPECT_EQ(groups.Code(), StatusCode::Damaged);
  EXPECT_NE(groups.Message().find("姓名不是有效的 GBK 文字"), std::string::npos) << groups.Message();
  EXPECT_TRUE(db.ReadCase(kNewest, "a", "ok"));
}

namespace {

// What a store holds, file by file, as a fresh program start would see it.
std::vector<std::string> Contents(const TempFolder& dir) {
  CaseStore db(dir.Path(), CaseStore::Access::ReadOnly);
  const Result<std::vector<std::string>> files = db.ListFiles();
  if (!files) return {"no store: " + files.Message()};
  std::vector<std::string> out;
  for (std::size_t f = 0; f < files->size(); ++f) {
    const std::string& name = (*files)[f];
    const Result<std::vector<CaseRecord>> records = db.ReadCases(static_cast<int>(f));
    const Result<std::vector<CaseCategory>> groups = db.ListCaseCategories(static_cast<int>(f));
    if (!records || !groups) {
      out.push_back(name + ": " + (!records ? records.Message() : groups.Message()));
      continue;
    }
    std::string line = name + ":";
    for (const CaseCategory& g : *groups) {
      line += " [" + g.name + "]";
      for (const std::string& name : g.caseNames) line += " " + name;
    }
    out.push_back(line);
  }
  return out;
}

struct Interruption {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;
  std::function<Status(CaseStore&)> run;
};

// Adds a case to the newest file; whether it went into a file made for it.
Status Adds(CaseStore& db, const char* category, const char* name, bool newFile = false) {
  CaseRecord r;
  const CaseStore::AddOutcome added = db.AddCase(kNewest, category, name, r);
  if (added.status && added.newFile != newFile) return {StatusCode::Invalid, "not where it should go"};
  return added.status;
}

}  // namespace

TEST(InterruptedStore, KeepsEveryCaseAndFinishesOnTheNextTry) {
  const std::string index1 = Index({"ming0.dat"});
  const std::string index2 = Index({"ming0.dat", "ming1.dat"});
  const std::string some = DataFile({"a", "b"}, {{"a", "x"}, {"b", "y"}, {"a", "z"}});
  const std::string full = DataFile({"a", "b"}, Cases("a", 300));
  const std::vector<Interruption> cases = {
      {"add", {{"ming.ind", index1}, {"ming0.dat", some}}, [](CaseStore& db) { return Adds(db, "b", "new"); }},
      {"add to a new file",
       {{"ming.ind", index1}, {"ming0.dat", full}},
       [](CaseStore& db) { return Adds(db, "b", "new", true); }},
      {"add to an older file without the category",
       {{"ming.ind", index2}, {"ming0.dat", some}, {"ming1.dat", DataFile({"c"}, Cases("c", 300))}},
       [](CaseStore& db) { return Adds(db, "c", "new"); }},
      {"add a category",
       {{"ming.ind", index1}, {"ming0.dat", some}},
       [](CaseStore& db) { return db.AddCategory(kNewest, "new"); }},
      {"delete a case",
       {{"ming.ind", index1}, {"ming0.dat", some}},
       [](CaseStore& db) { return db.DeleteCase(kNewest, "a", "x"); }},
      {"rename a case",
       {{"ming.ind", index1}, {"ming0.dat", some}},
       [](CaseStore& db) { return db.RenameCase(kNewest, "a", "x", "w"); }},
      {"move a case",
       {{"ming.ind", index1}, {"ming0.dat", some}},
       [](CaseStore& db) { return db.MoveCase(kNewest, "a", "x", "b"); }},
      {"rename a category",
       {{"ming.ind", index1}, {"ming0.dat", some}},
       [](CaseStore& db) { return db.RenameCategory(kNewest, "a", "new"); }},
      {"delete a category",
       {{"ming.ind", index1}, {"ming0.dat", some}},
       [](CaseStore& db) { return db.DeleteCategory(kNewest, "a"); }},
  };
  for (const Interruption& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> before, after;
    {
      TempFolder dir;
      for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
      before = Contents(dir);
      CaseStore db(dir.Path());
      ASSERT_TRUE(c.run(db));
      after = Contents(dir);
      ASSERT_NE(before, after);
    }
    for (int steps = 0;; ++steps) {
      SCOPED_TRACE(steps);
      TempFolder dir;
      for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
      CaseStore db(dir.Path());
      bool done = false;
      {
        const ScopedStoreFaults faults(steps);
        done = c.run(db).IsOk();
      }
      std::vector<std::string> now = Contents(dir);
      if (done) {
        EXPECT_EQ(now, after);
        break;
      }
      // Stopped half-way: all or nothing, and the next try finishes the job.
      EXPECT_EQ(now, before);
      CaseStore again(dir.Path());
      (void)c.run(again);
      EXPECT_EQ(Contents(dir), after);
      ASSERT_LT(steps, 10);
    }
  }
}
