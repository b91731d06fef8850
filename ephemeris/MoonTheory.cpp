#include "ephemeris/MoonTheory.h"

#include "ephemeris/Frames.h"

namespace {
#include "ephemeris/tables/moon_latitude.inc"
#include "ephemeris/tables/moon_longitude_distance.inc"
constexpr auto kMoonLongitudeProgram = CompileLunarSeries<kMoonLongitudeArguments>();
constexpr auto kMoonLatitudeProgram = CompileLunarSeries<kMoonLatitudeArguments>();
constexpr auto kMoonLongitudeAsDouble = RoundToDouble(kMoonLongitudeLongitude);
constexpr auto kMoonDistanceAsDouble = RoundToDouble(kMoonLongitudeDistance);
constexpr auto kMoonLatitudeAsDouble = RoundToDouble(kMoonLatitudeLatitude);
// Beyond this many arc seconds from zero the Moon's longitude is moved by a
// circle (a little under half of one).
constexpr double kMoonLongitudeLimit = 645000.0;
}  // namespace

const LunarSeries kMoonLongitudeSeries = {
    14,
    {3, 26, 29, 23, 5, 10, 0, 0, 0, 8, 4, 4, 6, 2},
    3,
    kMoonLongitudeArguments,
    kMoonLongitudeLongitude,
    nullptr,
    kMoonLongitudeDistance,
    kMoonMeanDistance,
    3652500.0,
    0.0001,
    ProgramOf(kMoonLongitudeProgram),
    kMoonLongitudeAsDouble.value,
    nullptr,
    kMoonDistanceAsDouble.value,
};

const LunarSeries kMoonLatitudeSeries = {
    14,
    {0, 26, 29, 8, 3, 5, 0, 0, 0, 6, 5, 3, 5, 1},
    3,
    kMoonLatitudeArguments,
    nullptr,
    kMoonLatitudeLatitude,
    nullptr,
    0.0,
    3652500.0,
    0.0001,
    ProgramOf(kMoonLatitudeProgram),
    nullptr,
    kMoonLatitudeAsDouble.value,
    nullptr,
};

Spherical MoonTheory::MoonPosition(long double julianDate) {
  if (computed_ && julianDate == lastDate_) return last_;
  Spherical moon;
  moon.latitude = kRadiansPerArcSecond * EvaluateLunarSeries(arguments_, julianDate, kMoonLatitudeSeries).latitude;

  const LunarSums sums = EvaluateLunarSeries(arguments_, julianDate, kMoonLongitudeSeries);
  // The series gives the departure from the mean longitude L; a whole circle
  // brings a sum beyond kMoonLongitudeLimit back towards zero.
  double x = sums.longitude + arguments_.moonMeanLongitude;
  if (x < -kMoonLongitudeLimit) x += kArcSecondsPerCircle;
  if (x > kMoonLongitudeLimit) x -= kArcSecondsPerCircle;
  moon.longitude = kRadiansPerArcSecond * x;
  moon.distance = (kRadiansPerArcSecond * sums.distance + 1.0) * kMoonMeanDistance;
  last_ = moon;
  lastDate_ = julianDate;
  computed_ = true;
  return moon;
}
