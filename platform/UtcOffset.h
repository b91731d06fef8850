// A clock's offset from UTC in whole minutes east of Greenwich, for zones the
// whole-hour zone list cannot say: India UTC+5:30, Nepal UTC+5:45,
// Newfoundland UTC−3:30, Kiribati UTC+14. The range is that of the world's
// clocks, UTC−12:00 to UTC+14:00. The lists the user picks from step by 15
// minutes; an offset read from the time-zone database may fall between
// (Singapore's UTC+7:20 of the 1930s), so any whole minute is an offset.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UtcOffset {
 public:
  static constexpr int kMinMinutes = -12 * 60;
  static constexpr int kMaxMinutes = 14 * 60;
  static constexpr int kListStepMinutes = 15;

  // nullopt outside UTC−12:00 … UTC+14:00.
  static std::optional<UtcOffset> FromMinutes(int minutes);
  // Whole hours (the zone list's hours).
  static UtcOffset OfHours(int hours) { return UtcOffset(hours * 60); }
  // "8", "+8", "-5", "5:30", "+5:45", "-3:30", "−4" (U+2212), "UTC+9": hours,
  // optionally ":" and two-digit minutes 00–59. nullopt for anything else or
  // an offset outside the range.
  static std::optional<UtcOffset> Parse(std::string_view text);
  // Every offset of the lists, west to east: UTC−12:00, −11:45 … +14:00.
  static std::vector<UtcOffset> ListedOffsets();

  int Minutes() const { return minutes_; }
  bool IsWholeHour() const { return minutes_ % 60 == 0; }
  bool IsListed() const { return minutes_ % kListStepMinutes == 0; }

  // The whole hour of the zone list nearest to the offset, halves away from
  // Greenwich (UTC+5:30 → +6, UTC−3:30 → −4), kept within the list's
  // UTC−11 … UTC+12 (UTC+13 and +14 → +12, UTC−12 → −11): the hour a reader
  // that knows only the zone list should use.
  int NearestListHours() const;
  // The zone list can say this offset exactly: a whole hour in −11 … +12.
  bool FitsZoneList() const { return IsWholeHour() && NearestListHours() * 60 == minutes_; }

  // "UTC+8", "UTC+5:30", "UTC−3:30", "UTC±0"; west with the minus sign U+2212.
  std::string Text() const;

  bool operator==(const UtcOffset&) const = default;
  auto operator<=>(const UtcOffset&) const = default;

 private:
  explicit UtcOffset(int minutes) : minutes_(minutes) {}
  int minutes_ = 0;
};

// An offset in seconds (as the time-zone database keeps them) written as
// UtcOffset::Text writes minutes, with seconds only when there are any:
// "UTC+8", "UTC−4", "UTC+5:30", "UTC+0:19:32".
std::string UtcOffsetSecondsText(int seconds);
