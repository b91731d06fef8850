#include "calendar/ChineseCalendar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "calendar/CalendarReckoning.h"
#include "calendar/CalendarText.h"

// ---------------------------------------------------------------------------
// Tables

CalendarTable::CalendarTable(int firstYear, std::string_view text) : firstYear_(firstYear) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    rows_.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::string_view CalendarTable::Row(int year) const {
  if (year < firstYear_ || year > LastYear()) return {};
  return rows_[static_cast<std::size_t>(year - firstYear_)];
}

const CalendarTables& BuiltInCalendarTables() {
  static const CalendarTables tables{
      CalendarTable(1899, CalendarMonthTermText()),
      CalendarTable(1899, CalendarMidTermText()),
      CalendarTable(1900, CalendarSolarToLunarText()),
      CalendarTable(1900, CalendarLunarToSolarText()),
  };
  return tables;
}

const CalendarReckoning::YearRows* ReckonedCalendarRows(int year) {
  // One year beyond each end: a lunar year begun in the year before the
  // first, and the months after the last December.
  constexpr int kFirst = 1799, kLast = 2201;
  // Years are reckoned a decade at a time: neighbouring years share their
  // new moons and terms, and a user who looks at one year looks at the next.
  constexpr int kBlock = 10;
  if (year < kFirst || year > kLast) return nullptr;
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<const CalendarReckoning::YearRows>> reckoned;
  const std::lock_guard lock(mutex);
  if (auto found = reckoned.find(year); found != reckoned.end()) return found->second.get();
  const int first = std::max(kFirst, year - ((year % kBlock) + kBlock) % kBlock);
  const int last = std::min(kLast, first + kBlock - 1);
  std::vector<CalendarReckoning::YearRows> rows;
  CalendarReckoning::Problems problems;
  const bool ok = CalendarReckoning::ReckonYears(first, last, rows, problems);
  for (int y = first; y <= last; ++y) {
    std::unique_ptr<const CalendarReckoning::YearRows> kept;
    if (ok)
      kept = std::make_unique<const CalendarReckoning::YearRows>(std::move(rows[static_cast<std::size_t>(y - first)]));
    reckoned.emplace(y, std::move(kept));
  }
  return reckoned.at(year).get();
}

std::string_view ChineseCalendar::ReckonedRow(Table table, int year) const {
  if (!reckonsBeyondTables_) return {};
  const CalendarReckoning::YearRows* rows = ReckonedCalendarRows(year);
  if (!rows) return {};
  switch (table) {
    case Table::MonthTerms:
      return rows->monthTerms;
    case Table::MidTerms:
      return rows->midTerms;
    case Table::SolarToLunar:
      return rows->solarToLunar;
    case Table::LunarToSolar:
      return rows->lunarToSolar;
  }
  return {};
}

std::string_view ChineseCalendar::Row(Table table, int year) const {
  const CalendarTable* t = table == Table::MonthTerms     ? &tables_->monthTerms
                           : table == Table::MidTerms     ? &tables_->midTerms
                           : table == Table::SolarToLunar ? &tables_->solarToLunar
                                                          : &tables_->lunarToSolar;
  const std::string_view row = t->Row(year);
  return row.empty() ? ReckonedRow(table, year) : row;
}

// ---------------------------------------------------------------------------
// Names

const std::array<std::string_view, 10> ChineseCalendar::StemNames = {"癸", "甲", "乙", "丙", "丁",
                                                                     "戊", "己", "庚", "辛", "壬"};
const std::array<std::string_view, 12> ChineseCalendar::BranchNames = {"亥", "子", "丑", "寅", "卯", "辰",
                                                                       "巳", "午", "未", "申", "酉", "戌"};
const std::array<std::string_view, 12> ChineseCalendar::ZodiacAnimals = {"猪", "鼠", "牛", "虎", "兔", "龙",
                                                                         "蛇", "马", "羊", "猴", "鸡", "狗"};
