#include "tools/DegMin.h"

#include <gtest/gtest.h>

#include <string>

TEST(Coordinates, RoundHalfDownSendsHalvesDown) {
  struct Case {
    double x;
    long long rounded;
  };
  for (Case c : {Case{2.5, 2}, Case{-2.5, -3}, Case{2.6, 3}, Case{2.4, 2}, Case{-2.4, -2}, Case{0, 0},
                 Case{48.000183, 48}, Case{41.99995, 42}})
    EXPECT_EQ(RoundHalfDown(c.x), c.rounded) << c.x;
}

TEST(Coordinates, ParseDegMinReadsIntegersOnly) {
  struct Case {
    const char* text;
    std::optional<double> degrees;
  };
  for (Case c :
       {Case{"120:00", 120.0}, Case{"117:48", 117.8}, Case{"-73:30", -73.5}, Case{"-0:30", -0.5}, Case{"0:30", 0.5},
        Case{"25:42", 25.7}, Case{":30", std::nullopt}, Case{"12:", std::nullopt}, Case{"12", std::nullopt},
        Case{"12:3x", std::nullopt}, Case{"1.5:3", std::nullopt}, Case{"abc", std::nullopt},
        // Decimal degrees, as maps give them.
        Case{"116.4", 116.4}, Case{"-73.98", -73.98}, Case{" +39.9042 ", 39.9042}, Case{"-0.5", -0.5},
        Case{"116.", std::nullopt}, Case{".5", std::nullopt}, Case{"1e2.5", std::nullopt}, Case{"1.5.3", std::nullopt},
        Case{"--1.5", std::nullopt}, Case{"nan.0", std::nullopt}}) {
    std::optional<double> v = ParseDegMin(c.text);
    ASSERT_EQ(v.has_value(), c.degrees.has_value()) << c.text;
    if (v) {
      EXPECT_NEAR(*v, *c.degrees, 1e-12) << c.text;
    }
  }
}

TEST(Coordinates, DecimalDegreesAreShownBackAsDegreesAndMinutes) {
  EXPECT_EQ(FormatDegMin(*ParseDegMin("116.4")), "116:24");
  EXPECT_EQ(FormatDegMin(*ParseDegMin("-73.98")), "-73:59");  // 58.8′, to the nearest minute
}

TEST(Coordinates, FormatDegMinWritesWholeMinutes) {
  struct Case {
    double degrees;
    const char* text;
  };
  for (Case c : {Case{120, "120:0"}, Case{117.8f, "117:48"}, Case{-73.5, "-73:30"}, Case{-0.5, "-0:30"},
                 Case{25.7f, "25:42"}, Case{0, "0:0"}, Case{117.995, "118:0"}, Case{-40.25f, "-40:15"}})
    EXPECT_EQ(FormatDegMin(c.degrees), c.text) << c.degrees;
}

TEST(Coordinates, EveryMinuteSurvivesTheTripThroughAStoredFloat) {
  // Cases keep coordinates as 32-bit floats; the text must come back unchanged.
  for (int degrees : {-179, -90, -1, 0, 1, 25, 89, 117, 179})
    for (int minutes = 0; minutes < 60; ++minutes) {
      if (degrees == 0 && minutes == 0) continue;
      std::string text = std::to_string(degrees) + ":" + std::to_string(minutes);
      float stored = static_cast<float>(*ParseDegMin(text));
      EXPECT_EQ(FormatDegMin(stored), text);
    }
}

TEST(Coordinates, SplitDegMinCutsAtTheFirstColon) {
  auto parts = SplitDegMin("-73:30:5");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->degrees, "-73");
  EXPECT_EQ(parts->minutes, "30:5");
  EXPECT_FALSE(SplitDegMin("7330"));
  EXPECT_EQ(DegMinValue(true, 0, 30), -0.5);
  EXPECT_EQ(DegMinValue(true, -73, 30), -73.5);  // the sign is the text's, not the number's
}
