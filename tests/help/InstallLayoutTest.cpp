// `cmake --install` lays out an installed Sidero in the places a Linux desktop
// and the Debian package expect: the programs in bin/, the shipped data and
// the whole help under share/sidero/skydat/, desktop entries, icons, manual
// pages and the copyright file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(InstallLayout, PutsEveryFileInItsPlace) {
  TempFolder prefix;
  const std::string command = std::string("'") + SIDERO_CMAKE_COMMAND + "' --install '" + SIDERO_BINARY_DIR +
                              "' --prefix '" + prefix.Path() + "' > '" + prefix.File("log.txt") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(prefix.File("log.txt"));
  const fs::path root = prefix.Path();

  for (const char* program : {"bin/sidero", "bin/sidero-cli", "libexec/sidero/sidero-cli-full"}) {
    SCOPED_TRACE(program);
    ASSERT_TRUE(fs::is_regular_file(root / program));
    EXPECT_NE(fs::status(root / program).permissions() & fs::perms::owner_exec, fs::perms::none);
  }
  for (const char* file : {"share/sidero/skydat/dili.ini", "share/applications/sidero.desktop",
                           "share/icons/hicolor/16x16/apps/sidero.png", "share/icons/hicolor/256x256/apps/sidero.png",
                           "share/icons/hicolor/scalable/apps/sidero.svg", "share/doc/sidero/copyright"})
    EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
  for (const char* file :
       {"share/man/man1/sidero-cli.1.gz", "share/man/man1/sidero.1.gz", "share/doc/sidero/changelog.gz"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::is_regular_file(root / file));
    EXPECT_EQ(ReadFile(root / file).substr(0, 2), "\x1f\x8b");  // gzip
  }

  // The installed sidero-cli finds the whole program it hands the commands
  // that draw to.
  const std::string cli = "'" + (root / "bin/sidero-cli").string() + "'";
  const std::string picture = prefix.File("month.png");
  EXPECT_EQ(std::system((cli + " calendar month 2000 1 --picture '" + picture + "' > /dev/null").c_str()), 0);
  EXPECT_EQ(ReadFile(picture).substr(1, 3), "PNG");
  EXPECT_EQ(std::system((cli + " cast --date 2000-1-1 > '" + prefix.File("cast.txt") + "'").c_str()), 0);
  EXPECT_EQ(ReadFile(prefix.File("cast.txt")).substr(0, 5), "body\t");

  // The help is installed whole, beside the shipped data.
  const fs::path source = fs::path(SIDERO_SOURCE_DIR) / "help";
  const fs::path installed = root / "share/sidero/skydat/help";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), source);
    EXPECT_EQ(ReadFile(installed / relative), ReadFile(entry.path())) << relative;
    ++files;
  }
  EXPECT_GT(files, 20);
}

}  // namespace
