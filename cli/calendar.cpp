// sidero-cli calendar: lunar and solar conversions, term moments and the four
// pillars, for scripts and for checking the calendar against other almanacs.
#include <charconv>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/ChineseCalendar.h"
#include "calendar/MonthGrid.h"
#include "cli/Command.h"
#include "cli/InputLines.h"
#include "cli/MonthPicture.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

namespace {

constexpr const char* kUsage =
    "usage: sidero-cli calendar lunar      (stdin: Y M D lines; out: Y M D<TAB>ly lm ld leap)\n"
    "       sidero-cli calendar solar      (stdin: ly lm ld leap lines; out: Y M D or the refusal)\n"
    "       sidero-cli calendar terms Y    (out: month kind day hour minute, UTC+8; kind 1 sectional, 2 mid-term)\n"
    "       sidero-cli calendar pillars Y M D h m [--by-terms]\n"
    "       sidero-cli calendar month Y M [--picture FILE] [--day D] [--scale N]\n"
    "                                      (out: date<TAB>weekday<TAB>day text<TAB>lunar date, one line per day)\n";

constexpr const char* kDetails =
    "month Y M prints the perpetual calendar's month, one line per day:\n"
    "  Y-MM-DD<TAB>星期…<TAB>the day's number, with the term's name on the day of one (\"6 小寒\")<TAB>the lunar date\n"
    "  --picture FILE   also saves the month grid as the calendar window draws it (.png, .bmp or .jpg),\n"
    "                   day D marked as the chosen day (--day, default 1) and today's date framed\n"
    "  --scale N        draws the picture N times larger (1-8)\n";

bool ParseInt(const std::string& text, int& value) {
  return NumberText::ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

// Reads whole-number fields of one input line; false when the count differs.
bool ReadFields(const std::string& line, int count, std::vector<int>& values) {
  std::istringstream in(line);
  values.clear();
  std::string word;
  while (in >> word) {
    int value = 0;
    if (!ParseInt(word, value)) return false;
    values.push_back(value);
  }
  return static_cast<int>(values.size()) == count;
}

// The calendar's years: the shipped tables and the years reckoned around them.
bool InCalendarYears(int year) {
  const ChineseCalendar calendar;
  return year >= calendar.FirstYear() && year <= calendar.LastYear();
}

bool InCalendarRange(int year, int month, int day) {
  const ChineseCalendar calendar;
  SolarDate date{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 0, 0};
  return InCalendarYears(year) && month >= 1 && month <= 12 && day >= 1 && calendar.IsValidSolarDate(date);
}

// Each bad line is reported on stderr with its number and skipped; the exit
// code tells whether there were any.
int RunLunar() {
  const ChineseCalendar calendar;
  std::vector<int> v;
  return ForEachInputLine([&](const std::string& line, long lineNumber) {
    if (!ReadFields(line, 3, v) || !InCalendarRange(v[0], v[1], v[2])) {
      std::fprintf(stderr, "line %ld: expected a date Y M D of 1800-2200: %s\n", lineNumber, line.c_str());
      return false;
    }
    SolarDate date{static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]), 0, 0};
    LunarDate lunar = calendar.SolarToLunar(date);
    std::printf("%d %d %d\t%d %d %d %d\n", v[0], v[1], v[2], lunar.year, lunar.month, lunar.day, lunar.leap);
    return true;
  });
}

int RunSolar() {
  const ChineseCalendar calendar;
  std::vector<int> v;
  return ForEachInputLine([&](const std::string& line, long lineNumber) {
    if (!ReadFields(line, 4, v) || v[0] < -32768 || v[0] > 32767 || v[1] < -32768 || v[1] > 32767 || v[2] < -32768 ||
        v[2] > 32767) {
      std::fprintf(stderr, "line %ld: expected a lunar date ly lm ld leap: %s\n", lineNumber, line.c_str());
      return false;
    }
    LunarDate lunar{static_cast<int16_t>(v[0]),     static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]), 0, 0,
                    static_cast<uint8_t>(v[3] != 0)};
    SolarDate out{};
    std::string message;
    if (calendar.LunarToSolar(lunar, v[3] != 0, out, message))
      std::printf("%d %d %d\n", out.year, out.month, out.day);
    else
      std::printf("%s\n", message.c_str());
    return true;
  });
}

int RunTerms(const std::vector<std::string>& args) {
  int year = 0;
  if (args.size() != 2 || !ParseInt(args[1], year) || !InCalendarYears(year)) {
    std::fprintf(stderr, "calendar terms: give a year of 1800-2200\n");
    return 2;
  }
  const ChineseCalendar calendar;
  for (int16_t month = 1; month <= 12; ++month) {
    for (int16_t kind = 1; kind <= 2; ++kind) {
      SolarDate t{};
      if (!calendar.SolarTerm(static_cast<int16_t>(year), month, kind, t)) {
        std::fprintf(stderr, "calendar terms: the tables have no term for %d-%02d\n", year, month);
        return 1;
      }
      std::printf("%d %d %d %d %d\n", t.month, kind, t.day, t.hour, t.minute);
    }
  }
  return 0;
}

