#include "chart/BirthEntry.h"

#include <cmath>

#include "platform/Gbk.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"
#include "tools/DegMin.h"

namespace {

// A value that no range admits: what a text that is not an integer counts as.
constexpr long long kNotANumber = 1000000;

long long IntegerOrNotANumber(std::string_view text) { return NumberText::IntegerOf(text).value_or(kNotANumber); }

bool Refuse(BirthEntryRefusal& refusal, std::string text, std::string caption, MessageIcon icon,
            BirthField focus = BirthField::None) {
  refusal = BirthEntryRefusal{Message{std::move(text), std::move(caption), icon}, focus};
  return false;
}

// "D:M" with at least three characters and something after its first ":",
// or decimal degrees ("116.4").
bool WellFormedCoordinate(std::string_view text) {
  if (ParseDecimalDegrees(text)) return true;
  const std::size_t colon = text.find(':');
  return text.size() >= 3 && colon != std::string_view::npos && colon + 1 < text.size();
}

struct DegreesAndMinutes {
  long long degrees, minutes;
};

// A well-formed coordinate's degrees and minutes; a part that is no integer
// counts as kNotANumber. Decimal degrees give their whole degrees and
// minutes 0, so that 180.5 fares as 180:30 does (refused with the value).
DegreesAndMinutes SplitCoordinate(std::string_view text) {
  if (const std::optional<double> decimal = ParseDecimalDegrees(text)) {
    const double whole = std::trunc(*decimal);
    return {std::fabs(whole) >= kNotANumber ? kNotANumber : static_cast<long long>(whole), 0};
  }
  const DegMinTexts parts = SplitDegMin(text).value_or(DegMinTexts{});
  return {IntegerOrNotANumber(parts.degrees), IntegerOrNotANumber(parts.minutes)};
}

constexpr const char* kFormatText =
    "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n 经度=117:48  纬度=25:42\n"
    "注意:东经为正，西经为负。北纬为正，南纬为负。";

bool CheckName(const std::string& name, BirthEntryRefusal& refusal) {
  if (name.empty()) return Refuse(refusal, "姓名不能为空", "提示", MessageIcon::Information, BirthField::Name);
  if (name.find_first_of("*|") != std::string::npos)
    return Refuse(refusal, "姓名不能含有'*' 和 '|'", "提示", MessageIcon::Information, BirthField::Name);
  // Cases keep names in GBK: a character it lacks (an emoji, a rare
  // character) would be lost, so it is refused here by name.
  for (char32_t c : Utf8::Decode(name)) {
    const std::string character = Utf8::Encode(std::u32string(1, c));
    if (!Gbk::CanEncode(character))
      return Refuse(refusal, "姓名中的“" + character + "”无法保存，请换一种写法", "提示", MessageIcon::Information,
                    BirthField::Name);
  }
  if (Gbk::ByteLength(name).value_or(0) > kBirthNameBytes)
    return Refuse(refusal, "姓名最长8个字节(4个汉字)", "提示", MessageIcon::Information, BirthField::Name);
  return true;
}

}  // namespace

