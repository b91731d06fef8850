// Importing and exporting a whole store: every refusal and every failure
// leaves the store it would replace as it was, byte for byte; a success
// copies exactly the index and the files it lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/Clock.h"
#include "store/CaseStore.h"
#include "store/StoreTransfer.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/ScopedGlobals.h"
#include "tests/support/ScopedStoreFaults.h"
#include "tests/support/StatusPrinting.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// A data folder with a store of two files and the program's other files.
void LayCurrentStore(const TempFolder& data) {
  data.Write("ming.ind", Index({"ming0.dat", "ming1.dat"}));
  data.Write("ming0.dat", DataFile({"家人"}, {{"家人", "张三"}}));
  data.Write("ming1.dat", DataFile({"朋友"}, {{"朋友", "李四"}}));
  data.Write("dili.ini", "[福建省]\r\n");
  data.Write("zxinit.ini", "[winpos]\r\n");
}

// A source folder whose index lists files 0 to 2, with an unlisted data file
// and another file beside them.
void LaySource(const TempFolder& source) {
  source.Write("ming.ind", Index({"ming0.dat", "ming1.dat", "ming2.dat"}));
  for (int i = 0; i < 3; ++i)
    source.Write("ming" + std::to_string(i) + ".dat", DataFile({"类" + std::to_string(i)}, Cases("类", i)));
  source.Write("ming3.dat", DataFile({}, {}));
  source.Write("notes.txt", "x");
}

// An import of a source laid by LaySource into `data`, `failures` steps in a
// row failing from step `steps` on.
StoreTransfer::Outcome ImportWithFaults(const TempFolder& data, int steps, int failures) {
  TempFolder source;
  LaySource(source);
  const ScopedStoreFaults faults(steps, failures);
  return StoreTransfer::Import(source.Path(), data.Path());
}

}  // namespace

TEST(StoreTransfer, AnImportRefusedForItsSourceLeavesTheStoreAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    Message refusal;  // the text's start, the caption and the icon
  };
  const std::string data0 = DataFile({"a"}, {{"a", "x"}});
  std::string negative = Index({"ming0.dat"});
  negative[3] = '\xFF', negative[4] = '\xFF';  // n = -1
  const Message invalid{"指定目录里的数据文件有问题,无法导入！", "无效文件", MessageIcon::Error};
  for (const Case& c : {
           Case{"no ming.ind",
                {{"ming0.dat", data0}},
                {"指定的目录没有\"ming.ind\"这个文件,无法导入！", "目录错误", MessageIcon::Error}},
           Case{"n < 0",
                {{"ming.ind", negative}, {"ming0.dat", data0}},
                {"指定目录里没有数据文件,无法导入！", "无效文件", MessageIcon::Error}},
           Case{"a listed file missing",
                {{"ming.ind", Index({"ming0.dat", "ming1.dat"})}, {"ming0.dat", data0}},
                invalid},
           Case{"a damaged data file",
                {{"ming.ind", Index({"ming0.dat"})}, {"ming0.dat", data0.substr(0, 500)}},
                invalid},
           Case{"a file name ../x", {{"ming.ind", Index({"../x"})}, {"ming0.dat", data0}}, invalid},
           Case{"a name that is no data file's", {{"ming.ind", Index({"dili.ini"})}, {"dili.ini", data0}}, invalid},
           Case{"not an index", {{"ming.ind", "[x]\r\n"}}, invalid},
       }) {
    SCOPED_TRACE(c.what);
    TempFolder data, source;
    LayCurrentStore(data);
    for (const auto& [name, bytes] : c.files) source.Write(name, bytes);
    const auto before = Snapshot(data);
    const StoreTransfer::Outcome out = StoreTransfer::Import(source.Path(), data.Path());
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.text.starts_with(c.refusal.text)) << out.message.text;
    EXPECT_EQ(out.message.caption, c.refusal.caption);
    EXPECT_EQ(out.message.icon, c.refusal.icon);
    EXPECT_TRUE(Snapshot(data) == before) << Names(Snapshot(data));
  }
}

