// The pure steps of a cast: times, settings, angles, houses, aspects.
#include "chart/Chart.h"

#include <cmath>

#include "chart/HouseSystems.h"
#include "chart/Houses.h"
#include "platform/IniFile.h"

namespace {

constexpr std::string_view kOutOfRangeText = "时间越界，年份在1900-2050之间";
// A missing place: the reference meridian of China Standard Time at 30° N.
constexpr float kDefaultLongitude = 120;
constexpr float kDefaultLatitude = 30;
constexpr float kNoPlace = -500;
// The keys of the house setting in set.ini's section "pan".
constexpr std::string_view kHouseMethodKey = "housemethod";
constexpr std::string_view kHouseSystemKey = "housesystem";
// The keys of what the wheel shows (1 on, 0 off; on when missing).
constexpr std::string_view kDegreesKey = "degrees";
constexpr std::string_view kAspectLinesKey = "aspectlines";
// The keys of the chart points' switches, in ChartPoint order, and of the
// fixed picture's.
constexpr std::array<std::string_view, kChartPointCount> kPointKeys = {"chiron", "lilith", "truenode", "fortune",
                                                                       "vertex"};
constexpr std::string_view kPointsInPictureKey = "pointsinpicture";

// Whether a Gregorian date exists: a month of the year and a day within it.
bool ExistingDate(const ChineseCalendar& calendar, const SolarDate& date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 && calendar.IsValidSolarDate(date);
}

bool ExistingClockTime(int hour, int minute) { return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59; }

// The local apparent solar time of a UTC+8 clock reading at an east
// longitude: four minutes of time for each degree from the 120° meridian,
// plus the equation of time.
ClockReading TrueSolarTime(const ClockReading& referenceTime, double longitude) {
  const double shift = 4.0 * (longitude - 120.0) + EquationOfTimeAt(referenceTime);
  return ShiftedByMinutes(referenceTime, static_cast<long long>(std::floor(shift + 0.5)));
}

BodyPosition Placed(double longitude) {
  BodyPosition body;
  body.longitude = NormalizedLongitude(longitude);
  body.sign = static_cast<std::uint8_t>(SignOf(body.longitude));
  body.degInSign = static_cast<float>(body.longitude - 30.0 * body.sign);
  return body;
}

// The angles and cusps of a chart under its house setting.
struct ChartHouses {
  double ascendant = 0;
  double midheaven = 0;
  std::array<double, 12> cusps{};
  HouseSystem system = HouseSystem::Placidus;  // in effect
  bool fellBack = false;
};

ChartHouses CastHouses(const ChartSettings& settings, const BirthTimes& times, double sunLongitude) {
  const BirthData& b = times.birth;
  ChartHouses h;
  SkyFrame frame;
  bool exists;
  if (settings.houseMethod == HouseMethod::Exact) {
    frame = ExactSkyFrame(times.referenceTime, b.longitude, b.latitude);
    h.ascendant = AscendantOf(frame);
    h.midheaven = MidheavenOf(frame);
    exists = SystemCusps(settings.houseSystem, frame, h.ascendant, h.midheaven, h.cusps);
  } else {
    // The sidereal angle is reckoned from the Sun.
    const float ramc = ComputeRamc(times.referenceTime, b.longitude, sunLongitude);
    h.ascendant = AscendantFromRamc(ramc, b.latitude);
    h.midheaven = MidheavenFromRamc(ramc);
    if (settings.houseSystem == HouseSystem::Placidus) {
      exists = ComputeHouseCusps(ramc, b.latitude, h.midheaven, h.ascendant, h.cusps);
    } else {
      frame = SkyFrame{ramc, b.latitude, kClassicObliquity * 180.0 / 3.14159265358979323846};
      exists = SystemCusps(settings.houseSystem, frame, h.ascendant, h.midheaven, h.cusps);
    }
  }
  h.system = settings.houseSystem;
  if (!exists) {
    h.cusps = EqualHouseCusps(h.ascendant);
    h.system = HouseSystem::Equal;
    h.fellBack = true;
  }
  return h;
}

}  // namespace

BodyPosition PlacedInHouse(double longitude, const std::array<double, 12>& cusps) {
  BodyPosition body = Placed(longitude);
  const HousePlace<double> place = HouseOf(cusps, body.longitude);
  body.house = static_cast<std::int8_t>(place.house);
  body.degInHouse = static_cast<float>(place.degrees);
  return body;
}