const std::array<std::string_view, 10> ChineseCalendar::NumeralDigits = {"○",  "一", "二", "三", "四",
                                                                         "五", "六", "七", "八", "九"};
const std::string_view ChineseCalendar::SolarTermNames =
    "小寒 大寒 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 "
    "小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至 ";

std::array<std::string_view, 2> ChineseCalendar::MonthTermNames(int month) {
  // Each name is two characters of three UTF-8 bytes, then a blank.
  constexpr std::size_t kName = 6, kStep = kName + 1;
  if (month < 1 || month > 12) return {};
  std::size_t at = static_cast<std::size_t>(month - 1) * 2 * kStep;
  return {SolarTermNames.substr(at, kName), SolarTermNames.substr(at + kStep, kName)};
}

// ---------------------------------------------------------------------------
// Row readers. The rows are ours, but a damaged row must give "no result",
// never a read past its end.

namespace {

// Reads a decimal number at `pos`, moving past it; nullopt when there is no digit.
std::optional<int> ReadNumber(std::string_view s, std::size_t& pos) {
  if (pos >= s.size() || s[pos] < '0' || s[pos] > '9') return std::nullopt;
  int value = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && value < 100000) value = value * 10 + (s[pos++] - '0');
  return value;
}

struct TermEntry {
  int month, day, hour, minute;
};

// Entry `index` (from 1) of a term row: "month.day.hour.minute" entries, each
// ended by "*" (the last one's may be missing).
std::optional<TermEntry> ReadTermEntry(std::string_view row, int index) {
  std::size_t start = 0;
  for (int i = 1; i < index; ++i) {
    std::size_t star = row.find('*', start);
    if (star == std::string_view::npos) return std::nullopt;
    start = star + 1;
  }
  std::string_view entry = row.substr(start, row.find('*', start) - start);
  int value[4];
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && (pos >= entry.size() || entry[pos++] != '.')) return std::nullopt;
    auto number = ReadNumber(entry, pos);
    if (!number) return std::nullopt;
    value[i] = *number;
  }
  if (pos != entry.size()) return std::nullopt;
  return TermEntry{value[0], value[1], value[2], value[3]};
}

// Month counts written as separators.
std::optional<int> SolarToLunarSeparator(char c) {
  switch (c) {
    case ' ':
      return 0;
    case '.':
      return 1;
    case ':':
      return 2;
    default:
      return std::nullopt;
  }
}

std::optional<int> LunarToSolarSeparator(char c) {
  switch (c) {
    case ' ':
      return 0;
    case '.':
      return 1;
    case '*':
      return 2;
    default:
      return std::nullopt;
  }
}

// One field of a SolarToLunarTable row: days 1..b of the Gregorian month are
// lunar days a+d of the month s1 back; later days are days d-b of the month
// s2 back.
struct SolarMonthField {
  int a, s1, b, s2;
  bool leapFirst, leapSecond;
};

std::optional<SolarMonthField> ReadSolarMonthField(std::string_view row, int month) {
  constexpr std::size_t kWidth = 10;
  if (month < 1 || month > 12 || row.size() < kWidth * static_cast<std::size_t>(month)) return std::nullopt;
  std::string_view field = row.substr(kWidth * static_cast<std::size_t>(month - 1), kWidth);
  SolarMonthField f{};
  std::size_t pos = 0;
  if (field[pos] == '-') f.leapFirst = true, ++pos;
  auto a = ReadNumber(field, pos);
  if (!a || pos >= field.size()) return std::nullopt;
  auto s1 = SolarToLunarSeparator(field[pos++]);
  if (pos < field.size() && field[pos] == '-') f.leapSecond = true, ++pos;
  auto b = ReadNumber(field, pos);
  if (!s1 || !b || pos >= field.size()) return std::nullopt;
  auto s2 = SolarToLunarSeparator(field[pos]);
  if (!s2) return std::nullopt;
  f.a = *a, f.s1 = *s1, f.b = *b, f.s2 = *s2;
  return f;
}

