#include "ephemeris/PlutoTheory.h"

namespace {
#include "ephemeris/tables/pluto.inc"
constexpr auto kPlutoProgram = CompileSeriesOf<kPlutoArguments, kPlanetArguments, kMaxPlanetNodes>();
constexpr auto kPlutoLongitudeAsDouble = RoundToDouble(kPlutoLongitude);
}  // namespace

const PlanetSeries kPlutoSeries = {
    9,
    {0, 0, 0, 0, 2, 2, 9, 13, 13},
    7,
    kPlutoArguments,
    kPlutoLongitude,
    kPlutoLatitude,
    kPlutoDistance,
    39.54,  // mean distance, AU
    3652500.0,
    1.0,
    ProgramOf(kPlutoProgram),
    kPlutoLongitudeAsDouble.value,
};

Spherical PlutoPosition(SeriesWorkspace& workspace, long double julianDate) {
  return EvaluatePlanetSeries(workspace, julianDate, kPlutoSeries);
}