bool CheckBirthEntry(const BirthPanelInput& in, BirthData& birth, BirthEntryRefusal& refusal) {
  if (!CheckName(in.name, refusal)) return false;

  const long long year = IntegerOrNotANumber(in.yearText);
  if (year < kFirstBirthYear || year > kLastBirthYear)
    return Refuse(refusal, "年份最大范围1900-2050", "年份错误", MessageIcon::Warning, BirthField::Year);

  if (!WellFormedCoordinate(in.longitudeText))
    return Refuse(refusal, kFormatText, "格式错误", MessageIcon::Error, BirthField::Longitude);
  if (!WellFormedCoordinate(in.latitudeText))
    return Refuse(refusal, kFormatText, "格式错误", MessageIcon::Error, BirthField::Latitude);
  const DegreesAndMinutes lon = SplitCoordinate(in.longitudeText);
  const DegreesAndMinutes lat = SplitCoordinate(in.latitudeText);
  if (lon.degrees < -180 || lon.degrees > 180)
    return Refuse(refusal, "经度在-180至180之间", "经度错误", MessageIcon::Error, BirthField::Longitude);
  if (lon.minutes < 0 || lon.minutes > 59)
    return Refuse(refusal, "分数在0-59", "格式错误", MessageIcon::Error, BirthField::Longitude);
  if (lat.degrees < -90 || lat.degrees > 90)
    return Refuse(refusal, "纬度在-90至90之间", "纬度错误", MessageIcon::Error, BirthField::Latitude);
  if (lat.minutes < 0 || lat.minutes > 59)
    return Refuse(refusal, "分数在0-59", "格式错误", MessageIcon::Error, BirthField::Latitude);
  // Both texts are integer:integer by now.
  const float longitude = static_cast<float>(ParseDegMin(in.longitudeText).value_or(kNotANumber));
  const float latitude = static_cast<float>(ParseDegMin(in.latitudeText).value_or(kNotANumber));
  if (!(longitude > -180 && longitude < 180 && latitude > -90 && latitude < 90))
    return Refuse(refusal, "经度在-180至180之间，纬度在-90至90之间", "数据无效", MessageIcon::Error);

  BirthData b;
  b.name = in.name;
  b.year = static_cast<std::int16_t>(year);
  b.month = static_cast<std::int16_t>(in.monthIndex + 1);
  b.day = static_cast<std::int16_t>(in.dayIndex + 1);
  b.hour = static_cast<std::int16_t>(in.hourIndex);
  b.minute = static_cast<std::int16_t>(in.minuteIndex);
  b.zone = static_cast<std::int8_t>(in.zoneIndex);
  b.lunarInput = in.lunar ? 1 : 0;
  b.leapMonth = in.leapMonth ? 1 : 0;
  b.male = in.male ? 1 : 0;
  b.province = static_cast<std::int16_t>(in.provinceIndex);
  b.city = static_cast<std::int16_t>(in.cityIndex);
  b.longitude = longitude;
  b.latitude = latitude;
  b.bloodType = static_cast<std::uint8_t>(in.bloodTypeIndex);
  birth = std::move(b);
  return true;
}

bool CheckTransitEntry(const TransitEntry& in, TransitTime& moment, BirthEntryRefusal& refusal) {
  const long long year = IntegerOrNotANumber(in.yearText);
  if (year < kFirstTransitYear || year > kLastTransitYear)
    return Refuse(refusal, "年份最大范围1900-2100", "年份错误", MessageIcon::Warning, BirthField::Year);
  moment = TransitTime{static_cast<std::int16_t>(year),
                       static_cast<std::int16_t>(in.monthIndex + 1),
                       static_cast<std::int16_t>(in.dayIndex + 1),
                       static_cast<std::int16_t>(in.hourIndex),
                       static_cast<std::int16_t>(in.minuteIndex),
                       static_cast<std::uint8_t>(in.zoneIndex)};
  return true;
}

CaseRecord CaseRecordOf(const BirthData& b) {
  CaseRecord r;
  r.name = b.name;
  r.year = b.year;
  r.month = b.month;
  r.day = b.day;
  r.hour = b.hour;
  r.minute = b.minute;
  r.lunar = b.lunarInput != 0;
  r.leapMonth = b.leapMonth != 0;
  r.male = b.male != 0;
  r.province = b.province;
  r.city = b.city;
  r.longitude = b.longitude;
  r.latitude = b.latitude;
  r.zone = b.zone;
  r.bloodType = b.bloodType;
  return r;
}

BirthData BirthDataOf(const CaseRecord& r) {
  BirthData b;
  b.name = r.name;
  b.year = r.year;
  b.month = r.month;
  b.day = r.day;
  b.hour = r.hour;
  b.minute = r.minute;
  b.lunarInput = r.lunar ? 1 : 0;
  b.leapMonth = r.leapMonth ? 1 : 0;
  b.male = r.male ? 1 : 0;
  b.province = r.province;
  b.city = r.city;
  b.longitude = r.longitude;
  b.latitude = r.latitude;
  b.zone = static_cast<std::int8_t>(r.zone);
  b.bloodType = static_cast<std::uint8_t>(r.bloodType);
  return b;
}