// One part of a LunarToSolarTable field: lunar day L lies on day a+L of the
// Gregorian month s1 ahead, or, once L > b > 0, on day L-b of the month s2
// ahead; big = 30 days.
struct LunarMonthPart {
  int a, s1, b, s2;
  bool big;
};

// The ordinary month's part of lunar month `month`, or its leap month's part.
// `hasLeap` tells whether the field has a leap part at all.
std::optional<LunarMonthPart> ReadLunarMonthPart(std::string_view row, int month, bool leap, bool* hasLeap = nullptr) {
  constexpr std::size_t kWidth = 15;
  if (month < 1 || month > 12 || row.size() < kWidth * static_cast<std::size_t>(month)) return std::nullopt;
  std::string_view field = row.substr(kWidth * static_cast<std::size_t>(month - 1), kWidth);
  auto readPart = [&field](std::size_t& pos) -> std::optional<LunarMonthPart> {
    auto a = ReadNumber(field, pos);
    if (!a || pos >= field.size()) return std::nullopt;
    auto s1 = LunarToSolarSeparator(field[pos++]);
    auto b = ReadNumber(field, pos);
    if (!s1 || !b || pos + 1 >= field.size()) return std::nullopt;
    auto s2 = LunarToSolarSeparator(field[pos++]);
    char f = field[pos++];
    if (!s2 || (f != 'x' && f != 'd')) return std::nullopt;
    return LunarMonthPart{*a, *s1, *b, *s2, f == 'd'};
  };
  std::size_t pos = 0;
  auto ordinary = readPart(pos);
  if (!ordinary) return std::nullopt;
  bool leapFollows = pos < field.size() && field[pos] >= '0' && field[pos] <= '9';
  if (hasLeap) *hasLeap = leapFollows;
  if (!leap) return ordinary;
  if (!leapFollows) return std::nullopt;
  return readPart(pos);
}

bool IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int GregorianMonthLength(int year, int month) {
  static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsGregorianLeapYear(year)) return 29;
  return kLength[month - 1];
}

// Floor division for the calendar arithmetic, whose operands may be negative.
long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

long long FloorMod(long long a, long long b) { return a - b * FloorDiv(a, b); }

}  // namespace

// ---------------------------------------------------------------------------
// Cycle and numerals

int16_t ChineseCalendar::SexagenaryIndex(int16_t stem, int16_t branch) const {
  int c = stem - branch;
  if (c < 0) c += 12;
  return static_cast<int16_t>(stem + 10 * (c / 2));
}

std::string ChineseCalendar::ChineseNumeralText(int16_t n) const {
  if (n < 1 || n > 9999) return {};
  std::string text;
  if (n <= 9) return std::string(NumeralDigits[n]);
  if (n == 10) return "十";
  if (n < 20) return "十" + std::string(NumeralDigits[n - 10]);
  if (n == 20) return "二十";
  if (n < 30) return "廿" + std::string(NumeralDigits[n - 20]);
  if (n == 30) return "三十";
  // Above thirty, digit by digit as years are written: 1984 一九八四, 2000 二○○○.
  for (char digit : std::to_string(n)) text += NumeralDigits[digit - '0'];
  return text;
}

// ---------------------------------------------------------------------------
// Julian days

double ChineseCalendar::JulianDay(const SolarDate& date) const {
  long long y = date.year + 4800 + (date.year < 0 ? 1 : 0);
  long long m = date.month;
  if (m <= 2) m += 12, y -= 1;
  long long e = FloorDiv(306 * (m + 1), 10);  // ⌊30.6 (m + 1)⌋ without rounding error
  long long a = FloorDiv(y, 100);
  bool gregorian = date.year > 1582 || (date.year == 1582 && (date.month > 10 || (date.month == 10 && date.day >= 15)));
  long long b = gregorian ? FloorDiv(a, 4) - a : -38;
  long long days = b + FloorDiv(1461 * y, 4) + e + date.day;
  return static_cast<double>(days) - 32167.5 + date.hour / 24.0 + date.minute / 1440.0;
}

