#include "cli/batch/BatchInput.h"

#include <vector>

#include "cli/batch/Json.h"
#include "platform/NumberText.h"

namespace {

int FieldIndex(std::string_view name) {
  for (std::size_t i = 0; i < kBatchFieldNames.size(); ++i)
    if (kBatchFieldNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// "Y-M-D" (a minus sign before the year is allowed) into the year's text, month and day.
bool SplitDate(std::string_view text, std::string& yearText, long long& month, long long& day) {
  const auto a = text.find('-', 1);
  const auto b = a == std::string_view::npos ? a : text.find('-', a + 1);
  if (b == std::string_view::npos) return false;
  const auto y = NumberText::IntegerOf(text.substr(0, a));
  const auto m = NumberText::IntegerOf(text.substr(a + 1, b - a - 1));
  const auto d = NumberText::IntegerOf(text.substr(b + 1));
  if (!y || !m || !d) return false;
  yearText = std::string(text.substr(0, a));
  month = *m;
  day = *d;
  return true;
}

bool SplitTime(std::string_view text, long long& hour, long long& minute) {
  const auto c = text.find(':');
  if (c == std::string_view::npos) return false;
  const auto h = NumberText::IntegerOf(text.substr(0, c)), m = NumberText::IntegerOf(text.substr(c + 1));
  if (!h || !m) return false;
  hour = *h;
  minute = *m;
  return true;
}

// Yes or no: 1/0, true/false, yes/no, y/n, 是/否 (empty: no).
std::optional<bool> YesNo(std::string_view text) {
  text = Trimmed(text);
  for (std::string_view yes : {"1", "true", "yes", "y", "是"})
    if (text == yes) return true;
  for (std::string_view no : {"", "0", "false", "no", "n", "否"})
    if (text == no) return false;
  return std::nullopt;
}

}  // namespace

bool SplitCsvLine(std::string_view line, std::vector<std::string>& cells, std::string& error) {
  cells.clear();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t i = 0;
  for (;;) {
    std::string cell;
    if (i < line.size() && line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) {
          error = "a quoted cell is not closed";
          return false;
        }
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += line[i++];
      }
      if (i < line.size() && line[i] != ',') {
        error = "text after a quoted cell";
        return false;
      }
    } else {
      const std::size_t end = line.find(',', i);
      cell = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      i = end == std::string_view::npos ? line.size() : end;
    }
    cells.push_back(std::move(cell));
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

bool ParseCsvHeader(std::string_view line, CsvColumns& columns, std::string& error) {
  // A byte-order mark before the first name, as some spreadsheets write.
  if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  std::vector<std::string> cells;
  if (!SplitCsvLine(line, cells, error)) return false;
  columns.column.fill(-1);
  columns.count = static_cast<int>(cells.size());
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const std::string_view name = Trimmed(cells[c]);
    const int field = FieldIndex(name);
    if (field < 0) {
      error = "unknown column \"" + std::string(name) + "\"";
      return false;
    }
    if (columns.column[static_cast<std::size_t>(field)] >= 0) {
      error = "column \"" + std::string(name) + "\" twice";
      return false;
    }
    columns.column[static_cast<std::size_t>(field)] = static_cast<int>(c);
  }
  if (columns.column[static_cast<std::size_t>(BatchField::Date)] < 0) {
    error = "the header has no date column";
    return false;
  }
  return true;
}

bool ParseCsvBirth(std::string_view line, const CsvColumns& columns, BatchBirth& birth, std::string& error) {
  std::vector<std::string> cells;
  if (!SplitCsvLine(line, cells, error)) return false;
  if (static_cast<int>(cells.size()) != columns.count) {
    error = std::to_string(cells.size()) + " cells where the header has " + std::to_string(columns.count);
    return false;
  }
  birth = BatchBirth{};
  for (std::size_t f = 0; f < columns.column.size(); ++f)
    if (columns.column[f] >= 0) birth.fields[f] = cells[static_cast<std::size_t>(columns.column[f])];
  return true;
}

bool ParseJsonBirth(std::string_view line, BatchBirth& birth, std::string& error) {
  JsonValue value;
  if (!ParseJson(line, value, error)) return false;
  if (value.kind != JsonValue::Kind::Object) {
    error = "a line must be one JSON object";
    return false;
  }
  birth = BatchBirth{};
  for (std::size_t m = 0; m < value.names.size(); ++m) {
    const std::string& name = value.names[m];
    const JsonValue& member = value.members[m];
    const int field = FieldIndex(name);
    if (field < 0) {
      error = "unknown member \"" + name + "\"";
      return false;
    }
    std::optional<std::string>& text = birth.fields[static_cast<std::size_t>(field)];
    if (text) {
      error = "member \"" + name + "\" twice";
      return false;
    }
    switch (member.kind) {
      case JsonValue::Kind::String:
        text = member.text;
        break;
      case JsonValue::Kind::Bool:
        text = member.boolean ? "1" : "0";
        break;
      case JsonValue::Kind::Number:
        if (member.number != static_cast<double>(static_cast<long long>(member.number))) {
          error = "member \"" + name + "\" must be a whole number or a text";
          return false;
        }
        text = std::to_string(static_cast<long long>(member.number));
        break;
      default:
        error = "member \"" + name + "\" must be a text";
        return false;
    }
  }
  return true;
}

bool PanelInputOf(const BatchBirth& birth, BirthPanelInput& input, std::string& error) {
  input = BirthPanelInput{};
  input.name = "某人";
  input.hourIndex = 12;
  auto given = [&](BatchField f) -> std::optional<std::string_view> {
    const auto& text = birth[f];
    if (!text) return std::nullopt;
    return Trimmed(*text);
  };
  if (auto name = given(BatchField::Name); name && !name->empty()) input.name = std::string(*name);
  if (auto sex = given(BatchField::Sex); sex && !sex->empty()) {
    if (*sex == "M" || *sex == "m" || *sex == "male" || *sex == "男") {
      input.male = true;
    } else if (*sex == "F" || *sex == "f" || *sex == "female" || *sex == "女") {
      input.male = false;
    } else {
      error = "sex must be M or F (男 or 女)";
      return false;
    }
  }
  long long month = 1, day = 1, hour = 12, minute = 0;
  const auto date = given(BatchField::Date);
  if (!date || !SplitDate(*date, input.yearText, month, day)) {
    error = "date must be Y-M-D";
    return false;
  }
  if (auto time = given(BatchField::Time); time && !time->empty() && !SplitTime(*time, hour, minute)) {
    error = "time must be H:M";
    return false;
  }
  if (auto zone = given(BatchField::Zone); zone && !zone->empty()) {
    const auto n = NumberText::IntegerOf(*zone);
    if (!n || *n < 0 || *n > 23) {
      error = "zone must be a zone index 0-23";
      return false;
    }
    input.zoneIndex = static_cast<int>(*n);
  }
  if (auto lon = given(BatchField::Lon); lon && !lon->empty()) input.longitudeText = std::string(*lon);
  if (auto lat = given(BatchField::Lat); lat && !lat->empty()) input.latitudeText = std::string(*lat);
  if (auto blood = given(BatchField::Blood); blood && !blood->empty()) {
    const std::string_view types[] = {"A", "B", "AB", "O"};
    int index = -1;
    for (int i = 0; i < 4; ++i)
      if (*blood == types[i]) index = i;
    if (index < 0) {
      error = "blood must be A, B, AB or O";
      return false;
    }
    input.bloodTypeIndex = index;
  }
  for (const auto& [field, flag] : {std::pair{BatchField::Lunar, &input.lunar}, {BatchField::Leap, &input.leapMonth}}) {
    if (auto text = given(field)) {
      const auto yes = YesNo(*text);
      if (!yes) {
        error = std::string(kBatchFieldNames[static_cast<std::size_t>(field)]) + " must be 1 or 0";
        return false;
      }
      *flag = *yes;
    }
  }
  // The panel offers lists, so a month, day or time outside them is a date or
  // a time that does not exist (cast's messages).
  if (month < 1 || month > 12 || day < 1 || day > 31) {
    error = "不存在这个日期";
    return false;
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    error = "不存在这个时间";
    return false;
  }
  input.monthIndex = static_cast<int>(month - 1);
  input.dayIndex = static_cast<int>(day - 1);
  input.hourIndex = static_cast<int>(hour);
  input.minuteIndex = static_cast<int>(minute);
  return true;
}
