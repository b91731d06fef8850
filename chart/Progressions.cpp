#include "chart/Progressions.h"

#include "chart/Moments.h"

namespace {

// Half the span of the central difference that gives the progressed sky's
// daily motions, days.
constexpr long double kMotionStep = 1.0L / 24;

}  // namespace

Result<Progression> ProgressChart(const Chart& natal, long double targetTime, ProgressionKind kind) {
  const long double birth = BirthUniversalTime(natal);
  if (targetTime < birth) return Status(StatusCode::Invalid, "推运日期应在出生之后");
  Progression p;
  p.kind = kind;
  p.targetTime = targetTime;
  p.progressedTime = birth + (targetTime - birth) / kProgressionYearDays;
  const long double terrestrial = TerrestrialOfUniversal(p.progressedTime);
  const std::array<double, kBodyCount> sky = PositionsAtTerrestrialTime(terrestrial);
  const std::array<double, kBodyCount> before = PositionsAtTerrestrialTime(terrestrial - kMotionStep);
  const std::array<double, kBodyCount> after = PositionsAtTerrestrialTime(terrestrial + kMotionStep);
  // The progressed Sun gains about a degree a year, so after the birth the
  // arc grows from 0 (beyond 180° after some 180 years).
  p.solarArc = SignedArc(natal.bodies[Sun].longitude, sky[Sun]);
  if (p.solarArc < -90) p.solarArc += 360;

  for (int k = 0; k < kBodyCount; ++k) {
    const double longitude =
        kind == ProgressionKind::Secondary ? sky[k] : NormalizedLongitude(natal.bodies[k].longitude + p.solarArc);
    p.bodies[k] = PlacedInHouse(longitude, natal.cusps);
    if (kind == ProgressionKind::SolarArc) continue;  // directed points move together, by the arc
    p.bodies[k].dailyMotion = SignedArc(before[k], after[k]) / static_cast<double>(2 * kMotionStep);
    p.bodies[k].retrograde = k >= Mercury && k <= Pluto && p.bodies[k].dailyMotion < 0;
  }

  const double midheaven = NormalizedLongitude(natal.midheaven.longitude + p.solarArc);
  double ascendant = NormalizedLongitude(natal.ascendant.longitude + p.solarArc);
  if (kind == ProgressionKind::Secondary) {
    const double obliquity = SkyFrameAt(static_cast<double>(p.progressedTime), 0, 0).obliquity;
    ascendant = AscendantOf(FrameCulminating(midheaven, BirthLatitude(natal), obliquity));
  }
  p.ascendant = PlacedInHouse(ascendant, natal.cusps);
  p.midheaven = PlacedInHouse(midheaven, natal.cusps);
  p.aspects = AspectsBetween(PointLongitudesOf(p), PointLongitudesOf(natal), kProgressionOrb);
  return p;
}

PointLongitudes PointLongitudesOf(const Progression& progression) {
  return PointLongitudesOf(progression.bodies, progression.ascendant, progression.midheaven);
}
