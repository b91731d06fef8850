// The facts a reading of a chart stands on, computed once from the chart:
// the balance of elements and modalities (counted and weighted), the planets'
// dignities and retrogrades, the ruler of each house, the aspect patterns and
// stellia with their members, the nodes' axis and the Moon's phase.
#pragma once

#include <array>
#include <vector>

#include "chart/Chart.h"

// The elements of the signs in zodiac order: Aries fire, Taurus earth,
// Gemini air, Cancer water, and round again.
enum Element : int { Fire, Earth, Air, Water };
// Cardinal (Aries), fixed (Taurus), mutable (Gemini), and round again.
enum Modality : int { Cardinal, Fixed, Mutable };
inline Element ElementOf(int sign) { return static_cast<Element>(sign % 4); }
inline Modality ModalityOf(int sign) { return static_cast<Modality>(sign % 3); }

// How the points of a chart spread over the four elements or the three
// modalities.
struct BalanceReading {
  // The kind that leads, or the kinds that share the lead; empty when the
  // chart is balanced.
  std::vector<int> leading;
  std::vector<int> weak;     // kinds with a point or so
  std::vector<int> missing;  // kinds with no point at all
  bool balanced = false;     // every kind present and none far ahead
};

// Reads `values` (points per kind) with their raw `counts`: the kinds within
// `lead` of the highest lead; the chart is balanced when the highest and the
// lowest are no more than `spread` apart and no kind is missing; a kind is
// weak when it has points but no more than `weakAt`.
BalanceReading ReadBalance(const std::vector<double>& values, const std::vector<int>& counts, double lead,
                           double spread, double weakAt);

// The weight of each point in the weighted balance: the Sun, the Moon and
// the ascendant 3, Mercury, Venus and Mars 2, Jupiter and Saturn 1, the
// three outer planets, which stay in a sign for years, ½.
inline constexpr std::array<double, kPlanetCount> kPlanetWeights = {3, 3, 2, 2, 2, 1, 1, 0.5, 0.5, 0.5};
inline constexpr double kAscendantWeight = 3;

// A planet's essential dignity in its sign: in its own sign (domicile, 庙),
// exalted (旺), in the sign opposite its own (detriment, 陷) or opposite its
// exaltation (fall, 落). Mercury in Virgo is both in its own sign and
// exalted, in Pisces both in detriment and fall. The outer planets have
// their own signs and detriments only.
struct PlanetDignity {
  bool domicile = false;
  bool exalted = false;
  bool detriment = false;
  bool fall = false;
  bool Any() const { return domicile || exalted || detriment || fall; }
  bool operator==(const PlanetDignity&) const = default;
};
PlanetDignity DignityOf(int body, int sign);

// The classical second ruler of the three signs given an outer planet:
// Scorpio Mars, Aquarius Saturn, Pisces Jupiter; -1 for the others.
int ClassicalCoRuler(int sign);

// The sign on a house's cusp and the planets that rule it.
struct HouseRuler {
  int cuspSign = 0;
  int ruler = 0;
  int coRuler = -1;
};

enum class PatternKind { GrandTrine, TSquare, GrandCross, Kite, Yod };
// An aspect pattern of the ten planets, from the chart's own aspects (and,
// for the Yod, quincunxes of 150° within kQuincunxOrb).
struct AspectPattern {
  PatternKind kind = PatternKind::GrandTrine;
  std::vector<int> bodies;  // every member, in body order
  // The focus: the planet square to both ends of a T-square's opposition,
  // quincunx to both ends of a Yod's sextile, or opposite a corner of a
  // kite's trine; several when conjunct planets share the place.
  std::vector<int> apex;
  int element = -1;   // a grand trine's or kite's one element, -1 when mixed
  int modality = -1;  // a T-square's or grand cross's one modality, -1 when mixed
};

// Three or more planets in one sign or one house; the same planets in one
// sign and one house are one stellium with both.
struct Stellium {
  std::vector<int> bodies;  // in body order
  int sign = -1;            // the sign they share, or -1
  int house = -1;           // the house − 1 they share, or -1
};

// The eight phases of the Moon by its distance ahead of the Sun, 45° each and
// centred on the eight points, so that a Moon 2° short of opposite the Sun is
// full: new (from −22.5°), crescent (22.5°), first quarter (67.5°), gibbous
// (112.5°), full (157.5°), disseminating (202.5°), last quarter (247.5°),
// balsamic (292.5° to 337.5°).
enum MoonPhase : int { NewMoon, Crescent, FirstQuarter, Gibbous, FullMoon, Disseminating, LastQuarter, Balsamic };

struct ChartFacts {
  static constexpr double kQuincunxOrb = 3;  // degrees

  std::array<int, 4> elementCounts{};  // over the ten planets and the ascendant
  std::array<int, 3> modalityCounts{};
  std::array<double, 4> elementWeights{};  // the same, weighted by kPlanetWeights
  std::array<double, 3> modalityWeights{};
  BalanceReading elements;  // read on the weights
  BalanceReading modalities;

  std::vector<int> retrograde;  // planets marked retrograde, in body order
  std::array<PlanetDignity, kPlanetCount> dignities{};
  std::array<HouseRuler, 12> houseRulers{};  // house n at index n − 1
  int midheavenSign = 0;

  std::vector<AspectPattern> patterns;
  std::vector<Stellium> stellia;

  int northNodeSign = 0, northNodeHouse = 0;  // house − 1
  int southNodeSign = 0, southNodeHouse = 0;

  double moonAhead = 0;  // the Moon's distance ahead of the Sun, [0, 360)
  MoonPhase moonPhase = NewMoon;
};

ChartFacts FindChartFacts(const Chart& chart);
