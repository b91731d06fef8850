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

}  // namespace