TEST(StoreTransfer, AnImportCopiesTheIndexAndItsFilesAndKeepsTheOldStoreInABackup) {
  TempFolder data, source;
  LayCurrentStore(data);
  LaySource(source);
  const auto old = Snapshot(data);
  const StoreTransfer::Outcome out = [&] {
    const ScopedClock clock(FixedMoment(2024, 5, 17, 14, 35, 9));
    return StoreTransfer::Import(source.Path(), data.Path());
  }();
  ASSERT_TRUE(out.ok) << out.message.text;
  EXPECT_EQ(out.backupFolder, data.File("backup-20240517-143509"));
  EXPECT_EQ(out.message.text, "成功导入，请重启软件！\n原有的数据文件已移到“" + out.backupFolder + "”目录中。");
  EXPECT_EQ(out.message.caption, "");
  EXPECT_EQ(out.message.icon, MessageIcon::None);

  // Exactly four files came over, byte for byte; the others stayed.
  auto after = Snapshot(data);
  EXPECT_EQ(Names(after),
            "backup-20240517-143509 backup-20240517-143509/ming.ind backup-20240517-143509/ming0.dat "
            "backup-20240517-143509/ming1.dat dili.ini ming.ind ming0.dat ming1.dat ming2.dat zxinit.ini ");
  for (const char* name : {"ming.ind", "ming0.dat", "ming1.dat", "ming2.dat"})
    EXPECT_EQ(after[name], source.Read(name)) << name;
  for (const char* name : {"ming.ind", "ming0.dat", "ming1.dat"})
    EXPECT_EQ(after[std::string("backup-20240517-143509/") + name], old.at(name)) << name;
  EXPECT_EQ(after["dili.ini"], old.at("dili.ini"));

  // The imported store opens with its cases.
  CaseStore db(data.Path());
  EXPECT_EQ(db.ListFiles()->size(), 3u);
  EXPECT_TRUE(db.CaseExists(2, "类", "c1"));
}

TEST(StoreTransfer, AnImportStoppedAtAnyStepLeavesTheStoreAsItWas) {
  for (int steps = 0;; ++steps) {
    SCOPED_TRACE(steps);
    TempFolder data;
    LayCurrentStore(data);
    const auto before = Snapshot(data);
    const StoreTransfer::Outcome out =
        ImportWithFaults(data, steps, 1);  // one step fails; the undo goes through the steps after it
    if (out.ok) {
      EXPECT_GT(steps, 10);  // the failures were really tried at every step
      break;
    }
    EXPECT_EQ(out.message.caption, "错误");
    EXPECT_TRUE(out.message.text.starts_with("导入没有完成,现有的数据文件没有改变。")) << out.message.text;
    EXPECT_TRUE(Snapshot(data) == before) << Names(Snapshot(data));
    ASSERT_LT(steps, 40);
  }
}

