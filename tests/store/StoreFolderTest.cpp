// The store keeps to its own files: regular files inside its folder, of a
// bounded size, named as it names them. Links, FIFOs and folders in their
// place, oversized files, and indexes that list other files are refused before
// anything is touched; clearing is all or nothing; leftovers of an interrupted
// write are removed when the store is opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/Clock.h"
#include "store/CaseStore.h"
#include "store/StoreFiles.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/ScopedGlobals.h"
#include "tests/support/ScopedStoreFaults.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

constexpr int kNewest = CaseStore::kNewestFile;

Status Add(CaseStore& db, const std::string& category, const std::string& name, int file = kNewest) {
  CaseRecord r;
  return db.AddCase(file, category, name, r).status;
}

// Every operation that changes a file, each on a case or category that exists
// (a case is added to the first file, the full one where there is one).
const std::vector<std::pair<const char*, std::function<Status(CaseStore&)>>> kChanges = {
    {"AddCase", [](CaseStore& db) { return Add(db, "a", "new", 0); }},
    {"AddCategory", [](CaseStore& db) { return db.AddCategory(kNewest, "new"); }},
    {"RenameCase", [](CaseStore& db) { return db.RenameCase(kNewest, "a", "x", "w"); }},
    {"MoveCase", [](CaseStore& db) { return db.MoveCase(kNewest, "a", "x", "b"); }},
    {"DeleteCase", [](CaseStore& db) { return db.DeleteCase(kNewest, "a", "x"); }},
    {"RenameCategory", [](CaseStore& db) { return db.RenameCategory(kNewest, "a", "new"); }},
    {"DeleteCategory", [](CaseStore& db) { return db.DeleteCategory(kNewest, "a"); }},
};

}  // namespace

TEST(StoreFolder, StoreFilesThatAreLinksAreRefusedAndNothingOutsideChanges) {
  // The store lives in store/; outside/ holds files a link points at.
  struct Setup {
    const char* what;
    std::function<void(const TempFolder&)> lay;
  };
  const std::string data = DataFile({"a", "b"}, {{"a", "x"}});
  const std::vector<Setup> setups = {
      {"data file is a link",
       [&](const TempFolder& dir) {
         dir.Write("store/ming.ind", Index({"ming0.dat"}));
         fs::create_symlink("../outside/ming0.dat", dir.File("store/ming0.dat"));
       }},
      {"index names a link",
       [&](const TempFolder& dir) {
         dir.Write("store/ming.ind", Index({"other.dat"}));
         fs::create_symlink(dir.File("outside/ming0.dat"), dir.File("store/other.dat"));
       }},
      {"index is a link",
       [&](const TempFolder& dir) {
         dir.Write("outside/ming.ind", Index({"ming0.dat"}));
         dir.Write("store/ming0.dat", data);
         fs::create_symlink("../outside/ming.ind", dir.File("store/ming.ind"));
       }},
      {"the file that takes over from a full one is a link",
       [&](const TempFolder& dir) {
         dir.Write("store/ming.ind", Index({"ming0.dat", "ming1.dat"}));
         dir.Write("store/ming0.dat", DataFile({"a"}, Cases("a", 300)));
         fs::create_symlink("../outside/ming0.dat", dir.File("store/ming1.dat"));
       }},
  };
  for (const Setup& s : setups) {
    for (const auto& [operation, run] : kChanges) {
      SCOPED_TRACE(std::string(s.what) + ", " + operation);
      TempFolder dir;
      fs::create_directory(dir.File("store"));
      fs::create_directory(dir.File("outside"));
      dir.Write("outside/ming0.dat", data);
      s.lay(dir);
      auto before = Snapshot(dir);
      CaseStore db(dir.File("store"));
      const Status refused = run(db);
      EXPECT_EQ(refused.Code(), StatusCode::IoError);
      EXPECT_NE(refused.Message().find("链接"), std::string::npos) << refused.Message();
      EXPECT_TRUE(Snapshot(dir) == before) << Names(Snapshot(dir));
    }
  }
}

