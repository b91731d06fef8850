#include "ephemeris/UranusTheory.h"

namespace {
#include "ephemeris/tables/uranus.inc"
constexpr auto kUranusProgram = CompileSeriesOf<kUranusArguments, kPlanetArguments, kMaxPlanetNodes>();
constexpr auto kUranusLongitudeAsDouble = RoundToDouble(kUranusLongitude);
}  // namespace

const PlanetSeries kUranusSeries = {
    9,
    {0, 0, 0, 0, 5, 10, 9, 12, 0},
    6,
    kUranusArguments,
    kUranusLongitude,
    kUranusLatitude,
    kUranusDistance,
    19.2184460618,  // mean distance, AU
    3652500.0,
    1.0,
    ProgramOf(kUranusProgram),
    kUranusLongitudeAsDouble.value,
};

Spherical UranusPosition(SeriesWorkspace& workspace, long double julianDate) {
  return EvaluatePlanetSeries(workspace, julianDate, kUranusSeries);
}
