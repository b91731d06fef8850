// sidero-cli calendar end to end: a table of inputs and the lines they give.
#include <gtest/gtest.h>

#include "tests/cli/RunCli.h"

namespace {

TEST(CalendarCommand, ConversionsTermsAndPillars) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
  } cases[] = {
      {{"lunar"}, "1984 2 2\n2000 1 1\n", 0, "1984 2 2\t1984 1 1 0\n2000 1 1\t1999 11 25 0\n"},
      {{"lunar"}, "1900 9 24\n", 0, "1900 9 24\t1900 8 1 1\n"},
      {{"solar"}, "1984 1 1 0\n1900 8 1 1\n", 0, "1984 2 2\n1900 9 24\n"},
      {{"pillars", "1984", "2", "4", "23", "19", "--by-terms"}, "", 0, "甲子年 丙寅月 己巳日 甲子时 鼠\t1 3 6 1 1\n"},
      // Bad lines are reported on standard error and skipped.
      {{"lunar"}, "1799 12 31\n2000 2 30\nabc\n", 1, ""},
      {{"terms", "1799"}, "", 2, ""},
      {{"terms", "2201"}, "", 2, ""},
      // The years around the shipped tables are reckoned: 1850's new year,
      // its leap eighth month, a moment of 2150 (pillars as lunar-javascript gives them).
      {{"lunar"}, "1850 2 12\n1851 9 25\n", 0, "1850 2 12\t1850 1 1 0\n1851 9 25\t1851 8 1 1\n"},
      {{"pillars", "2150", "2", "4", "12", "0"}, "", 0, "庚戌年 戊寅月 己亥日 庚午时 狗\t47 15 36 7 11\n"},
      {{"pillars", "1984", "2"}, "", 2, ""},
      {{"moon"}, "", 2, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"calendar"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = RunCli(args, c.input);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.input;
    EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.input;
    if (c.status != 0) {
      EXPECT_NE(r.err, "") << c.args[0];
    }
  }
  const std::vector<std::string> terms = RunCli({"calendar", "terms", "2024"}).Lines();
  ASSERT_EQ(terms.size(), 24u);
  EXPECT_EQ(terms[2], "2 1 4 16 27");  // 立春 2024-02-04 16:27
}

TEST(CalendarCommand, MonthGridAndItsPicture) {
  const std::vector<std::string> lines = RunCli({"calendar", "month", "2000", "1"}).Lines();
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "2000-01-01\t星期六\t1\t十一月廿五");
  EXPECT_EQ(lines[5], "2000-01-06\t星期四\t6 小寒\t十一月三十");
  EXPECT_EQ(lines[20], "2000-01-21\t星期五\t21 大寒\t十二月十五");
  EXPECT_EQ(RunCli({"calendar", "month", "1900", "9"}).Lines()[23], "1900-09-24\t星期一\t24\t闰八月初一");

  for (const std::vector<std::string>& bad : {std::vector<std::string>{"2201", "1"},
                                              {"2000", "13"},
                                              {"2000"},
                                              {"2000", "2", "--day", "30"},
                                              {"2000", "1", "--scale", "9"},
                                              {"2000", "1", "--picture"},
                                              {"2000", "1", "--by-terms"}}) {
    std::vector<std::string> args = {"calendar", "month"};
    args.insert(args.end(), bad.begin(), bad.end());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 2) << bad[0] << " " << bad.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }

  // The picture: a PNG of the grid's size (width and height stand big-endian
  // at bytes 16 and 20), twice as large with --scale 2.
  TempFolder folder;
  auto pngSize = [&](const std::string& name) {
    const std::string png = folder.Read(name);
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return std::pair{0, 0};
    auto be32 = [&](std::size_t at) {
      int v = 0;
      for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(png[at + i]);
      return v;
    };
    return std::pair{be32(16), be32(20)};
  };
  EXPECT_EQ(RunCli({"calendar", "month", "2000", "1", "--picture", folder.File("m.png")}).status, 0);
  EXPECT_EQ(pngSize("m.png"), (std::pair{450, 330}));
  EXPECT_EQ(RunCli({"calendar", "month", "2000", "1", "--picture", folder.File("m2.png"), "--scale", "2"}).status, 0);
  EXPECT_EQ(pngSize("m2.png"), (std::pair{900, 660}));
  const CliResult unsaved = RunCli({"calendar", "month", "2000", "1", "--picture", folder.File("m.gif")});
  EXPECT_EQ(unsaved.status, 1);
  EXPECT_NE(unsaved.err, "");
}

}  // namespace
