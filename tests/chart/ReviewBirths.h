// Real births cast with the program's own ephemeris, for tests that read a
// whole chart: the four births of the report review (a woman born at 23:40
// in 成都 whose midheaven is about to change sign, a man in 哈尔滨 with a
// T-square and the Sun at 29°57′ Scorpio, a woman in 广州 with five planets
// in Capricorn and the 8th house, a man in 乌鲁木齐 born at a full moon with
// planets on the ascendant and descendant) and a few more.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calendar/ChineseCalendar.h"
#include "chart/Chart.h"
#include "chart/ChartEngine.h"

struct ReviewBirth {
  const char* label;
  const char* name;
  bool male;
  int year, month, day, hour, minute;
  double longitude, latitude;  // degrees
  int bloodType;
};

inline constexpr ReviewBirth kReviewA = {"A", "林晓梅", false, 1962, 8, 14, 23, 40, 104 + 4 / 60.0, 30 + 40 / 60.0, 1};
inline constexpr ReviewBirth kReviewB = {"B", "赵建国", true, 1975, 11, 23, 5, 36, 126 + 38 / 60.0, 45 + 45 / 60.0, 3};
inline constexpr ReviewBirth kReviewC = {"C", "陈思雨", false, 1990, 1, 10, 14, 25, 113 + 16 / 60.0, 23 + 8 / 60.0, 0};
inline constexpr ReviewBirth kReviewD = {"D", "王子轩", true, 2008, 6, 18, 21, 50, 87 + 37 / 60.0, 43 + 49 / 60.0, 2};

inline BirthData BirthOf(const ReviewBirth& r) {
  BirthData b;
  b.name = r.name;
  b.male = r.male ? 1 : 0;
  b.year = static_cast<std::int16_t>(r.year);
  b.month = static_cast<std::int16_t>(r.month);
  b.day = static_cast<std::int16_t>(r.day);
  b.hour = static_cast<std::int16_t>(r.hour);
  b.minute = static_cast<std::int16_t>(r.minute);
  b.zone = 8;
  b.longitude = static_cast<float>(r.longitude);
  b.latitude = static_cast<float>(r.latitude);
  b.bloodType = static_cast<std::uint8_t>(r.bloodType);
  return b;
}

// The chart the engine casts for `birth` with the default settings (orb 5,
// classic Placidus houses), daily motions included.
inline Chart CastWithEphemeris(const BirthData& birth) {
  const ChineseCalendar calendar;
  const Result<BirthTimes> prepared = PrepareBirthTime(birth, calendar);
  EXPECT_TRUE(prepared) << prepared.Message();
  const BirthTimes times = prepared ? *prepared : BirthTimes{};
  Chart chart = ComputeChart(times, EphemerisPositions(times.referenceTime), ChartSettings{}, calendar);
  const long long moment = MinutesFromCivil(times.referenceTime);
  SetDailyMotions(chart, EphemerisPositions(CivilFromMinutes(moment - 1)),
                  EphemerisPositions(CivilFromMinutes(moment + 1)), 1);
  return chart;
}

inline Chart CastWithEphemeris(const ReviewBirth& r) { return CastWithEphemeris(BirthOf(r)); }