TEST(StoreFolder, FifosAndFoldersInPlaceOfStoreFilesAreRefusedWithoutWaiting) {
  struct Setup {
    const char* what;
    std::function<void(const TempFolder&)> lay;
  };
  const std::vector<Setup> setups = {
      {"data file is a FIFO", [](const TempFolder& dir) { ::mkfifo(dir.File("ming0.dat").c_str(), 0600); }},
      {"data file is a folder", [](const TempFolder& dir) { fs::create_directory(dir.File("ming0.dat")); }},
  };
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.what);
    TempFolder dir;
    dir.Write("ming.ind", Index({"ming0.dat"}));
    s.lay(dir);
    // In a child process with an alarm, so that a read that waits for a
    // writer fails the test instead of hanging it.
    auto refuses = [&dir] {
      ::alarm(10);
      CaseStore db(dir.Path());
      const Result<std::vector<CaseCategory>> groups = db.ListCaseCategories(kNewest);
      const bool refused = !groups && groups.Message().find("不是普通文件") != std::string::npos;
      std::_Exit(refused && !Add(db, "a", "x") ? 0 : 1);
    };
    EXPECT_EXIT(refuses(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(StoreFolder, FilesLongerThanTheFormatAllowsAreRefusedBeforeReading) {
  const std::string full = DataFile({"a"}, Cases("a", 300));
  ASSERT_EQ(full.size(), StoreFiles::kMaxDataSize);
  std::string index = Index({"ming0.dat"});
  struct Case {
    const char* what;
    std::string index, data;
    bool fine;
  };
  for (const Case& c : {
           Case{"full data file", index, full, true},
           Case{"index as long as 32768 entries", Padded(index, StoreFiles::kMaxIndexSize), full, true},
           Case{"data file one byte too long", index, full + '\0', false},
           Case{"index one byte too long", Padded(index, StoreFiles::kMaxIndexSize + 1), full, false},
       }) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.Write("ming.ind", c.index);
    dir.Write("ming0.dat", c.data);
    CaseStore db(dir.Path());
    const Result<std::vector<CaseRecord>> records = db.ReadCases(kNewest);
    EXPECT_EQ(records.IsOk(), c.fine);
    if (!c.fine) {
      EXPECT_NE(records.Message().find("太大"), std::string::npos) << records.Message();
    }
  }

  // A sparse file of 4 GiB is refused at once, without reading it.
  TempFolder dir;
  dir.Write("ming.ind", index);
  dir.Write("ming0.dat", full);
  ASSERT_EQ(::truncate(dir.File("ming0.dat").c_str(), 4LL << 30), 0);
  CaseStore db(dir.Path());
  const Result<CaseRecord> read = db.ReadCase(kNewest, "a", "c0");
  EXPECT_EQ(read.Code(), StatusCode::IoError);
  EXPECT_NE(read.Message().find("太大"), std::string::npos) << read.Message();
}

TEST(StoreFolder, ClearAllRemovesOnlyTheStoresOwnValidFiles) {
  struct Case {
    const char* what;
    std::vector<std::string> listed;
    std::vector<std::pair<std::string, std::string>> files;  // besides ming0.dat
  };
  const std::string empty = DataFile({}, {});
  for (const Case& c : {
           Case{"dili.ini", {"ming0.dat", "dili.ini"}, {{"dili.ini", "[福建省]\r\n"}}},
           Case{"set.ini", {"ming0.dat", "set.ini"}, {{"set.ini", empty}}},
           Case{"zxinit.ini first", {"zxinit.ini", "ming0.dat"}, {{"zxinit.ini", "[x]\r\n"}}},
           Case{"a name with a leading zero", {"ming0.dat", "ming01.dat"}, {{"ming01.dat", empty}}},
           Case{"a name in capitals", {"ming0.dat", "MING1.DAT"}, {{"MING1.DAT", empty}}},
           Case{"a data file that is not one", {"ming0.dat", "ming1.dat"}, {{"ming1.dat", "[x]\r\n"}}},
           Case{"a damaged data file", {"ming0.dat", "ming1.dat"}, {{"ming1.dat", empty.substr(0, 100)}}},
       }) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.Write("ming.ind", Index(c.listed));
    dir.Write("ming0.dat", empty);
    for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
    auto before = Snapshot(dir);
    CaseStore db(dir.Path());
    const Result<std::string> cleared = db.ClearAll();
    EXPECT_FALSE(cleared);
    EXPECT_FALSE(cleared.Message().empty());
    EXPECT_TRUE(Snapshot(dir) == before) << Names(Snapshot(dir));
  }
}

TEST(StoreFolder, ClearAllChecksEveryFileFirstAndLeavesAllInPlaceOnARefusal) {
  // ming1.dat cannot be removed as a file: everything stays, the index first.
  TempFolder dir;
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}}));
  fs::create_directory(dir.File("ming1.dat"));
  auto before = Snapshot(dir);
  CaseStore db(dir.Path());
  EXPECT_FALSE(db.ClearAll());
  EXPECT_TRUE(Snapshot(dir) == before) << Names(Snapshot(dir));
}

