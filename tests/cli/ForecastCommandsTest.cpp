// sidero-cli synastry, composite, transits, progress and return end to end:
// the lines each prints (their fields and names, as a script reads them), the
// second birth from the options or from a saved case, and the refusals with
// the program's message and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "store/CaseStore.h"
#include "tests/cli/RunCli.h"

namespace {

const std::vector<std::string> kBirth = {"--date", "1985-6-15", "--time", "8:30", "--lon", "116:24", "--lat", "39:54"};
const std::vector<std::string> kSecond = {"--with-date", "1987-11-2", "--with-time", "21:10", "--with-female",
                                          "--with-lon",  "121:28",    "--with-lat",  "31:14"};

std::vector<std::string> Args(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

const std::set<std::string> kPoints = {"太阳", "月亮",   "水星",   "金星",   "火星", "木星",
                                       "土星", "天王星", "海王星", "冥王星", "上升", "天顶"};
const std::set<std::string> kAspects = {"相合", "六分", "四分", "三分", "相冲"};

TEST(ForecastCommands, SynastryPrintsAspectsTightestFirstAndOverlaysBothWays) {
  const CliResult r = RunCli(Args({{"synastry"}, kBirth, kSecond, {"--orb", "3"}}));
  ASSERT_EQ(r.status, 0) << r.err;
  double lastOrb = 0;
  int aspects = 0, overlays[3] = {0, 0, 0};
  for (const std::string& line : r.Lines()) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "aspect") {
      ASSERT_EQ(f.size(), 5u) << line;
      EXPECT_TRUE(kPoints.count(f[1]) && kPoints.count(f[2]) && kAspects.count(f[3])) << line;
      const double orb = std::stod(f[4]);
      EXPECT_GE(orb, lastOrb);
      EXPECT_LT(orb, 3);
      lastOrb = orb;
      ++aspects;
    } else {
      ASSERT_EQ(f[0], "overlay") << line;
      ASSERT_EQ(f.size(), 4u);
      ++overlays[std::stoi(f[1])];
      const int house = std::stoi(f[3]);
      EXPECT_TRUE(house >= 1 && house <= 12);
    }
  }
  EXPECT_GT(aspects, 5);
  EXPECT_EQ(overlays[1], 10);
  EXPECT_EQ(overlays[2], 10);
  // The first person's ascendant squares the second's Pluto 0.14° off exact.
  EXPECT_NE(r.out.find("aspect\t上升\t冥王星\t四分\t0.1"), std::string::npos) << r.out;
}

TEST(ForecastCommands, TheSecondPersonMayComeFromASavedCase) {
  TempFolder data;
  {
    CaseStore store(data.Path());
    ASSERT_TRUE(store.AddCategory(CaseStore::kNewestFile, "朋友"));
    CaseRecord record;
    record.year = 1987, record.month = 11, record.day = 2, record.hour = 21, record.minute = 10;
    record.longitude = static_cast<float>(121 + 28 / 60.0), record.latitude = static_cast<float>(31 + 14 / 60.0);
    record.zone = 8, record.city = -1;
    ASSERT_TRUE(store.AddCase(CaseStore::kNewestFile, "朋友", "李四", record).status);
  }
  const CliResult fromOptions = RunCli(Args({{"synastry"}, kBirth, kSecond}));
  const CliResult fromCase = RunCli(Args({{"synastry"}, kBirth, {"--with-case", data.Path(), "朋友", "李四"}}));
  ASSERT_EQ(fromCase.status, 0) << fromCase.err;
  EXPECT_EQ(fromCase.out, fromOptions.out);

  const CliResult missing = RunCli(Args({{"synastry"}, kBirth, {"--with-case", data.Path(), "朋友", "王五"}}));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "no case \"王五\" in category \"朋友\" of " + data.Path() + "\n");
}

