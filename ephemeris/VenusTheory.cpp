#include "ephemeris/VenusTheory.h"

namespace {
#include "ephemeris/tables/venus.inc"
constexpr auto kVenusProgram = CompileSeriesOf<kVenusArguments, kPlanetArguments, kMaxPlanetNodes>();
constexpr auto kVenusLongitudeAsDouble = RoundToDouble(kVenusLongitude);
}  // namespace

const PlanetSeries kVenusSeries = {
    9,
    {5, 14, 13, 8, 4, 5, 1, 0, 0},
    5,
    kVenusArguments,
    kVenusLongitude,
    kVenusLatitude,
    kVenusDistance,
    0.72332982,  // mean distance, AU
    3652500.0,
    1.0,
    ProgramOf(kVenusProgram),
    kVenusLongitudeAsDouble.value,
};

Spherical VenusPosition(SeriesWorkspace& workspace, long double julianDate) {
  return EvaluatePlanetSeries(workspace, julianDate, kVenusSeries);
}
