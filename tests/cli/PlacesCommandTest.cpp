// sidero-cli places end to end.
#include <gtest/gtest.h>

#include "tests/cli/RunCli.h"

TEST(PlacesCommand, ListsMatchesWithCoordinatesAndZones) {
  const std::string newYork =
      "纽约 美国 纽约州\tNew York City\tUS\t40.7143\t-74.0060\t40:43\t-74:0\tAmerica/New_York\t8804190";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"places", "纽约"}, {"places", "New", "York"}, {"places", "niuyue", "--limit", "3"}}) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << args[1];
    ASSERT_FALSE(r.Lines().empty()) << args[1];
    EXPECT_EQ(r.Lines()[0], newYork) << args[1];
  }
  EXPECT_EQ(RunCli({"places", "london", "--limit", "2"}).Lines().size(), 2u);
  EXPECT_TRUE(
      RunCli({"places", "加德满都"}).Lines()[0].starts_with("加德满都 尼泊尔\tKathmandu\tNP\t27.7017\t85.3206"));
}

TEST(PlacesCommand, RefusesWhatItCannotUse) {
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"places"}, 2},
      {{"places", "paris", "--limit", "0"}, 2},
      {{"places", "paris", "--limit"}, 2},
      {{"places", "qqqxqqq"}, 1},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
}
