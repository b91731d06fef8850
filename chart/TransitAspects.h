// The aspects the bodies of a transit make to the natal chart: each of the
// ten transit planets with each of the ten natal planets, by the rule (the
// chart's method) and the orb of the natal aspects, tightest first.
#pragma once

#include <vector>

#include "chart/Chart.h"

struct TransitAspect {
  int transitBody = 0;
  int natalBody = 0;
  int aspect = 0;  // 0–4
  double orb = 0;  // degrees from the exact angle
};

std::vector<TransitAspect> FindTransitAspects(const TransitChart& transit, const Chart& natal);
