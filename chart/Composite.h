// The composite chart (组合盘) of two people: each planet, node and angle at
// the near midpoint of the two people's places of it (the middle of the
// shorter arc between them). Its houses are those of the composite
// midheaven at the first person's birth latitude: the sidereal angle whose
// meridian culminates the composite midheaven, under the true obliquity of
// the instant halfway between the births; the ascendant is the first cusp of
// those houses, so the wheel's angles and houses agree.
#pragma once

#include <vector>

#include "chart/AspectPoints.h"

// The point halfway along the shorter arc from `a` to `b`, degrees in
// [0, 360); for points exactly opposite, the one 90° on from `a`.
double NearMidpoint(double a, double b);

struct Composite {
  // A chart value the wheel can draw: the first person's birth times, the
  // midpoints placed in the composite houses, the chart's aspect pairs under
  // the first chart's orb, the first chart's settings and house system.
  Chart chart;
  // The aspects among the composite's planets and angles with their orbs,
  // the tightest first.
  std::vector<PointAspect> aspects;
  double latitude = 0;  // where the houses are reckoned, degrees north
};

// The composite of two cast charts, its aspects under `orb` degrees.
Composite CompositeOf(const Chart& first, const Chart& second, double orb);
