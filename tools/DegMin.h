// Geographic coordinates as the birth panel, the place table and the cases'
// listings write them: "D:M", whole degrees and minutes, east longitudes and
// north latitudes positive, the minus sign written before the degrees only
// and applying to the whole coordinate ("-73:30" is 73°30′ west, "-0:30" half a
// degree west).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The nearest integer, halves going down (2.5 -> 2, -2.5 -> -3).
long long RoundHalfDown(double x);

// A coordinate text cut at its first ":"; nullopt when it has none.
struct DegMinTexts {
  std::string_view degrees, minutes;
};
std::optional<DegMinTexts> SplitDegMin(std::string_view text);

// |degrees| + minutes / 60, negative when `negative` (the degree text began
// with "-"). No range is checked here; callers check degrees and minutes
// against their own limits first.
double DegMinValue(bool negative, long long degrees, long long minutes);

// A coordinate in decimal degrees, as maps and web pages give them: "116.4",
// "-73.98", "+39.9042", blanks around allowed. A decimal point with a digit
// on each side is what tells it from D:M; a bare "120" is neither. nullopt
// for anything else; no range is checked.
std::optional<double> ParseDecimalDegrees(std::string_view text);

// "D:M" -> degrees. Both parts are decimal integers (blanks around them are
// allowed); nullopt when the text has no ":" or a part is not an integer.
// A decimal coordinate (ParseDecimalDegrees) is read as well.
std::optional<double> ParseDegMin(std::string_view text);

// A coordinate in whole degrees and minutes, the minutes rounded half down
// and 59.5 minutes or more carried into the next degree.
struct DegMinParts {
  bool negative = false;  // west or south
  long long degrees = 0;  // ≥ 0
  long long minutes = 0;  // 0–59
};
DegMinParts DegMinPartsOf(double degrees);

// Degrees -> "D:M" with whole minutes rounded half down, e.g. 120 -> "120:0",
// 117.8 -> "117:48", -73.5 -> "-73:30"; 59.5 minutes and more carry into the
// next degree ("118:0", never "117:60").
std::string FormatDegMin(double degrees);
