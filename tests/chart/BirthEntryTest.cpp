// The birth panel's checks, in their order, with each refusal's text,
// caption, icon and focus; and the birth <-> case conversions.
#include <gtest/gtest.h>

#include "chart/BirthEntry.h"
#include "tests/support/BirthRefusals.h"
#include "tests/support/SampleBirth.h"

namespace {

BirthPanelInput Panel() { return SamplePanelInput(); }

TEST(BirthEntry, RefusalsInTheirOrder) {
  for (const BirthRefusal& r : BirthRefusals()) {
    BirthPanelInput in = Panel();
    (r.text == PanelText::Name        ? in.name
     : r.text == PanelText::Year      ? in.yearText
     : r.text == PanelText::Longitude ? in.longitudeText
                                      : in.latitudeText) = r.value;
    BirthData birth;
    birth.name = "unchanged";
    BirthEntryRefusal refusal;
    EXPECT_FALSE(CheckBirthEntry(in, birth, refusal)) << Label(r);
    EXPECT_EQ(refusal.message, r.message) << Label(r);
    EXPECT_EQ(refusal.focus, r.focus) << Label(r);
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
