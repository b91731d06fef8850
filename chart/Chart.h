// A cast chart as a plain value, and the pure steps that compute it.
//
// Casting is a chain of functions from inputs to outputs: the birth input to
// its prepared times (PrepareBirthTime), the chart settings file to the
// settings (ReadChartSettings), and the prepared times with the body
// longitudes to the whole chart (ComputeChart). The wheel, the legend, the
// report and the hover hints only read a `const Chart&`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calendar/ChineseCalendar.h"
#include "chart/ChartPoints.h"
#include "chart/ChartTypes.h"
#include "platform/Status.h"

// The times of a birth, prepared from its input.
struct BirthTimes {
  // The input with its zone as signed hours east of Greenwich and a missing
  // place replaced by 120° E, 30° N.
  BirthData birth;
  SolarDate solarDate{};       // the local civil birth moment (a lunar input converted)
  ClockReading localTime;      // the same, as a clock reading
  ClockReading referenceTime;  // the same instant as China Standard Time (UTC+8)
  // The lunar date of the local clock date; from 23:00 on, of the next day,
  // since the Chinese day begins at 23:00.
  LunarDate lunarDate{};
  // The local apparent (true) solar time of the same instant, by which the
  // houses are reckoned: the clock corrected for the longitude and the
  // equation of time. It may fall on another date than the clock.
  ClockReading trueSolarTime;
  // The lunar date of the true solar time by the same 23:00 rule.
  LunarDate trueSolarLunarDate{};
};

struct Chart {
  BirthTimes times;
  ChartSettings settings;
  std::array<BodyPosition, kBodyCount> bodies{};
  BodyPosition ascendant;  // only longitude, sign and degInSign are used
  BodyPosition midheaven;
  std::array<double, 12> cusps{};  // cusp of house n at index n − 1
  // How the angles and houses were reckoned, and the house system in effect:
  // equal houses from the ascendant where the chosen system has no cusps at
  // the birth latitude (Placidus and Koch inside the polar circles), and then
  // housesFellBack is set.
  HouseMethod houseMethod = HouseMethod::Classic;
  HouseSystem houseSystem = HouseSystem::Placidus;
  HouseSystem chosenHouseSystem = HouseSystem::Placidus;
  bool housesFellBack = false;
  // Aspects between the ten planets, each pair once, lower body first.
  std::vector<AspectPair> aspects;
  // Cyclic numbers of the year, month, day and hour of the birth (months by
  // the sectional terms) and the year's animal.
  FourPillarsResult pillars{};
  // Chiron, Lilith, the true node, Fortune and the Vertex, when the settings
  // switch any of them on (the cast computes them after the daily motions).
  std::optional<ChartPoints> points;

  const BirthData& Birth() const { return times.birth; }
};

// The bodies of a second moment over a natal chart.
struct TransitChart {
  TransitTime moment;                           // as entered
  int zoneHours = 8;                            // signed hours east of Greenwich
  ClockReading referenceTime;                   // the moment as China Standard Time
  std::array<double, kBodyCount> longitudes{};  // each in [0, 360)
  // Retrograde at the moment, by the rule of BodyPosition::retrograde.
  std::array<bool, kBodyCount> retrograde{};
};

// Validates and prepares the times of a birth; Invalid with the user's
// message when the birth cannot be cast.
Result<BirthTimes> PrepareBirthTime(const BirthData& input, const ChineseCalendar& calendar);

// The settings in the INI file at `path`, section "pan": "pos", "line",
// "bkcolor", the house setting "housemethod" (0 classic, 1 exact) and
// "housesystem" (HouseSystem's numbers), and what the wheel shows,
// "degrees" and "aspectlines" (0 off, else on); defaults for what is missing
// or names no method or system. The points' switches as ChartSettings says.
ChartSettings ReadChartSettings(const std::string& path);
// Writes the keys of `settings` into section "pan" of the INI file at
// `path` ("line", "degrees", "aspectlines" and the points' switches as 1 or
// 0) in one write, creating the file if need be and leaving every other line
// alone; the reason when it cannot.
Status WriteChartSettings(const std::string& path, const ChartSettings& settings);

// The chart of prepared birth times with the body longitudes (degrees, Body
// order) of their reference time.
Chart ComputeChart(const BirthTimes& times, const std::array<double, kBodyCount>& longitudes,
                   const ChartSettings& settings, const ChineseCalendar& calendar);

// A point at `longitude` with its sign and its house among `cusps`.
BodyPosition PlacedInHouse(double longitude, const std::array<double, 12>& cusps);

// Fills each body's daily motion and retrograde mark from its longitudes
// `minutes` before and after the chart's moment (a central difference).
void SetDailyMotions(Chart& chart, const std::array<double, kBodyCount>& before,
                     const std::array<double, kBodyCount>& after, int minutes);

// The same for the bodies of a transit: their retrograde marks.
void SetTransitMotions(TransitChart& transit, const std::array<double, kBodyCount>& before,
                       const std::array<double, kBodyCount>& after, int minutes);

// The aspects between the ten planets under `orb`, by the rule of `method`
// (AspectOfSeparation).
std::vector<AspectPair> FindAspects(const std::array<BodyPosition, kBodyCount>& bodies, int orb,
                                    HouseMethod method = HouseMethod::Classic);

// Checks a transit moment against the natal chart: it must exist and not lie
// before the birth (Invalid with the user's message). The transit has
// everything but the longitudes.
Result<TransitChart> PrepareTransit(const TransitTime& moment, const Chart& natal, const ChineseCalendar& calendar);
