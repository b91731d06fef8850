#include "ephemeris/SaturnTheory.h"

namespace {
#include "ephemeris/tables/saturn.inc"
constexpr auto kSaturnProgram = CompileSeriesOf<kSaturnArguments, kPlanetArguments, kMaxPlanetNodes>();
constexpr auto kSaturnLongitudeAsDouble = RoundToDouble(kSaturnLongitude);
}  // namespace

const PlanetSeries kSaturnSeries = {
    9,
    {0, 0, 1, 0, 8, 18, 9, 5, 0},
    7,
    kSaturnArguments,
    kSaturnLongitude,
    kSaturnLatitude,
    kSaturnDistance,
    9.55758135486,  // mean distance, AU
    3652500.0,
    1.0,
    ProgramOf(kSaturnProgram),
    kSaturnLongitudeAsDouble.value,
};

Spherical SaturnPosition(SeriesWorkspace& workspace, long double julianDate) {
  return EvaluatePlanetSeries(workspace, julianDate, kSaturnSeries);
}
