// The readings' texts (ids 7000–7999): each text is filed under the points it
// speaks of — a transit line names its planet and the natal point, an overlay
// its planet and house, a cross-aspect no point but its own two — and the
// cross-aspects, read by either person, address neither as 你.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "chart/ForecastTextIds.h"
#include "platform/TextCatalogue.h"

namespace ids = ForecastTextIds;

namespace {

bool Names(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

TEST(ForecastCatalogue, TransitLinesNameTheirPlanetAndNatalPoint) {
  const std::array<std::string_view, 5> slow = {"木星", "土星", "天王星", "海王星", "冥王星"};
  const std::array<std::string_view, 4> fast = {"太阳", "水星", "金星", "火星"};
  const std::array<std::string_view, 12> natal = {"太阳", "月亮",   "水星",   "金星",   "火星", "木星",
                                                  "土星", "天王星", "海王星", "冥王星", "上升", "天顶"};
  const std::array<std::string_view, 10> fastNatal = {"太阳", "月亮", "水星",   "金星", "火星",
                                                      "木星", "土星", "外行星", "上升", "天顶"};
  // Only a conjunction brings the planet to the point.
  auto arrives = [](std::string_view text) {
    return Names(text, "相会") || Names(text, "来到") || Names(text, "经过") || Names(text, "回到") ||
           Names(text, "压在");
  };
  for (int aspect = 0; aspect < 5; ++aspect) {
    for (int t = 0; t < 5; ++t)
      for (int p = 0; p < 12; ++p) {
        const int id = ids::SlowTransitId(t, p, aspect);
        const std::string_view text = BuiltInCatalogue().T(id);
        EXPECT_TRUE(text.starts_with(slow[t]) || text.starts_with(std::string("行运") + std::string(slow[t])))
            << id << " " << text.substr(0, 30);
        EXPECT_TRUE(Names(text, natal[p])) << id;
        EXPECT_EQ(arrives(text), aspect == 0) << id;
      }
    for (int t = 0; t < 4; ++t)
      for (int p = 0; p < 12; ++p) {
        const int id = ids::FastTransitId(t, p, aspect);
        const std::string_view text = BuiltInCatalogue().T(id);
        EXPECT_TRUE(text.starts_with(fast[t])) << id;
        EXPECT_TRUE(Names(text, fastNatal[ids::FastNatalGroupOf(p)])) << id;
      }
  }
}

TEST(ForecastCatalogue, OverlaysNameTheirPlanetAndHouse) {
  const std::array<std::string_view, 4> bodies = {"太阳", "月亮", "金星", "火星"};
  const std::array<std::string_view, 12> houses = {"第一宫", "第二宫", "第三宫", "第四宫", "第五宫",   "第六宫",
                                                   "第七宫", "第八宫", "第九宫", "第十宫", "第十一宫", "第十二宫"};
  for (int b = 0; b < 4; ++b)
    for (int h = 0; h < 12; ++h) {
      const std::string_view text = BuiltInCatalogue().T(ids::SynastryOverlayId(b, h));
      EXPECT_TRUE(
          text.starts_with(std::string("对方的") + std::string(bodies[b]) + "落在你的" + std::string(houses[h])))
          << ids::SynastryOverlayId(b, h) << " " << text.substr(0, 40);
    }
}

TEST(ForecastCatalogue, CrossAspectsNameOnlyTheirPointsAndNeitherPersonAsYou) {
  const std::array<std::string_view, 6> points = {"太阳", "月亮", "水星", "金星", "火星", "上升"};
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j)
      for (int aspect : {0, 1, 2, 4}) {
        const int id = ids::SynastryAspectId(i, j, aspect);
        const std::string_view text = BuiltInCatalogue().T(id);
        for (int k = 0; k < 6; ++k) {
          if (k != i && k != j) {
            EXPECT_FALSE(Names(text, points[k])) << id << " names " << points[k];
          }
        }
        // 你 only in 你们 or in quoted speech.
        for (std::size_t at = text.find("你"); at != std::string_view::npos; at = text.find("你", at + 1)) {
          const bool plural = text.substr(at + 3).starts_with("们");
          const std::size_t open = text.rfind("“", at), close = text.rfind("”", at);
          const bool quoted = open != std::string_view::npos && (close == std::string_view::npos || close < open);
          EXPECT_TRUE(plural || quoted) << id << ": " << text.substr(at >= 30 ? at - 30 : 0, 60);
        }
      }
}

}  // namespace
