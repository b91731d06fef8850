#include "tools/DegMin.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/NumberText.h"

long long RoundHalfDown(double x) {
  double c = std::ceil(x), f = std::floor(x);
  return static_cast<long long>(c - x >= x - f ? f : c);
}

std::optional<DegMinTexts> SplitDegMin(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return DegMinTexts{text.substr(0, colon), text.substr(colon + 1)};
}

double DegMinValue(bool negative, long long degrees, long long minutes) {
  double v = std::fabs(static_cast<double>(degrees)) + static_cast<double>(minutes) / 60.0;
  return negative ? -v : v;
}

std::optional<double> ParseDecimalDegrees(std::string_view text) {
  text = NumberText::TrimBlanks(text);
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  // Digits, one point, digits: no exponent, no "inf", nothing after.
  if (point == std::string_view::npos || point == 0 || point + 1 >= digits.size() || digits.size() > 20)
    return std::nullopt;
  for (std::size_t i = 0; i < digits.size(); ++i)
    if (i != point && (digits[i] < '0' || digits[i] > '9')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return text.front() == '-' ? -value : value;
}

std::optional<double> ParseDegMin(std::string_view text) {
  if (std::optional<double> decimal = ParseDecimalDegrees(text)) return decimal;
  std::optional<DegMinTexts> parts = SplitDegMin(text);
  if (!parts) return std::nullopt;
  std::string_view degreeText = NumberText::TrimBlanks(parts->degrees);
  // Each part as an int, as the birth panel and the place editor read them.
  int degrees = 0, minutes = 0;
  if (!NumberText::ParseInteger(degreeText, INT_MIN, INT_MAX, degrees) ||
      !NumberText::ParseInteger(NumberText::TrimBlanks(parts->minutes), INT_MIN, INT_MAX, minutes))
    return std::nullopt;
  return DegMinValue(degreeText.starts_with('-'), degrees, minutes);
}

DegMinParts DegMinPartsOf(double v) {
  // Only coordinates come here; anything else (a damaged record) reads as 0.
  if (!(std::fabs(v) < 1e6)) v = 0;
  const double whole = std::trunc(v);
  DegMinParts parts{v < 0, static_cast<long long>(std::fabs(whole)), std::llabs(RoundHalfDown((v - whole) * 60))};
  if (parts.minutes == 60) {  // 117°59.7′ is 118:0, not 117:60
    ++parts.degrees;
    parts.minutes = 0;
  }
  return parts;
}

std::string FormatDegMin(double v) {
  const DegMinParts parts = DegMinPartsOf(v);
  return (parts.negative ? "-" : "") + std::to_string(parts.degrees) + ":" + std::to_string(parts.minutes);
}
