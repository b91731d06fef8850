// The chart settings file: what a cast reads from set.ini's section "pan" and
// what the settings writer puts there.
#include <gtest/gtest.h>

#include "chart/Chart.h"
#include "platform/IniFile.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(ChartSettings, AFileWithoutTheHouseKeysCastsClassicPlacidus) {
  TempFolder folder;
  folder.Write("set.ini", "[pan]\r\npos=3\r\nline=1\r\nbkcolor=12345\r\n");
  const ChartSettings s = ReadChartSettings(folder.File("set.ini"));
  EXPECT_EQ(s.orb, 3);
  EXPECT_EQ(s.line, 1);
  EXPECT_EQ(s.bkcolor, 12345u);
  EXPECT_EQ(s.houseMethod, HouseMethod::Classic);
  EXPECT_EQ(s.houseSystem, HouseSystem::Placidus);
  // An older file has no keys for what the wheel shows: degrees and aspect
  // lines on.
  EXPECT_TRUE(s.degrees);
  EXPECT_TRUE(s.aspectLines);
  // No file at all: every default.
  const ChartSettings none = ReadChartSettings(folder.File("missing.ini"));
  EXPECT_EQ(none.orb, 5);
  EXPECT_EQ(none.houseMethod, HouseMethod::Classic);
  EXPECT_EQ(none.houseSystem, HouseSystem::Placidus);
  // An older file has no point keys: Chiron, Lilith and Fortune on, the
  // fixed picture without them.
  for (const ChartSettings& old : {s, none}) {
    EXPECT_EQ(old.points, (PointSwitches{true, true, false, true, false}));
    EXPECT_FALSE(old.pointsInPicture);
  }
}

TEST(ChartSettings, ThePointSwitchesReadAndWriteEachOnItsOwn) {
  TempFolder folder;
  const std::string path = folder.File("set.ini");
  const struct {
    const char* keys;
    PointSwitches points;
    bool inPicture;
  } cases[] = {
      {"chiron=0\nlilith=0\nfortune=0\n", {false, false, false, false, false}, false},
      {"truenode=1\nvertex=2\npointsinpicture=1\n", {true, true, true, true, true}, true},
      // A value that is no number reads as the default.
      {"chiron=x\nlilith=\nfortune=0\npointsinpicture=on\n", {true, true, false, false, false}, false},
  };
  for (const auto& c : cases) {
    folder.Write("set.ini", std::string("[pan]\n") + c.keys);
    ChartSettings s = ReadChartSettings(path);
    EXPECT_EQ(s.points, c.points) << c.keys;
    EXPECT_EQ(s.pointsInPicture, c.inPicture) << c.keys;
    // What is written reads back the same.
    ASSERT_EQ(WriteChartSettings(path, s), Status());
    s = ReadChartSettings(path);
    EXPECT_EQ(s.points, c.points) << c.keys;
    EXPECT_EQ(s.pointsInPicture, c.inPicture) << c.keys;
  }
}

TEST(ChartSettings, HouseKeysThatNameNothingReadAsTheDefaults) {
  const struct {
    const char* method;
    const char* system;
    HouseMethod expectedMethod;
    HouseSystem expectedSystem;
  } cases[] = {
      {"1", "1", HouseMethod::Exact, HouseSystem::Koch},
      {"0", "6", HouseMethod::Classic, HouseSystem::WholeSign},
      {"1", "3", HouseMethod::Exact, HouseSystem::Campanus},
      {"2", "7", HouseMethod::Classic, HouseSystem::Placidus},
      {"-1", "-1", HouseMethod::Classic, HouseSystem::Placidus},
      {"exact", "koch", HouseMethod::Classic, HouseSystem::Placidus},
      {"", "", HouseMethod::Classic, HouseSystem::Placidus},
      {"257", "260", HouseMethod::Classic, HouseSystem::Placidus},  // no byte is taken off
  };
  TempFolder folder;
  for (const auto& c : cases) {
    folder.Write("set.ini", std::string("[pan]\nhousemethod=") + c.method + "\nhousesystem=" + c.system + "\n");
    const ChartSettings s = ReadChartSettings(folder.File("set.ini"));
    EXPECT_EQ(s.houseMethod, c.expectedMethod) << c.method;
    EXPECT_EQ(s.houseSystem, c.expectedSystem) << c.system;
  }
}

TEST(ChartSettings, TheWriterStoresItsKeysAndKeepsEverythingElse) {
  TempFolder folder;
  const std::string path = folder.File("set.ini");
  folder.Write("set.ini", "; the chart settings\r\n[pan]\r\npos=7\r\nother=keep me\r\n[view]\r\nzoom=2\r\n");
  ChartSettings s;
  s.orb = 9;
  s.line = 3;  // any non-zero value is written as 1
  s.bkcolor = 0xC0CCD0;
  s.houseMethod = HouseMethod::Exact;
  s.houseSystem = HouseSystem::Regiomontanus;
  s.degrees = false;
  s.aspectLines = true;
  ASSERT_EQ(WriteChartSettings(path, s), Status());

  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString("pan", "pos", ""), "9");
  EXPECT_EQ(ini.ReadString("pan", "line", ""), "1");
  EXPECT_EQ(ini.ReadString("pan", "bkcolor", ""), std::to_string(0xC0CCD0));
  EXPECT_EQ(ini.ReadString("pan", "housemethod", ""), "1");
  EXPECT_EQ(ini.ReadString("pan", "housesystem", ""), "2");
  EXPECT_EQ(ini.ReadString("pan", "degrees", ""), "0");
  EXPECT_EQ(ini.ReadString("pan", "aspectlines", ""), "1");
  EXPECT_EQ(ini.ReadString("pan", "other", ""), "keep me");
  EXPECT_EQ(ini.ReadString("view", "zoom", ""), "2");
  EXPECT_EQ(folder.Read("set.ini").rfind("; the chart settings\r\n[pan]\r\npos=9\r\n", 0), 0u);

  EXPECT_EQ(ReadChartSettings(path),
            (ChartSettings{9, 1, 0xC0CCD0, HouseMethod::Exact, HouseSystem::Regiomontanus, false, true}));
}

TEST(ChartSettings, TheWriterCreatesAMissingFileAndReportsAFailedWrite) {
  TempFolder folder;
  ASSERT_EQ(WriteChartSettings(folder.File("set.ini"), ChartSettings{}), Status());
  const IniFile ini(folder.File("set.ini"));
  EXPECT_EQ(ini.ReadSection("pan"),
            (std::vector<std::string>{"pos", "bkcolor", "line", "housemethod", "housesystem", "degrees", "aspectlines",
                                      "chiron", "lilith", "truenode", "fortune", "vertex", "pointsinpicture"}));
  EXPECT_EQ(ini.ReadInteger("pan", "pos", 0), 5);
  EXPECT_EQ(ini.ReadInteger("pan", "bkcolor", 0), 0xFFFFFF);
  EXPECT_EQ(ini.ReadInteger("pan", "line", 1), 0);

  const Status failed = WriteChartSettings(folder.File("no-such-folder/set.ini"), ChartSettings{});
  EXPECT_EQ(failed.Code(), StatusCode::IoError);
  EXPECT_NE(failed.Message(), "");
}

}  // namespace
