// The sky viewer, the help and the logo: what the main window asks the shell
// to start or open, and when it asks nothing.
#include <filesystem>

#include "DialogHelpers.h"
#include "WindowFixture.h"
#include "tests/support/RecordingShell.h"

namespace {

using Call = RecordingShell::Call;

class ToolsMenuTest : public WindowTest {
 protected:
  MainWindow& Open() { return OpenWindow(); }
  // Lays an empty file at `path` (made with its folders).
  static void Lay(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "";
  }
};

}  // namespace

TEST_F(ToolsMenuTest, TheSkyViewerStartsBesideTheProgramOnlyWhenItIsThere) {
  MainWindow& w = Open();
  ChooseMenuItem(w, Q("星空观测器"));
  EXPECT_TRUE(shell.Calls().empty());

  Lay(programFolder + "sidero-sky");
  ChooseMenuItem(w, Q("星空观测器"));
  EXPECT_EQ(shell.Calls(), (std::vector<Call>{{Call::Kind::Start, programFolder + "sidero-sky", {}}}));
  // A start that fails passes silently, as the viewer's absence does.
  shell.SetResult(false);
  ChooseMenuItem(w, Q("星空观测器"));
  EXPECT_EQ(shell.Calls().size(), 2u);
  EXPECT_TRUE(dialogs.History().empty());
}

TEST_F(ToolsMenuTest, TheHelpOpensItsIndexWhenItIsThereAndSaysSoWhenTheDesktopFails) {
  MainWindow& w = Open();
  ChooseMenuItem(w, Q("软件帮助"));
  EXPECT_TRUE(shell.Calls().empty());
  EXPECT_TRUE(dialogs.History().empty());

  const std::string index = programFolder + "skydat/help/index.html";
  Lay(index);
  ChooseMenuItem(w, Q("软件帮助"));
  EXPECT_EQ(shell.Calls(), (std::vector<Call>{{Call::Kind::Open, index, {}}}));
  EXPECT_TRUE(dialogs.History().empty());

  shell.SetResult(false);
  ChooseMenuItem(w, Q("软件帮助"));
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"请重试一次", "重试", MessageIcon::Information}}));
}

TEST_F(ToolsMenuTest, TheLogoAndItsLabelOpenTheAboutPageAndFailuresPassSilently) {
  MainWindow& w = Open();
  emit Panel().logoClicked();
  EXPECT_TRUE(shell.Calls().empty());

  const std::string about = programFolder + "skydat/help/about.html";
  Lay(about);
  emit Panel().logoClicked();
  EXPECT_EQ(shell.Calls(), (std::vector<Call>{{Call::Kind::Open, about, {}}}));
  shell.SetResult(false);
  w.OpenLogoPage();
  EXPECT_EQ(shell.Calls().size(), 2u);
  EXPECT_TRUE(dialogs.History().empty());
}

TEST_F(ToolsMenuTest, AnInstalledProgramFindsTheHelpInTheSharedDataFolder) {
  // bin/sidero finds share/sidero/skydat/help, whatever the prefix.
  const std::string prefix = folder.Path() + "usr/";
  ProgramFolder::SetForTesting(prefix + "bin/");
  MainWindow& w = Open();
  const std::string index = prefix + "share/sidero/skydat/help/index.html";
  Lay(index);
  ChooseMenuItem(w, Q("软件帮助"));
  EXPECT_EQ(shell.Calls(), (std::vector<Call>{{Call::Kind::Open, index, {}}}));
}
