// sidero-cli store's looks into a store, end to end: a table of arguments and
// the lines they print or the refusal they give, on a store that no command
// changes by a byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "store/CaseStore.h"
#include "tests/cli/RunCli.h"

namespace {

// A store with one category and two cases, one with a note.
void MakeStore(const std::string& folder) {
  CaseStore store(folder);
  ASSERT_TRUE(store.AddCategory(CaseStore::kNewestFile, "家人"));
  CaseRecord r;
  r.year = 1985, r.month = 6, r.day = 15, r.hour = 8, r.minute = 30, r.male = true;
  r.longitude = 116.4f, r.latitude = 39.9f, r.zone = 8, r.note = "备注:长子";
  ASSERT_TRUE(store.AddCase(0, "家人", "张三", r).status);
  r.male = false, r.note = "备注:";
  ASSERT_TRUE(store.AddCase(0, "家人", "李四", r).status);
}

std::string Bytes(const std::string& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    all += entry.path().filename().string() + ":" +
           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return all;
}

TEST(StoreCommand, ListsShowsAndExportsWithoutChangingAByte) {
  TempFolder data;
  MakeStore(data.Path());
  const std::string before = Bytes(data.Path());
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;  // the whole output, or its first line when `firstLineOnly`
    bool firstLineOnly;
    std::string err;
  } cases[] = {
      {{"list"}, 0, "0 ming0.dat: 1 categories, 2 cases\n  家人: 张三 李四\n", false, ""},
      {{"show", "0", "家人", "张三"}, 0, "category: 家人", true, ""},
      {{"export", "0"},
       0,
       "category,name,year,month,day,hour,minute,lunar,leap_month,male,province,city,longitude,latitude,zone,"
       "blood_type,note\r\n家人,张三,1985,6,15,8,30,0,0,1,0,0,116.4,39.9,8,0,备注:长子\r\n"
       "家人,李四,1985,6,15,8,30,0,0,0,0,0,116.4,39.9,8,0,备注:\r\n",  // CSV lines end in CR LF
       false,
       ""},
      {{"show", "0", "家人", "王五"}, 1, "", false, "sidero-cli store: no case \"王五\" in category \"家人\"\n"},
      {{"export", "5"}, 1, "", false, "sidero-cli store: no data file 5 (the store has files 0 to 0)\n"},
      {{"export", "x"}, 1, "", true, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"store", data.Path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    const std::string out = c.firstLineOnly ? r.out.substr(0, r.out.find('\n')) : r.out;
    EXPECT_EQ(out, c.out) << c.args[0];
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err) << c.args[0];
    }
  }
  const std::vector<std::string> shown = RunCli({"store", data.Path(), "show", "0", "家人", "张三"}).Lines();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "longitude: 116.4 (116:24)"), shown.end());
  EXPECT_EQ(shown.back(), "备注:长子");
  EXPECT_EQ(Bytes(data.Path()), before);
}

TEST(StoreCommand, AFolderWithoutAStoreIsReportedAndLeftEmpty) {
  TempFolder empty;
  const CliResult r = RunCli({"store", empty.Path(), "list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("找不到索引文件"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

}  // namespace