Result<BirthTimes> PrepareBirthTime(const BirthData& input, const ChineseCalendar& calendar) {
  auto refuse = [](std::string_view why) { return Status(StatusCode::Invalid, std::string(why)); };
  BirthTimes t;
  t.birth = input;
  t.birth.zone = static_cast<std::int8_t>(ZoneHours(input.zone));
  if (t.birth.longitude < kNoPlace) {
    t.birth.longitude = kDefaultLongitude;
    t.birth.latitude = kDefaultLatitude;
  }
  const BirthData& b = t.birth;
  // What the panel cannot produce but a caller might hand over directly.
  if (b.zone < -12 || b.zone > 12) return refuse("不存在这个时区");
  if (!(b.longitude > -180 && b.longitude < 180 && b.latitude > -90 && b.latitude < 90))
    return refuse("经度在-180至180之间，纬度在-90至90之间");
  if (b.lunarInput) {
    const LunarDate lunar{b.year, b.month, b.day, b.hour, b.minute, static_cast<std::uint8_t>(b.leapMonth ? 1 : 0)};
    SolarDate solar{};
    if (std::string why; !calendar.LunarToSolar(lunar, b.leapMonth != 0, solar, why)) return refuse(why);
    if (solar.year < 1900 || solar.year > 2050) return refuse(kOutOfRangeText);
    t.solarDate = SolarDate{solar.year, solar.month, solar.day, b.hour, b.minute};
  } else {
    const SolarDate date{b.year, b.month, b.day, b.hour, b.minute};
    if (!ExistingDate(calendar, date)) return refuse("不存在这个日期");
    t.solarDate = date;
  }
  // Clock fields outside their ranges would carry into the next day silently.
  if (!ExistingClockTime(t.solarDate.hour, t.solarDate.minute)) return refuse("不存在这个时间");
  t.localTime =
      ClockReading{t.solarDate.year, t.solarDate.month, t.solarDate.day, t.solarDate.hour, t.solarDate.minute};
  t.referenceTime = ShiftedByMinutes(t.localTime, 60LL * (8 - b.zone));

  // The Chinese day begins at 23:00.
  SolarDate lunarDay = t.solarDate;
  if (lunarDay.hour == 23) calendar.NextDay(lunarDay);
  if (lunarDay.year < 1900 || lunarDay.year > 2050) return refuse(kOutOfRangeText);
  t.lunarDate = calendar.SolarToLunar(lunarDay);
  t.trueSolarTime = TrueSolarTime(t.referenceTime, b.longitude);
  t.trueSolarLunarDate = t.lunarDate;
  const ClockReading& solar = t.trueSolarTime;
  SolarDate solarDay{static_cast<std::int16_t>(solar.year), static_cast<std::int16_t>(solar.month),
                     static_cast<std::int16_t>(solar.day), static_cast<std::int16_t>(solar.hour),
                     static_cast<std::int16_t>(solar.minute)};
  if (solarDay.hour == 23) calendar.NextDay(solarDay);
  if (solarDay.year >= 1900 && solarDay.year <= 2050) t.trueSolarLunarDate = calendar.SolarToLunar(solarDay);
  return t;
}

ChartSettings ReadChartSettings(const std::string& path) {
  const IniFile ini(path);
  ChartSettings s;
  // The file keeps whole integers; the chart holds the low byte of the first two.
  s.orb = static_cast<std::uint8_t>(ini.ReadInteger("pan", "pos", ChartSettings::kDefaultOrb) & 0xFF);
  s.line = static_cast<std::uint8_t>(ini.ReadInteger("pan", "line", 0) & 0xFF);
  s.bkcolor = static_cast<ColorRef>(ini.ReadInteger("pan", "bkcolor", ChartSettings::kDefaultBackground));
  // The house setting; a value that names no method or system reads as the
  // default.
  const int method = ini.ReadInteger("pan", kHouseMethodKey, 0);
  if (method == 1) s.houseMethod = HouseMethod::Exact;
  const int system = ini.ReadInteger("pan", kHouseSystemKey, 0);
  if (system >= 0 && system < kHouseSystemCount) s.houseSystem = static_cast<HouseSystem>(system);
  s.degrees = ini.ReadInteger("pan", kDegreesKey, 1) != 0;
  s.aspectLines = ini.ReadInteger("pan", kAspectLinesKey, 1) != 0;
  for (int p = 0; p < kChartPointCount; ++p)
    s.points[p] = ini.ReadBool("pan", kPointKeys[p], ChartSettings::kDefaultPoints[p]);
  s.pointsInPicture = ini.ReadBool("pan", kPointsInPictureKey, false);
  return s;
}

