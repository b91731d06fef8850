// The calendar reckoned from our ephemeris: the same as the shipped tables on
// every day and every term of 1900-2050, and the same as an independent
// calendar (lunar-javascript) in the years around them.
#include "calendar/CalendarReckoning.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "calendar/ChineseCalendar.h"

namespace {

std::vector<std::string> Entries(std::string_view row) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start < row.size()) {
    const std::size_t star = row.find('*', start);
    entries.emplace_back(row.substr(start, star - start));
    if (star == std::string_view::npos) break;
    start = star + 1;
  }
  return entries;
}

std::string Text(const SolarDate& d) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour, d.minute);
  return text;
}

}  // namespace

TEST(CalendarReckoning, AgreesWithTheTablesOnEveryDayAndEveryTerm) {
  std::vector<CalendarReckoning::YearRows> rows;
  CalendarReckoning::Problems problems;
  ASSERT_TRUE(CalendarReckoning::ReckonYears(1899, 2051, rows, problems)) << problems.front();
  const CalendarTables& tables = BuiltInCalendarTables();
  int differences = 0;
  auto compare = [&](std::string_view reckoned, std::string_view shipped, int year, const char* table) {
    if (reckoned == shipped) return;
    ++differences;
    ADD_FAILURE() << table << " " << year << "\n reckoned " << reckoned << "\n shipped  " << shipped;
  };
  for (int year = 1899; year <= 2051; ++year) {
    const CalendarReckoning::YearRows& r = rows[static_cast<std::size_t>(year - 1899)];
    if (year == 2051) {  // the shipped row ends in March
      const std::vector<std::string> reckoned = Entries(r.monthTerms), shipped = Entries(tables.monthTerms.Row(year));
      ASSERT_GE(reckoned.size(), 3u);
      compare(std::vector<std::string>(reckoned.begin(), reckoned.begin() + 3) == shipped ? "=" : r.monthTerms, "=",
              year, "MonthTermTable");
      continue;
    }
    compare(r.monthTerms, tables.monthTerms.Row(year), year, "MonthTermTable");
    compare(r.midTerms, tables.midTerms.Row(year), year, "MidTermTable");
    if (year == 1899) continue;  // the month tables begin in 1900
    compare(r.solarToLunar, tables.solarToLunar.Row(year), year, "SolarToLunarTable");
    compare(r.lunarToSolar, tables.lunarToSolar.Row(year), year, "LunarToSolarTable");
  }
  EXPECT_EQ(differences, 0);
}

TEST(CalendarReckoning, TheYearsAroundTheTablesAgreeWithLunarJavascript) {
  std::ifstream in(SIDERO_SOURCE_DIR "/tests/calendar/data/lunar_javascript_reference.tsv");
  ASSERT_TRUE(in) << "reference data missing";
  // The months whose new moon lies within a quarter hour of midnight (UTC+8)
  // begin a day apart: our calendar is reckoned in UTC+8 for every year,
  // lunar-javascript reckons the nineteenth century's days for Beijing's
  // meridian (UTC+7:46), and the two ephemerides part by a few minutes.
  // New moon (UTC+8) and the first day here.
  const std::map<std::string, std::string> kMidnightNewMoons = {
      {"M\t1804\t7\t1804-08-05", "1804-08-06"},   // 00:05
      {"M\t1831\t3\t1831-04-12", "1831-04-13"},   // 00:01
      {"M\t1841\t12\t1842-01-11", "1842-01-12"},  // 00:15
      {"M\t1862\t12\t1863-01-19", "1863-01-20"},  // 00:02
      {"M\t1880\t10\t1880-11-03", "1880-11-02"},  // 23:55 the day before
      {"M\t1896\t1\t1896-02-13", "1896-02-14"},   // 00:13
  };
  const ChineseCalendar calendar;
  int months = 0, terms = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind;
    int year = 0;
    fields >> kind >> year;
    if (kind == "M") {
      // The first day of each lunar month, ordinary and leap.
      int month = 0;
      std::string date;
      fields >> month >> date;
      const LunarDate lunar{static_cast<int16_t>(year),     static_cast<int16_t>(std::abs(month)), 1, 0, 0,
                            static_cast<uint8_t>(month < 0)};
      SolarDate solar{};
      std::string message;
      ASSERT_TRUE(calendar.LunarToSolar(lunar, month < 0, solar, message)) << line << " " << message;
      const auto known = kMidnightNewMoons.find(line);
      EXPECT_EQ(Text(solar).substr(0, 10), known == kMidnightNewMoons.end() ? date : known->second) << line;
      ++months;
    } else if (kind == "T") {
      // 立春 and 夏至 to the minute, within the minute either way that two
      // ephemerides and two ΔT extrapolations may differ by.
      std::string name, date, time;
      fields >> name >> date >> time;
      SolarDate term{};
      const int16_t month = name == "立春" ? 2 : 6;
      ASSERT_TRUE(calendar.SolarTerm(static_cast<int16_t>(year), month, name == "立春" ? 1 : 2, term)) << line;
      const int reference = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2)) +
                            (std::stoi(time.substr(6, 2)) >= 30 ? 1 : 0);
      const int reckoned = term.hour * 60 + term.minute;
      EXPECT_EQ(Text(term).substr(0, 10), date) << line;
      EXPECT_LE(std::abs(reckoned - reference), 2) << line << " reckoned " << Text(term);
      ++terms;
    }
  }
  EXPECT_GT(months, 3000);
  EXPECT_EQ(terms, 500);
}

TEST(CalendarReckoning, TheCalendarServesEighteenHundredToTwentyTwoHundred) {
  const ChineseCalendar calendar;
  EXPECT_EQ(calendar.FirstYear(), 1800);
  EXPECT_EQ(calendar.LastYear(), 2200);
  // Days run on across the ends of the shipped tables, both ways.
  for (SolarDate d : {SolarDate{1899, 12, 1, 12, 0}, SolarDate{2050, 12, 1, 12, 0}}) {
    for (int i = 0; i < 90; ++i, calendar.NextDay(d)) {
      const LunarDate lunar = calendar.SolarToLunar(d);
      ASSERT_GT(lunar.year, 0) << Text(d);
      SolarDate back{};
      std::string message;
      ASSERT_TRUE(calendar.LunarToSolar(lunar, lunar.leap != 0, back, message)) << Text(d);
      EXPECT_EQ(Text(back), Text(d));
    }
  }
  EXPECT_EQ(calendar.SolarToLunar(SolarDate{1799, 12, 31, 0, 0}).year, 0);
  EXPECT_EQ(calendar.SolarToLunar(SolarDate{2201, 1, 1, 0, 0}).year, 0);
  const LunarDate first = calendar.SolarToLunar(SolarDate{1800, 1, 1, 8, 0});
  EXPECT_EQ(first.year, 1799);
  const FourPillarsResult pillars = calendar.FourPillars(SolarDate{1800, 1, 1, 8, 0}, true);
  EXPECT_EQ(ChineseCalendar::CycleName(pillars.year), "己未");  // before 立春 1800: the year of 1799
  EXPECT_EQ(ChineseCalendar::ZodiacAnimals[static_cast<std::size_t>(pillars.animal)], "羊");
}