namespace {

// A store of three data files and another file of the folder.
void LayThreeFiles(const TempFolder& dir) {
  dir.Write("ming.ind", Index({"ming0.dat", "ming1.dat", "ming2.dat"}));
  for (int i = 0; i < 3; ++i) dir.Write("ming" + std::to_string(i) + ".dat", DataFile({"a"}, {{"a", "x"}}));
  dir.Write("dili.ini", "[福建省]\r\n");
}

}  // namespace

TEST(StoreFolder, AClearingWhoseUndoFailsSaysWhereTheFilesAre) {
  // The third file will not move, and neither will the first moved back: the
  // moved files wait in the holding folder, which the refusal names, and
  // nothing is lost.
  TempFolder dir;
  LayThreeFiles(dir);
  const auto before = Snapshot(dir);
  CaseStore db(dir.Path());
  Result<std::string> cleared = Status();
  {
    const ScopedStoreFaults faults(3, 2);  // the folder, two moves; then the third move and the first undo fail
    cleared = db.ClearAll(CaseStore::Removal::MoveToBackup);
  }
  ASSERT_FALSE(cleared);
  EXPECT_EQ(cleared.Code(), StatusCode::IoError);
  const std::string message = cleared.Message();
  const std::size_t at = message.find("已移出的文件在“");
  ASSERT_NE(at, std::string::npos) << message;
  const std::string holder = message.substr(at + std::string("已移出的文件在“").size());
  const std::string folder = fs::path(holder.substr(0, holder.find("”"))).filename().string();
  const auto after = Snapshot(dir);
  // Every file is somewhere, unchanged: in its place or in the holding folder.
  for (const char* name : {"ming.ind", "ming0.dat", "ming1.dat", "ming2.dat"}) {
    const auto here = after.find(name), there = after.find(folder + "/" + name);
    ASSERT_TRUE(here != after.end() || there != after.end()) << name << " in " << Names(after);
    EXPECT_EQ((here != after.end() ? here : there)->second, before.at(name)) << name;
  }
  EXPECT_EQ(after.at("dili.ini"), before.at("dili.ini"));
}

TEST(StoreFolder, ClearAllStoppedAtAnyStepLeavesEveryFileOrNone) {
  for (CaseStore::Removal removal : {CaseStore::Removal::Delete, CaseStore::Removal::MoveToBackup}) {
    for (int steps = 0;; ++steps) {
      SCOPED_TRACE(steps);
      TempFolder dir;
      LayThreeFiles(dir);
      auto before = Snapshot(dir);
      CaseStore db(dir.Path());
      Result<std::string> cleared = Status();
      {
        // One step fails, as a device that refuses once would; the undo
        // goes through the same steps after it.
        const ScopedStoreFaults faults(steps, 1);
        cleared = db.ClearAll(removal);
      }
      const bool done = cleared.IsOk();
      const std::string backup = done ? *cleared : std::string();
      if (!done) {
        EXPECT_TRUE(Snapshot(dir) == before) << Names(Snapshot(dir));
        ASSERT_LT(steps, 10);
        continue;
      }
      auto after = Snapshot(dir);
      if (removal == CaseStore::Removal::Delete) {
        // The store is gone; a file whose deletion failed waits in the
        // holding folder, and goes when the store is next opened.
        std::erase_if(after, [](const auto& entry) { return entry.first.starts_with(".ming-clear-"); });
        EXPECT_EQ(Names(after), "dili.ini ");
        const bool leftovers = Snapshot(dir).size() != after.size();
        CaseStore again(dir.Path());
        EXPECT_EQ(Names(Snapshot(dir)), "dili.ini ming.ind ming0.dat ");
        if (leftovers) {
          ASSERT_LT(steps, 20);
          continue;
        }
      } else {
        std::string folder = fs::path(backup).filename().string();
        EXPECT_EQ(after.size(), 6u) << Names(after);
        for (const char* name : {"ming.ind", "ming0.dat", "ming1.dat", "ming2.dat"})
          EXPECT_EQ(after[folder + "/" + name], before[name]) << name;
      }
      break;
    }
  }
}