Status WriteChartSettings(const std::string& path, const ChartSettings& settings) {
  auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  std::vector<IniFile::Value> values = {
      {"pan", "pos", std::to_string(settings.orb)},
      {"pan", "bkcolor", std::to_string(static_cast<int>(settings.bkcolor))},
      {"pan", "line", flag(settings.line)},
      {"pan", std::string(kHouseMethodKey), std::to_string(static_cast<int>(settings.houseMethod))},
      {"pan", std::string(kHouseSystemKey), std::to_string(static_cast<int>(settings.houseSystem))},
      {"pan", std::string(kDegreesKey), flag(settings.degrees)},
      {"pan", std::string(kAspectLinesKey), flag(settings.aspectLines)},
  };
  for (int p = 0; p < kChartPointCount; ++p)
    values.push_back({"pan", std::string(kPointKeys[p]), flag(settings.points[p])});
  values.push_back({"pan", std::string(kPointsInPictureKey), flag(settings.pointsInPicture)});
  return IniFile(path).WriteValues(values);
}

std::vector<AspectPair> FindAspects(const std::array<BodyPosition, kBodyCount>& bodies, int orb, HouseMethod method) {
  std::vector<AspectPair> pairs;
  for (int i = 0; i < kPlanetCount - 1; ++i)
    for (int j = i + 1; j < kPlanetCount; ++j) {
      double s = std::fabs(bodies[i].longitude - bodies[j].longitude);
      if (s > 180) s = 360 - s;
      const int k = AspectOfSeparation(s, orb, method);
      if (k != kNoAspect) pairs.push_back({i, j, k});
    }
  return pairs;
}

Chart ComputeChart(const BirthTimes& times, const std::array<double, kBodyCount>& longitudes,
                   const ChartSettings& settings, const ChineseCalendar& calendar) {
  Chart chart;
  chart.times = times;
  chart.settings = settings;
  const ChartHouses houses = CastHouses(settings, times, NormalizedLongitude(longitudes[Sun]));
  chart.ascendant = Placed(houses.ascendant);
  chart.midheaven = Placed(houses.midheaven);
  chart.cusps = houses.cusps;
  chart.houseMethod = settings.houseMethod;
  chart.houseSystem = houses.system;
  chart.chosenHouseSystem = settings.houseSystem;
  chart.housesFellBack = houses.fellBack;
  for (int k = 0; k < kBodyCount; ++k) chart.bodies[k] = PlacedInHouse(longitudes[k], chart.cusps);
  chart.aspects = FindAspects(chart.bodies, settings.orb, settings.houseMethod);
  chart.pillars = calendar.FourPillars(times.solarDate, true);
  return chart;
}

namespace {

// Degrees a day from the places `minutes` either side of a moment.
double DailyMotion(double before, double after, int minutes) {
  double step = std::fmod(after - before, 360.0);
  if (step > 180) step -= 360;
  if (step < -180) step += 360;
  return step * 1440.0 / (2.0 * minutes);
}

bool MarkedRetrograde(int body, double dailyMotion) { return body >= Mercury && body <= Pluto && dailyMotion < 0; }

}  // namespace

void SetDailyMotions(Chart& chart, const std::array<double, kBodyCount>& before,
                     const std::array<double, kBodyCount>& after, int minutes) {
  for (int k = 0; k < kBodyCount; ++k) {
    BodyPosition& body = chart.bodies[k];
    body.dailyMotion = DailyMotion(before[k], after[k], minutes);
    body.retrograde = MarkedRetrograde(k, body.dailyMotion);
  }
}

void SetTransitMotions(TransitChart& transit, const std::array<double, kBodyCount>& before,
                       const std::array<double, kBodyCount>& after, int minutes) {
  for (int k = 0; k < kBodyCount; ++k)
    transit.retrograde[k] = MarkedRetrograde(k, DailyMotion(before[k], after[k], minutes));
}

Result<TransitChart> PrepareTransit(const TransitTime& moment, const Chart& natal, const ChineseCalendar& calendar) {
  auto refuse = [](std::string_view why) { return Status(StatusCode::Invalid, std::string(why)); };
  const SolarDate date{moment.year, moment.month, moment.day, moment.hour, moment.minute};
  if (!ExistingDate(calendar, date) || !ExistingClockTime(moment.hour, moment.minute))
    return refuse("不存在这个流年时间");
  const int zone = ZoneHours(moment.zone);
  if (zone < -12 || zone > 12) return refuse("不存在这个时区");
  const ClockReading local{moment.year, moment.month, moment.day, moment.hour, moment.minute};
  const long long reference = MinutesFromCivil(local) + 60LL * (8 - zone);
  if (reference < MinutesFromCivil(natal.times.referenceTime)) return refuse("流年时间应大于出生时间。");
  return TransitChart{moment, zone, CivilFromMinutes(reference), {}};
}
