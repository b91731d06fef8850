#include "platform/UtcOffset.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(UtcOffset, ParsesHoursAndMinutesEastAndWest) {
  struct Case {
    const char* text;
    std::optional<int> minutes;
  };
  for (const Case& c : {
           Case{"8", 480},       Case{"+8", 480},       Case{"-5", -300},    Case{"5:30", 330},    Case{"+5:45", 345},
           Case{"-3:30", -210},  Case{"\u22124", -240}, Case{"UTC+9", 540},  Case{" -0:30 ", -30}, Case{"14", 840},
           Case{"-12:00", -720}, Case{"0", 0},          Case{"14:15", {}},   Case{"-12:01", {}},   Case{"15", {}},
           Case{"5:3", {}},      Case{"5:60", {}},      Case{"", {}},        Case{"--5", {}},      Case{"+-5", {}},
           Case{"5:-3", {}},     Case{"5.5", {}},       Case{"5:30:00", {}}, Case{"abc", {}},
       }) {
    SCOPED_TRACE(c.text);
    const std::optional<UtcOffset> offset = UtcOffset::Parse(c.text);
    ASSERT_EQ(offset.has_value(), c.minutes.has_value());
    if (offset) {
      EXPECT_EQ(offset->Minutes(), *c.minutes);
    }
  }
}

TEST(UtcOffset, TextAndTheNearestHourOfTheZoneList) {
  struct Case {
    int minutes;
    const char* text;
    int nearestHours;
    bool fitsList;
  };
  for (const Case& c : {
           Case{480, "UTC+8", 8, true},
           Case{-240, "UTC\u22124", -4, true},
           Case{330, "UTC+5:30", 6, false},
           Case{345, "UTC+5:45", 6, false},
           Case{-210, "UTC\u22123:30", -4, false},
           Case{570, "UTC+9:30", 10, false},
           Case{525, "UTC+8:45", 9, false},
           Case{0, "UTC±0", 0, true},
           Case{780, "UTC+13", 12, false},
           Case{840, "UTC+14", 12, false},
           Case{-720, "UTC\u221212", -11, false},
           Case{440, "UTC+7:20", 7, false},
       }) {
    SCOPED_TRACE(c.text);
    const UtcOffset offset = *UtcOffset::FromMinutes(c.minutes);
    EXPECT_EQ(offset.Text(), c.text);
    EXPECT_EQ(offset.NearestListHours(), c.nearestHours);
    EXPECT_EQ(offset.FitsZoneList(), c.fitsList);
  }
  EXPECT_EQ(UtcOffsetSecondsText(1172), "UTC+0:19:32");
  EXPECT_EQ(UtcOffsetSecondsText(-17762), "UTC\u22124:56:02");
}

TEST(UtcOffset, TheListsStepByAQuarterHourFromMinusTwelveToPlusFourteen) {
  const std::vector<UtcOffset> list = UtcOffset::ListedOffsets();
  ASSERT_EQ(list.size(), 105u);
  EXPECT_EQ(list.front().Minutes(), -720);
  EXPECT_EQ(list.back().Minutes(), 840);
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  EXPECT_FALSE(UtcOffset::FromMinutes(841));
}
