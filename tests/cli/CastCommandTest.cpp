// sidero-cli cast end to end: what it prints for a birth, and every refusal
// with the program's own message and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "chart/ChartEngine.h"
#include "chart/ChartPoints.h"
#include "chart/ReportHeadings.h"
#include "tests/cli/RunCli.h"
#include "tests/support/BirthRefusals.h"
#include "tests/support/RecordingCanvas.h"

namespace {

std::string Fixed4(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

TEST(CastCommand, PrintsTheChartTheEngineCasts) {
  const CliResult r = RunCli({"cast", "--name", "张三", "--date", "1985-6-15", "--time", "8:30", "--zone", "8", "--lon",
                              "116:24", "--lat", "39:54", "--female", "--blood", "AB"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");  // a headless run prints nothing but its result

  MemoryRichText report;
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  ChartEngine engine(report, picture);
  BirthData birth;
  birth.name = "张三";
  birth.year = 1985, birth.month = 6, birth.day = 15, birth.hour = 8, birth.minute = 30;
  birth.longitude = static_cast<float>(116 + 24 / 60.0);
  birth.latitude = static_cast<float>(39 + 54 / 60.0);
  birth.male = 0;
  ASSERT_TRUE(engine.CastNatal(birth));

  const std::vector<std::string> lines = r.Lines();
  ASSERT_GE(lines.size(), 27u);
  EXPECT_EQ(lines[0], "body\t太阳\t" + Fixed4(engine.Bodies()[Sun].longitude) + "\t双子\t" +
                          Fixed4(engine.Bodies()[Sun].degInSign) + "\t" +
                          std::to_string(engine.Bodies()[Sun].house + 1) + "\t" +
                          Fixed4(engine.Bodies()[Sun].degInHouse) + "\t-");
  EXPECT_EQ(lines[11].rfind("body\t降交点\t", 0), 0u);
  EXPECT_EQ(lines[12], "asc\t" + Fixed4(engine.Ascendant().longitude));
  EXPECT_EQ(lines[13], "mc\t" + Fixed4(engine.Midheaven().longitude));
  EXPECT_EQ(lines[14], "houses\tclassic\tplacidus");
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(lines[15 + i], "cusp\t" + std::to_string(i + 1) + "\t" + Fixed4(engine.Cusps()[i]));
  for (std::size_t i = 27; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("aspect\t", 0), 0u) << lines[i];
}

TEST(CastCommand, TheLastColumnMarksTheBodiesMovingBackwards) {
  // 1985-6-15 8:30 北京 (UTC+8, so the ephemeris' own clock): Jupiter to
  // Pluto retrograde. The mark agrees with the sign of the motion between
  // the places a minute before and a minute after; the nodes are never
  // marked, though they move backwards.
  const CliResult r = RunCli({"cast", "--date", "1985-6-15", "--time", "8:30", "--lon", "116:24", "--lat", "39:54"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto before = EphemerisPositions({1985, 6, 15, 8, 29});
  const auto after = EphemerisPositions({1985, 6, 15, 8, 31});
  const std::vector<std::string> lines = r.Lines();
  ASSERT_GE(lines.size(), 12u);
  std::string marks;
  for (int k = 0; k < kBodyCount; ++k) {
    const std::string& line = lines[k];
    const std::string mark = line.substr(line.rfind('\t') + 1);
    double motion = std::fmod(after[k] - before[k] + 540.0, 360.0) - 180.0;
    const bool backwards = motion < 0 && k != NorthNode && k != SouthNode;
    EXPECT_EQ(mark, backwards ? "R" : "-") << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 7) << line;
    marks += mark;
  }
  EXPECT_EQ(marks, "-----RRRRR--");
}

TEST(CastCommand, CastsTheChosenHouseMethodAndSystem) {
  const std::vector<std::string> place = {"--date", "1985-6-15", "--time", "8:30", "--lon", "116:24", "--lat", "39:54"};
  const struct {
    std::vector<std::string> options;
    std::optional<HouseMethod> method;
    std::optional<HouseSystem> system;
    const char* houses;
  } cases[] = {
      {{"--houses", "exact"}, HouseMethod::Exact, std::nullopt, "houses\texact\tplacidus"},
      {{"--houses", "exact", "--system", "koch"}, HouseMethod::Exact, HouseSystem::Koch, "houses\texact\tkoch"},
      {{"--system", "regiomontanus"}, std::nullopt, HouseSystem::Regiomontanus, "houses\tclassic\tregiomontanus"},
      {{"--houses", "exact", "--system", "campanus"},
       HouseMethod::Exact,
       HouseSystem::Campanus,
       "houses\texact\tcampanus"},
      {{"--system", "porphyry", "--houses", "classic"},
       HouseMethod::Classic,
       HouseSystem::Porphyry,
       "houses\tclassic\tporphyry"},
      {{"--houses", "exact", "--system", "equal"}, HouseMethod::Exact, HouseSystem::Equal, "houses\texact\tequal"},
      {{"--system", "whole"}, std::nullopt, HouseSystem::WholeSign, "houses\tclassic\twhole"},
  };
  BirthData birth;
  birth.name = "某人";
  birth.year = 1985, birth.month = 6, birth.day = 15, birth.hour = 8, birth.minute = 30;
  birth.longitude = static_cast<float>(116 + 24 / 60.0);
  birth.latitude = static_cast<float>(39 + 54 / 60.0);
  for (const auto& c : cases) {
    std::vector<std::string> args = {"cast"};
    args.insert(args.end(), place.begin(), place.end());
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    MemoryRichText report;
    RecordingPicture picture(kPictureWidth, kPictureHeight);
    ChartEngine engine(report, picture);
    ChartSettings settings;
    if (c.method) settings.houseMethod = *c.method;
    if (c.system) settings.houseSystem = *c.system;
    ASSERT_TRUE(engine.CastNatal(birth, settings));
    const std::vector<std::string> lines = r.Lines();
    ASSERT_GE(lines.size(), 27u);
    EXPECT_EQ(lines[12], "asc\t" + Fixed4(engine.Ascendant().longitude)) << c.houses;
    EXPECT_EQ(lines[13], "mc\t" + Fixed4(engine.Midheaven().longitude)) << c.houses;
    EXPECT_EQ(lines[14], c.houses);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(lines[15 + i], "cusp\t" + std::to_string(i + 1) + "\t" + Fixed4(engine.Cusps()[i])) << c.houses;
  }

  // Inside the polar circles Placidus gives way to equal houses, and the line
  // says so; the ascendant is the point rising in the east.
  const CliResult polar =
      RunCli({"cast", "--date", "2029-1-2", "--time", "12:55", "--zone", "9", "--lon", "128:19", "--lat", "70:52"});
  ASSERT_EQ(polar.status, 0) << polar.err;
  const std::vector<std::string> lines = polar.Lines();
  ASSERT_GE(lines.size(), 27u);
  EXPECT_EQ(lines[12], "asc\t310.6964");
  EXPECT_EQ(lines[14], "houses\tclassic\tequal\tfallback from placidus");
  EXPECT_EQ(lines[15], "cusp\t1\t310.6964");
  EXPECT_EQ(lines[24], "cusp\t10\t220.6964");
}

TEST(CastCommand, WritesTheReportAndThePicture) {
  TempFolder folder;
  const CliResult r = RunCli({"cast", "--date", "1992-11-5", "--transit", "2020-1-1 10:00", "--picture",
                              folder.File("wheel.png"), "--report", folder.File("report.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = folder.Read("wheel.png");
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const std::string report = folder.Read("report.txt");
  EXPECT_EQ(report.rfind("星盘概要：\n某人，男，1992年11月5日12时00分（东八区）生于东经120°00′、北纬30°00′", 0), 0u);
  EXPECT_NE(report.find("\n【日月升】"), std::string::npos);
  // The reading of the chart comes before the Sun-sign analysis.
  EXPECT_NE(report.find("\n\n格局：\n"), std::string::npos);
  EXPECT_NE(report.find("\n\n月相：\n【"), std::string::npos);
  EXPECT_NE(report.find("\n★性格特征\n【基本特质】"), std::string::npos);
  std::size_t previous = 0;
  for (std::string_view heading : kReportSectionHeadings) {
    const std::size_t at = report.find(heading);
    EXPECT_NE(at, std::string::npos) << heading;
    EXPECT_GE(at, previous) << heading;
    previous = at;
  }
}

TEST(CastCommand, PointsAddTheirLinesAndTheirSectionOnlyWhenAsked) {
  TempFolder folder;
  const std::vector<std::string> birth = {"cast",  "--date", "1985-6-15", "--time", "8:30",
                                          "--lon", "116:24", "--lat",     "39:54",  "--report"};
  const CliResult plain = RunCli([&] {
    auto a = birth;
    a.push_back(folder.File("plain.txt"));
    return a;
  }());
  const CliResult points = RunCli([&] {
    auto a = birth;
    a.insert(a.end(), {folder.File("points.txt"), "--points"});
    return a;
  }());
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(points.status, 0) << points.err;

  // The same chart as the engine casts with its points.
  MemoryRichText report;
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  ChartEngine engine(report, picture);
  ChartSettings settings;
  settings.points = PointSwitches{true, true, true, true, true};
  BirthData b;
  b.name = "某人";
  b.year = 1985, b.month = 6, b.day = 15, b.hour = 8, b.minute = 30;
  b.longitude = static_cast<float>(116 + 24 / 60.0);
  b.latitude = static_cast<float>(39 + 54 / 60.0);
  ASSERT_TRUE(engine.CastNatal(b, settings));
  const ChartPoints& expected = *engine.CurrentChart().points;

  // Five body lines after the twelve, with the motion column; the points'
  // aspects after the planets'. Taken out, the rest is the plain output.
  const std::vector<std::string> lines = points.Lines();
  ASSERT_GE(lines.size(), 17u);
  for (int p = 0; p < kChartPointCount; ++p) {
    const PointPosition& e = expected.points[p];
    EXPECT_EQ(lines[12 + p], "body	" + std::string(ChartPointNames[p]) + "	" + Fixed4(e.longitude) + "	" +
                                 std::string(SignNames[e.sign]) + "	" + Fixed4(e.degInSign) + "	" +
                                 std::to_string(e.house + 1) + "	" + Fixed4(e.degInHouse) + "	" +
                                 (e.retrograde ? "R" : "-"));
  }
  auto ofAPoint = [](const std::string& line) {
    for (std::string_view name : ChartPointNames)
      if (line.starts_with("aspect\t") && line.find("\t" + std::string(name) + "\t") != std::string::npos) return true;
    return false;
  };
  std::vector<std::string> rest;
  int pointAspects = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i >= 12 && i < 17) continue;
    if (ofAPoint(lines[i])) {
      ++pointAspects;
      continue;
    }
    EXPECT_EQ(pointAspects, 0) << "a planet's line after a point's aspect: " << lines[i];
    rest.push_back(lines[i]);
  }
  EXPECT_EQ(pointAspects,
            static_cast<int>(FindPointAspects(engine.CurrentChart(), expected, engine.Settings().points).size()));
  EXPECT_EQ(rest, plain.Lines());

  // The report reads its points after the houses only with --points.
  EXPECT_EQ(folder.Read("plain.txt").find("凯龙与虚点："), std::string::npos);
  const std::string withPoints = folder.Read("points.txt");
  EXPECT_GT(withPoints.find("\n凯龙与虚点：\n"), withPoints.find("行星入12宫："));
  EXPECT_EQ(withPoints.substr(0, withPoints.find("\n凯龙与虚点：")) + "\n", folder.Read("plain.txt"));
}

// The sample birth as sidero-cli's options.
std::vector<std::string> SampleOptions() {
  return {"cast",   "--name", "张三",  "--date", "1985-6-15", "--time", "8:30",
          "--zone", "8",      "--lon", "116:24", "--lat",     "39:54"};
}

TEST(CastCommand, RefusesWhatThePanelRefusesWithItsMessages) {
  for (const BirthRefusal& b : BirthRefusals()) {
    if (!b.cli) continue;
    std::vector<std::string> args = SampleOptions();
    const char* option = b.text == PanelText::Name        ? "--name"
                         : b.text == PanelText::Year      ? "--date"
                         : b.text == PanelText::Longitude ? "--lon"
                                                          : "--lat";
    const auto at = std::find(args.begin(), args.end(), option) + 1;
    *at = b.text == PanelText::Year ? b.value + "-6-15" : b.value;
    const CliResult r = RunInProcess(args);
    EXPECT_EQ(r.status, 1) << Label(b);
    // The message's first line; a message of several lines goes out whole.
    EXPECT_EQ(r.err, b.message.text + "\n") << Label(b);
    EXPECT_EQ(r.out, "") << Label(b);
  }

  // What only the command line can get wrong, and the dates, times and
  // transits the chart refuses.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;  // the first line on standard error
  } cases[] = {
      {{"--date", "1990-65537-1"}, 1, "不存在这个日期"},
      {{"--date", "1990-0-1"}, 1, "不存在这个日期"},
      {{"--date", "1990-2-30"}, 1, "不存在这个日期"},
      {{"--date", "1999-2-29"}, 1, "不存在这个日期"},
      {{"--date", "1990-5-1", "--time", "24:00"}, 1, "不存在这个时间"},
      {{"--date", "1990-5-1", "--time", "12:60"}, 1, "不存在这个时间"},
      {{"--date", "1990-5-1", "--transit", "9999-1-1 0:0"}, 1, "年份最大范围1900-2100"},
      {{"--date", "1990-5-1", "--transit", "2020-4-31 0:0"}, 1, "不存在这个流年时间"},
      {{"--date", "1990-5-1", "--transit", "1980-1-1 0:0"}, 1, "流年时间应大于出生时间。"},
      {{"--date", "2050-12-31", "--time", "23:30"}, 1, "时间越界，年份在1900-2050之间"},
      {{"--date", "1990/5/1"}, 2, "sidero-cli cast: --date needs Y-M-D"},
      {{"--date", "19a5-5-1"}, 2, "sidero-cli cast: --date needs Y-M-D"},
      {{"--date", "1990-5-1", "--zone", "24"}, 2, "sidero-cli cast: --zone needs a zone index 0-23"},
      {{"--time", "8:00"}, 2, "sidero-cli cast: --date Y-M-D is required"},
      {{"--date", "1990-5-1", "--bogus"}, 2, "sidero-cli cast: unknown option --bogus"},
      {{"--date", "1990-5-1", "--houses", "fast"}, 2, "sidero-cli cast: --houses needs classic or exact"},
      {{"--date", "1990-5-1", "--houses"}, 2, "sidero-cli cast: --houses needs classic or exact"},
      {{"--date", "1990-5-1", "--system", "topocentric"},
       2,
       "sidero-cli cast: --system needs placidus, koch, regiomontanus, campanus, porphyry, equal or whole"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"cast"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string label;
    for (const auto& a : c.args) label += a + " ";
    const CliResult r = RunInProcess(args);
    EXPECT_EQ(r.status, c.status) << label;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message) << label;
    EXPECT_EQ(r.out, "") << label;
  }
  // The edge values the panel accepts.
  EXPECT_EQ(RunInProcess({"cast", "--date", "1990-5-1", "--lon", "179:59", "--lat", "-89:59"}).status, 0);
  EXPECT_EQ(RunInProcess({"cast", "--date", "2000-2-29", "--name", "一二三四"}).status, 0);
}

TEST(Cli, EverySubcommandAnswersHelpWithItsOwnUsage) {
  for (const char* command : {"cast", "calendar", "positions", "store"}) {
    const CliResult r = RunCli({command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_EQ(r.out.rfind(std::string("usage: sidero-cli ") + command + " ", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "") << command;
  }
  const CliResult all = RunCli({"--help"});
  EXPECT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("cast"), std::string::npos);
}

TEST(Cli, AnOutputThatCannotBeWrittenFailsTheRun) {
  // /dev/full refuses every write; where it is not that device (a file left
  // in its place, say) the shell would write into it instead.
  struct stat device {};
  if (::stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode)) GTEST_SKIP() << "/dev/full is not a device here";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"cast", "--date", "1990-5-1"}, {"calendar", "terms", "1984"}, {"--help"}}) {
    const CliResult r = RunCli(args, "", "/dev/full");
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << r.err;
  }
}

}  // namespace
