// The desktop entries start the programs that are installed, with icons that
// are there in every size of the hicolor theme, and pass the freedesktop.org
// validator where it is installed (Debian package desktop-file-utils).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPackaging = fs::path(SIDERO_SOURCE_DIR) / "packaging";

std::map<std::string, std::string> ReadEntry(const fs::path& path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

TEST(DesktopEntries, StartTheProgramWithItsIcon) {
  for (const std::string program : {"sidero", "sidero-sky"}) {
    SCOPED_TRACE(program);
    auto keys = ReadEntry(kPackaging / (program + ".desktop"));
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Exec"], program);
    EXPECT_EQ(keys["Icon"], program);
    EXPECT_FALSE(keys["Name[zh_CN]"].empty());
    EXPECT_TRUE(fs::is_regular_file(kPackaging / "icons" / (program + ".svg")));
    for (int size : {16, 32, 48, 64, 128, 256}) {
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      EXPECT_TRUE(fs::is_regular_file(kPackaging / "icons" / folder / (program + ".png"))) << folder;
    }
  }
}

TEST(DesktopEntries, PassDesktopFileValidate) {
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  TempFolder folder;
  for (const std::string program : {"sidero", "sidero-sky"}) {
    const std::string command = "desktop-file-validate '" + (kPackaging / (program + ".desktop")).string() + "' > '" +
                                folder.File("out.txt") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << program;
    EXPECT_EQ(folder.Read("out.txt"), "") << program;
  }
}

}  // namespace
