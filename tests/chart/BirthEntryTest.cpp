// The birth panel's checks, in their order, with each refusal's text,
// caption, icon and focus; and the birth <-> case conversions.
#include <gtest/gtest.h>

#include "chart/BirthEntry.h"

namespace {

constexpr const char* kFormat =
    "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n 经度=117:48  纬度=25:42\n"
    "注意:东经为正，西经为负。北纬为正，南纬为负。";

BirthPanelInput Panel() {
  BirthPanelInput in;
  in.name = "张三";
  in.yearText = "1985";
  in.monthIndex = 5;
  in.dayIndex = 14;
  in.hourIndex = 8;
  in.minuteIndex = 30;
  in.zoneIndex = 8;
  in.provinceIndex = 1;
  in.cityIndex = 0;
  in.longitudeText = "116:24";
  in.latitudeText = "39:54";
  in.bloodTypeIndex = 2;
  return in;
}

TEST(BirthEntry, RefusalsInTheirOrder) {
  const struct {
    const char* field;  // which text the case changes
    std::string value;
    Message message;
    BirthField focus;
  } cases[] = {
      {"name", "", {"姓名不能为空", "提示", MessageIcon::Information}, BirthField::Name},
      {"name", "a*", {"姓名不能含有'*' 和 '|'", "提示", MessageIcon::Information}, BirthField::Name},
      {"name", "|", {"姓名不能含有'*' 和 '|'", "提示", MessageIcon::Information}, BirthField::Name},
      {"name", "一二三四五", {"姓名最长8个字节(4个汉字)", "提示", MessageIcon::Information}, BirthField::Name},
      {"name", "abcdefghi", {"姓名最长8个字节(4个汉字)", "提示", MessageIcon::Information}, BirthField::Name},
      {"name",
       "王\xF0\x9F\x98\x80",
       {"姓名中的“\xF0\x9F\x98\x80”无法保存，请换一种写法", "提示", MessageIcon::Information},
       BirthField::Name},
      {"year", "abcd", {"年份最大范围1900-2050", "年份错误", MessageIcon::Warning}, BirthField::Year},
      {"year", "1899", {"年份最大范围1900-2050", "年份错误", MessageIcon::Warning}, BirthField::Year},
      {"year", "2051", {"年份最大范围1900-2050", "年份错误", MessageIcon::Warning}, BirthField::Year},
      {"year", "99999999999999999999", {"年份最大范围1900-2050", "年份错误", MessageIcon::Warning}, BirthField::Year},
      {"lon", "12", {kFormat, "格式错误", MessageIcon::Error}, BirthField::Longitude},
      {"lon", "12:", {kFormat, "格式错误", MessageIcon::Error}, BirthField::Longitude},
      {"lon", "1230", {kFormat, "格式错误", MessageIcon::Error}, BirthField::Longitude},
      {"lat", "3:", {kFormat, "格式错误", MessageIcon::Error}, BirthField::Latitude},
      // An empty degree text counts as no number at all.
      {"lon", ":30", {"经度在-180至180之间", "经度错误", MessageIcon::Error}, BirthField::Longitude},
      {"lon", "181:00", {"经度在-180至180之间", "经度错误", MessageIcon::Error}, BirthField::Longitude},
      {"lon", "120:-5", {"分数在0-59", "格式错误", MessageIcon::Error}, BirthField::Longitude},
      {"lon", "120:60", {"分数在0-59", "格式错误", MessageIcon::Error}, BirthField::Longitude},
      {"lat", "-91:00", {"纬度在-90至90之间", "纬度错误", MessageIcon::Error}, BirthField::Latitude},
      {"lat", "30:x", {"分数在0-59", "格式错误", MessageIcon::Error}, BirthField::Latitude},
      {"lon", "180:00", {"经度在-180至180之间，纬度在-90至90之间", "数据无效", MessageIcon::Error}, BirthField::None},
      {"lon", "-180:00", {"经度在-180至180之间，纬度在-90至90之间", "数据无效", MessageIcon::Error}, BirthField::None},
      {"lat", "90:00", {"经度在-180至180之间，纬度在-90至90之间", "数据无效", MessageIcon::Error}, BirthField::None},
      // Decimal degrees go through the same checks.
      {"lon", "116.", {kFormat, "格式错误", MessageIcon::Error}, BirthField::Longitude},
      {"lon", "181.5", {"经度在-180至180之间", "经度错误", MessageIcon::Error}, BirthField::Longitude},
      {"lat", "-90.25", {"经度在-180至180之间，纬度在-90至90之间", "数据无效", MessageIcon::Error}, BirthField::None},
      {"lat", "-91.0", {"纬度在-90至90之间", "纬度错误", MessageIcon::Error}, BirthField::Latitude},
      {"lon", "180.0", {"经度在-180至180之间，纬度在-90至90之间", "数据无效", MessageIcon::Error}, BirthField::None},
  };
  for (const auto& c : cases) {
    BirthPanelInput in = Panel();
    const std::string field = c.field;
    (field == "name"   ? in.name
     : field == "year" ? in.yearText
     : field == "lon"  ? in.longitudeText
                       : in.latitudeText) = c.value;
    BirthData birth;
    birth.name = "unchanged";
    BirthEntryRefusal refusal;
    EXPECT_FALSE(CheckBirthEntry(in, birth, refusal)) << field << " " << c.value;
    EXPECT_EQ(refusal.message, c.message) << field << " " << c.value;
    EXPECT_EQ(refusal.focus, c.focus) << field << " " << c.value;
    EXPECT_EQ(birth.name, "unchanged");
  }

  // The first failing check decides: a bad name before a bad year before a
  // bad coordinate.
  BirthPanelInput in = Panel();
  in.name = "";
  in.yearText = "x";
  in.longitudeText = "1";
  BirthData birth;
  BirthEntryRefusal refusal;
  ASSERT_FALSE(CheckBirthEntry(in, birth, refusal));
  EXPECT_EQ(refusal.message.text, "姓名不能为空");
  // Both coordinates' forms are checked before any degrees.
  in = Panel();
  in.longitudeText = "200:00";
  in.latitudeText = "30";
  ASSERT_FALSE(CheckBirthEntry(in, birth, refusal));
  EXPECT_EQ(refusal.message.caption, "格式错误");
}

TEST(BirthEntry, FillsTheBirthFromThePanel) {
  const struct {
    const char* longitude;
    const char* latitude;
    float expectedLongitude, expectedLatitude;
  } cases[] = {
      {"-73:30", "-40:15", -73.5f, -40.25f},
      {"-0:30", "0:30", -0.5f, 0.5f},
      {"179:59", "89:59", 179 + 59 / 60.0f, 89 + 59 / 60.0f},
      {" 117:48", "25:42", 117.8f, 25.7f},
      {"116.4", "39.9", 116.4f, 39.9f},
      {"-73.98", "40.75", -73.98f, 40.75f},
      {"179.99", "-89.5", 179.99f, -89.5f},
  };
  for (const auto& c : cases) {
    BirthPanelInput in = Panel();
    in.longitudeText = c.longitude;
    in.latitudeText = c.latitude;
    BirthData b;
    BirthEntryRefusal refusal;
    ASSERT_TRUE(CheckBirthEntry(in, b, refusal)) << c.longitude << " " << refusal.message.text;
    EXPECT_FLOAT_EQ(b.longitude, c.expectedLongitude) << c.longitude;
    EXPECT_FLOAT_EQ(b.latitude, c.expectedLatitude) << c.latitude;
  }

  BirthPanelInput in = Panel();
  in.lunar = true;
  in.leapMonth = true;
  in.male = false;
  in.cityIndex = -1;
  in.zoneIndex = 20;
  BirthData b;
  BirthEntryRefusal refusal;
  ASSERT_TRUE(CheckBirthEntry(in, b, refusal));
  EXPECT_EQ(b.name, "张三");
  EXPECT_EQ(b.year, 1985);
  EXPECT_EQ(b.month, 6);
  EXPECT_EQ(b.day, 15);
  EXPECT_EQ(b.hour, 8);
  EXPECT_EQ(b.minute, 30);
  EXPECT_EQ(b.zone, 20);
  EXPECT_EQ(b.lunarInput, 1);
  EXPECT_EQ(b.leapMonth, 1);
  EXPECT_EQ(b.male, 0);
  EXPECT_EQ(b.province, 1);
  EXPECT_EQ(b.city, -1);
  EXPECT_EQ(b.bloodType, 2);

  // Through a stored case and back, nothing changes.
  const CaseRecord record = CaseRecordOf(b);
  EXPECT_EQ(record.zone, 20);
  EXPECT_EQ(record.bloodType, 2);
  const BirthData back = BirthDataOf(record);
  EXPECT_EQ(back.name, b.name);
  EXPECT_EQ(back.zone, b.zone);
  EXPECT_EQ(back.city, b.city);
  EXPECT_EQ(back.longitude, b.longitude);
  EXPECT_EQ(back.lunarInput, b.lunarInput);
  EXPECT_EQ(back.leapMonth, b.leapMonth);
}

TEST(BirthEntry, TransitYears) {
  TransitEntry in;
  in.monthIndex = 3;
  in.dayIndex = 30;  // 31 April: left to the cast
  in.zoneIndex = 9;
  TransitTime t;
  BirthEntryRefusal refusal;
  for (const char* bad : {"2101", "1899", "", "20x0"}) {
    in.yearText = bad;
    EXPECT_FALSE(CheckTransitEntry(in, t, refusal)) << bad;
    EXPECT_EQ(refusal.message, (Message{"年份最大范围1900-2100", "年份错误", MessageIcon::Warning}));
    EXPECT_EQ(refusal.focus, BirthField::Year);
  }
  in.yearText = "2100";
  ASSERT_TRUE(CheckTransitEntry(in, t, refusal));
  EXPECT_EQ(t.year, 2100);
  EXPECT_EQ(t.month, 4);
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.zone, 9);
}

}  // namespace
