#include "ephemeris/EarthTheory.h"

#include "ephemeris/Frames.h"

namespace {
#include "ephemeris/tables/earth_moon_barycentre.inc"
constexpr auto kBarycentreProgram = CompileLunarSeries<kBarycentreArguments>();
constexpr auto kBarycentreLongitudeAsDouble = RoundToDouble(kBarycentreLongitude);
constexpr auto kBarycentreLatitudeAsDouble = RoundToDouble(kBarycentreLatitude);
constexpr auto kBarycentreDistanceAsDouble = RoundToDouble(kBarycentreDistance);
}  // namespace

const LunarSeries kBarycentreSeries = {
    12,
    {2, 11, 14, 19, 6, 10, 2, 2, 0, 1, 1, 4},
    3,
    kBarycentreArguments,
    kBarycentreLongitude,
    kBarycentreLatitude,
    kBarycentreDistance,
    1.000139872959708,  // AU
    3652500.0,
    0.0001,
    ProgramOf(kBarycentreProgram),
    kBarycentreLongitudeAsDouble.value,
    kBarycentreLatitudeAsDouble.value,
    kBarycentreDistanceAsDouble.value,
};

Spherical EarthTheory::EarthMoonBarycentre(long double julianDate) {
  const LunarSums sums = EvaluateLunarSeries(arguments_, julianDate, kBarycentreSeries);
  // The series gives the departure from the Earth's mean longitude.
  Spherical barycentre;
  barycentre.longitude = kRadiansPerArcSecond * sums.longitude + arguments_.argument[2];
  barycentre.latitude = kRadiansPerArcSecond * sums.latitude;
  barycentre.distance = (kRadiansPerArcSecond * sums.distance + 1.0) * kBarycentreSeries.distanceScale;
  return barycentre;
}

Spherical EarthTheory::EarthPosition(long double julianDate) {
  const Vector3 b = VectorFromSpherical(EarthMoonBarycentre(julianDate));
  CelestialCoord moonOfDate(MoonPosition(julianDate), julianDate);
  const Vector3 m = VectorFromSpherical(moonOfDate.ToJ2000());
  return SphericalFromVector(b - m / kEarthMoonMassFactor);
}