TEST(ForecastCommands, CompositePrintsItsChartAndAspects) {
  const CliResult r = RunCli(Args({{"composite"}, kBirth, kSecond}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = r.Lines();
  ASSERT_GE(lines.size(), 27u);
  EXPECT_EQ(lines[0].rfind("body\t太阳\t", 0), 0u);
  EXPECT_EQ(lines[14], "houses\texact\tplacidus");
  // The ascendant is the first cusp.
  EXPECT_EQ(Fields(lines[12])[1], Fields(lines[15])[2]);
  for (std::size_t i = 27; i < lines.size(); ++i) EXPECT_EQ(Fields(lines[i]).size(), 5u) << lines[i];
}

TEST(ForecastCommands, TransitsPrintEventsInOrderOfTime) {
  const CliResult r =
      RunCli(Args({{"transits"}, kBirth, {"--houses", "exact", "--from", "2025-1-1", "--to", "2025-12-31"}}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::regex minute(R"(\d{4}-\d\d-\d\d \d\d:\d\d)");
  std::string last;
  std::map<std::string, int> kinds;
  for (const std::string& line : r.Lines()) {
    const std::vector<std::string> f = Fields(line);
    ++kinds[f[0]];
    ASSERT_TRUE(std::regex_match(f[1], minute)) << line;
    EXPECT_LE(last, f[1]);
    last = f[1];
    if (f[0] == "exact" || f[0] == "enter" || f[0] == "leave") {
      ASSERT_EQ(f.size(), 5u) << line;
      EXPECT_TRUE(kPoints.count(f[2]) && kAspects.count(f[3]) && kPoints.count(f[4])) << line;
    } else if (f[0] == "station") {
      EXPECT_TRUE(f[3] == "逆行" || f[3] == "顺行") << line;
    } else {
      EXPECT_EQ(f[0], "ingress");
    }
  }
  EXPECT_EQ(kinds["exact"], 19);
  EXPECT_EQ(kinds["station"], 10);
  EXPECT_EQ(kinds["ingress"], 7);
  // Pluto's three passes over the square to its natal place: one entry, one exit.
  EXPECT_NE(r.out.find("enter\t2022-12-14 15:45\t冥王星\t四分\t冥王星\n"), std::string::npos);
  EXPECT_NE(r.out.find("exact\t2025-08-14 16:22\t冥王星\t四分\t冥王星\n"), std::string::npos);
  EXPECT_NE(r.out.find("station\t2025-11-12 00:41\t木星\t逆行\n"), std::string::npos);
  EXPECT_NE(r.out.find("ingress\t2025-09-01 16:06\t土星\t双鱼\n"), std::string::npos);
}

TEST(ForecastCommands, ReturnPrintsItsMomentInTheZoneGivenThenItsChart) {
  const CliResult r = RunCli(Args({{"return"}, kBirth, {"--houses", "exact", "--year", "2025"}}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = r.Lines();
  ASSERT_GE(lines.size(), 28u);
  EXPECT_EQ(lines[0], "moment\t2025-06-15 00:26:16");
  EXPECT_EQ(lines[1].rfind("body\t太阳\t", 0), 0u);
  EXPECT_EQ(lines[15], "houses\texact\tplacidus");
  // The same instant on the clocks of UTC-5 (zone index 17), cast for New York.
  const CliResult west = RunCli(Args({{"return"},
                                      kBirth,
                                      {"--houses", "exact", "--year", "2025", "--return-zone", "17", "--return-lon",
                                       "-74:00", "--return-lat", "40:43"}}));
  ASSERT_EQ(west.status, 0) << west.err;
  EXPECT_EQ(west.Lines()[0], "moment\t2025-06-14 11:26:16");
  // The same Sun, in another house.
  const std::vector<std::string> sun = Fields(lines[1]), westSun = Fields(west.Lines()[1]);
  ASSERT_EQ(westSun.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(westSun.begin(), westSun.begin() + 5),
            std::vector<std::string>(sun.begin(), sun.begin() + 5));
  EXPECT_NE(westSun[5], sun[5]);

  const CliResult lunar = RunCli(Args({{"return"}, kBirth, {"--houses", "exact", "--year", "2025", "--month", "3"}}));
  ASSERT_EQ(lunar.status, 0) << lunar.err;
  EXPECT_EQ(lunar.Lines()[0], "moment\t2025-03-04 19:13:16");
}

TEST(ForecastCommands, ProgressPrintsTheProgressedChartItsAspectsAndTheMoon) {
  for (const bool arc : {false, true}) {
    std::vector<std::string> args = Args({{"progress"}, kBirth, {"--to", "2025-6-15"}});
    if (arc) args.push_back("--arc");
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = r.Lines();
    EXPECT_EQ(lines[0].rfind("moment\t1985-07-25 ", 0), 0u) << lines[0];  // forty days on
    EXPECT_EQ(lines[1].rfind("arc\t38.", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("body\t太阳\t", 0), 0u);
    EXPECT_EQ(lines[14].rfind("asc\t", 0), 0u);
    EXPECT_EQ(lines[15].rfind("mc\t", 0), 0u);
    for (std::size_t i = 16; i + 1 < lines.size(); ++i) {
      const std::vector<std::string> f = Fields(lines[i]);
      ASSERT_EQ(f.size(), 5u) << lines[i];
      EXPECT_LT(std::stod(f[4]), 1);
    }
    EXPECT_EQ(lines.back().rfind("moon\t", 0), 0u);
  }
}

TEST(ForecastCommands, ReadingsAreSavedAsTextOrRtf) {
  TempFolder out;
  const CliResult synastry = RunCli(Args({{"synastry"}, kBirth, kSecond, {"--report", out.File("合盘.txt")}}));
  ASSERT_EQ(synastry.status, 0) << synastry.err;
  const std::string text = out.Read("合盘.txt");
  EXPECT_EQ(text.rfind("合盘解读：\n下面把两个人的", 0), 0u) << text.substr(0, 80);
  // Both are 某人: the reading calls them 甲方 and 乙方.
  EXPECT_NE(text.find("\n【甲方的上升四分乙方的太阳"), std::string::npos);
  const CliResult composite = RunCli(Args({{"composite"}, kBirth, kSecond, {"--report", out.File("组合.rtf")}}));
  ASSERT_EQ(composite.status, 0) << composite.err;
  EXPECT_EQ(out.Read("组合.rtf").rfind("{\\rtf1", 0), 0u);
  const CliResult transits = RunCli(
      Args({{"transits"}, kBirth, {"--from", "2025-1-1", "--to", "2025-1-31", "--report", out.File("行运.txt")}}));
  ASSERT_EQ(transits.status, 0) << transits.err;
  EXPECT_EQ(out.Read("行运.txt").rfind("行运解读：\n", 0), 0u);
  // A report that cannot be written is a failure after the lines are printed.
  const CliResult unwritable =
      RunCli(Args({{"synastry"}, kBirth, kSecond, {"--report", out.File("no/such/folder/a.txt")}}));
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out, "");
}

TEST(ForecastCommands, RefusalsAndWrongArguments) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {Args({{"synastry"}, kBirth}), 2, "sidero-cli synastry: --with-date Y-M-D is required\n"},
      {Args({{"synastry"}, kBirth, {"--with-date", "1987-2-30"}}), 1, "不存在这个日期\n"},
      {Args({{"synastry"}, kBirth, kSecond, {"--orb", "11"}}), 2,
       "sidero-cli synastry: --orb needs whole degrees 1-10\n"},
      {Args({{"composite"}, kSecond}), 2, "sidero-cli composite: --date Y-M-D is required\n"},
      {Args({{"transits"}, kBirth, {"--from", "2025-2-30"}}), 1, "不存在这个日期\n"},
      {Args({{"transits"}, kBirth, {"--from", "2025-3-1", "--to", "2025-2-1"}}), 1, "结束日期应在开始日期之后\n"},
      {Args({{"transits"}, kBirth, {"--from", "2100-6-1", "--to", "2101-1-1"}}), 1, "行运时段应在1900至2100年之间\n"},
      {Args({{"transits"}, kBirth, {"--from"}}), 2, "sidero-cli transits: --from needs Y-M-D\n"},
      {Args({{"progress"}, kBirth}), 2, "sidero-cli progress: --to Y-M-D is required\n"},
      {Args({{"progress"}, kBirth, {"--to", "1980-1-1"}}), 1, "推运日期应在出生之后\n"},
      {Args({{"return"}, kBirth}), 2, "sidero-cli return: --year Y is required\n"},
      {Args({{"return"}, kBirth, {"--year", "1899"}}), 1, "返照年份应在1900至2100年之间\n"},
      {Args({{"return"}, kBirth, {"--year", "1984"}}), 1, "返照应在出生之后\n"},
      {Args({{"return"}, kBirth, {"--year", "2025", "--month", "13"}}), 1, "月份应在1至12之间\n"},
      {Args({{"return"}, kBirth, {"--year", "2025", "--return-lat", "91:00"}}), 1, "纬度在-90至90之间\n"},
      {Args({{"return"}, kBirth, {"--year", "2025", "--return-zone", "24"}}), 2,
       "sidero-cli return: --return-zone needs a zone index 0-23\n"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args);
    SCOPED_TRACE(c.args[0] + " " + c.err);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
