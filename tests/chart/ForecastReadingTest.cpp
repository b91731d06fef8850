// The readings of synastry, the composite and the transit list: which texts
// they pick for which aspects, overlays and hits, in which order, under which
// headings — read through a catalogue whose every text names its own id.
#include "chart/ForecastReading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/ForecastTextIds.h"
#include "chart/Moments.h"
#include "platform/TextCatalogue.h"
#include "tests/chart/ForecastFixture.h"

namespace ids = ForecastTextIds;

namespace {

// Text n is "#n#", for ids 7000–7999.
const TextCatalogue& NumberedForecastTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (int id = 7000; id <= 7999; ++id) t.push_back("#" + std::to_string(id) + "#");
    return t;
  }();
  static const std::vector<CatalogueEntry> entries = [] {
    std::vector<CatalogueEntry> e;
    for (int id = 7000; id <= 7999; ++id) e.push_back({id, texts[id - 7000]});
    return e;
  }();
  static const TextCatalogue catalogue(entries);
  return catalogue;
}

std::size_t At(const std::string& text, const std::string& part) { return text.find(part); }

TEST(ForecastReading, SynastryReadsThePersonalPointsTightestFirstThenTheOverlays) {
  // Sun … Pluto; the first person's ascendant 92, the second's 271.6.
  Chart first = PlacedChart({10, 100, 200, 250, 300, 45, 135, 170, 215, 330}, 92, 0.5);
  Chart second = PlacedChart({12.5, 221, 316, 359, 84, 160, 20, 95, 282.2, 123}, 271.6, 182);
  first.times.birth.name = "张三";
  second.times.birth.name = "李四";
  const std::string r = ComposeSynastryReading(first, second, CompareCharts(first, second, 3), NumberedForecastTexts());
  ASSERT_EQ(r.rfind("\n\n合盘解读：\n#7090#", 0), 0u) << r;
  // Venus trine Sun (pair Sun–Venus, harmonious), Moon trine Moon, Sun
  // conjunct Sun, Mars sextile Venus, the ascendants opposed; not the
  // midheavens nor Jupiter.
  const std::size_t moonMoon = At(r, "【张三的月亮三分李四的月亮，容许度1°00′】#7025#");
  const std::size_t marsVenus = At(r, "【张三的火星六分李四的金星，容许度1°00′】#7065#");
  const std::size_t ascendants = At(r, "【张三的上升相冲李四的上升，容许度0°24′】#7083#");
  const std::size_t venusSun = At(r, "【张三的金星三分李四的太阳，容许度2°30′】#7013#");
  const std::size_t sunSun = At(r, "【张三的太阳相合李四的太阳，容许度2°30′】#7000#");
  for (std::size_t at : {moonMoon, marsVenus, ascendants, venusSun, sunSun}) ASSERT_NE(at, std::string::npos) << r;
  EXPECT_LT(ascendants, moonMoon);
  EXPECT_LT(marsVenus, venusSun);
  EXPECT_EQ(At(r, "天顶"), std::string::npos);
  EXPECT_EQ(At(r, "木星"), std::string::npos);
  EXPECT_EQ(At(r, "#7091#"), std::string::npos);
  // The second person's Venus (359) in the first's twelfth house, the
  // first's Mars (300) in the second's eleventh.
  EXPECT_NE(At(r, "〔李四的行星在张三的宫位——“你”是张三，“对方”是李四〕"), std::string::npos);
  EXPECT_NE(At(r, "【李四的金星落在张三的第十二宫】#" + std::to_string(ids::SynastryOverlayId(2, 11)) + "#"),
            std::string::npos);
  EXPECT_NE(At(r, "【张三的火星落在李四的第十一宫】#" + std::to_string(ids::SynastryOverlayId(3, 10)) + "#"),
            std::string::npos);
}

