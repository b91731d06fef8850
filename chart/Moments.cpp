#include "chart/Moments.h"

#include <cmath>

#include "ephemeris/ApparentPositions.h"
#include "ephemeris/DeltaT.h"
#include "ephemeris/LunarPoints.h"

namespace {

constexpr long double kJulianDateOf1970 = 2440587.5L;  // 1970-01-01 00:00 UT
constexpr long double kSecondsPerDay = 86400.0L;
constexpr int kChinaStandardHours = 8;  // the zone of a chart's reference time
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

}  // namespace

long double UniversalTimeOf(const ClockReading& civil, int zoneHours, double seconds) {
  const long long minutesUt = MinutesFromCivil(civil) - 60LL * zoneHours;
  return kJulianDateOf1970 + static_cast<long double>(minutesUt) / 1440.0L + seconds / kSecondsPerDay;
}

long double BirthUniversalTime(const Chart& chart) {
  return UniversalTimeOf(chart.times.referenceTime, kChinaStandardHours);
}

int BirthZoneHours(const Chart& chart) { return chart.times.birth.zone; }
double BirthLongitude(const Chart& chart) { return chart.times.birth.longitude; }
double BirthLatitude(const Chart& chart) { return chart.times.birth.latitude; }

long double TerrestrialOfUniversal(long double universalTime) { return TerrestrialTime(universalTime); }

long double UniversalOfTerrestrial(long double terrestrialTime) {
  // ΔT changes by well under a second a day, so two rounds settle it.
  long double ut = terrestrialTime - DeltaTSeconds(DecimalYearOfJulianDate(terrestrialTime)) / kSecondsPerDay;
  ut = terrestrialTime - DeltaTSeconds(DecimalYearOfJulianDate(ut)) / kSecondsPerDay;
  return ut;
}

CivilSeconds CivilSecondsOf(long double universalTime, int zoneHours) {
  const long double local = (universalTime - kJulianDateOf1970) * kSecondsPerDay + 3600.0L * zoneHours;
  const long long seconds = std::llround(local);
  long long minutes = seconds / 60;
  long long rest = seconds % 60;
  if (rest < 0) {
    rest += 60;
    --minutes;
  }
  return {CivilFromMinutes(minutes), static_cast<int>(rest)};
}

ClockReading CivilMinuteOf(long double universalTime, int zoneHours) {
  const long double local = (universalTime - kJulianDateOf1970) * 1440.0L + 60.0L * zoneHours;
  return CivilFromMinutes(std::llround(local));
}

std::array<double, kPlanetCount> PlanetsAtTerrestrialTime(long double terrestrialTime) {
  const ApparentPositions position(terrestrialTime);
  std::array<double, kPlanetCount> longitudes{};
  double latitude = 0;
  position.GetSun(longitudes[Sun], latitude);
  position.GetMoon(longitudes[Moon], latitude);
  for (unsigned char t = 0; t < 8; ++t) position.GetPlanet(longitudes[Mercury + t], latitude, t);
  for (double& l : longitudes) l = NormalizedLongitude(l);
  return longitudes;
}

std::array<double, kBodyCount> PositionsAtTerrestrialTime(long double terrestrialTime) {
  const std::array<double, kPlanetCount> planets = PlanetsAtTerrestrialTime(terrestrialTime);
  std::array<double, kBodyCount> longitudes{};
  for (int k = 0; k < kPlanetCount; ++k) longitudes[k] = planets[k];
  const double north = NormalizedLongitude(MeanLunarNode(terrestrialTime).longitude);
  longitudes[NorthNode] = north;
  longitudes[SouthNode] = north < 180 ? north + 180 : north - 180;
  return longitudes;
}

SkyFrame FrameCulminating(double midheaven, double latitude, double obliquity) {
  const double l = midheaven * kDegToRad;
  // The right ascension of the ecliptic point (latitude 0).
  const double ramc = std::atan2(std::sin(l) * std::cos(obliquity * kDegToRad), std::cos(l)) * kRadToDeg;
  return SkyFrame{NormalizedLongitude(ramc), latitude, obliquity};
}

double SignedArc(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
