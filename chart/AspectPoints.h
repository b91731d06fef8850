// The points the techniques set against each other — the ten planets and the
// two angles of a chart — and the aspects two sets of them make, each with
// its orb: how far the separation stands from the aspect's exact angle.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "chart/Chart.h"

// Points 0–9 are the planets in Body order, then the ascendant and the
// midheaven.
constexpr int kAscendantPoint = 10;
constexpr int kMidheavenPoint = 11;
constexpr int kAspectPointCount = 12;
using PointLongitudes = std::array<double, kAspectPointCount>;

// "太阳" … "冥王星", "上升", "天顶": the names sidero-cli prints.
std::string_view AspectPointName(int point);
// The longitudes of a chart's twelve points; of any ten planets and two
// angles.
PointLongitudes PointLongitudesOf(const Chart& chart);
PointLongitudes PointLongitudesOf(const std::array<BodyPosition, kBodyCount>& bodies, const BodyPosition& ascendant,
                                  const BodyPosition& midheaven);

// The exact angles of the five aspects, degrees, in aspect-code order.
inline constexpr std::array<double, 5> kAspectAngles = {0, 60, 90, 120, 180};

struct AspectMatch {
  int aspect = kNoAspect;  // 0–4
  double orb = 0;          // degrees off the exact angle, ≥ 0
};
// The aspect whose angle lies nearest the separation of two longitudes, when
// it is less than `orb` degrees off.
std::optional<AspectMatch> AspectBetween(double longitude1, double longitude2, double orb);

// An aspect between point `first` of one set and point `second` of another
// (or of the same set).
struct PointAspect {
  int first;
  int second;
  int aspect;
  double orb;
  bool operator==(const PointAspect&) const = default;
};
// Every aspect between a point of `first` and a point of `second` under
// `orb`, the tightest first (equal orbs in point order).
std::vector<PointAspect> AspectsBetween(const PointLongitudes& first, const PointLongitudes& second, double orb);
// Every aspect between two points of one set (first < second), the tightest
// first; the ascendant and the midheaven are not set against each other.
std::vector<PointAspect> AspectsWithin(const PointLongitudes& points, double orb);
