#include "ephemeris/JupiterTheory.h"

namespace {
#include "ephemeris/tables/jupiter.inc"
constexpr auto kJupiterProgram = CompileSeriesOf<kJupiterArguments, kPlanetArguments, kMaxPlanetNodes>();
constexpr auto kJupiterLongitudeAsDouble = RoundToDouble(kJupiterLongitude);
}  // namespace

const PlanetSeries kJupiterSeries = {
    9,
    {0, 0, 1, 0, 9, 16, 7, 5, 0},
    6,
    kJupiterArguments,
    kJupiterLongitude,
    kJupiterLatitude,
    kJupiterDistance,
    5.2026032092,  // mean distance, AU
    3652500.0,
    1.0,
    ProgramOf(kJupiterProgram),
    kJupiterLongitudeAsDouble.value,
};

Spherical JupiterPosition(SeriesWorkspace& workspace, long double julianDate) {
  return EvaluatePlanetSeries(workspace, julianDate, kJupiterSeries);
}
