#include "calendar/MonthGrid.h"

#include <cmath>

const std::array<std::string_view, 7> MonthGrid::WeekdayNames = {"星期一", "星期二", "星期三", "星期四",
                                                                 "星期五", "星期六", "星期日"};

namespace {

SolarDate Solar(int year, int month, int day, int hour = 0, int minute = 0) {
  return SolarDate{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
                   static_cast<int16_t>(hour), static_cast<int16_t>(minute)};
}

std::string Number(int n) { return std::to_string(n); }

}  // namespace

int DaysInMonth(const ChineseCalendar& calendar, int year, int month) {
  int days = 28;
  while (days < 31 && calendar.IsValidSolarDate(Solar(year, month, days + 1))) ++days;
  return days;
}

int WeekdayColumn(const ChineseCalendar& calendar, const CalendarDay& date) {
  // The Julian day number counts Mondays as multiples of seven.
  const double jd = calendar.JulianDay(Solar(date.year, date.month, date.day));
  const long long number = static_cast<long long>(std::floor(jd + 0.5));
  return static_cast<int>(((number % 7) + 7) % 7);
}

bool BuildMonthGrid(const ChineseCalendar& calendar, const MonthGridRequest& request, MonthGrid& grid,
                    Message& refusal) {
  if (request.year < calendar.FirstYear() || request.year > calendar.LastYear()) {
    refusal =
        Message{"年份在" + std::to_string(calendar.FirstYear()) + "-" + std::to_string(calendar.LastYear()) + "之间",
                "年份不对", MessageIcon::Error};
    return false;
  }
  const bool listsOk = request.month >= 1 && request.month <= 12 && request.day >= 1 && request.hour >= 0 &&
                       request.hour <= 23 && request.minute >= 0 && request.minute <= 59;
  if (!listsOk || request.day > DaysInMonth(calendar, request.year, request.month)) {
    refusal = Message{"不存在这个日期，请重新输入！", "日期不对", MessageIcon::Information};
    return false;
  }

  MonthGrid g;
  g.year = request.year;
  g.month = request.month;
  g.days = DaysInMonth(calendar, g.year, g.month);
  g.firstColumn = WeekdayColumn(calendar, CalendarDay{g.year, g.month, 1});
  g.chosenDay = request.day;
  g.hour = request.hour;
  g.minute = request.minute;
  g.byTerms = request.byTerms;

  const auto names = ChineseCalendar::MonthTermNames(g.month);
  for (int k = 0; k < 2; ++k) {
    calendar.SolarTerm(static_cast<int16_t>(g.year), static_cast<int16_t>(g.month), static_cast<int16_t>(k + 1),
                       g.terms[k]);
    g.termNames[k] = std::string(names[k]);
    g.termMemos[k] = g.termNames[k] + Number(g.terms[k].day) + "日" + Number(g.terms[k].hour) + "时" +
                     Number(g.terms[k].minute) + "分";
  }

  g.cells.reserve(static_cast<std::size_t>(g.days));
  for (int d = 1; d <= g.days; ++d) {
    MonthCell c;
    c.day = d;
    const int index = g.firstColumn + d - 1;
    c.column = index % 7;
    c.row = index / 7 + 1;
    c.dayText = Number(d);
    if (d == g.terms[0].day || d == g.terms[1].day) {
      c.termDay = true;
      c.termName = d == g.terms[0].day ? g.termNames[0] : g.termNames[1];
      c.dayText += " " + c.termName;
    }
    const SolarDate date = Solar(g.year, g.month, d);
    c.lunar = calendar.SolarToLunar(date);
    c.lunarText = calendar.LunarMonthDayText(c.lunar);
    c.dayCycle = calendar.DayCycleNumber(date);
    c.festival = calendar.TraditionalFestival(date);
    c.today = request.today == CalendarDay{g.year, g.month, d};
    c.chosen = d == g.chosenDay;
    g.cells.push_back(std::move(c));
  }

  g.title = Number(g.year) + "年" + Number(g.month) + "月";
  g.pillars = calendar.FourPillars(Solar(g.year, g.month, g.chosenDay, g.hour, g.minute), g.byTerms);
  g.animalText = std::string(ChineseCalendar::ZodiacAnimals[static_cast<std::size_t>(g.pillars.animal)]) + "年";
  g.pillarsText = ChineseCalendar::CycleName(g.pillars.year) + "年\n" + ChineseCalendar::CycleName(g.pillars.month) +
                  "月\n" + ChineseCalendar::CycleName(g.pillars.day) + "日\n" +
                  ChineseCalendar::CycleName(g.pillars.hour) + "时";
  grid = std::move(g);
  return true;
}

const MonthCell* MonthGrid::Cell(int day) const {
  if (day < 1 || day > static_cast<int>(cells.size())) return nullptr;
  return &cells[static_cast<std::size_t>(day - 1)];
}

std::optional<int> MonthGrid::DayAt(int x, int y, int width, int height) const {
  const int cw = width / 7, ch = height / 7;
  if (cw <= 0 || ch <= 0 || x < 0 || y < 0) return std::nullopt;
  // The picture is a few pixels wider and taller than its seven columns and
  // rows; that strip belongs to no cell.
  const int column = x / cw, row = y / ch;
  if (column > 6 || row < 1 || row > 6) return std::nullopt;
  const int k = row * 7 + column - 7;
  if (k < firstColumn || k >= firstColumn + days) return std::nullopt;
  return k - firstColumn + 1;
}

std::string MonthGrid::Hint(int day) const {
  const MonthCell* c = Cell(day);
  if (!c) return {};
  std::string hint = "农历" + ChineseCalendar::CycleName(c->lunar.year - 1863) + "年" + c->lunarText + "\n" +
                     ChineseCalendar::CycleName(c->dayCycle) + "日";
  if (!c->festival.empty()) hint += "\n" + std::string(c->festival);
  return hint;
}
