// The Chinese calendar reckoned from our ephemeris: the solar terms, the new
// moons, the lunar months they make, and the rows of the four calendar
// tables (ChineseCalendar.h) for any Gregorian year the ephemeris covers.
//
// - Moments: the solar terms are the instants at which the Sun's apparent
//   longitude (true equinox of date) reaches a multiple of 15°; new moons
//   the instants at which the Moon's apparent longitude equals the Sun's.
//   They are solved in universal time to a millisecond or so (secant
//   iteration); the ephemeris is handed UT + ΔT (EspenakMeeusDeltaT.h).
// - Zone: China Standard Time, UTC+8, for every year — also before 1929,
//   when almanacs were reckoned for Beijing's meridian: one calendar,
//   reckoned one way.
// - Days: a new moon or a term belongs to the UTC+8 civil date on which it
//   falls. Term rows write the moment rounded to the nearest minute, except
//   that one in the last half minute of a day is written 23:59 rather than
//   0:00 of the next day, so that a row's day is the day months are
//   numbered by.
// - Months: a lunar month runs from the day of one new moon to the day
//   before the next. The month that holds the winter solstice (冬至) is the
//   eleventh. When thirteen months lie between two eleventh months, the
//   first of them that holds no mid-term (中气) is the leap month, numbered
//   after the month before it. A lunar year begins with its first month and
//   carries the Gregorian year of that day.
//
// The shipped tables (1899–2051) were written by calendar/generator from
// these same routines; the program reads them where they exist and reckons
// the years around them (ChineseCalendar).
#pragma once

#include <string>
#include <vector>

namespace CalendarReckoning {

// An instant as a China Standard Time day and minute.
struct ChinaMoment {
  long double jdUt = 0;            // universal-time Julian date
  long dayNumber = 0;              // Julian day number of the UTC+8 civil date
  int minuteOfDay = 0;             // 0–1439, never rounded across midnight
  double secondsFromMidnight = 0;  // signed distance to the nearest midnight
};

ChinaMoment ToChina(long double jdUt);

struct Term {
  int longitude = 0;  // multiple of 15°
  ChinaMoment moment;
};

struct LunarMonth {
  ChinaMoment newMoon;
  long start = 0;  // first day (Julian day number)
  int length = 0;  // 29 or 30
  int year = 0;    // lunar year
  int number = 0;  // 1-12
  bool leap = false;
  bool hasMidTerm = false;
};

// What went wrong, one line each; empty when all went well.
using Problems = std::vector<std::string>;

// All 24 terms of each Gregorian year first … last, in order.
std::vector<Term> SolarTerms(int firstYear, int lastYear);
// The new moons from the Julian day `firstDay` to `lastDay`.
std::vector<ChinaMoment> NewMoons(long firstDay, long lastDay);
// The numbered lunar months the new moons and terms make; months at either
// end that cannot be numbered are left out.
std::vector<LunarMonth> LunarMonths(const std::vector<ChinaMoment>& moons, const std::vector<Term>& terms,
                                    Problems& problems);
// The lunar month holding day `day`, or nullptr; `index` gets its position.
const LunarMonth* MonthOfDay(const std::vector<LunarMonth>& months, long day, std::size_t* index = nullptr);

// Rows of the four tables (ChineseCalendar.h gives their formats). A term
// row holds months 1 … lastMonth.
std::string TermRow(const std::vector<Term>& terms, int year, int firstLongitude, int lastMonth, Problems& problems);
std::string SolarToLunarRow(const std::vector<LunarMonth>& months, int year, Problems& problems);
std::string LunarToSolarRow(const std::vector<LunarMonth>& months, int year, Problems& problems);

// The four rows of Gregorian year (and lunar year) `year`.
struct YearRows {
  std::string monthTerms, midTerms, solarToLunar, lunarToSolar;
  bool operator==(const YearRows&) const = default;
};

// The rows of the years first … last, reckoned together (a span shares its
// new moons and terms, so a long span costs less per year than single
// years). False with the problems when the reckoning does not hold together.
bool ReckonYears(int firstYear, int lastYear, std::vector<YearRows>& rows, Problems& problems);

// Julian day number of a Gregorian date, and back.
long DayNumber(int year, int month, int day);

}  // namespace CalendarReckoning
