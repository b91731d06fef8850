// Charts for the tests of the forecasting techniques: one cast by the exact
// method from a birth, and one that holds chosen places and houses.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "chart/ChartCast.h"

// A birth in Beijing, China Standard Time.
inline BirthData BeijingBirth(int year, int month, int day, int hour, int minute) {
  BirthData b;
  b.name = "某人";
  b.year = static_cast<std::int16_t>(year);
  b.month = static_cast<std::int16_t>(month);
  b.day = static_cast<std::int16_t>(day);
  b.hour = static_cast<std::int16_t>(hour);
  b.minute = static_cast<std::int16_t>(minute);
  b.zone = 8;
  b.longitude = 116.4f;
  b.latitude = 39.9f;
  return b;
}

inline Chart ExactCast(const BirthData& birth) {
  ChartSettings settings;
  settings.houseMethod = HouseMethod::Exact;
  Result<Chart> chart = CastChart(birth, settings);
  EXPECT_TRUE(chart.IsOk()) << chart.Message();
  return chart.IsOk() ? *chart : Chart{};
}

// A chart of the ten planets' longitudes, an ascendant and a midheaven, with
// equal houses of 30° from 0° Aries (house n from 30 (n − 1)°).
inline Chart PlacedChart(const std::array<double, 10>& planets, double ascendant, double midheaven) {
  Chart chart;
  for (int h = 0; h < 12; ++h) chart.cusps[h] = 30.0 * h;
  for (int k = 0; k < 10; ++k) chart.bodies[k] = PlacedInHouse(planets[k], chart.cusps);
  chart.ascendant = PlacedInHouse(ascendant, chart.cusps);
  chart.midheaven = PlacedInHouse(midheaven, chart.cusps);
  return chart;
}
