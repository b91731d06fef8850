// Synastry (合盘): two people's charts set against each other — the aspects
// between the planets and angles of one and those of the other, and where
// each one's planets fall in the other's houses.
#pragma once

#include <array>
#include <vector>

#include "chart/AspectPoints.h"

// A planet of one chart in a house of the other.
struct HouseOverlay {
  int house = 0;  // house number − 1
  float degInHouse = 0;
};

struct Synastry {
  // Point `first` of the first chart in aspect to point `second` of the
  // second chart, the tightest first.
  std::vector<PointAspect> aspects;
  // The second person's planets (Body order) in the first person's houses,
  // and the first person's in the second's.
  std::array<HouseOverlay, kPlanetCount> secondInFirst{};
  std::array<HouseOverlay, kPlanetCount> firstInSecond{};
};

// The synastry of two cast charts under an orb of `orb` degrees on either
// side of each aspect's exact angle.
Synastry CompareCharts(const Chart& first, const Chart& second, double orb);
