// One saved chart ("case") as the store keeps it: the birth data of the cast
// that produced it, its category and name, and the user's note.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Status.h"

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
//       52     1  male flag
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

  // The record as stored. Invalid when a text has no GBK form or is longer
  // than its slot allows.
  Result<std::string> ToBytes() const;
  // Reads a stored record. Damaged when `bytes` is not 1140 bytes long or a
  // text is not GBK.
  static Result<CaseRecord> FromBytes(std::string_view bytes);
};
