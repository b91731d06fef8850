#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/ApparentPositions.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::string Fixed9(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9f", v);
  return buffer;
}

TEST(PositionsCommand, WritesOneLinePerReadingAndReportsBadLines) {
  TempFolder folder;
  folder.Write("in.txt",
               "2000 1 1 20 0\n"
               "abc\n"
               "\n"
               "1987 4 10 3 21\r\n"
               "2000 13 1 0 0\n"
               "2000 1 1 0 0 7\n"
               "2001 2 29 0 0\n"
               "4229 1 1 0 0\n"
               "1899 12 31 23 0\n");
  const std::string command = std::string("\"") + SIDERO_CLI + "\" positions < \"" + folder.File("in.txt") + "\" > \"" +
                              folder.File("out.txt") + "\" 2> \"" + folder.File("err.txt") + "\"";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // some lines were refused

  const std::vector<std::string> lines = Split(folder.Read("out.txt"), '\n');
  ASSERT_EQ(lines.size(), 2u);
  const ChinaClockReading clocks[] = {{2000, 1, 1, 20, 0}, {1987, 4, 10, 3, 21}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(lines[i]);
    const std::vector<std::string> fields = Split(lines[i], '\t');
    ASSERT_EQ(fields.size(), 5u + 22u);
    EXPECT_EQ(fields[0], std::to_string(clocks[i].year));
    EXPECT_EQ(fields[4], std::to_string(clocks[i].minute));
    const ApparentPositions pos(clocks[i]);
    double v[22];
    pos.GetSun(v[0], v[1]);
    pos.GetMoon(v[2], v[3]);
    for (unsigned char planet = 0; planet < 8; ++planet) pos.GetPlanet(v[4 + 2 * planet], v[5 + 2 * planet], planet);
    pos.GetLunarNodes(v[20], v[21], 1);
    for (int k = 0; k < 22; ++k) EXPECT_EQ(fields[5 + k], Fixed9(v[k])) << "column " << 5 + k;
  }

  const std::vector<std::string> errors = Split(folder.Read("err.txt"), '\n');
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_NE(errors[0].find("line 2"), std::string::npos);
  EXPECT_NE(errors[1].find("line 5"), std::string::npos);
  EXPECT_NE(errors[2].find("line 6"), std::string::npos);
  EXPECT_NE(errors[3].find("line 7: no such date"), std::string::npos) << errors[3];
  EXPECT_NE(errors[4].find("line 8: year outside 1900-2100"), std::string::npos) << errors[4];
  EXPECT_NE(errors[5].find("line 9: year outside 1900-2100"), std::string::npos) << errors[5];
}

struct PositionsRun {
  int status = -1;
  std::string out;
  std::string err;
};

PositionsRun RunPositions(TempFolder& folder, const std::string& options) {
  const std::string command = std::string("\"") + SIDERO_CLI + "\" positions " + options + " < \"" +
                              folder.File("in.txt") + "\" > \"" + folder.File("out.txt") + "\" 2> \"" +
                              folder.File("err.txt") + "\"";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read("out.txt"), folder.Read("err.txt")};
}

// Many lines go through several threads and come out in their order, the bad
// ones reported in order too: the same bytes as one thread gives.
TEST(PositionsCommand, ThreadsKeepTheOrderOfTheLines) {
  TempFolder folder;
  std::string input;
  std::string expectedErrors;
  for (int i = 1; i <= 3000; ++i) {
    if (i % 997 == 0) {
      input += "2001 2 29 0 0\n";
      expectedErrors += "sidero-cli positions: line " + std::to_string(i) + ": no such date: 2001 2 29 0 0\n";
    } else if (i % 500 == 0) {
      input += "\n";
    } else {
      input += std::to_string(1900 + i % 201) + " " + std::to_string(1 + i % 12) + " " + std::to_string(1 + i % 28) +
               " " + std::to_string(i % 24) + " " + std::to_string(i % 60) + "\n";
    }
  }
  folder.Write("in.txt", input);
  const PositionsRun one = RunPositions(folder, "--threads 1");
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, expectedErrors);
  EXPECT_EQ(Split(one.out, '\n').size(), 3000u - 3u - 6u);
  for (const char* threads : {"", "--threads 3", "--threads 16"}) {
    SCOPED_TRACE(threads);
    const PositionsRun many = RunPositions(folder, threads);
    EXPECT_EQ(many.status, 1);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
  }

  folder.Write("in.txt", "2000 1 1 20 0\n");
  for (const char* bad : {"--threads 0", "--threads x", "--threads", "--cores 2"}) {
    SCOPED_TRACE(bad);
    const PositionsRun refused = RunPositions(folder, bad);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err, "");
  }
}

}  // namespace
