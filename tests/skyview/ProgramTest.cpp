// sidero-sky on the command line: --list, --render and bad input.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
};

// Runs sidero-sky with the arguments (already quoted), stderr into stdout.
ProgramRun Sky(const std::string& args) {
  ProgramRun r;
  FILE* p = ::popen((std::string(SIDERO_SKY) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) r.out.append(buffer.data(), n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(SideroSky, ListsBodiesAndBrightStarsWithoutAWindow) {
  const ProgramRun r = Sky("--list --time '2025-01-01 20:00' --zone 8 --lon 116:24 --lat 39:54");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\n太阳\t-33.6502\t266.8940\t07:36\t17:00\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n木星\t55.9457\t111.9016\t14:56\t05:40\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n天狼\t8.1462\t119.8191\t19:10\t05:22\n"), std::string::npos) << r.out;
}

TEST(SideroSky, RendersAPicture) {
  TempFolder folder;
  const std::string png = folder.File("sky.png");
  const ProgramRun r = Sky("--render " + png + " --size 400x300 --time '2025-12-21 17:00' --lon 122:32 --lat 52:58");
  ASSERT_EQ(r.status, 0) << r.out;
  const QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.size(), QSize(400, 300));
  const ProgramRun bad = Sky("--render " + folder.File("sky.gif"));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find(".png"), std::string::npos) << bad.out;
}

TEST(SideroSky, BadInputGetsAClearMessageAndNoWindow) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--list --zone 30", "时区编号 30 无效"},
      {"--list --time '1800-01-01 00:00'", "年份 1800 超出范围"},
      {"--list --lat 100:00", "纬度 100:00 无效"},
      {"--list --size", "参数 --size 缺少值"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = Sky(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("用法: sidero-sky"), std::string::npos);
  }
  // At the pole the latitude is held short of it, with a word, and the list comes.
  const ProgramRun pole = Sky("--list --time '2025-06-21 12:00' --lat 90:00");
  EXPECT_EQ(pole.status, 0) << pole.out;
  EXPECT_NE(pole.out.find("已按 89.99° 计算"), std::string::npos) << pole.out;
  EXPECT_NE(pole.out.find("\n太阳\t"), std::string::npos);
}

}  // namespace