TEST(StoreFolder, ClearAllCanKeepTheFilesInADatedBackupFolder) {
  TempFolder dir;
  dir.Write("ming.ind", Index({"ming0.dat"}));
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}}));
  const ScopedClock clock(FixedMoment(2024, 3, 9, 7, 5, 1));
  std::vector<std::string> backups;
  for (int round = 0; round < 2; ++round) {  // the second in the same second gets its own folder
    CaseStore db(dir.Path());
    const Result<std::string> backup = db.ClearAll(CaseStore::Removal::MoveToBackup);
    ASSERT_TRUE(backup) << backup.Message();
    backups.push_back(*backup);
    EXPECT_EQ(dir.Read(fs::relative(*backup, dir.Path()).string() + "/ming.ind"), Index({"ming0.dat"}));
  }
  EXPECT_EQ(backups,
            (std::vector<std::string>{dir.File("backup-20240309-070501"), dir.File("backup-20240309-070501-2")}));
  CaseStore db(dir.Path());  // a fresh store again
  EXPECT_EQ(dir.Read("ming.ind"), Index({"ming0.dat"}));
}

TEST(StoreFolder, LeftoversOfAnInterruptedWriteAreRemovedWhenTheStoreIsOpened) {
  TempFolder dir;
  dir.Write("ming.ind", Index({"ming0.dat"}));
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}}));
  const std::vector<std::string> leftovers = {"ming.ind.tmpA1b2C3", "ming0.dat.tmpZZZZZZ", "ming12.dat.tmp000000",
                                              "Temp.dat", "Temp.dat.tmpabcdef"};
  const std::vector<std::string> others = {
      "dili.ini.tmpA1b2C3",  "ming0.dat.tmpA1b2C", "ming0.dat.tmpA1b2C3x", "ming0.dat.tmp-1b2C3",
      "mingx.dat.tmpA1b2C3", "notes.txt",          "Temp.dat.bak",         "temp.dat"};
  for (const std::string& name : leftovers) dir.Write(name, "half");
  for (const std::string& name : others) dir.Write(name, "mine");
  fs::create_symlink("notes.txt", dir.File("ming1.dat.tmpQQQQQQ"));  // not a file of ours
  fs::create_directory(dir.File("ming2.dat.tmpDDDDDD"));
  // The holding folder of a clearing stopped before it removed the files.
  fs::create_directory(dir.File(".ming-clear-Ab12Cd"));
  dir.Write(".ming-clear-Ab12Cd/ming.ind", Index({"ming0.dat"}));
  dir.Write(".ming-clear-Ab12Cd/ming0.dat", DataFile({}, {}));

  {
    CaseStore readOnly(dir.Path(), CaseStore::Access::ReadOnly);
    for (const std::string& name : leftovers) EXPECT_TRUE(fs::exists(dir.File(name))) << name;
  }
  CaseStore db(dir.Path());
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(dir.File(name))) << name;
  EXPECT_FALSE(fs::exists(dir.File(".ming-clear-Ab12Cd")));
  for (const std::string& name : others) EXPECT_EQ(dir.Read(name), "mine") << name;
  EXPECT_TRUE(fs::is_symlink(dir.File("ming1.dat.tmpQQQQQQ")));
  EXPECT_TRUE(fs::is_directory(dir.File("ming2.dat.tmpDDDDDD")));
  EXPECT_TRUE(db.CaseExists(kNewest, "a", "x"));
}

TEST(StoreFolder, AnIndexListingTheStoresWorkingFilesIsRefused) {
  // The scratch file is overwritten and removed in the course of the store's
  // work: cases kept in it would be lost. (Temporary names are too long for
  // an index entry.)
  for (const char* name : {"Temp.dat", "ming.ind"}) {
    SCOPED_TRACE(name);
    TempFolder dir;
    dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}}));
    if (std::string(name) != "ming.ind") dir.Write(name, DataFile({"b"}, {{"b", "kept"}}));
    dir.Write("ming.ind", Index({"ming0.dat", name}));
    auto before = Snapshot(dir);
    CaseStore db(dir.Path(), CaseStore::Access::ReadOnly);  // so that nothing is tidied away
    const Result<std::vector<std::string>> categories = db.ListCategories(0);
    EXPECT_EQ(categories.Code(), StatusCode::Damaged);
    EXPECT_NE(categories.Message().find("案例库自用"), std::string::npos) << categories.Message();
    CaseStore changing(dir.Path());
    EXPECT_EQ(changing.DeleteCategory(0, "a").Code(), StatusCode::Damaged);
    EXPECT_FALSE(changing.ClearAll());
    EXPECT_TRUE(Snapshot(dir) == before) << Names(Snapshot(dir));
  }
}
