#include "platform/UtcOffset.h"

#include <algorithm>
#include <cstdlib>

#include "platform/NumberText.h"

namespace {

constexpr std::string_view kUnicodeMinus = "\u2212";
constexpr int kListWestHours = -11, kListEastHours = 12;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::optional<UtcOffset> UtcOffset::FromMinutes(int minutes) {
  if (minutes < kMinMinutes || minutes > kMaxMinutes) return std::nullopt;
  return UtcOffset(minutes);
}

std::optional<UtcOffset> UtcOffset::Parse(std::string_view text) {
  text = NumberText::TrimBlanks(text);
  if (text.starts_with("UTC") || text.starts_with("utc")) text.remove_prefix(3);
  bool west = false;
  if (text.starts_with(kUnicodeMinus)) {
    west = true;
    text.remove_prefix(kUnicodeMinus.size());
  } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    west = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t colon = text.find(':');
  const std::string_view hourText = text.substr(0, colon);
  int hours = 0, minutes = 0;
  if (hourText.empty() || hourText.size() > 2 || !NumberText::ParseInteger(hourText, 0, 14, hours)) return std::nullopt;
  if (colon != std::string_view::npos) {
    const std::string_view minuteText = text.substr(colon + 1);
    if (minuteText.size() != 2 || !NumberText::ParseInteger(minuteText, 0, 59, minutes)) return std::nullopt;
  }
  // Digits only: ParseInteger allows a sign, which must not come twice.
  for (char c : text)
    if (c != ':' && (c < '0' || c > '9')) return std::nullopt;
  const int total = hours * 60 + minutes;
  return FromMinutes(west ? -total : total);
}

std::vector<UtcOffset> UtcOffset::ListedOffsets() {
  std::vector<UtcOffset> offsets;
  for (int m = kMinMinutes; m <= kMaxMinutes; m += kListStepMinutes) offsets.push_back(UtcOffset(m));
  return offsets;
}

int UtcOffset::NearestListHours() const {
  const int magnitude = std::abs(minutes_);
  const int hours = (magnitude + 30) / 60 * (minutes_ < 0 ? -1 : 1);
  return std::clamp(hours, kListWestHours, kListEastHours);
}

std::string UtcOffset::Text() const { return UtcOffsetSecondsText(minutes_ * 60); }

std::string UtcOffsetSecondsText(int seconds) {
  if (seconds == 0) return "UTC±0";
  const int magnitude = std::abs(seconds);
  std::string text = "UTC";
  text += seconds < 0 ? std::string(kUnicodeMinus) : "+";
  text += std::to_string(magnitude / 3600);
  const int minutes = magnitude / 60 % 60, rest = magnitude % 60;
  if (minutes != 0 || rest != 0) text += ":" + TwoDigits(minutes);
  if (rest != 0) text += ":" + TwoDigits(rest);
  return text;
}
