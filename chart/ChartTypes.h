// Types and tables shared by every part of the chart: the chart points and
// signs with their Chinese names, the birth and transit input, the settings
// read from set.ini, and the size of the wheel picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/CivilTime.h"

// Chart points in the chart's order. The aspects, the report and the aspect
// grid use the ten planets Sun … Pluto only.
enum Body : int { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, NorthNode, SouthNode };
constexpr int kBodyCount = 12;
constexpr int kPlanetCount = 10;

// The points beyond the planets and the mean nodes (chart/ChartPoints.h), in
// the order their switches and records keep.
enum ChartPoint : int { ChironPoint, LilithPoint, TrueNodePoint, FortunePoint, VertexPoint };
constexpr int kChartPointCount = 5;
// One switch per point, in ChartPoint order.
using PointSwitches = std::array<bool, kChartPointCount>;

enum ZodiacSign : int {
  Aries,
  Taurus,
  Gemini,
  Cancer,
  Leo,
  Virgo,
  Libra,
  Scorpio,
  Sagittarius,
  Capricorn,
  Aquarius,
  Pisces
};

extern const std::array<std::string_view, kBodyCount> BodyNames;
extern const std::array<std::string_view, kBodyCount> BodyShortNames;
extern const std::array<std::string_view, 12> SignNames;
// Character codes of the sign glyphs in the Wingdings symbol font.
extern const std::array<char, 12> SignGlyphs;
// The ruling body of each sign.
extern const std::array<Body, 12> SignRulers;

// Aspect codes 0–4 (conjunction, sextile, square, trine, opposition); -1 none.
constexpr int kNoAspect = -1;
extern const std::array<std::string_view, 5> AspectGridNames;    // 合 六 四 三 冲
extern const std::array<std::string_view, 5> AspectReportNames;  // 相合 六分 …

// The wheel picture of the main window, in logical pixels; the whole drawing
// is measured from its width.
constexpr int kPictureWidth = 537;
constexpr int kPictureHeight = 445;

// The chart input. Texts are UTF-8.
struct BirthData {
  std::string name;
  std::int16_t year = 2000;
  std::int16_t month = 1;
  std::int16_t day = 1;
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  // Index of the zone list: 0 = UTC, 1–12 = UTC+1 … +12, 13–23 = UTC−1 … −11
  // (v > 12 means 12 − v hours, so 24 is UTC−12); a negative value is already
  // a count of hours.
  std::int8_t zone = 8;
  std::uint8_t lunarInput = 0;
  std::uint8_t leapMonth = 0;
  std::uint8_t male = 1;
  std::int16_t province = 0;  // the window's place selection, not read by the chart
  std::int16_t city = 0;
  float longitude = 120;       // degrees, east positive; below −500: no place given
  float latitude = 30;         // degrees, north positive
  std::uint8_t bloodType = 0;  // 0 A, 1 B, 2 AB, 3 O
};

// The transit moment: local civil time and a zone index coded as in BirthData.
struct TransitTime {
  std::int16_t year = 2000;
  std::int16_t month = 1;
  std::int16_t day = 1;
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  std::uint8_t zone = 8;
};

struct BodyPosition {
  double longitude = 0;  // [0, 360)
  std::uint8_t sign = 0;
  std::int8_t house = 0;  // house number − 1
  float degInSign = 0;
  float degInHouse = 0;
  // Motion in longitude, degrees per day; negative while the body moves
  // backwards through the signs. 0 where the cast had no second moment.
  double dailyMotion = 0;
  // The body appears to move backwards (逆行). Only the planets Mercury …
  // Pluto are ever marked: the Sun and the Moon never go backwards, and the
  // mean nodes move backwards by nature.
  bool retrograde = false;
};

// How the angles and houses are reckoned. Classic: the sidereal angle from the
// Sun's right ascension and the true local solar time, a fixed obliquity of
// 23.44° and Placidus cusps in three semi-arc steps. Exact: the local apparent
// sidereal time of the moment, the true obliquity of date and every cusp to
// convergence. The values are those stored in set.ini.
enum class HouseMethod : std::uint8_t { Classic = 0, Exact = 1 };
// The house systems, numbered as stored in set.ini.
enum class HouseSystem : std::uint8_t { Placidus = 0, Koch, Regiomontanus, Campanus, Porphyry, Equal, WholeSign };
constexpr int kHouseSystemCount = 7;
// "普拉西度制" … "整宫制", in HouseSystem order.
extern const std::array<std::string_view, kHouseSystemCount> HouseSystemNames;

// skydat/set.ini, section "pan".
struct ChartSettings {
  static constexpr int kDefaultOrb = 5;
  static constexpr ColorRef kDefaultBackground = 0xFFFFFF;

  std::uint8_t orb = kDefaultOrb;                   // "pos", whole degrees
  std::uint8_t line = 0;                            // "line": sign boundaries from the centre
  ColorRef bkcolor = kDefaultBackground;            // "bkcolor"
  HouseMethod houseMethod = HouseMethod::Classic;   // "housemethod"
  HouseSystem houseSystem = HouseSystem::Placidus;  // "housesystem"
  bool degrees = true;                              // "degrees": each body's degree in the scalable view
  bool aspectLines = true;                          // "aspectlines": lines between aspected bodies
  // The points shown on the wheel and read in the report: "chiron", "lilith",
  // "truenode", "fortune", "vertex" (1 on, 0 off). Chiron, Lilith and the
  // Part of Fortune are on where the file has no key.
  static constexpr PointSwitches kDefaultPoints = {true, true, false, true, false};
  PointSwitches points = kDefaultPoints;
  // "pointsinpicture": the fixed picture (the one copied, saved and printed)
  // shows them too; off where the file has no key, so that it stays as it was.
  bool pointsInPicture = false;

  bool operator==(const ChartSettings&) const = default;
};

enum class ChartMode { None = 0, Natal = 1, Transit = 2 };

struct AspectPair {
  int first;  // body, first < second
  int second;
  int aspect;  // 0–4
  bool operator==(const AspectPair&) const = default;
};

// Sign 0–11 of a longitude in [0, 360).
int SignOf(double longitude);
// A longitude in [0, 360) (the ephemeris may give exactly 360; NaN reads as 0).
double NormalizedLongitude(double longitude);
