#include "chart/Composite.h"

#include "chart/ChartCast.h"
#include "chart/Moments.h"

double NearMidpoint(double a, double b) { return NormalizedLongitude(a + SignedArc(a, b) / 2); }

Composite CompositeOf(const Chart& first, const Chart& second, double orb) {
  Composite c;
  Chart& chart = c.chart;
  chart.times = first.times;
  chart.settings = first.settings;
  chart.pillars = first.pillars;
  c.latitude = BirthLatitude(first);

  const long double halfway = (BirthUniversalTime(first) + BirthUniversalTime(second)) / 2;
  const double midheaven = NearMidpoint(first.midheaven.longitude, second.midheaven.longitude);
  const SkyFrame frame =
      FrameCulminating(midheaven, c.latitude, SkyFrameAt(static_cast<double>(halfway), 0, 0).obliquity);
  const double ascendant = AscendantOf(frame);
  SetExactHouses(chart, frame, ascendant, midheaven, first.settings.houseSystem);
  // Midpoints have no motion of their own: no daily motion, no retrograde mark.
  for (int k = 0; k < kBodyCount; ++k)
    chart.bodies[k] = PlacedInHouse(NearMidpoint(first.bodies[k].longitude, second.bodies[k].longitude), chart.cusps);
  chart.aspects = FindAspects(chart.bodies, chart.settings.orb, HouseMethod::Exact);
  c.aspects = AspectsWithin(PointLongitudesOf(chart), orb);
  return c;
}
