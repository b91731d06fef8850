// Computes the four calendar tables from our ephemeris and writes them to
// resources/calendar/:
//
//   sidero-calendar-gen OUTPUT_FOLDER
//
// The moments are those of the Sun's apparent longitude reaching a multiple of
// 15° (the solar terms) and of the Moon's apparent longitude equalling the
// Sun's (new moons), found in universal time and written as China Standard
// Time (UTC+8) for every year. The ephemeris takes its time argument as
// dynamical time, so each universal instant is handed over as UT + ΔT.
//
// Lunar months run from the day of one new moon to the day before the next;
// the month holding the winter solstice (冬至) is the eleventh; when thirteen
// months lie between two eleventh months, the first of them without a
// mid-term (中气) is the leap month and takes the number of the month before
// it. A lunar year starts with the first month and carries the Gregorian
// year of that day.
//
// Before writing, the program reads its own output back through ChineseCalendar and
// checks every day of 1900-2050 against the months it computed, and prints
// the leap months and every new moon or term within a few minutes of
// midnight, with the day chosen for it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "calendar/ChineseCalendar.h"
#include "ephemeris/ApparentPositions.h"
#include "platform/FileIo.h"

namespace {

constexpr int kFirstTableYear = 1899, kLastTableYear = 2051;
constexpr int kFirstYear = 1900, kLastYear = 2050;
constexpr long double kChinaOffsetDays = 8.0L / 24.0L;
constexpr double kMidnightWatchMinutes = 10.0;

// ΔT = TT - UT in seconds for a decimal year, from the polynomial expressions
// of Espenak and Meeus (Five Millennium Canon of Solar Eclipses, 2006), which
// follow the observed values to about a second through 2005 and extrapolate
// beyond.
double DeltaTSeconds(double y) {
  if (y < 1900) {
    double t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) +
           std::pow(t, 5) / 233174;
  }
  if (y < 1920) {
    double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * std::pow(t, 4);
  }
  if (y < 1941) {
    double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (y < 1961) {
    double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y < 1986) {
    double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y < 2005) {
    double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
           0.00002373599 * std::pow(t, 5);
  }
  if (y < 2050) {
    double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  double u = (y - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double DecimalYear(long double jdUt) { return 2000.0 + static_cast<double>(jdUt - 2451544.5L) / 365.2425; }

// Apparent geocentric longitudes (degrees, true equinox of date) at a
// universal-time Julian date.
struct Sky {
  double sun, moon;
};

Sky SkyAt(long double jdUt) {
  long double jdTt = jdUt + DeltaTSeconds(DecimalYear(jdUt)) / 86400.0L;
  ApparentPositions pos(jdTt);
  Sky sky{};
  double lat = 0;
  pos.GetSun(sky.sun, lat);
  pos.GetMoon(sky.moon, lat);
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
    double f1 = f(t1);
    if (f1 == f0) break;
    long double step = -static_cast<long double>(f1) * (t1 - t0) / (f1 - f0);
    t0 = t1, f0 = f1;
    t1 += step;
    if (std::fabs(static_cast<double>(step)) < 1e-8) break;
  }
  return t1;
}

// The universal instant at which the Sun's apparent longitude is `longitude`.
long double SolarLongitudeMoment(double longitude, long double guess) {
  return Solve([longitude](long double t) { return Wrap180(SkyAt(t).sun - longitude); }, guess, 360.0 / 365.2422);
}

// The new moon nearest to `guess`.
long double NewMoonMoment(long double guess) {
  return Solve(
      [](long double t) {
        Sky s = SkyAt(t);
        return Wrap180(s.moon - s.sun);
      },
      guess, 12.19);
}

// A moment as a China Standard Time day (Julian day number of the civil date)
// and the minute of that day, rounded to the nearest minute but never across
// midnight: the day a moment falls on is what the almanac shows and what the
// months are numbered by, so a moment in the last half minute of a day is
// written 23:59 of that day.
struct ChinaMoment {
  long double jdUt;
  long dayNumber;  // JDN of the UTC+8 civil date
  int minuteOfDay;
  double secondsFromMidnight;  // signed distance to the nearest midnight
};

ChinaMoment ToChina(long double jdUt) {
  long double local = jdUt + kChinaOffsetDays + 0.5L;
  long double day = std::floor(local);
  long double fraction = local - day;
  int minute = static_cast<int>(std::llround(fraction * 1440.0L));
  if (minute > 1439) minute = 1439;
  double seconds = static_cast<double>(fraction * 86400.0L);
  double fromMidnight = seconds < 43200 ? seconds : seconds - 86400;
  return ChinaMoment{jdUt, static_cast<long>(day), minute, fromMidnight};
}

const ChineseCalendar kCalendar;

long DayNumber(int year, int month, int day) {
  return std::lround(kCalendar.JulianDay(
      SolarDate{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 12, 0}));
}

SolarDate CivilDate(long dayNumber) { return kCalendar.DateFromJulianDay(static_cast<double>(dayNumber)); }

int MonthLength(int year, int month) {
  static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kLength[month - 1];
}

struct Term {
  int longitude;  // multiple of 15°
  ChinaMoment moment;
};

struct LunarMonth {
  ChinaMoment newMoon;
  long start = 0;  // first day (JDN)
  int length = 0;  // 29 or 30
  int year = 0;    // lunar year
  int number = 0;  // 1-12
  bool leap = false;
  bool hasMidTerm = false;
};

std::vector<std::string> failures;

void Fail(const std::string& text) {
  failures.push_back(text);
  std::fprintf(stderr, "calendar-gen: %s\n", text.c_str());
}

std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string MomentText(const ChinaMoment& m) {
  SolarDate d = CivilDate(m.dayNumber);
  long double local = m.jdUt + kChinaOffsetDays + 0.5L;
  double seconds = static_cast<double>((local - std::floor(local)) * 86400.0L);
  int s = static_cast<int>(seconds);
  return Format("%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, s / 3600, s / 60 % 60, s % 60);
}

// ---------------------------------------------------------------------------
// Astronomy: all terms of 1898-2052 and the new moons around them.

std::vector<Term> ComputeTerms() {
  std::vector<Term> terms;
  for (int year = kFirstTableYear - 1; year <= kLastTableYear + 1; ++year) {
    long double january6 = DayNumber(year, 1, 6) - 0.5L;
    for (int k = 0; k < 24; ++k) {
      int longitude = (285 + 15 * k) % 360;
      long double guess = january6 + k * 365.2422L / 24;
      terms.push_back(Term{longitude, ToChina(SolarLongitudeMoment(longitude, guess))});
    }
  }
  return terms;
}

std::vector<ChinaMoment> ComputeNewMoons() {
  std::vector<ChinaMoment> moons;
  long double first = DayNumber(kFirstTableYear - 1, 10, 1), last = DayNumber(kLastTableYear + 1, 4, 1);
  // Mean new moons (lunation 0 = 2000-01-06) as starting points.
  long k = std::lround(std::floor((first - 2451550.1L) / 29.530588861L));
  for (;; ++k) {
    long double mean = 2451550.09766L + 29.530588861L * k;
    if (mean > last) break;
    moons.push_back(ToChina(NewMoonMoment(mean)));
  }
  return moons;
}

// ---------------------------------------------------------------------------
// Months

std::vector<LunarMonth> BuildMonths(const std::vector<ChinaMoment>& moons, const std::vector<Term>& terms) {
  std::vector<LunarMonth> months;
  for (std::size_t i = 0; i + 1 < moons.size(); ++i) {
    LunarMonth m;
    m.newMoon = moons[i];
    m.start = moons[i].dayNumber;
    m.length = static_cast<int>(moons[i + 1].dayNumber - m.start);
    if (m.length != 29 && m.length != 30)
      Fail(Format("month of %s has %d days", MomentText(moons[i]).c_str(), m.length));
    months.push_back(m);
  }
  auto monthOf = [&months](long day) -> int {
    for (std::size_t i = 0; i < months.size(); ++i)
      if (day >= months[i].start && day < months[i].start + months[i].length) return static_cast<int>(i);
    return -1;
  };
  std::map<int, int> solsticeMonth;  // Gregorian year -> index of the month holding its 冬至
  for (const Term& t : terms) {
    if (t.longitude % 30 != 0) continue;  // mid-terms are at multiples of 30°
    int i = monthOf(t.moment.dayNumber);
    if (i < 0) continue;
    months[static_cast<std::size_t>(i)].hasMidTerm = true;
    if (t.longitude == 270) solsticeMonth[CivilDate(t.moment.dayNumber).year] = i;
  }
  // Number each suì: from one eleventh month up to the next.
  for (auto it = solsticeMonth.begin(); std::next(it) != solsticeMonth.end(); ++it) {
    int from = it->second, to = std::next(it)->second;
    int count = to - from;
    if (count != 12 && count != 13) Fail(Format("%d months after the solstice of %d", count, it->first));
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

// ---------------------------------------------------------------------------
// Rows

std::string TermRow(const std::vector<Term>& terms, int year, int firstLongitude, int lastMonth) {
  std::string row;
  for (int month = 1; month <= lastMonth; ++month) {
    int longitude = (firstLongitude + 30 * (month - 1)) % 360;
    bool found = false;
    for (const Term& t : terms) {
      if (t.longitude != longitude) continue;
      SolarDate d = CivilDate(t.moment.dayNumber);
      if (d.year != year || d.month != month) continue;
      row += Format("%d.%d.%d.%d*", month, d.day, t.moment.minuteOfDay / 60, t.moment.minuteOfDay % 60);
      found = true;
      break;
    }
    if (!found) Fail(Format("no term at %d° in %d-%02d", longitude, year, month));
  }
  return row;
}

const LunarMonth* MonthOfDay(const std::vector<LunarMonth>& months, long day, std::size_t* index = nullptr) {
  auto it =
      std::upper_bound(months.begin(), months.end(), day, [](long d, const LunarMonth& m) { return d < m.start; });
  if (it == months.begin()) return nullptr;
  --it;
  if (day >= it->start + it->length) return nullptr;
  if (index) *index = static_cast<std::size_t>(it - months.begin());
  return &*it;
}

std::string SolarToLunarRow(const std::vector<LunarMonth>& months, int year) {
  static const char kSeparator[] = {' ', '.', ':'};
  std::string row;
  for (int k = 1; k <= 12; ++k) {
    long first = DayNumber(year, k, 1), last = first + MonthLength(year, k) - 1;
    std::size_t i = 0;
    const LunarMonth* m = MonthOfDay(months, first, &i);
    if (!m || i + 1 >= months.size()) {
      Fail(Format("no lunar month for %d-%02d-01", year, k));
      row += std::string(10, '?');
      continue;
    }
    const LunarMonth& next = months[i + 1];
    int s1 = ((k - m->number) % 12 + 12) % 12;
    std::string field = (m->leap ? "-" : "") + std::to_string(first - m->start) + kSeparator[std::min(s1, 2)];
    if (s1 > 2) Fail(Format("%d-%02d: first segment %d months back", year, k, s1));
    if (next.start <= last) {
      int s2 = ((k - next.number) % 12 + 12) % 12;
      if (s2 > 2) Fail(Format("%d-%02d: second segment %d months back", year, k, s2));
      field += (next.leap ? "-" : "") + std::to_string(next.start - first) + kSeparator[std::min(s2, 2)];
    } else {
      field += "31 ";  // no lunar month begins in this Gregorian month
    }
    field.resize(10, ' ');
    row += field;
  }
  return row;
}

std::string LunarPart(const LunarMonth& m) {
  static const char kSeparator[] = {' ', '.', '*'};
  SolarDate start = CivilDate(m.start);
  int s1 = start.month - m.number + 12 * (start.year - m.year);
  int a = start.day - 1, b = 0, s2 = 0;
  int daysInFirst = MonthLength(start.year, start.month) - start.day + 1;
  if (m.length > daysInFirst) b = daysInFirst, s2 = s1 + 1;
  if (s1 < 0 || s2 > 2 || s1 > 2) {
    Fail(Format("lunar %d-%d starts %d months on", m.year, m.number, s1));
    return "?";
  }
  return std::to_string(a) + kSeparator[s1] + std::to_string(b) + kSeparator[s2] + (m.length == 30 ? 'd' : 'x');
}

std::string LunarToSolarRow(const std::vector<LunarMonth>& months, int year) {
  std::string row;
  for (int number = 1; number <= 12; ++number) {
    const LunarMonth *ordinary = nullptr, *leap = nullptr;
    for (const LunarMonth& m : months) {
      if (m.year != year || m.number != number) continue;
      (m.leap ? leap : ordinary) = &m;
    }
    if (!ordinary) {
      Fail(Format("lunar %d has no month %d", year, number));
      row += std::string(14, '?') + "+";
      continue;
    }
    std::string field = LunarPart(*ordinary) + (leap ? LunarPart(*leap) : std::string(" "));
    if (field.size() > 14) Fail(Format("lunar %d-%d: field too long", year, number));
    field.resize(14, ' ');
    row += field + "+";
  }
  return row;
}

// ---------------------------------------------------------------------------
// Checking the written tables against the computed months

void CheckTables(const CalendarTables& tables, const std::vector<LunarMonth>& months) {
  ChineseCalendar calendar(tables);
  for (long day = DayNumber(kFirstYear, 1, 1); day <= DayNumber(kLastYear, 12, 31); ++day) {
    const LunarMonth* m = MonthOfDay(months, day);
    SolarDate date = CivilDate(day);
    date.hour = 9, date.minute = 30;
    LunarDate lunar = calendar.SolarToLunar(date);
    int expectedDay = static_cast<int>(day - m->start) + 1;
    if (lunar.year != m->year || lunar.month != m->number || lunar.leap != (m->leap ? 1 : 0) ||
        lunar.day != expectedDay) {
      Fail(Format("%d-%02d-%02d reads as %d-%d%s-%d, computed %d-%d%s-%d", date.year, date.month, date.day, lunar.year,
                  lunar.month, lunar.leap ? "L" : "", lunar.day, m->year, m->number, m->leap ? "L" : "", expectedDay));
      continue;
    }
    if (lunar.year < kFirstYear) continue;
    SolarDate back{};
    std::string message;
    if (!calendar.LunarToSolar(lunar, lunar.leap != 0, back, message) || back.year != date.year ||
        back.month != date.month || back.day != date.day)
      Fail(Format("lunar %d-%d%s-%d does not lead back to %d-%02d-%02d", lunar.year, lunar.month, lunar.leap ? "L" : "",
                  lunar.day, date.year, date.month, date.day));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (!folder.empty() && folder.back() != '/') folder += '/';

  std::vector<Term> terms = ComputeTerms();
  std::vector<ChinaMoment> moons = ComputeNewMoons();
  std::vector<LunarMonth> months = BuildMonths(moons, terms);

  std::string monthTerms, midTerms, solarToLunar, lunarToSolar;
  for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
    monthTerms += TermRow(terms, year, 285, year == kLastTableYear ? 3 : 12) + "\n";
    if (year < kLastTableYear) midTerms += TermRow(terms, year, 300, 12) + "\n";
  }
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    solarToLunar += SolarToLunarRow(months, year) + "\n";
    lunarToSolar += LunarToSolarRow(months, year) + "\n";
  }
  CalendarTables written{CalendarTable(kFirstTableYear, monthTerms), CalendarTable(kFirstTableYear, midTerms),
                         CalendarTable(kFirstYear, solarToLunar), CalendarTable(kFirstYear, lunarToSolar)};
  CheckTables(written, months);

  std::printf("Leap months (year:month it follows):");
  for (const LunarMonth& m : months)
    if (m.leap && m.year >= kFirstYear && m.year <= kLastYear) std::printf(" %d:%d", m.year, m.number);
  std::printf("\n\nMoments within %.0f minutes of midnight (UTC+8), the day used is the date shown:\n",
              kMidnightWatchMinutes);
  for (const ChinaMoment& m : moons)
    if (std::fabs(m.secondsFromMidnight) < kMidnightWatchMinutes * 60)
      std::printf("  new moon %s (%+.0f s from midnight)\n", MomentText(m).c_str(), m.secondsFromMidnight);
  for (const Term& t : terms) {
    if (std::fabs(t.moment.secondsFromMidnight) >= kMidnightWatchMinutes * 60) continue;
    // A mid-term on the other side of midnight would change which month holds
    // it only if a month begins on the later of the two days.
    std::string effect;
    if (t.longitude % 30 == 0) {
      long later = t.moment.secondsFromMidnight < 0 ? t.moment.dayNumber + 1 : t.moment.dayNumber;
      bool boundary =
          std::any_of(months.begin(), months.end(), [later](const LunarMonth& m) { return m.start == later; });
      effect = boundary ? " mid-term, a month begins at that midnight: its day decides the month" : " mid-term";
    }
    std::printf("  term %3d° %s (%+.0f s from midnight)%s\n", t.longitude, MomentText(t.moment).c_str(),
                t.moment.secondsFromMidnight, effect.c_str());
  }
  // Before 1929 almanacs reckoned days for Beijing's meridian, 14.5 minutes
  // behind UTC+8: a new moon in the first minutes of a UTC+8 day fell on the
  // day before there, so these months begin a day later here than in them.
  std::printf("\nNew moons before 1929 within 14.5 minutes after midnight (UTC+8):\n");
  for (const ChinaMoment& m : moons)
    if (CivilDate(m.dayNumber).year < 1929 && m.secondsFromMidnight >= 0 && m.secondsFromMidnight < 14.5 * 60)
      std::printf("  %s\n", MomentText(m).c_str());

  if (!failures.empty()) {
    std::fprintf(stderr, "calendar-gen: %zu problems; nothing written\n", failures.size());
    return 1;
  }
  const std::pair<const char*, const std::string*> files[] = {{"MonthTermTable.txt", &monthTerms},
                                                              {"MidTermTable.txt", &midTerms},
                                                              {"SolarToLunarTable.txt", &solarToLunar},
                                                              {"LunarToSolarTable.txt", &lunarToSolar}};
  for (const auto& [name, text] : files) {
    if (const Status written = FileIo::WriteAtomically(folder + name, *text); !written) {
      std::fprintf(stderr, "calendar-gen: %s\n", written.Message().c_str());
      return 1;
    }
  }
  std::printf("\nWrote the four tables to %s\n", folder.c_str());
  return 0;
}