SolarDate ChineseCalendar::DateFromJulianDay(double jd) const {
  int bc = jd < 1721423.5 ? 1 : 0;
  double c = jd;
  if (jd >= 2299160.5) {
    c = jd + 10;
    for (double t : {2342031.5, 2378555.5, 2415079.5}) c += std::floor((jd - t) / 36524.25 / 4) + 1;
  }
  // A clock time of whole minutes comes back a hair early from the sum of a
  // day number and its day fraction; a millisecond's nudge keeps 23:10 from
  // turning into 23:09.
  c += 0.5 + 1e-8;
  double pDay = std::floor(c);
  double f = c - pDay;
  long long p = static_cast<long long>(pDay);
  long long b = p + 32083;
  long long k = -FloorDiv(-4 * b, 1461) - 1;  // ⌈b / 365.25⌉ - 1
  long long year = k - 4800;
  long long r = b - FloorDiv(1461 * k, 4);
  long long month = FloorDiv(10 * r - 6, 306) + 3;
  long long q = FloorDiv(306 * (month - 3) + 5, 10);  // 30.6 (month - 3), halves up
  long long day = r - q;
  if (month > 12) month -= 12, year += 1;
  year -= bc;
  long long minutes = static_cast<long long>(std::floor(1440 * f));
  if (minutes > 1439) minutes = 1439;
  return SolarDate{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
                   static_cast<int16_t>(minutes / 60), static_cast<int16_t>(minutes % 60)};
}

void ChineseCalendar::NextDay(SolarDate& date) const { date = DateFromJulianDay(JulianDay(date) + 1); }

bool ChineseCalendar::IsValidSolarDate(const SolarDate& date) const {
  if (date.year < -4713 || date.year == 0) return false;
  int length = 31;
  if (date.month == 2) {
    bool leap = date.year >= 1583 ? IsGregorianLeapYear(date.year) : date.year % 4 == 0;
    length = leap ? 29 : 28;
  } else if (date.month == 4 || date.month == 6 || date.month == 9 || date.month == 11) {
    length = 30;
  }
  return date.day <= length;
}

// ---------------------------------------------------------------------------
// Terms and conversions

bool ChineseCalendar::SolarTerm(int16_t year, int16_t month, int16_t kind, SolarDate& out) const {
  if (reckonsBeyondTables_ && (year < FirstYear() || year > LastYear())) return false;
  const Table table = kind == 1 ? Table::MonthTerms : Table::MidTerms;
  // The shipped 2051 row of the sectional terms ends in March: the rest of
  // that year comes from the reckoning.
  auto entry = ReadTermEntry(Row(table, year), month);
  if (!entry && year >= FirstYear() && year <= LastYear()) entry = ReadTermEntry(ReckonedRow(table, year), month);
  if (!entry) return false;
  out = SolarDate{year, static_cast<int16_t>(entry->month), static_cast<int16_t>(entry->day),
                  static_cast<int16_t>(entry->hour), static_cast<int16_t>(entry->minute)};
  return true;
}