std::string PillarName(int n) {
  return std::string(ChineseCalendar::StemNames[static_cast<std::size_t>(n % 10)]) +
         std::string(ChineseCalendar::BranchNames[static_cast<std::size_t>(n % 12)]);
}

int RunPillars(const std::vector<std::string>& args) {
  std::vector<std::string> rest(args.begin() + 1, args.end());
  bool byTerms = false;
  if (!rest.empty() && rest.back() == "--by-terms") byTerms = true, rest.pop_back();
  int v[5];
  bool ok = rest.size() == 5;
  for (std::size_t i = 0; ok && i < 5; ++i) ok = ParseInt(rest[i], v[i]);
  if (!ok || !InCalendarRange(v[0], v[1], v[2]) || v[3] < 0 || v[3] > 23 || v[4] < 0 || v[4] > 59) {
    std::fprintf(stderr, "calendar pillars: give Y M D h m of 1800-2200 [--by-terms]\n");
    return 2;
  }
  const ChineseCalendar calendar;
  SolarDate date{static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
                 static_cast<int16_t>(v[3]), static_cast<int16_t>(v[4])};
  FourPillarsResult p = calendar.FourPillars(date, byTerms);
  std::printf("%s年 %s月 %s日 %s时 %s\t%d %d %d %d %d\n", PillarName(p.year).c_str(), PillarName(p.month).c_str(),
              PillarName(p.day).c_str(), PillarName(p.hour).c_str(),
              std::string(ChineseCalendar::ZodiacAnimals[static_cast<std::size_t>(p.animal)]).c_str(), p.year, p.month,
              p.day, p.hour, p.animal);
  return 0;
}

int RunMonth(const std::vector<std::string>& args) {
  auto usage = [](const char* message) {
    std::fprintf(stderr, "calendar month: %s\n", message);
    return 2;
  };
  int year = 0, month = 0, day = 1, scale = 1;
  std::string picturePath;
  if (args.size() < 3 || !ParseInt(args[1], year) || !ParseInt(args[2], month) || !InCalendarYears(year) || month < 1 ||
      month > 12)
    return usage("give a year of 1800-2200 and a month 1-12");
  bool dayGiven = false;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--picture" && hasValue) {
      picturePath = args[++i];
    } else if (a == "--day" && hasValue) {
      if (!ParseInt(args[++i], day) || day < 1 || day > 31) return usage("--day needs a day of the month");
      dayGiven = true;
    } else if (a == "--scale" && hasValue) {
      if (!ParseInt(args[++i], scale) || scale < 1 || scale > 8) return usage("--scale needs 1-8");
    } else {
      return usage(("unknown option or missing value: " + a).c_str());
    }
  }
  const ChineseCalendar calendar;
  if (dayGiven && day > DaysInMonth(calendar, year, month)) return usage("--day is past the end of the month");
  const MonthPictureSaver savePicture = MonthPictureSaverOfProgram();
  if (!picturePath.empty() && !savePicture) return kCliHandOver;

  const LocalDateTime now = Clock::Now();
  MonthGridRequest request;
  request.year = year;
  request.month = month;
  request.day = day;
  request.today = CalendarDay{now.year, now.month, now.day};
  MonthGrid grid;
  Message refusal;
  if (!BuildMonthGrid(calendar, request, grid, refusal)) {
    std::fprintf(stderr, "%s\n", refusal.text.c_str());
    return 1;
  }
  for (const MonthCell& cell : grid.cells)
    std::printf("%04d-%02d-%02d\t%s\t%s\t%s\n", year, month, cell.day,
                std::string(MonthGrid::WeekdayNames[static_cast<std::size_t>(cell.column)]).c_str(),
                cell.dayText.c_str(), cell.lunarText.c_str());

  if (picturePath.empty()) return 0;
  std::string error;
  if (!savePicture(grid, scale, picturePath, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

int RunCalendar(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (args[0] == "lunar" && args.size() == 1) return RunLunar();
  if (args[0] == "solar" && args.size() == 1) return RunSolar();
  if (args[0] == "terms") return RunTerms(args);
  if (args[0] == "pillars") return RunPillars(args);
  if (args[0] == "month") return RunMonth(args);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

MonthPictureSaver& MonthPictureSaverOfProgram() {
  static MonthPictureSaver saver = nullptr;
  return saver;
}

SIDERO_CLI_COMMAND(calendar, "calendar",
                   "lunar|solar|terms Y|pillars Y M D h m [--by-terms]|month Y M [--picture FILE] [--day D] "
                   "[--scale N]",
                   "Chinese calendar: lunar <-> solar dates (stdin lines), term moments, four pillars, a month's grid",
                   &RunCalendar, kDetails);
