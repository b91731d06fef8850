#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "tests/support/ScopedGlobals.h"
#include "tests/support/TempFolder.h"

TEST(ProgramFolder, DefaultsToTheExecutablesFolderAndCanBeRedirected) {
  const std::string exe = ProgramFolder::Path();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.back(), '/');
  EXPECT_EQ(ProgramFolder::DataPath(), exe + "skydat/");
  {
    const ScopedProgramFolder elsewhere("/tmp/somewhere");
    EXPECT_EQ(ProgramFolder::Path(), "/tmp/somewhere/");
    EXPECT_EQ(ProgramFolder::DataPath(), "/tmp/somewhere/skydat/");
  }
  EXPECT_EQ(ProgramFolder::Path(), exe);
}

TEST(ProgramFolder, TheDataFolderStaysBesideTheProgramUnlessItCannotOrTheProgramIsInstalled) {
  using ProgramFolder::DataFolderPlace;
  EXPECT_EQ(ProgramFolder::ChooseDataFolder(true, false), DataFolderPlace::BesideProgram);
  EXPECT_EQ(ProgramFolder::ChooseDataFolder(false, false), DataFolderPlace::PerUser);
  EXPECT_EQ(ProgramFolder::ChooseDataFolder(true, true), DataFolderPlace::PerUser);
  EXPECT_EQ(ProgramFolder::ChooseDataFolder(false, true), DataFolderPlace::PerUser);
}

namespace {

// Points the program and the per-user data folder into a temporary folder.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg) savedXdg = xdg;
    setenv("XDG_DATA_HOME", folder.File("xdg").c_str(), 1);
    std::filesystem::create_directories(folder.File("program"));
    ProgramFolder::SetForTesting(folder.File("program"));
  }
  void TearDown() override {
    if (savedXdg)
      setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    ProgramFolder::SetForTesting("");
  }
  const std::vector<ProgramFolder::SeedFile> seeds{{"dili.ini", "[北京市]\r\n"}};
  TempFolder folder;
  std::optional<std::string> savedXdg;
};

}  // namespace

TEST_F(DataFolderTest, AMissingFolderBesideTheProgramIsMadeAndSeededSilently) {
  const ProgramFolder::DataFolderSetup setup = ProgramFolder::PrepareDataFolder(seeds, false);
  EXPECT_TRUE(setup.ok);
  EXPECT_EQ(setup.place, ProgramFolder::DataFolderPlace::BesideProgram);
  EXPECT_EQ(setup.path, folder.File("program/skydat/"));
  EXPECT_EQ(ProgramFolder::DataPath(), setup.path);
  EXPECT_TRUE(setup.message.empty());
  EXPECT_EQ(folder.Read("program/skydat/dili.ini"), "[北京市]\r\n");
  // The user's own place table is never replaced.
  folder.Write("program/skydat/dili.ini", "mine");
  EXPECT_TRUE(ProgramFolder::PrepareDataFolder(seeds, false).ok);
  EXPECT_EQ(folder.Read("program/skydat/dili.ini"), "mine");
}

TEST_F(DataFolderTest, WhenItCannotBeMadeThePerUserFolderIsUsedAndNamed) {
  // A program folder below a plain file: nothing can be made in it.
  folder.Write("file", "x");
  ProgramFolder::SetForTesting(folder.File("file/program"));
  const ProgramFolder::DataFolderSetup setup = ProgramFolder::PrepareDataFolder(seeds, false);
  EXPECT_TRUE(setup.ok);
  EXPECT_EQ(setup.place, ProgramFolder::DataFolderPlace::PerUser);
  EXPECT_EQ(setup.path, folder.File("xdg/sidero/skydat/"));
  EXPECT_EQ(ProgramFolder::DataPath(), setup.path);
  EXPECT_NE(setup.message.find(setup.path), std::string::npos) << setup.message;
  EXPECT_EQ(folder.Read("xdg/sidero/skydat/dili.ini"), "[北京市]\r\n");
}

TEST_F(DataFolderTest, AnInstalledProgramKeepsItsDataPerUserWithoutANote) {
  const ProgramFolder::DataFolderSetup setup = ProgramFolder::PrepareDataFolder(seeds, true);
  EXPECT_TRUE(setup.ok);
  EXPECT_EQ(setup.path, folder.File("xdg/sidero/skydat/"));
  EXPECT_TRUE(setup.message.empty());
  EXPECT_FALSE(FileIo::Exists(folder.File("program/skydat/dili.ini")));
}

TEST_F(DataFolderTest, AProgramIsInstalledWhenTheShippedDataLiesWhereAnInstallPutsIt) {
  // program/ stands for bin/; the install layout puts the data in
  // share/sidero/skydat beside it.
  EXPECT_FALSE(ProgramFolder::IsInstalled());
  std::filesystem::create_directories(folder.File("share/sidero/skydat"));
  EXPECT_FALSE(ProgramFolder::IsInstalled());
  folder.Write("share/sidero/skydat/dili.ini", "[北京市]\r\n");
  EXPECT_TRUE(ProgramFolder::IsInstalled());
  EXPECT_EQ(ProgramFolder::PrepareDataFolder(seeds).path, folder.File("xdg/sidero/skydat/"));
}

TEST_F(DataFolderTest, WhenNoFolderCanBeMadeTheSetupSaysSo) {
  folder.Write("file", "x");
  ProgramFolder::SetForTesting(folder.File("file/program"));
  setenv("XDG_DATA_HOME", folder.File("file/xdg").c_str(), 1);
  const ProgramFolder::DataFolderSetup setup = ProgramFolder::PrepareDataFolder(seeds, false);
  EXPECT_FALSE(setup.ok);
  EXPECT_FALSE(setup.message.empty());
}

TEST_F(DataFolderTest, ThePerUserFolderFollowsTheXdgSettingWhenItIsAbsolute) {
  EXPECT_EQ(ProgramFolder::PerUserDataPath(), folder.File("xdg/sidero/skydat/"));
  setenv("XDG_DATA_HOME", "relative/path", 1);
  const char* home = std::getenv("HOME");
  EXPECT_EQ(ProgramFolder::PerUserDataPath(), std::string(home ? home : "/tmp") + "/.local/share/sidero/skydat/");
}

TEST(Clock, CanBeFixedForTests) {
  LocalDateTime fixed;
  fixed.year = 1984;
  fixed.month = 2;
  fixed.day = 4;
  fixed.hour = 23;
  fixed.minute = 19;
  Clock::Set(fixed);
  EXPECT_EQ(Clock::Now().year, 1984);
  EXPECT_EQ(Clock::Now().minute, 19);
  Clock::Reset();
  LocalDateTime now = Clock::Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
}