LunarDate ChineseCalendar::SolarToLunar(const SolarDate& date) const {
  LunarDate lunar{0, 0, 0, date.hour, date.minute, 0};
  if (date.year < FirstYear() || date.year > LastYear()) return lunar;
  auto field = ReadSolarMonthField(Row(Table::SolarToLunar, date.year), date.month);
  if (!field) return lunar;
  int day, month;
  bool leap;
  if (date.day > field->b) {
    day = date.day - field->b, month = date.month - field->s2, leap = field->leapSecond;
  } else {
    day = field->a + date.day, month = date.month - field->s1, leap = field->leapFirst;
  }
  int year = date.year;
  if (month <= 0) month += 12, year -= 1;

  // A Gregorian month in which two lunar months begin after its first day has
  // a third lunar month on its 31st, which the two fields cannot say: the day
  // runs past the month's length and belongs to the next month.
  auto part = ReadLunarMonthPart(Row(Table::LunarToSolar, year), month, leap);
  if (part) {
    int length = part->big ? 30 : 29;
    if (day > length) {
      day -= length;
      bool hasLeap = false;
      if (!leap) ReadLunarMonthPart(Row(Table::LunarToSolar, year), month, false, &hasLeap);
      if (hasLeap) {
        leap = true;
      } else {
        leap = false;
        if (++month > 12) month = 1, year += 1;
      }
    }
  }
  lunar.year = static_cast<int16_t>(year);
  lunar.month = static_cast<int16_t>(month);
  lunar.day = static_cast<int16_t>(day);
  lunar.leap = leap ? 1 : 0;
  return lunar;
}

bool ChineseCalendar::LunarToSolar(const LunarDate& lunar, bool leap, SolarDate& out, std::string& message) const {
  static constexpr const char* kNoSuchDate = "不存在这个日期,请重新输入！";
  if (lunar.year < FirstYear() || lunar.year > LastYear()) {
    char text[64];
    std::snprintf(text, sizeof text, "农历年在%d-%d之间！", FirstYear(), LastYear());
    message = text;
    return false;
  }
  // Months outside 1-12 and days below 1 cannot come from the date lists;
  // they are refused like a day the month lacks rather than read blindly.
  if (lunar.day >= 31 || lunar.day < 1 || lunar.month < 1 || lunar.month > 12) {
    message = kNoSuchDate;
    return false;
  }
  std::string_view row = Row(Table::LunarToSolar, lunar.year);
  bool hasLeap = false;
  auto ordinary = ReadLunarMonthPart(row, lunar.month, false, &hasLeap);
  if (!ordinary) {
    message = kNoSuchDate;
    return false;
  }
  if (leap && !hasLeap) {
    char text[96];
    std::snprintf(text, sizeof text, "此年没有闰%d月,请重新确定月份！", lunar.month);
    message = text;
    return false;
  }
  auto part = leap ? ReadLunarMonthPart(row, lunar.month, true) : ordinary;
  if (!part || lunar.day > (part->big ? 30 : 29)) {
    message = kNoSuchDate;
    return false;
  }
  int lunarDay = lunar.day, month, day;
  if (part->b > 0 && part->b < lunarDay) {
    month = lunar.month + part->s2, day = lunarDay - part->b;
  } else if (part->a == 0 && part->s1 == 0 && lunarDay == part->b) {
    month = lunar.month, day = 31;  // a month that begins on the 31st, written "0 1."
  } else {
    month = lunar.month + part->s1, day = part->a + lunarDay;
  }
  int year = lunar.year;
  if (month > 12) month -= 12, year += 1;
  // A big month that begins on the last day of a Gregorian month can run one
  // day past the next one (the 30th of 1938's first month is 1 March).
  int length = GregorianMonthLength(year, month);
  if (day > length) {
    day -= length;
    if (++month > 12) month = 1, year += 1;
  }
  out = SolarDate{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), lunar.hour,
                  lunar.minute};
  return true;
}

int DoubleHourBranch(int hour) {
  const int h = (hour % 2 != 0) ? (hour + 1) % 24 : hour;
  return (h / 2 + 1) % 12;
}