TEST(StoreTransfer, AnImportWhoseUndoFailsLosesNoFileAndSaysWhereTheyAre) {
  // Two steps fail in a row at every place in turn: a step and, where it is
  // one, the first rename of its undo. No file of the old store is lost: each
  // is in the data folder or in the folder the message names.
  bool undoFailed = false;
  for (int steps = 0; steps < 40; ++steps) {
    SCOPED_TRACE(steps);
    TempFolder data;
    LayCurrentStore(data);
    const auto before = Snapshot(data);
    const StoreTransfer::Outcome out = ImportWithFaults(data, steps, 2);
    if (out.ok) break;
    const std::size_t at = out.message.text.find("已移出的文件在“");
    if (at == std::string::npos) {
      // The old store as it was; copies of the new one whose removal failed
      // too wait in the import's folder, which the next start removes, and
      // an empty backup folder may stay.
      const auto all = Snapshot(data);
      auto now = all;
      std::erase_if(now, [&all](const auto& entry) {
        const bool emptyBackup = entry.first.starts_with("backup-") && entry.second == "(folder)" &&
                                 std::none_of(all.begin(), all.end(), [&entry](const auto& other) {
                                   return other.first.starts_with(entry.first + "/");
                                 });
        return entry.first.starts_with(".ming-import-") || emptyBackup;
      });
      EXPECT_TRUE(now == before) << Names(Snapshot(data));
      continue;
    }
    undoFailed = true;
    const std::string rest = out.message.text.substr(at + std::string("已移出的文件在“").size());
    const std::string kept = fs::relative(rest.substr(0, rest.find("”")), data.Path()).string();
    const auto after = Snapshot(data);
    for (const char* name : {"ming.ind", "ming0.dat", "ming1.dat"}) {
      const auto here = after.find(name), there = after.find(kept + "/" + name);
      const bool found = (here != after.end() && here->second == before.at(name)) ||
                         (there != after.end() && there->second == before.at(name));
      EXPECT_TRUE(found) << name << " in " << Names(after);
    }
  }
  EXPECT_TRUE(undoFailed);  // the branch was reached
}

TEST(StoreTransfer, AnImportKeepsDataFilesThatTheOldIndexDidNotList) {
  // ming2.dat lies in the folder without being listed: it goes to the backup
  // rather than being overwritten.
  TempFolder data, source;
  LayCurrentStore(data);
  data.Write("ming2.dat", DataFile({"旧"}, {{"旧", "王五"}}));
  LaySource(source);
  const std::string orphan = data.Read("ming2.dat");
  const StoreTransfer::Outcome out = StoreTransfer::Import(source.Path(), data.Path());
  ASSERT_TRUE(out.ok) << out.message.text;
  EXPECT_EQ(data.Read(fs::relative(out.backupFolder, data.Path()).string() + "/ming2.dat"), orphan);
  EXPECT_EQ(data.Read("ming2.dat"), source.Read("ming2.dat"));
}

TEST(StoreTransfer, AnExportWritesTheIndexAndItsFilesOnly) {
  TempFolder data, target;
  LaySource(data);  // files 0 to 2 listed, ming3.dat not
  target.Write("ming0.dat", "old");
  target.Write("other.txt", "mine");
  const StoreTransfer::Outcome out = StoreTransfer::Export(data.Path(), target.Path());
  ASSERT_TRUE(out.ok) << out.message.text;
  EXPECT_EQ(out.message, (Message{"成功导出，已保存到" + target.Path() + "目录下", "", MessageIcon::None}));
  EXPECT_EQ(out.written, (std::vector<std::string>{target.File("ming0.dat"), target.File("ming1.dat"),
                                                   target.File("ming2.dat"), target.File("ming.ind")}));
  auto after = Snapshot(target);
  EXPECT_EQ(Names(after), "ming.ind ming0.dat ming1.dat ming2.dat other.txt ");
  for (const char* name : {"ming.ind", "ming0.dat", "ming1.dat", "ming2.dat"})
    EXPECT_EQ(after[name], data.Read(name)) << name;
}

TEST(StoreTransfer, AnExportThatFailsAtAnyStepLeavesTheTargetAsItWasAndSaysSo) {
  for (int steps = 0;; ++steps) {
    SCOPED_TRACE(steps);
    TempFolder data, target;
    LaySource(data);
    target.Write("ming.ind", "older index");
    target.Write("ming1.dat", "older file");
    const auto before = Snapshot(target);
    StoreTransfer::Outcome out;
    {
      const ScopedStoreFaults faults(steps, 1);
      out = StoreTransfer::Export(data.Path(), target.Path());
    }
    if (out.ok) {
      EXPECT_EQ(steps, 11);  // a folder, four files written, two set aside, four renamed
      break;
    }
    EXPECT_EQ(out.message.caption, "错误");
    EXPECT_EQ(out.message.text.find("成功"), std::string::npos);
    EXPECT_TRUE(Snapshot(target) == before) << Names(Snapshot(target));
    ASSERT_LT(steps, 20);
  }
}

