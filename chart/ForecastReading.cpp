#include "chart/ForecastReading.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "chart/ForecastTextIds.h"
#include "chart/Moments.h"
#include "platform/TextCatalogue.h"

namespace ids = ForecastTextIds;

namespace {

// The points the synastry reading reads, 0–5, as aspect points.
constexpr int kSynastryPoints[ids::kSynastryPointCount] = {Sun, Moon, Mercury, Venus, Mars, kAscendantPoint};
// The bodies of the house overlays, 0–3.
constexpr int kOverlayBodies[4] = {Sun, Moon, Venus, Mars};

int SynastryPointOf(int point) {
  for (int k = 0; k < ids::kSynastryPointCount; ++k)
    if (kSynastryPoints[k] == point) return k;
  return -1;
}

// "第七宫" … "第十二宫".
std::string HouseName(int house) {
  static constexpr const char* kNumerals[12] = {"一", "二", "三", "四", "五",   "六",
                                                "七", "八", "九", "十", "十一", "十二"};
  return std::string("第") + kNumerals[house] + "宫";
}

// An orb as degrees and minutes: "1°05′".
std::string OrbText(double orb) {
  const long long minutes = std::llround(orb * 60);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld°%02lld′", minutes / 60, minutes % 60);
  return buffer;
}

// "2025年5月13日".
std::string DateText(long double moment, int zoneHours) {
  const ClockReading t = CivilMinuteOf(moment, zoneHours);
  return std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日";
}

std::string Name(std::string_view body) { return std::string(body); }

// The two people's names as the reading calls them: their own, or 甲方 and
// 乙方 when they share one.
std::pair<std::string, std::string> Labels(const Chart& first, const Chart& second) {
  const std::string& a = first.Birth().name;
  const std::string& b = second.Birth().name;
  if (a.empty() || b.empty() || a == b) return {"甲方", "乙方"};
  return {a, b};
}

void AppendOverlays(std::string& r, const std::string& guest, const std::string& host,
                    const std::array<HouseOverlay, kPlanetCount>& overlays, const TextCatalogue& catalogue) {
  r += "\n〔" + guest + "的行星在" + host + "的宫位——“你”是" + host + "，“对方”是" + guest + "〕";
  for (int b = 0; b < 4; ++b) {
    const int house = overlays[kOverlayBodies[b]].house;
    r += "\n【" + guest + "的" + Name(BodyNames[kOverlayBodies[b]]) + "落在" + host + "的" + HouseName(house) + "】";
    r += catalogue.T(ids::SynastryOverlayId(b, house));
  }
}

}  // namespace

std::string ComposeSynastryReading(const Chart& first, const Chart& second, const Synastry& synastry,
                                   const TextCatalogue& catalogue) {
  const auto [a, b] = Labels(first, second);
  std::string r = "\n\n";
  r += kSynastryHeading;
  r += "\n";
  r += catalogue.T(ids::kSynastryIntro);
  r += "\n◆ 你们之间的相位";
  bool any = false;
  for (const PointAspect& p : synastry.aspects) {
    const int i = SynastryPointOf(p.first), j = SynastryPointOf(p.second);
    if (i < 0 || j < 0) continue;
    any = true;
    r += "\n【" + a + "的" + Name(AspectPointName(p.first)) + Name(AspectReportNames[p.aspect]) + b + "的" +
         Name(AspectPointName(p.second)) + "，容许度" + OrbText(p.orb) + "】";
    r += catalogue.T(ids::SynastryAspectId(i, j, p.aspect));
  }
  if (!any) r += "\n" + std::string(catalogue.T(ids::kSynastryNoAspect));
  r += "\n◆ 宫位的交会\n";
  r += catalogue.T(ids::kSynastryOverlayNote);
  AppendOverlays(r, b, a, synastry.secondInFirst, catalogue);
  AppendOverlays(r, a, b, synastry.firstInSecond, catalogue);
  return r;
}

std::string ComposeCompositeReading(const Composite& composite, const TextCatalogue& catalogue) {
  const Chart& c = composite.chart;
  std::string r = "\n\n";
  r += kCompositeHeading;
  r += "\n";
  r += catalogue.T(ids::kCompositeIntro);
  const struct {
    const char* name;
    int sign;
    int first;
  } placements[] = {{"组合太阳", c.bodies[Sun].sign, ids::kCompositeSun},
                    {"组合月亮", c.bodies[Moon].sign, ids::kCompositeMoon},
                    {"组合上升", c.ascendant.sign, ids::kCompositeAscendant}};
  for (const auto& p : placements) {
    r += "\n【" + std::string(p.name) + "在" + Name(SignNames[p.sign]) + "】";
    r += catalogue.T(p.first + p.sign);
  }
  bool any = false;
  for (const PointAspect& p : composite.aspects) {
    if (p.first >= ids::kCompositePointCount || p.second >= ids::kCompositePointCount) continue;
    if (p.orb >= kCompositeReadingOrb) continue;
    any = true;
    r += "\n【组合" + Name(AspectPointName(p.first)) + Name(AspectReportNames[p.aspect]) + "组合" +
         Name(AspectPointName(p.second)) + "，容许度" + OrbText(p.orb) + "】";
    r += catalogue.T(ids::CompositeAspectId(p.first, p.second, p.aspect));
  }
  if (!any) r += "\n" + std::string(catalogue.T(ids::kCompositeNoAspect));
  return r;
}

std::string ComposeTransitReading(const TransitList& list, int zoneHours, const TextCatalogue& catalogue) {
  std::string r = "\n\n";
  r += kTransitHeading;
  r += "\n";
  r += catalogue.T(ids::kTransitIntro);
  if (list.hits.empty()) r += "\n" + std::string(catalogue.T(ids::kTransitNone));
  // The hits come in order of time; the passes of one stay follow the first.
  std::vector<bool> done(list.hits.size(), false);
  for (std::size_t i = 0; i < list.hits.size(); ++i) {
    if (done[i]) continue;
    const TransitHit& h = list.hits[i];
    auto sameStay = [&](const TransitHit& o) {
      return std::tie(o.transiting, o.natal, o.aspect, o.enters, o.leaves) ==
             std::tie(h.transiting, h.natal, h.aspect, h.enters, h.leaves);
    };
    std::string dates;
    int passes = 0;
    for (std::size_t k = i; k < list.hits.size(); ++k) {
      if (done[k] || !sameStay(list.hits[k])) continue;
      done[k] = true;
      if (passes++ > 0) dates += "、";
      dates += DateText(list.hits[k].exact, zoneHours);
      if (list.hits[k].retrograde) dates += "（逆行）";
    }
    r += "\n【" + Name(BodyNames[h.transiting]) + Name(AspectReportNames[h.aspect]) + "本命" +
         Name(AspectPointName(h.natal)) + "】";
    r += dates + (passes > 1 ? "，" + std::to_string(passes) + "次精确" : "精确");
    if (h.enters && h.leaves)
      r += "；" + DateText(*h.enters, zoneHours) + "进入容许度，" + DateText(*h.leaves, zoneHours) + "离开";
    r += "。";
    const bool slow = h.transiting >= kFirstSlowTransit;
    const int planet = slow ? h.transiting - kFirstSlowTransit : (h.transiting == Sun ? 0 : h.transiting - 1);
    r += catalogue.T(slow ? ids::SlowTransitId(planet, h.natal, h.aspect)
                          : ids::FastTransitId(planet, h.natal, h.aspect));
  }
  return r;
}
