// One saved chart ("case") as the store keeps it: the birth data of the cast
// that produced it, its category and name, and the user's note.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Status.h"
#include "platform/UtcOffset.h"

// On disk a case is a record of 1140 bytes: little-endian numbers, GBK texts
// zero-terminated in their slots, unused bytes zero.
//
//   offset  size  field              offset  size  field
//        0    13  category name          54     2  province index
//       13    27  case name              56     2  city index (-1 none)
//       40     2  year                   60     4  longitude (float)
//       42     2  month                  64     4  latitude (float)
//       44     2  day                    68  1004  note
//       46     2  hour                 1072     4  blood type
//       48     2  minute               1086     2  zone index
//       50     1  lunar flag             51     1  leap-month flag
//       52     1  male flag          1088    52  zone extension (below)
//
// The zone extension. The zone index says whole hours only, so what it cannot
// say lives in the record's last 52 bytes, which the record's format leaves
// unused and other writers may fill with anything:
//
//   1088   4  signature "SDZ" and version 1
//   1092   2  the exact offset, minutes east of UTC (int16, −720 … 840)
//   1094   1  flags: bit 0 = the time shown is standard time (a summer-time
//             correction was applied to the clock reading); other bits 0
//   1095   1  0
//   1096  40  the time-zone database's zone name ("Asia/Kolkata"), ASCII,
//             zero-terminated; empty when none was chosen
//   1136   4  CRC-32 of bytes 1088–1135, then 40–51 (date, time, calendar
//             flags), 54–67 (place and coordinates) and 1086–1087 (zone index)
//
// The checksum covers the birth fields the extension belongs to, so an
// extension left behind by a writer that changed the birth but not these
// bytes no longer counts. A record whose extension is missing, damaged or
// stale reads exactly as one without it. Readers that know nothing of it read
// the zone index, which holds the nearest whole hour (UtcOffset::NearestListHours).
//
// The extension is written only when there is something the other fields
// cannot say: an offset the zone list cannot say exactly, a zone name, or the
// standard-time flag. Every other record is written byte for byte as before.
struct CaseRecord {
  static constexpr std::size_t kSize = 1140;
  static constexpr std::size_t kCategoryBytes = 12;  // text limits in GBK bytes
  static constexpr std::size_t kNameBytes = 26;
  static constexpr std::size_t kNoteBytes = 1000;

  std::string category;  // written by the store when the case is added
  std::string name;      // the person's name; written by the store too
  std::int16_t year = 0;
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  bool lunar = false;      // the date is a Chinese lunar date
  bool leapMonth = false;  // ... in the leap month
  bool male = false;
  std::int16_t province = 0;   // index in the main window's province list
  std::int16_t city = 0;       // index in that province's city list, -1 none
  float longitude = 0;         // degrees, east positive
  float latitude = 0;          // degrees, north positive
  std::string note;            // lines separated by CR LF
  std::int32_t bloodType = 0;  // 0 A, 1 B, 2 AB, 3 O
  std::int16_t zone = 0;       // index in the main window's zone list

  // The zone extension; all empty for a record without one.
  std::optional<UtcOffset> exactOffset;  // the clock's offset, when it differs from `zone`'s hours
  std::string timeZone;                  // the zone of the time-zone database, "" none
  bool standardTimeShown = false;        // a summer-time correction was applied to the time

  static constexpr std::size_t kTimeZoneBytes = 39;

  // Sets the zone to an offset: the zone index gets the nearest whole hour the
  // list has, and `exactOffset` the offset itself when the index cannot say it.
  void SetOffset(UtcOffset offset);
  // The clock's offset: `exactOffset`, or the zone index's hours.
  UtcOffset Offset() const;
  bool HasZoneExtension() const { return exactOffset || !timeZone.empty() || standardTimeShown; }

  // The record as stored. Invalid when a text has no GBK form or is longer
  // than its slot allows, or the zone name is not a zone name of at most
  // kTimeZoneBytes letters, digits and "/_+-".
  Result<std::string> ToBytes() const;
  // Reads a stored record. Damaged when `bytes` is not 1140 bytes long or a
  // text is not GBK.
  static Result<CaseRecord> FromBytes(std::string_view bytes);
};