TEST(StoreTransfer, AnExportWhoseUndoFailsSaysWhereTheTargetsFilesAre) {
  // ming1.dat will not come in, and the target's own ming1.dat, set aside,
  // will not go back: it waits in the folder the message names.
  TempFolder data, target;
  LaySource(data);
  target.Write("ming.ind", "older index");
  target.Write("ming1.dat", "older file");
  StoreTransfer::Outcome out;
  {
    const ScopedStoreFaults faults(7, 2);  // a folder, four writes, ming0.dat in, ming1.dat aside
    out = StoreTransfer::Export(data.Path(), target.Path());
  }
  ASSERT_FALSE(out.ok);
  const std::string& text = out.message.text;
  const std::size_t at = text.find("已移出的文件在“");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string rest = text.substr(at + std::string("已移出的文件在“").size());
  const std::string kept = rest.substr(0, rest.find("”"));
  EXPECT_EQ(target.Read(fs::relative(kept, target.Path()).string() + "/ming1.dat.old"), "older file");
  EXPECT_EQ(target.Read("ming.ind"), "older index");
  EXPECT_FALSE(fs::exists(target.File("ming0.dat")));  // the one moved in went back out
}

TEST(StoreTransfer, AnExportRefusesTheDataFolderItselfAndAStoreWithoutFiles) {
  TempFolder data, target;
  LaySource(data);
  const auto before = Snapshot(data);
  fs::create_directory_symlink(data.Path(), target.File("link"));
  for (const std::string& same : {data.Path(), data.Path() + "./", target.File("link")}) {
    SCOPED_TRACE(same);
    EXPECT_TRUE(StoreTransfer::IsSameFolder(same, data.Path()));
    const StoreTransfer::Outcome out = StoreTransfer::Export(data.Path(), same);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, StoreTransfer::SameFolderRefused());
  }
  EXPECT_TRUE(Snapshot(data) == before);

  TempFolder empty, into;
  StoreTransfer::Outcome out = StoreTransfer::Export(empty.Path(), into.Path());
  EXPECT_EQ(out.message, (Message{"本软件里没有数据文件,无法导出！", "无效文件", MessageIcon::Error}));
  std::string negative = Index({"ming0.dat"});
  negative[3] = '\xFF', negative[4] = '\xFF';
  empty.Write("ming.ind", negative);
  out = StoreTransfer::Export(empty.Path(), into.Path());
  EXPECT_EQ(out.message.text, "本软件里没有数据文件,无法导出！");
  EXPECT_TRUE(Snapshot(into).empty());
}

TEST(StoreTransfer, ReplaceCaseRewritesACaseInItsPlace) {
  TempFolder dir;
  dir.Write("ming.ind", Index({"ming0.dat"}));
  dir.Write("ming0.dat", DataFile({"a"}, {{"a", "x"}, {"a", "y"}}));
  CaseStore db(dir.Path());
  constexpr int kNewest = CaseStore::kNewestFile;
  CaseRecord r = db.ReadCase(kNewest, "a", "x").Value();
  r.note = "新的备注\r\n第二行";
  r.category = "elsewhere";  // the store writes category and name itself
  ASSERT_EQ(db.ReplaceCase(kNewest, "a", "x", r), Status());
  EXPECT_EQ(db.ReadCase(kNewest, "a", "x")->note, "新的备注\r\n第二行");
  EXPECT_EQ((*db.ReadCases(kNewest))[0].name, "x");  // still first
  EXPECT_EQ(db.ReplaceCase(kNewest, "a", "z", r), Status(StatusCode::NotFound, "找不到原有的数据"));
}