TEST(ForecastReading, SynastryWithoutPersonalAspectsAndWithOneNameForBoth) {
  const Chart first = PlacedChart({0, 100, 200, 250, 300, 45, 135, 170, 215, 330}, 92, 0.5);
  // Every personal point 44.4° on: none within 3.6° of an aspect.
  const Chart second = PlacedChart({44.4, 144.4, 244.4, 294.4, 344.4, 85, 175, 210, 255, 10}, 136.4, 40.5);
  const std::string r = ComposeSynastryReading(first, second, CompareCharts(first, second, 3), NumberedForecastTexts());
  EXPECT_NE(At(r, "◆ 你们之间的相位\n#7091#"), std::string::npos) << r;
  EXPECT_NE(At(r, "【乙方的太阳落在甲方的第二宫】"), std::string::npos);
}

TEST(ForecastReading, CompositeReadsSunMoonAscendantAndTheTightAspects) {
  Composite c;
  c.chart = PlacedChart({160, 15, 160.9, 200, 257.5, 0, 0, 0, 0, 0}, 100, 10);
  // Sun–Mercury 0.9° (read), Moon–Mars 2.5° off a trine (read), Sun–Venus
  // 40° (none), Mercury–Mars 3.4° off a square (too wide).
  c.aspects = AspectsWithin(PointLongitudesOf(c.chart), 5);
  const std::string r = ComposeCompositeReading(c, NumberedForecastTexts());
  EXPECT_EQ(
      r.rfind("\n\n组合盘解读：\n#7290#\n【组合太阳在处女】#7205#\n【组合月亮在白羊】#7220#\n【组合上升在巨蟹】#7243#",
              0),
      0u)
      << r;
  EXPECT_NE(At(r, "【组合太阳相合组合水星，容许度0°54′】#7263#"), std::string::npos) << r;
  EXPECT_NE(At(r, "【组合月亮三分组合火星，容许度2°30′】#" + std::to_string(ids::CompositeAspectId(1, 4, 3)) + "#"),
            std::string::npos);
  EXPECT_EQ(At(r, "组合水星四分组合火星"), std::string::npos);
  EXPECT_EQ(At(r, "#7291#"), std::string::npos);
}

TEST(ForecastReading, TransitsReadEachStayOnceWithAllItsPasses) {
  auto day = [](int year, int month, int d) { return UniversalTimeOf(ClockReading{year, month, d, 12, 0}, 8); };
  TransitList list;
  TransitHit pluto;
  pluto.transiting = Pluto, pluto.natal = Pluto, pluto.aspect = 2, pluto.passes = 3;
  pluto.enters = day(2022, 12, 14), pluto.leaves = day(2027, 4, 24);
  TransitHit mars;
  mars.transiting = Mars, mars.natal = kMidheavenPoint, mars.aspect = 3, mars.exact = day(2025, 4, 1);
  mars.enters = day(2025, 3, 25), mars.leaves = day(2025, 4, 8);
  TransitHit first = pluto, second = pluto, third = pluto;
  first.exact = day(2025, 2, 3), first.pass = 1;
  second.exact = day(2025, 8, 14), second.pass = 2, second.retrograde = true;
  third.exact = day(2025, 12, 11), third.pass = 3;
  list.hits = {first, mars, second, third};
  const std::string r = ComposeTransitReading(list, 8, NumberedForecastTexts());
  const std::string plutoLine =
      "【冥王星四分本命冥王星】2025年2月3日、2025年8月14日（逆行）、2025年12月11日，3次精确；2022年12月14日进入容许度，"
      "2027年4月24日离开。#" +
      std::to_string(ids::kSlowTransit + 36 * 4 + 3 * 9 + 2) + "#";
  const std::string marsLine = "【火星三分本命天顶】2025年4月1日精确；2025年3月25日进入容许度，2025年4月8日离开。#" +
                               std::to_string(ids::kFastTransit + 30 * 3 + 3 * 9 + 1) + "#";
  EXPECT_EQ(r, "\n\n行运解读：\n#7690#\n" + plutoLine + "\n" + marsLine);

  EXPECT_EQ(ComposeTransitReading(TransitList{}, 8, NumberedForecastTexts()), "\n\n行运解读：\n#7690#\n#7691#");
}

}  // namespace
