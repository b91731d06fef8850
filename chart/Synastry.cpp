#include "chart/Synastry.h"

#include "chart/Houses.h"

namespace {

std::array<HouseOverlay, kPlanetCount> Overlays(const Chart& guest, const Chart& host) {
  std::array<HouseOverlay, kPlanetCount> overlays{};
  for (int k = 0; k < kPlanetCount; ++k) {
    const HousePlace<double> place = HouseOf(host.cusps, guest.bodies[k].longitude);
    overlays[k] = {place.house, static_cast<float>(place.degrees)};
  }
  return overlays;
}

}  // namespace

Synastry CompareCharts(const Chart& first, const Chart& second, double orb) {
  Synastry s;
  s.aspects = AspectsBetween(PointLongitudesOf(first), PointLongitudesOf(second), orb);
  s.secondInFirst = Overlays(second, first);
  s.firstInSecond = Overlays(first, second);
  return s;
}
