// The catalogue ids of the readings of synastry, the composite chart and the
// transit list (7000–7999), kept in one place so that the texts and the code
// that picks them stay in step. resources/catalogue/README.md lays the
// ranges out; kForecastRequiredSeries lists every id a reading may look up,
// and the catalogue's build refuses a catalogue that lacks one.
#pragma once

#include "chart/ReportIds.h"

namespace ForecastTextIds {

// Aspects fall in four groups for synastry (相合, 六分 and 三分, 四分, 相冲)
// and in three for the composite and the transits (相合, harmonious, tense).
constexpr int SynastryGroupOf(int aspect) {
  return aspect == 0 ? 0 : aspect == 1 || aspect == 3 ? 1 : aspect == 2 ? 2 : 3;
}
constexpr int HarmonyGroupOf(int aspect) { return aspect == 0 ? 0 : aspect == 1 || aspect == 3 ? 1 : 2; }

// Synastry: the points read are the Sun, the Moon, Mercury, Venus, Mars and
// the ascendant, numbered 0–5.
constexpr int kSynastryPointCount = 6;
// The unordered pair of points i and j (either order), 0–20:
// (0,0), (0,1) … (0,5), (1,1) … (5,5).
constexpr int SynastryPairIndex(int i, int j) {
  if (i > j) {
    const int t = i;
    i = j;
    j = t;
  }
  return i * kSynastryPointCount - i * (i - 1) / 2 + (j - i);
}
inline constexpr int kSynastryAspect = 7000;  // + 4 × pair + group: 7000–7083
constexpr int SynastryAspectId(int i, int j, int aspect) {
  return kSynastryAspect + 4 * SynastryPairIndex(i, j) + SynastryGroupOf(aspect);
}
inline constexpr int kSynastryIntro = 7090;
inline constexpr int kSynastryNoAspect = 7091;
inline constexpr int kSynastryOverlayNote = 7092;
// A person's Sun, Moon, Venus or Mars (0–3) in house h (0–11) of the other.
inline constexpr int kSynastryOverlay = 7100;  // + 12 × body + house: 7100–7147
constexpr int SynastryOverlayId(int body, int house) { return kSynastryOverlay + 12 * body + house; }

// The composite chart.
inline constexpr int kCompositeSun = 7200;        // + sign
inline constexpr int kCompositeMoon = 7220;       // + sign
inline constexpr int kCompositeAscendant = 7240;  // + sign
// Aspects between two of the Sun, Moon, Mercury, Venus and Mars (i < j).
constexpr int kCompositePointCount = 5;
constexpr int CompositePairIndex(int i, int j) { return i * (2 * kCompositePointCount - i - 1) / 2 + (j - i - 1); }
inline constexpr int kCompositeAspect = 7260;  // + 3 × pair + group: 7260–7289
constexpr int CompositeAspectId(int i, int j, int aspect) {
  return kCompositeAspect + 3 * CompositePairIndex(i, j) + HarmonyGroupOf(aspect);
}
inline constexpr int kCompositeIntro = 7290;
inline constexpr int kCompositeNoAspect = 7291;

// Transits of Jupiter … Pluto (0–4) to each natal point (0–9 Sun … Pluto,
// 10 ascendant, 11 midheaven).
inline constexpr int kSlowTransit = 7300;  // + 36 × planet + 3 × natal point + group: 7300–7479
constexpr int SlowTransitId(int planet, int point, int aspect) {
  return kSlowTransit + 36 * planet + 3 * point + HarmonyGroupOf(aspect);
}
// Transits of the Sun, Mercury, Venus and Mars (0–3), whose hits come and go
// in days, to the natal points in ten groups: the Sun … Saturn (0–6), the
// three outer planets together (7), the ascendant (8), the midheaven (9).
constexpr int kFastNatalGroupCount = 10;
constexpr int FastNatalGroupOf(int point) { return point <= 6 ? point : point <= 9 ? 7 : point - 2; }
inline constexpr int kFastTransit = 7500;  // + 30 × planet + 3 × natal group + group: 7500–7619
constexpr int FastTransitId(int planet, int point, int aspect) {
  return kFastTransit + 30 * planet + 3 * FastNatalGroupOf(point) + HarmonyGroupOf(aspect);
}
inline constexpr int kTransitIntro = 7690;
inline constexpr int kTransitNone = 7691;

inline constexpr ReportIds::IdSeries kForecastRequiredSeries[] = {
    {kSynastryAspect, 84}, {kSynastryIntro, 3},       {kSynastryOverlay, 48}, {kCompositeSun, 12},
    {kCompositeMoon, 12},  {kCompositeAscendant, 12}, {kCompositeAspect, 30}, {kCompositeIntro, 2},
    {kSlowTransit, 180},   {kFastTransit, 120},       {kTransitIntro, 2},
};

}  // namespace ForecastTextIds
