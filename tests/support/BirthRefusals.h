// The birth panel's refusals as one table, each a change of one text of the
// sample birth (SamplePanelInput) with the message it gets and the field that
// takes the focus. The model (CheckBirthEntry), the window's panel and
// sidero-cli cast are each tested against it, so that a message is changed
// in one place.
#pragma once

#include <string>
#include <vector>

#include "chart/BirthEntry.h"
#include "platform/Message.h"

// The text a refusal changes.
enum class PanelText { Name, Year, Longitude, Latitude };

struct BirthRefusal {
  PanelText text;
  std::string value;
  Message message;
  BirthField focus;
  // Whether sidero-cli can be given the value at all: its --date takes digits
  // only, so a year that is not a number is a usage error there.
  bool cli = true;
};

inline constexpr const char* kCoordinateFormat =
    "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n 经度=117:48  纬度=25:42\n"
    "注意:东经为正，西经为负。北纬为正，南纬为负。";

inline const std::vector<BirthRefusal>& BirthRefusals() {
  using enum PanelText;
  static const Message name{"姓名不能含有'*' 和 '|'", "提示", MessageIcon::Information};
  static const Message length{"姓名最长8个字节(4个汉字)", "提示", MessageIcon::Information};
  static const Message year{"年份最大范围1900-2050", "年份错误", MessageIcon::Warning};
  static const Message format{kCoordinateFormat, "格式错误", MessageIcon::Error};
  static const Message longitude{"经度在-180至180之间", "经度错误", MessageIcon::Error};
  static const Message latitude{"纬度在-90至90之间", "纬度错误", MessageIcon::Error};
  static const Message minutes{"分数在0-59", "格式错误", MessageIcon::Error};
  static const Message invalid{"经度在-180至180之间，纬度在-90至90之间", "数据无效", MessageIcon::Error};
  static const std::vector<BirthRefusal> refusals = {
      {Name, "", {"姓名不能为空", "提示", MessageIcon::Information}, BirthField::Name},
      {Name, "张*", name, BirthField::Name},
      {Name, "|", name, BirthField::Name},
      {Name, "张三李四王", length, BirthField::Name},
      {Name, "abcdefghi", length, BirthField::Name},
      // A character GBK lacks: the case could not be saved.
      {Name,
       "张\xF0\x9F\x98\x80",
       {"姓名中的“\xF0\x9F\x98\x80”无法保存，请换一种写法", "提示", MessageIcon::Information},
       BirthField::Name},
      {Year, "19a5", year, BirthField::Year, false},
      {Year, "1899", year, BirthField::Year},
      {Year, "2051", year, BirthField::Year},
      {Year, "67436", year, BirthField::Year},  // never narrowed to 16 bits
      {Year, "99999999999999999999", year, BirthField::Year, false},
      {Longitude, "12", format, BirthField::Longitude},
      {Longitude, "12:", format, BirthField::Longitude},
      {Longitude, "1230", format, BirthField::Longitude},
      {Latitude, "3:", format, BirthField::Latitude},
      // An empty degree text counts as no number at all.
      {Longitude, ":30", longitude, BirthField::Longitude},
      {Longitude, "181:00", longitude, BirthField::Longitude},
      {Longitude, "120:-5", minutes, BirthField::Longitude},
      {Longitude, "120:60", minutes, BirthField::Longitude},
      {Latitude, "-91:00", latitude, BirthField::Latitude},
      {Latitude, "30:x", minutes, BirthField::Latitude},
      {Longitude, "180:00", invalid, BirthField::None},
      {Longitude, "-180:00", invalid, BirthField::None},
      {Latitude, "90:00", invalid, BirthField::None},
      // Decimal degrees go through the same checks.
      {Longitude, "116.", format, BirthField::Longitude},
      {Longitude, "181.5", longitude, BirthField::Longitude},
      {Latitude, "-90.25", invalid, BirthField::None},
      {Latitude, "-91.0", latitude, BirthField::Latitude},
      {Longitude, "180.0", invalid, BirthField::None},
  };
  return refusals;
}

// "name 张*", for test messages.
inline std::string Label(const BirthRefusal& r) {
  static const char* const names[] = {"name", "year", "longitude", "latitude"};
  return std::string(names[static_cast<int>(r.text)]) + " " + r.value;
}
