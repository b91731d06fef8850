#include "ephemeris/MarsTheory.h"

namespace {
#include "ephemeris/tables/mars.inc"
constexpr auto kMarsProgram = CompileSeriesOf<kMarsArguments, kPlanetArguments, kMaxPlanetNodes>();
constexpr auto kMarsLongitudeAsDouble = RoundToDouble(kMarsLongitude);
}  // namespace

const PlanetSeries kMarsSeries = {
    9,
    {0, 5, 12, 24, 9, 7, 3, 2, 0},
    5,
    kMarsArguments,
    kMarsLongitude,
    kMarsLatitude,
    kMarsDistance,
    1.53033488271,  // mean distance, AU
    3652500.0,
    1.0,
    ProgramOf(kMarsProgram),
    kMarsLongitudeAsDouble.value,
};

Spherical MarsPosition(SeriesWorkspace& workspace, long double julianDate) {
  return EvaluatePlanetSeries(workspace, julianDate, kMarsSeries);
}
