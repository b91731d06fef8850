// The chart's positions from the program's ephemeris.
#include "chart/ChartEngine.h"
#include "chart/ChartPoints.h"
#include "chart/Moments.h"
#include "ephemeris/ApparentPositions.h"

namespace {

std::array<double, kBodyCount> PositionsOf(const ApparentPositions& position) {
  std::array<double, kBodyCount> longitudes{};
  double latitude = 0;
  position.GetSun(longitudes[Sun], latitude);
  position.GetMoon(longitudes[Moon], latitude);
  for (unsigned char t = 0; t < 8; ++t) position.GetPlanet(longitudes[Mercury + t], latitude, t);
  return longitudes;
}

}  // namespace

std::array<double, kBodyCount> EphemerisPositions(const ClockReading& chinaTime) {
  const ApparentPositions position(
      ChinaClockReading{chinaTime.year, chinaTime.month, chinaTime.day, chinaTime.hour, chinaTime.minute});
  std::array<double, kBodyCount> longitudes = PositionsOf(position);
  position.GetLunarNodes(longitudes[NorthNode], longitudes[SouthNode], 1);
  return longitudes;
}

long double TerrestrialTimeOf(const ClockReading& chinaTime) {
  // The moment in UT is eight hours before the China Standard Time reading.
  return TerrestrialOfUniversal(UniversalTimeOf(chinaTime, 8));
}

std::array<double, kBodyCount> ExactEphemerisPositions(const ClockReading& chinaTime) {
  return PositionsAtTerrestrialTime(TerrestrialTimeOf(chinaTime));
}

std::array<double, kBodyCount> EphemerisPositionsFor(HouseMethod method, const ClockReading& chinaTime) {
  return method == HouseMethod::Exact ? ExactEphemerisPositions(chinaTime) : EphemerisPositions(chinaTime);
}
