#include "chart/AspectPoints.h"

#include <algorithm>
#include <cmath>

#include "chart/Moments.h"

namespace {

void SortTightestFirst(std::vector<PointAspect>& aspects) {
  std::stable_sort(aspects.begin(), aspects.end(),
                   [](const PointAspect& a, const PointAspect& b) { return a.orb < b.orb; });
}

}  // namespace

std::string_view AspectPointName(int point) {
  if (point == kAscendantPoint) return "上升";
  if (point == kMidheavenPoint) return "天顶";
  return BodyNames[point];
}

PointLongitudes PointLongitudesOf(const std::array<BodyPosition, kBodyCount>& bodies, const BodyPosition& ascendant,
                                  const BodyPosition& midheaven) {
  PointLongitudes points{};
  for (int k = 0; k < kPlanetCount; ++k) points[k] = bodies[k].longitude;
  points[kAscendantPoint] = ascendant.longitude;
  points[kMidheavenPoint] = midheaven.longitude;
  return points;
}

PointLongitudes PointLongitudesOf(const Chart& chart) {
  return PointLongitudesOf(chart.bodies, chart.ascendant, chart.midheaven);
}

std::optional<AspectMatch> AspectBetween(double longitude1, double longitude2, double orb) {
  const double separation = std::fabs(SignedArc(longitude1, longitude2));
  AspectMatch best;
  best.orb = orb;
  for (int k = 0; k < static_cast<int>(kAspectAngles.size()); ++k) {
    const double off = std::fabs(separation - kAspectAngles[k]);
    if (off < best.orb) best = {k, off};
  }
  if (best.aspect == kNoAspect) return std::nullopt;
  return best;
}

std::vector<PointAspect> AspectsBetween(const PointLongitudes& first, const PointLongitudes& second, double orb) {
  std::vector<PointAspect> aspects;
  for (int i = 0; i < kAspectPointCount; ++i)
    for (int j = 0; j < kAspectPointCount; ++j)
      if (const auto match = AspectBetween(first[i], second[j], orb))
        aspects.push_back({i, j, match->aspect, match->orb});
  SortTightestFirst(aspects);
  return aspects;
}

std::vector<PointAspect> AspectsWithin(const PointLongitudes& points, double orb) {
  std::vector<PointAspect> aspects;
  for (int i = 0; i < kAspectPointCount; ++i)
    for (int j = i + 1; j < kAspectPointCount; ++j) {
      // The angles stand where the sky's turning puts them, not in aspect.
      if (i == kAscendantPoint && j == kMidheavenPoint) continue;
      if (const auto match = AspectBetween(points[i], points[j], orb))
        aspects.push_back({i, j, match->aspect, match->orb});
    }
  SortTightestFirst(aspects);
  return aspects;
}
