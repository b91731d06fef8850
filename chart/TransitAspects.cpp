#include "chart/TransitAspects.h"

#include <algorithm>

#include "chart/ChartSummary.h"
#include "chart/Houses.h"

std::vector<TransitAspect> FindTransitAspects(const TransitChart& transit, const Chart& natal) {
  std::vector<TransitAspect> found;
  for (int t = 0; t < kPlanetCount; ++t)
    for (int n = 0; n < kPlanetCount; ++n) {
      const double a = transit.longitudes[t], b = natal.bodies[n].longitude;
      const int aspect = AspectOfSeparation(Separation(a, b), natal.settings.orb, natal.houseMethod);
      if (aspect != kNoAspect) found.push_back({t, n, aspect, AspectOrb(a, b, aspect)});
    }
  std::stable_sort(found.begin(), found.end(),
                   [](const TransitAspect& x, const TransitAspect& y) { return x.orb < y.orb; });
  return found;
}
