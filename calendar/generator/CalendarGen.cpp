// Computes the four calendar tables from our ephemeris and writes them to
// resources/calendar/:
//
//   sidero-calendar-gen OUTPUT_FOLDER
//
// The reckoning (moments, days, months) is calendar/CalendarReckoning's, the
// same the program uses for the years around the tables.
//
// Before writing, the program reads its own output back through ChineseCalendar and
// checks every day of 1900-2050 against the months it computed, and prints
// the leap months and every new moon or term within a few minutes of
// midnight, with the day chosen for it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calendar/CalendarReckoning.h"
#include "calendar/ChineseCalendar.h"
#include "platform/FileIo.h"

using namespace CalendarReckoning;

namespace {

constexpr int kFirstTableYear = 1899, kLastTableYear = 2051;
constexpr int kFirstYear = 1900, kLastYear = 2050;
constexpr long double kChinaOffsetDays = 8.0L / 24.0L;
constexpr double kMidnightWatchMinutes = 10.0;

const ChineseCalendar kCalendar;

SolarDate CivilDate(long dayNumber) { return kCalendar.DateFromJulianDay(static_cast<double>(dayNumber)); }

Problems failures;

void Report(const Problems& problems) {
  for (const std::string& p : problems) std::fprintf(stderr, "calendar-gen: %s\n", p.c_str());
  failures.insert(failures.end(), problems.begin(), problems.end());
}

void Fail(const std::string& text) { Report({text}); }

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

  const std::vector<Term> terms = SolarTerms(kFirstTableYear - 1, kLastTableYear + 1);
  const std::vector<ChinaMoment> moons =
      NewMoons(DayNumber(kFirstTableYear - 1, 10, 1), DayNumber(kLastTableYear + 1, 4, 1));
  Problems problems;
  const std::vector<LunarMonth> months = LunarMonths(moons, terms, problems);

  std::string monthTerms, midTerms, solarToLunar, lunarToSolar;
  for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
    monthTerms += TermRow(terms, year, 285, year == kLastTableYear ? 3 : 12, problems) + "\n";
    if (year < kLastTableYear) midTerms += TermRow(terms, year, 300, 12, problems) + "\n";
  }
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    solarToLunar += SolarToLunarRow(months, year, problems) + "\n";
    lunarToSolar += LunarToSolarRow(months, year, problems) + "\n";
  }
  Report(problems);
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
