#include "ephemeris/MercuryTheory.h"

namespace {
#include "ephemeris/tables/mercury.inc"
constexpr auto kMercuryProgram = CompileSeriesOf<kMercuryArguments, kPlanetArguments, kMaxPlanetNodes>();
constexpr auto kMercuryLongitudeAsDouble = RoundToDouble(kMercuryLongitude);
}  // namespace

const PlanetSeries kMercurySeries = {
    9,
    {11, 14, 10, 11, 4, 5, 2, 0, 0},
    6,
    kMercuryArguments,
    kMercuryLongitude,
    kMercuryLatitude,
    kMercuryDistance,
    0.3870983098,  // mean distance, AU
    3652500.0,
    1.0,
    ProgramOf(kMercuryProgram),
    kMercuryLongitudeAsDouble.value,
};

Spherical MercuryPosition(SeriesWorkspace& workspace, long double julianDate) {
  return EvaluatePlanetSeries(workspace, julianDate, kMercurySeries);
}
