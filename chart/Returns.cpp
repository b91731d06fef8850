#include "chart/Returns.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartCast.h"
#include "chart/Moments.h"

namespace {

// Mean motions, degrees a day: the first step of the search.
constexpr double kSunMeanMotion = 0.985647;
constexpr double kMoonMeanMotion = 13.176358;
constexpr double kTropicalMonthDays = 27.321582;  // from one return of the Moon to the next
// The search stops when a step moves the instant by less than this, days
// (about a millisecond).
constexpr long double kTimeTolerance = 1e-8L;
constexpr int kMaxSteps = 20;
// The daily motions of a return chart, from a minute either side.
constexpr long double kMinute = 1.0L / 1440;

double BodyLongitudeAt(int body, long double universalTime) {
  return PlanetsAtTerrestrialTime(TerrestrialOfUniversal(universalTime))[body];
}

Status YearRefused() {
  return Status(StatusCode::Invalid,
                "返照年份应在" + std::to_string(kFirstReturnYear) + "至" + std::to_string(kLastReturnYear) + "年之间");
}

Status BeforeBirthRefused() { return Status(StatusCode::Invalid, "返照应在出生之后"); }

bool InCalendarRange(int year) { return year >= 1900 && year <= 2050; }

}  // namespace

long double ReturnMoment(int body, double longitude, long double guess) {
  double slope = body == Moon ? kMoonMeanMotion : kSunMeanMotion;
  long double t = guess;
  double off = SignedArc(longitude, BodyLongitudeAt(body, t));
  for (int step = 0; step < kMaxSteps; ++step) {
    const long double next = t - off / slope;
    const double nextOff = SignedArc(longitude, BodyLongitudeAt(body, next));
    const long double moved = next - t;
    if (std::fabs(static_cast<double>(moved)) < kTimeTolerance) return next;
    // The slope of the last step; a step too small to measure keeps the old.
    const double measured = (nextOff - off) / static_cast<double>(moved);
    if (std::isfinite(measured) && measured > 0) slope = measured;
    t = next;
    off = nextOff;
  }
  return t;
}

Chart ChartOfInstant(const Chart& natal, long double moment, const ReturnPlace& place) {
  Chart chart;
  chart.settings = natal.settings;
  BirthTimes& times = chart.times;
  times.birth = natal.times.birth;
  const ClockReading local = CivilMinuteOf(moment, place.zoneHours);
  BirthData& b = times.birth;
  b.year = static_cast<std::int16_t>(local.year);
  b.month = static_cast<std::int16_t>(local.month);
  b.day = static_cast<std::int16_t>(local.day);
  b.hour = static_cast<std::int16_t>(local.hour);
  b.minute = static_cast<std::int16_t>(local.minute);
  b.zone = static_cast<std::int8_t>(place.zoneHours);
  b.lunarInput = 0;
  b.leapMonth = 0;
  b.longitude = static_cast<float>(place.longitude);
  b.latitude = static_cast<float>(place.latitude);
  times.localTime = local;
  times.solarDate = SolarDate{b.year, b.month, b.day, b.hour, b.minute};
  times.referenceTime = CivilMinuteOf(moment, 8);
  if (InCalendarRange(local.year)) {
    const ChineseCalendar calendar;
    SolarDate lunarDay = times.solarDate;
    if (lunarDay.hour == 23) calendar.NextDay(lunarDay);  // the Chinese day begins at 23:00
    times.lunarDate = calendar.SolarToLunar(lunarDay);
    chart.pillars = calendar.FourPillars(times.solarDate, true);
  }

  const SkyFrame frame = SkyFrameAt(static_cast<double>(moment), place.longitude, place.latitude);
  const double ascendant = AscendantOf(frame);
  const double midheaven = MidheavenOf(frame);
  SetExactHouses(chart, frame, ascendant, midheaven, natal.settings.houseSystem);
  const long double terrestrial = TerrestrialOfUniversal(moment);
  const std::array<double, kBodyCount> now = PositionsAtTerrestrialTime(terrestrial);
  for (int k = 0; k < kBodyCount; ++k) chart.bodies[k] = PlacedInHouse(now[k], chart.cusps);
  SetDailyMotions(chart, PositionsAtTerrestrialTime(terrestrial - kMinute),
                  PositionsAtTerrestrialTime(terrestrial + kMinute), 1);
  chart.aspects = FindAspects(chart.bodies, chart.settings.orb, HouseMethod::Exact);
  return chart;
}

Result<ChartReturn> SolarReturn(const Chart& natal, int year, const ReturnPlace& place) {
  if (year < kFirstReturnYear || year > kLastReturnYear) return YearRefused();
  const ClockReading& born = natal.times.localTime;
  // The birthday of that year (28 February for a birthday on a leap day).
  ClockReading birthday{year, born.month, born.day, born.hour, born.minute};
  if (birthday.day > DaysInMonth(year, birthday.month)) birthday.day = DaysInMonth(year, birthday.month);
  if (year < born.year) return BeforeBirthRefused();
  const long double guess = UniversalTimeOf(birthday, BirthZoneHours(natal));
  const long double moment = ReturnMoment(Sun, natal.bodies[Sun].longitude, guess);
  return ChartReturn{moment, ChartOfInstant(natal, moment, place)};
}

Result<ChartReturn> LunarReturn(const Chart& natal, int year, int month, const ReturnPlace& place) {
  if (year < kFirstReturnYear || year > kLastReturnYear) return YearRefused();
  if (month < 1 || month > 12) return Status(StatusCode::Invalid, "月份应在1至12之间");
  const ClockReading& born = natal.times.localTime;
  if (year * 12 + month < born.year * 12 + born.month) return BeforeBirthRefused();
  // In the month of the birth, the first return after it (the birth itself
  // is the Moon on its place, and the next is some 27 days on).
  const long double start =
      std::max(UniversalTimeOf(ClockReading{year, month, 1, 0, 0}, place.zoneHours), BirthUniversalTime(natal) + 1);
  const double target = natal.bodies[Moon].longitude;
  const double ahead = NormalizedLongitude(target - BodyLongitudeAt(Moon, start));
  long double moment = ReturnMoment(Moon, target, start + ahead / kMoonMeanMotion);
  if (moment < start) moment = ReturnMoment(Moon, target, moment + kTropicalMonthDays);
  return ChartReturn{moment, ChartOfInstant(natal, moment, place)};
}
