// The calendar tables as the build compiles them in from resources/calendar/:
// one row per year, one line per row.
#pragma once

#include <string_view>

std::string_view CalendarMonthTermText();     // MonthTermTable, 1899-2051
std::string_view CalendarMidTermText();       // MidTermTable, 1899-2050
std::string_view CalendarSolarToLunarText();  // SolarToLunarTable, 1900-2050
std::string_view CalendarLunarToSolarText();  // LunarToSolarTable, lunar years 1900-2050
