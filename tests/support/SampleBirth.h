// The births the tests and benchmarks cast when any ordinary birth will do.
#pragma once

#include "chart/BirthEntry.h"
#include "chart/ChartTypes.h"

// 某人, 1 May 1990 12:00 China Standard Time, at 116.5° E, 39.5° N.
inline BirthData SampleBirth() {
  BirthData b;
  b.name = "某人";
  b.year = 1990;
  b.month = 5;
  b.day = 1;
  b.hour = 12;
  b.minute = 0;
  b.zone = 8;
  b.longitude = 116.5f;
  b.latitude = 39.5f;
  return b;
}

// The birth panel filled as a user does for 张三, 15 June 1985 8:30 东八区,
// 北京 by its coordinates (116:24, 39:54), blood type AB; it passes every
// check.
inline BirthPanelInput SamplePanelInput() {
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