FourPillarsResult ChineseCalendar::FourPillars(const SolarDate& date, bool byTerms) const {
  LunarDate lunar = SolarToLunar(date);
  auto before = [&date](const SolarDate& term) {
    auto key = [](const SolarDate& d) { return ((d.month * 32 + d.day) * 24 + d.hour) * 60 + d.minute; };
    return key(date) < key(term);
  };
  int y, mx;
  if (byTerms) {
    y = date.year, mx = date.month;
    SolarDate term{};
    if (SolarTerm(date.year, 2, 1, term) && before(term)) --y;
    if (SolarTerm(date.year, date.month, 1, term) && before(term)) --mx;
  } else {
    y = lunar.year, mx = lunar.month + 1;
  }
  if (mx <= 1) mx += 12;  // 2 = the 寅 month (正月) ... 13 = the 丑 month

  FourPillarsResult result{};
  int yi = static_cast<int>(FloorMod(y - 1863, 60));
  result.year = static_cast<int16_t>(yi);
  result.month =
      SexagenaryIndex(static_cast<int16_t>((mx + 2 * (yi % 10) - 1) % 10), static_cast<int16_t>((mx + 1) % 12));
  int di = DayCycleNumber(date);
  if (date.hour == 23) di = (di + 1) % 60;  // the Chinese day begins at 23:00
  result.day = static_cast<int16_t>(di);
  const int branch = DoubleHourBranch(date.hour);
  const int hourOfDay = (branch + 11) % 12;  // 0 = 子 … 11 = 亥
  int ds = di % 10;
  if (ds == 0) ds = 5;  // same stem for the 癸 day, without a negative remainder
  result.hour = SexagenaryIndex(static_cast<int16_t>((2 * ds + hourOfDay - 1) % 10), static_cast<int16_t>(branch));
  result.animal = static_cast<int16_t>(yi % 12);
  return result;
}

// ---------------------------------------------------------------------------
// Names of days

std::string ChineseCalendar::CycleName(int n) {
  const auto i = static_cast<std::size_t>(FloorMod(n, 60));
  return std::string(StemNames[i % 10]) + std::string(BranchNames[i % 12]);
}

int16_t ChineseCalendar::DayCycleNumber(const SolarDate& date) const {
  // Day 0 of the count, 1583-01-01, is day 29 of the cycle (壬辰).
  SolarDate day{date.year, date.month, date.day, 0, 0};
  SolarDate origin{1583, 1, 1, 0, 0};
  long long n = std::llround(JulianDay(day) - JulianDay(origin));
  return static_cast<int16_t>(FloorMod(n + 29, 60));
}

std::string ChineseCalendar::LunarMonthDayText(const LunarDate& lunar) const {
  if (lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30) return {};
  std::string text = lunar.leap ? "闰" : "";
  text += lunar.month == 1 ? std::string("正月") : ChineseNumeralText(lunar.month) + "月";
  if (lunar.day <= 10) text += "初";
  return text + ChineseNumeralText(lunar.day);
}

std::string_view ChineseCalendar::TraditionalFestival(const SolarDate& date) const {
  const LunarDate lunar = SolarToLunar(date);
  if (lunar.month > 0 && !lunar.leap) {
    static constexpr struct {
      int month, day;
      std::string_view name;
    } kByLunarDate[] = {{1, 1, "春节"},  {1, 15, "元宵"}, {5, 5, "端午"}, {7, 7, "七夕"},
                        {8, 15, "中秋"}, {9, 9, "重阳"},  {12, 8, "腊八"}};
    for (const auto& f : kByLunarDate)
      if (lunar.month == f.month && lunar.day == f.day) return f.name;
    // New Year's Eve is the 29th or the 30th: the day before 正月初一.
    if (lunar.month == 12 && lunar.day >= 29) {
      SolarDate next = date;
      NextDay(next);
      const LunarDate after = SolarToLunar(next);
      if (after.month == 1 && after.day == 1 && !after.leap) return "除夕";
    }
  }
  SolarDate qingming{};
  if (date.month == 4 && SolarTerm(date.year, 4, 1, qingming) && qingming.day == date.day) return "清明";
  return {};
}
