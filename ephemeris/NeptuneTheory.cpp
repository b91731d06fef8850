#include "ephemeris/NeptuneTheory.h"

namespace {
#include "ephemeris/tables/neptune.inc"
constexpr auto kNeptuneProgram = CompileSeriesOf<kNeptuneArguments, kPlanetArguments, kMaxPlanetNodes>();
constexpr auto kNeptuneLongitudeAsDouble = RoundToDouble(kNeptuneLongitude);
}  // namespace

const PlanetSeries kNeptuneSeries = {
    9,
    {0, 0, 0, 0, 3, 8, 7, 9, 0},
    3,
    kNeptuneArguments,
    kNeptuneLongitude,
    kNeptuneLatitude,
    kNeptuneDistance,
    30.1103868694,  // mean distance, AU
    3652500.0,
    1.0,
    ProgramOf(kNeptuneProgram),
    kNeptuneLongitudeAsDouble.value,
};

Spherical NeptunePosition(SeriesWorkspace& workspace, long double julianDate) {
  return EvaluatePlanetSeries(workspace, julianDate, kNeptuneSeries);
}
