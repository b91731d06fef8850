// The births of a batch: CSV with a header naming its columns
// (name,sex,date,time,zone,lon,lat[,blood,lunar,leap], UTF-8) or JSON Lines
// (one object a line with the same names), each line to the birth panel's
// input with the same defaults and refusals as `sidero-cli cast`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/BirthEntry.h"

// The fields of one birth as given, each a text or absent.
enum class BatchField { Name, Sex, Date, Time, Zone, Lon, Lat, Blood, Lunar, Leap, kCount };
inline constexpr std::array<std::string_view, static_cast<std::size_t>(BatchField::kCount)> kBatchFieldNames = {
    "name", "sex", "date", "time", "zone", "lon", "lat", "blood", "lunar", "leap"};

struct BatchBirth {
  std::array<std::optional<std::string>, static_cast<std::size_t>(BatchField::kCount)> fields;
  const std::optional<std::string>& operator[](BatchField f) const { return fields[static_cast<std::size_t>(f)]; }
  std::optional<std::string>& operator[](BatchField f) { return fields[static_cast<std::size_t>(f)]; }
};

// The CSV header: which field each column holds. Every column must be one of
// the names, each at most once; date is required.
struct CsvColumns {
  std::array<int, static_cast<std::size_t>(BatchField::kCount)> column;  // -1: not in the file
  int count = 0;
};

// The cells of one CSV line (RFC 4180: quoted cells may hold commas and ""
// for a quote; a line may end in \r). False when a quote is not closed or
// stray text follows one.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& cells, std::string& error);

bool ParseCsvHeader(std::string_view line, CsvColumns& columns, std::string& error);
bool ParseCsvBirth(std::string_view line, const CsvColumns& columns, BatchBirth& birth, std::string& error);
// One JSON object; its members of the names above, as strings or numbers
// (zone) or booleans (lunar, leap). Other members are refused.
bool ParseJsonBirth(std::string_view line, BatchBirth& birth, std::string& error);

// The birth panel's input (defaults as cast's: name 某人, a man, 12:00, zone
// 8, 120:00 30:00, blood A), for CheckBirthEntry to judge. False with the
// reason: what a field should look like, or cast's own message for a date or
// time that does not exist.
bool PanelInputOf(const BatchBirth& birth, BirthPanelInput& input, std::string& error);
