#include "calendar/CalendarReckoning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "calendar/ChineseCalendar.h"
#include "calendar/EspenakMeeusDeltaT.h"
#include "ephemeris/ApparentPositions.h"

namespace CalendarReckoning {

namespace {

constexpr long double kChinaOffsetDays = 8.0L / 24.0L;
constexpr long double kMeanLunationDays = 29.530588861L;
constexpr long double kNewMoonEpoch = 2451550.09766L;  // mean new moon of lunation 0, 2000-01-06 (JD, TT)
constexpr long double kTropicalYearDays = 365.2422L;

const ChineseCalendar& Calendar() {
  static const ChineseCalendar calendar;
  return calendar;
}

SolarDate CivilDate(long dayNumber) { return Calendar().DateFromJulianDay(static_cast<double>(dayNumber)); }

int MonthLength(int year, int month) {
  static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kLength[month - 1];
}

std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

double DecimalYear(long double jdUt) { return 2000.0 + static_cast<double>(jdUt - 2451544.5L) / 365.2425; }

// Apparent geocentric longitudes (degrees, true equinox of date) at a
// universal-time Julian date.
struct Sky {
  double sun, moon;
};

Sky SkyAt(long double jdUt) {
  const long double jdTt = jdUt + EspenakMeeus::DeltaTSeconds(DecimalYear(jdUt)) / 86400.0L;
  const ApparentPositions positions(jdTt);
  Sky sky{};
  double latitude = 0;
  positions.GetSun(sky.sun, latitude);
  positions.GetMoon(sky.moon, latitude);
  return sky;
}

// Angle reduced to (-180, 180].
double Wrap180(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

// Solves f(t) = 0 near `guess` by the secant method; f in degrees, `rate` the
// rough speed (degrees per day) for the first step. To about a millisecond.
template <typename F>
long double Solve(F f, long double guess, double rate) {
  long double t0 = guess;
  double f0 = f(t0);
  long double t1 = t0 - f0 / rate;
  for (int i = 0; i < 40; ++i) {
    const double f1 = f(t1);
    if (f1 == f0) break;
    const long double step = -static_cast<long double>(f1) * (t1 - t0) / (f1 - f0);
    t0 = t1, f0 = f1;
    t1 += step;
    if (std::fabs(static_cast<double>(step)) < 1e-8) break;
  }
  return t1;
}

// The universal instant at which the Sun's apparent longitude is `longitude`.
long double SolarLongitudeMoment(double longitude, long double guess) {
  return Solve([longitude](long double t) { return Wrap180(SkyAt(t).sun - longitude); }, guess,
               360.0 / static_cast<double>(kTropicalYearDays));
}

// The new moon nearest to `guess`.
long double NewMoonMoment(long double guess) {
  return Solve(
      [](long double t) {
        const Sky s = SkyAt(t);
        return Wrap180(s.moon - s.sun);
      },
      guess, 12.19);
}

std::string LunarPart(const LunarMonth& m, Problems& problems) {
  static const char kSeparator[] = {' ', '.', '*'};
  const SolarDate start = CivilDate(m.start);
  const int s1 = start.month - m.number + 12 * (start.year - m.year);
  const int a = start.day - 1;
  int b = 0, s2 = 0;
  const int daysInFirst = MonthLength(start.year, start.month) - start.day + 1;
  if (m.length > daysInFirst) b = daysInFirst, s2 = s1 + 1;
  if (s1 < 0 || s2 > 2 || s1 > 2) {
    problems.push_back(Format("lunar %d-%d starts %d months on", m.year, m.number, s1));
    return "?";
  }
  return std::to_string(a) + kSeparator[s1] + std::to_string(b) + kSeparator[s2] + (m.length == 30 ? 'd' : 'x');
}

}  // namespace

long DayNumber(int year, int month, int day) {
  return std::lround(Calendar().JulianDay(
      SolarDate{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 12, 0}));
}

ChinaMoment ToChina(long double jdUt) {
  const long double local = jdUt + kChinaOffsetDays + 0.5L;
  const long double day = std::floor(local);
  const long double fraction = local - day;
  int minute = static_cast<int>(std::llround(fraction * 1440.0L));
  if (minute > 1439) minute = 1439;
  const double seconds = static_cast<double>(fraction * 86400.0L);
  const double fromMidnight = seconds < 43200 ? seconds : seconds - 86400;
  return ChinaMoment{jdUt, static_cast<long>(day), minute, fromMidnight};
}

std::vector<Term> SolarTerms(int firstYear, int lastYear) {
  std::vector<Term> terms;
  for (int year = firstYear; year <= lastYear; ++year) {
    const long double january6 = DayNumber(year, 1, 6) - 0.5L;
    for (int k = 0; k < 24; ++k) {
      const int longitude = (285 + 15 * k) % 360;
      const long double guess = january6 + k * kTropicalYearDays / 24;
      terms.push_back(Term{longitude, ToChina(SolarLongitudeMoment(longitude, guess))});
    }
  }
  return terms;
}

std::vector<ChinaMoment> NewMoons(long firstDay, long lastDay) {
  std::vector<ChinaMoment> moons;
  // Mean new moons as starting points.
  long k = std::lround(std::floor((firstDay - kNewMoonEpoch) / kMeanLunationDays));
  for (;; ++k) {
    const long double mean = kNewMoonEpoch + kMeanLunationDays * k;
    if (mean > lastDay) break;
    moons.push_back(ToChina(NewMoonMoment(mean)));
  }
  return moons;
}

std::vector<LunarMonth> LunarMonths(const std::vector<ChinaMoment>& moons, const std::vector<Term>& terms,
                                    Problems& problems) {
  std::vector<LunarMonth> months;
  for (std::size_t i = 0; i + 1 < moons.size(); ++i) {
    LunarMonth m;
    m.newMoon = moons[i];
    m.start = moons[i].dayNumber;
    m.length = static_cast<int>(moons[i + 1].dayNumber - m.start);
    if (m.length != 29 && m.length != 30)
      problems.push_back(Format("month from JD %ld has %d days", m.start, m.length));
    months.push_back(m);
  }
  std::map<int, int> solsticeMonth;  // Gregorian year -> index of the month holding its 冬至
  for (const Term& t : terms) {
    if (t.longitude % 30 != 0) continue;  // mid-terms are at multiples of 30°
    std::size_t i = 0;
    if (!MonthOfDay(months, t.moment.dayNumber, &i)) continue;
    months[i].hasMidTerm = true;
    if (t.longitude == 270) solsticeMonth[CivilDate(t.moment.dayNumber).year] = static_cast<int>(i);
  }
  // Number each suì: from one eleventh month up to the next.
  for (auto it = solsticeMonth.begin(); it != solsticeMonth.end() && std::next(it) != solsticeMonth.end(); ++it) {
    const int from = it->second, to = std::next(it)->second;
    const int count = to - from;
    if (count != 12 && count != 13) problems.push_back(Format("%d months after the solstice of %d", count, it->first));
    bool leapTaken = count == 12;
    int number = 11;
    months[static_cast<std::size_t>(from)].number = 11;
    for (int i = from + 1; i < to; ++i) {
      LunarMonth& m = months[static_cast<std::size_t>(i)];
      if (!leapTaken && !m.hasMidTerm) {
        m.leap = true, leapTaken = true;
      } else {
        number = number % 12 + 1;
      }
      m.number = number;
    }
  }
  // Lunar years: from each first month on.
  int year = 0;
  for (LunarMonth& m : months) {
    if (m.number == 1 && !m.leap) year = CivilDate(m.start).year;
    m.year = m.number == 0 ? 0 : year;
  }
  // Only months whose year is known are usable: drop the unnumbered ends.
  months.erase(
      std::remove_if(months.begin(), months.end(), [](const LunarMonth& m) { return m.number == 0 || m.year == 0; }),
      months.end());
  return months;
}

const LunarMonth* MonthOfDay(const std::vector<LunarMonth>& months, long day, std::size_t* index) {
  auto it =
      std::upper_bound(months.begin(), months.end(), day, [](long d, const LunarMonth& m) { return d < m.start; });
  if (it == months.begin()) return nullptr;
  --it;
  if (day >= it->start + it->length) return nullptr;
  if (index) *index = static_cast<std::size_t>(it - months.begin());
  return &*it;
}

std::string TermRow(const std::vector<Term>& terms, int year, int firstLongitude, int lastMonth, Problems& problems) {
  std::string row;
  for (int month = 1; month <= lastMonth; ++month) {
    const int longitude = (firstLongitude + 30 * (month - 1)) % 360;
    bool found = false;
    for (const Term& t : terms) {
      if (t.longitude != longitude) continue;
      const SolarDate d = CivilDate(t.moment.dayNumber);
      if (d.year != year || d.month != month) continue;
      row += Format("%d.%d.%d.%d*", month, d.day, t.moment.minuteOfDay / 60, t.moment.minuteOfDay % 60);
      found = true;
      break;
    }
    if (!found) problems.push_back(Format("no term at %d° in %d-%02d", longitude, year, month));
  }
  return row;
}

std::string SolarToLunarRow(const std::vector<LunarMonth>& months, int year, Problems& problems) {
  static const char kSeparator[] = {' ', '.', ':'};
  std::string row;
  for (int k = 1; k <= 12; ++k) {
    const long first = DayNumber(year, k, 1), last = first + MonthLength(year, k) - 1;
    std::size_t i = 0;
    const LunarMonth* m = MonthOfDay(months, first, &i);
    if (!m || i + 1 >= months.size()) {
      problems.push_back(Format("no lunar month for %d-%02d-01", year, k));
      row += std::string(10, '?');
      continue;
    }
    const LunarMonth& next = months[i + 1];
    const int s1 = ((k - m->number) % 12 + 12) % 12;
    std::string field = (m->leap ? "-" : "") + std::to_string(first - m->start) + kSeparator[std::min(s1, 2)];
    if (s1 > 2) problems.push_back(Format("%d-%02d: first segment %d months back", year, k, s1));
    if (next.start <= last) {
      const int s2 = ((k - next.number) % 12 + 12) % 12;
      if (s2 > 2) problems.push_back(Format("%d-%02d: second segment %d months back", year, k, s2));
      field += (next.leap ? "-" : "") + std::to_string(next.start - first) + kSeparator[std::min(s2, 2)];
    } else {
      field += "31 ";  // no lunar month begins in this Gregorian month
    }
    field.resize(10, ' ');
    row += field;
  }
  return row;
}

std::string LunarToSolarRow(const std::vector<LunarMonth>& months, int year, Problems& problems) {
  std::string row;
  for (int number = 1; number <= 12; ++number) {
    const LunarMonth *ordinary = nullptr, *leap = nullptr;
    for (const LunarMonth& m : months) {
      if (m.year != year || m.number != number) continue;
      (m.leap ? leap : ordinary) = &m;
    }
    if (!ordinary) {
      problems.push_back(Format("lunar %d has no month %d", year, number));
      row += std::string(14, '?') + "+";
      continue;
    }
    std::string field = LunarPart(*ordinary, problems) + (leap ? LunarPart(*leap, problems) : std::string(" "));
    if (field.size() > 14) problems.push_back(Format("lunar %d-%d: field too long", year, number));
    field.resize(14, ' ');
    row += field + "+";
  }
  return row;
}

bool ReckonYears(int firstYear, int lastYear, std::vector<YearRows>& rows, Problems& problems) {
  // Two years either side: the eleventh months that number the first and
  // the last year's months, and the month after the last December.
  const std::vector<Term> terms = SolarTerms(firstYear - 2, lastYear + 2);
  const std::vector<ChinaMoment> moons = NewMoons(DayNumber(firstYear - 2, 10, 1), DayNumber(lastYear + 2, 4, 1));
  Problems found;
  const std::vector<LunarMonth> months = LunarMonths(moons, terms, found);
  std::vector<YearRows> result;
  for (int year = firstYear; year <= lastYear; ++year) {
    YearRows r;
    r.monthTerms = TermRow(terms, year, 285, 12, found);
    r.midTerms = TermRow(terms, year, 300, 12, found);
    r.solarToLunar = SolarToLunarRow(months, year, found);
    r.lunarToSolar = LunarToSolarRow(months, year, found);
    result.push_back(std::move(r));
  }
  if (!found.empty()) {
    problems.insert(problems.end(), found.begin(), found.end());
    return false;
  }
  rows = std::move(result);
  return true;
}

}  // namespace CalendarReckoning
