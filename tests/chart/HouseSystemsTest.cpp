// The exact sidereal frame and the house systems against independent values.
//
// Sources:
// - Sidereal time and nutation: the worked examples of J. Meeus, Astronomical
//   Algorithms (2nd ed., 1998), examples 12.a, 12.b and 22.a.
// - The table of births: reference values computed with ERFA 2.0 (the IAU
//   SOFA routines, through pyerfa): the local apparent sidereal time from
//   eraGst94 (IAU 1982 GMST plus the 1994 equation of the equinoxes), the true
//   obliquity from eraObl80 plus eraNut80, and horizon coordinates from
//   eraHd2ae. Each angle and cusp was then found from its system's
//   geometric definition by bisection on the ecliptic longitude (to 1e-9°):
//   the ascendant as the ecliptic point on the eastern horizon; the
//   midheaven on the upper meridian; Placidus as the point whose hour angle
//   is the stated fraction of its semi-arc; Koch as the ascendant at the
//   moments that cut the midheaven's diurnal semi-arc in thirds;
//   Regiomontanus and Campanus as the eastern point whose plane through the
//   north and south points of the horizon makes the house circle's angle with
//   the horizon (through the equator at hour angles 30° … 150°, through the
//   prime vertical at altitudes 60° … −60°); Porphyry as thirds of the arcs
//   between the angles. The moment in UT is the clock reading less eight hours.
#include "chart/HouseSystems.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CuspOrder.h"
#include "calendar/ChineseCalendar.h"
#include "chart/Chart.h"
#include "chart/ChartEngine.h"
#include "chart/Houses.h"

namespace {

constexpr double kTenthArcMinute = 0.1 / 60.0;  // degrees
constexpr double kArcSecond = 1.0 / 3600.0;

// The difference of two angles, degrees in (−180, 180].
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

#define EXPECT_ANGLE_NEAR(a, b, tolerance) EXPECT_NEAR(AngleDifference((a), (b)), 0.0, (tolerance))

TEST(SiderealTime, MeeusWorkedExamples) {
  // 1987 April 10, 0h UT (examples 12.a and 22.a): the apparent sidereal
  // time 13h10m46.1351s at Greenwich, ε = 23°26′36.850″, from the chart's
  // China Standard Time clock reading 08:00.
  const SkyFrame frame = ExactSkyFrame({1987, 4, 10, 8, 0}, 0, 0);
  EXPECT_NEAR(frame.ramc, (13 + 10 / 60.0 + 46.1351 / 3600) * 15, 0.001 * 15 / 3600);
  EXPECT_NEAR(frame.obliquity, 23 + 26 / 60.0 + 36.850 / 3600, 0.002 * kArcSecond);
  // Each degree east adds a degree.
  EXPECT_ANGLE_NEAR(ExactSkyFrame({1987, 4, 10, 8, 0}, -75.5, 0).ramc, frame.ramc - 75.5, 1e-9);
}

struct ReferenceChart {
  ClockReading chinaTime;
  double longitude, latitude;
  double ramc, obliquity, ascendant, midheaven;
  // Cusps 11, 12, 2, 3 of each system, in the order listed below.
  std::array<std::array<double, 4>, 5> cusps;
};

// Births from the equator to 66° north and south. Cusps: Placidus, Koch,
// Regiomontanus, Campanus, Porphyry.
// clang-format off
const ReferenceChart kBirths[] = {
    {{1985, 6, 15, 8, 30}, 116.400000, 39.900000, 27.140641, 23.442796, 130.167975, 29.193883,
     {{{65.370991, 100.146723, 151.347104, 177.219696}, {72.299916, 103.362053, 156.327677, 182.789579},
       {68.465396, 103.637049, 152.866040, 177.361853}, {60.365639, 96.326905, 158.186118, 183.089479},
       {62.851913, 96.509944, 156.509944, 182.851913}}}},
    {{2000, 6, 21, 8, 0}, 151.200000, -33.866667, 60.695211, 23.437962, 137.445798, 62.752758,
     {{{85.482646, 108.583952, 180.940053, 216.116198}, {84.201810, 108.182344, 173.546385, 211.146664},
       {83.024573, 105.419630, 181.012939, 217.910818}, {80.082691, 101.396683, 187.871915, 222.130581},
       {87.650438, 112.548118, 172.548118, 207.650438}}}},
    {{1950, 1, 1, 20, 0}, -78.500000, 0.000000, 202.067685, 23.448099, 290.401345, 203.840256,
     {{{234.434320, 262.715381, 319.650796, 351.364010}, {234.434320, 262.715381, 319.650796, 351.364010},
       {234.434320, 262.715381, 319.650796, 351.364010}, {234.434320, 262.715381, 319.650796, 351.364010},
       {232.693952, 261.547649, 321.547649, 352.693952}}}},
    {{1972, 3, 10, 15, 45}, 103.800000, 1.350000, 28.133959, 23.444436, 116.620123, 30.234773,
     {{{60.462988, 88.645987, 146.092357, 177.973087}, {60.605771, 88.740596, 146.292215, 178.185324},
       {60.542851, 88.753083, 146.155384, 177.976521}, {60.536178, 88.746729, 146.162451, 177.983985},
       {59.029889, 87.825006, 147.825006, 179.029889}}}},
    {{1945, 10, 10, 10, 10}, 130.800000, -10.000000, 181.620489, 23.446319, 275.491614, 181.766240,
     {{{214.676390, 246.133220, 301.790984, 330.218689}, {216.311455, 247.377932, 302.951328, 331.633908},
       {215.094167, 246.898280, 302.465058, 330.562643}, {214.675737, 246.514873, 302.809278, 330.934830},
       {213.008031, 244.249823, 304.249823, 333.008031}}}},
    {{1960, 6, 21, 14, 0}, -84.100000, 10.000000, 275.336759, 23.441727, 6.293524, 274.898529,
     {{{301.873601, 332.066566, 39.498714, 68.419912}, {302.369930, 332.990213, 38.874138, 68.200022},
       {301.278341, 331.639446, 40.065505, 69.059131}, {300.926673, 331.221075, 40.465300, 69.397582},
       {305.363527, 335.828525, 35.828525, 65.363527}}}},
    {{1978, 8, 8, 1, 0}, -46.600000, -23.500000, 164.260745, 23.439513, 265.490246, 162.924372,
     {{{196.501489, 232.190918, 289.418171, 314.269139}, {201.523981, 236.324387, 291.520412, 316.907595},
       {197.059802, 233.988544, 291.193493, 315.422521}, {194.475451, 231.406898, 292.956822, 317.187113},
       {197.112997, 231.301621, 291.301621, 317.112997}}}},
    {{2005, 5, 5, 5, 5}, 139.700000, 35.700000, 318.794151, 23.440990, 67.052005, 316.337217,
     {{{346.421947, 25.425445, 90.821141, 112.495711}, {354.764591, 34.604663, 92.729301, 115.067714},
       {345.603107, 27.419937, 94.038640, 114.853725}, {339.974081, 19.337249, 98.029118, 118.135601},
       {353.242146, 30.147075, 90.147075, 113.242146}}}},
    {{1993, 9, 23, 3, 12}, -58.400000, -34.600000, 231.256600, 23.439233, 327.700862, 233.640102,
     {{{267.292679, 299.005283, 352.059273, 20.955388}, {269.693356, 299.374531, 356.437288, 25.274626},
       {269.868852, 301.462588, 352.434168, 20.070841}, {264.501879, 296.596918, 356.762954, 24.792191},
       {264.993689, 296.347276, 356.347276, 24.993689}}}},
    {{2012, 12, 12, 18, 30}, 18.400000, -33.900000, 257.428880, 23.435959, 349.397855, 258.436804,
     {{{290.929027, 321.626511, 15.868975, 46.034046}, {290.412232, 319.794196, 19.308348, 48.742459},
       {293.175599, 323.286029, 15.142194, 44.312521}, {288.310887, 318.792241, 19.512428, 49.032815},
       {288.757154, 319.077505, 19.077505, 48.757154}}}},
    {{1900, 3, 1, 0, 0}, -74.000000, 40.700000, 324.013000, 23.451819, 76.333530, 321.635401,
     {{{352.555686, 33.752788, 97.763137, 118.174936}, {4.268757, 45.436910, 100.348797, 121.423591},
       {351.990207, 36.923075, 101.412783, 120.798075}, {344.263575, 25.389002, 106.345629, 124.867307},
       {359.868110, 38.100820, 98.100820, 119.868110}}}},
    {{2050, 12, 31, 22, 0}, 28.000000, -26.200000, 338.199311, 23.430511, 59.983402, 336.446122,
     {{{8.335413, 35.983297, 89.991670, 122.564067}, {4.644373, 32.675051, 87.626575, 118.540549},
       {8.068893, 34.777300, 87.767222, 120.859552}, {5.541035, 32.445487, 90.577145, 123.959056},
       {4.291882, 32.137642, 92.137642, 124.291882}}}},
    {{1930, 7, 4, 12, 0}, -0.100000, 51.500000, 341.343170, 23.450429, 102.314069, 339.794359,
     {{{15.034095, 62.249459, 118.012603, 135.954798}, {39.778102, 77.813815, 122.376591, 141.162233},
       {16.851659, 68.855188, 122.043998, 138.752382}, {1.486254, 47.356734, 129.151830, 145.009986},
       {20.634263, 61.474166, 121.474166, 140.634263}}}},
    {{2040, 4, 1, 9, 0}, -68.300000, -54.800000, 136.706701, 23.435228, 264.867567, 134.241460,
     {{{161.915075, 209.898894, 280.480817, 295.714713}, {189.340397, 237.665619, 283.663649, 299.478465},
       {159.378239, 216.357653, 285.903560, 299.670304}, {147.252622, 183.198190, 293.103090, 304.845902},
       {177.783496, 221.325531, 281.325531, 297.783496}}}},
    {{1966, 11, 20, 23, 59}, 37.600000, 55.750000, 336.566015, 23.445334, 103.453970, 334.711685,
     {{{9.068866, 60.648644, 117.058858, 132.951536}, {43.559960, 81.138431, 121.442990, 138.180971},
       {10.462224, 68.823545, 121.591872, 136.241072}, {352.636995, 38.350772, 129.251319, 142.690563},
       {17.625780, 60.539875, 120.539875, 137.625780}}}},
    {{2024, 2, 29, 6, 6}, 25.500000, 65.000000, 155.226670, 23.438703, 216.268740, 153.297375,
     {{{184.347739, 203.528799, 241.760346, 282.602553}, {174.320923, 195.530735, 236.361142, 257.160707},
       {183.888590, 201.185793, 236.659512, 277.166462}, {170.129531, 188.039420, 266.158207, 309.662744},
       {174.287830, 195.278285, 255.278285, 294.287830}}}},
    {{1999, 12, 31, 16, 0}, -18.100000, 66.000000, 201.207152, 23.437693, 238.941321, 202.924042,
     {{{221.132114, 231.834503, 269.987696, 345.859465}, {215.253999, 227.243670, 250.578293, 263.162296},
       {217.344105, 227.237491, 264.659360, 341.618892}, {210.463662, 219.153335, 327.313613, 11.166134},
       {214.929802, 226.935561, 286.935561, 334.929802}}}},
    {{1911, 12, 14, 11, 0}, 166.700000, -66.000000, 293.369882, 23.452864, 12.870504, 291.624204,
     {{{330.255551, 355.620128, 34.666119, 65.156417}, {317.477951, 344.717643, 40.239209, 66.157789},
       {333.239041, 356.081046, 31.268842, 60.899753}, {313.089677, 338.081938, 54.341131, 87.520872},
       {318.706304, 345.788404, 45.788404, 78.706304}}}},
};

// Inside the polar circles, for the systems that exist there. Cusps:
// Regiomontanus, Campanus, Porphyry (the first two unused).
const ReferenceChart kPolarBirths[] = {
    {{2029, 1, 2, 11, 55}, 128.316667, 70.866667, 289.147960, 23.436008, 310.450784, 287.670573,
     {{{}, {},
       {100.463478, 64.027065, 297.434945, 292.183253}, {105.696346, 100.617683, 292.122120, 289.366584},
       {295.263977, 302.857381, 2.857381, 55.263977}}}},
    {{1997, 7, 15, 3, 20}, -20.000000, -75.000000, 202.693111, 23.436940, 333.350007, 204.502053,
     {{{}, {},
       {283.169366, 319.681617, 343.261741, 355.598243}, {222.485225, 268.397770, 359.047038, 12.469598},
       {247.451371, 290.400689, 350.400689, 7.451371}}}},
};
// clang-format on

const HouseSystem kSystems[] = {HouseSystem::Placidus, HouseSystem::Koch, HouseSystem::Regiomontanus,
                                HouseSystem::Campanus, HouseSystem::Porphyry};

void ExpectCusps(const ReferenceChart& r, HouseSystem system, const std::array<double, 4>& between,
                 const std::string& label) {
  const SkyFrame frame = ExactSkyFrame(r.chinaTime, r.longitude, r.latitude);
  const double asc = AscendantOf(frame), mc = MidheavenOf(frame);
  std::array<double, 12> cusps{};
  ASSERT_TRUE(SystemCusps(system, frame, asc, mc, cusps)) << label;
  const std::array<double, 12> expected = {r.ascendant,      between[2],       between[3],        r.midheaven + 180,
                                           between[0] + 180, between[1] + 180, r.ascendant + 180, between[2] + 180,
                                           between[3] + 180, r.midheaven,      between[0],        between[1]};
  for (int i = 0; i < 12; ++i) {
    EXPECT_ANGLE_NEAR(cusps[i], expected[i], kTenthArcMinute) << label << " cusp " << i + 1;
    EXPECT_GE(cusps[i], 0) << label;
    EXPECT_LT(cusps[i], 360) << label;
  }
}

std::string Label(const ClockReading& t, double latitude, HouseSystem system) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
         std::to_string(t.hour) + ":" + std::to_string(t.minute) + " at " + std::to_string(latitude) + " " +
         std::string(HouseSystemNames[static_cast<int>(system)]);
}
std::string Label(const ReferenceChart& r, HouseSystem system) { return Label(r.chinaTime, r.latitude, system); }

TEST(ExactHouses, AnglesAgreeWithTheReference) {
  auto check = [](const ReferenceChart& r) {
    const SkyFrame frame = ExactSkyFrame(r.chinaTime, r.longitude, r.latitude);
    const std::string label = Label(r, HouseSystem::Equal);
    EXPECT_ANGLE_NEAR(frame.ramc, r.ramc, kTenthArcMinute) << label;
    EXPECT_NEAR(frame.obliquity, r.obliquity, kTenthArcMinute) << label;
    EXPECT_ANGLE_NEAR(AscendantOf(frame), r.ascendant, kTenthArcMinute) << label;
    EXPECT_ANGLE_NEAR(MidheavenOf(frame), r.midheaven, kTenthArcMinute) << label;
  };
  for (const auto& r : kBirths) check(r);
  for (const auto& r : kPolarBirths) check(r);
}

TEST(ExactHouses, CuspsOfEverySystemAgreeWithTheReference) {
  for (const auto& r : kBirths)
    for (int s = 0; s < 5; ++s) ExpectCusps(r, kSystems[s], r.cusps[s], Label(r, kSystems[s]));
  for (const auto& r : kPolarBirths)
    for (int s = 2; s < 5; ++s) ExpectCusps(r, kSystems[s], r.cusps[s], Label(r, kSystems[s]));
}

TEST(ExactHouses, EqualAndWholeSignHousesFollowTheAscendant) {
  for (const auto& r : kBirths) {
    const SkyFrame frame = ExactSkyFrame(r.chinaTime, r.longitude, r.latitude);
    std::array<double, 12> equal{}, whole{};
    ASSERT_TRUE(SystemCusps(HouseSystem::Equal, frame, AscendantOf(frame), MidheavenOf(frame), equal));
    ASSERT_TRUE(SystemCusps(HouseSystem::WholeSign, frame, AscendantOf(frame), MidheavenOf(frame), whole));
    const double sign = 30 * std::floor(r.ascendant / 30);
    for (int i = 0; i < 12; ++i) {
      EXPECT_ANGLE_NEAR(equal[i], r.ascendant + 30 * i, kTenthArcMinute) << Label(r, HouseSystem::Equal);
      EXPECT_ANGLE_NEAR(whole[i], sign + 30 * i, 1e-12) << Label(r, HouseSystem::WholeSign);
    }
  }
}

TEST(ExactHouses, CuspsKeepTheirOrderAllDay) {
  for (double latitude : {-(33 + 52 / 60.0), 0.0, 23.5, 51.5, -60.0, 66.0}) {
    for (HouseSystem system : kSystems) {
      for (int minutes = 0; minutes < 24 * 60; minutes += 2) {
        const ClockReading t{2000, 6, 21, minutes / 60, minutes % 60};
        const SkyFrame frame = ExactSkyFrame(t, 151.2, latitude);
        std::array<double, 12> cusps{};
        ASSERT_TRUE(SystemCusps(system, frame, AscendantOf(frame), MidheavenOf(frame), cusps));
        ExpectCuspsInOrder(cusps, Label(t, latitude, system));
      }
    }
  }
}

TEST(ExactHouses, PlacidusAndKochEndAtThePolarCircles) {
  const SkyFrame inside = ExactSkyFrame({2000, 1, 1, 12, 0}, 20, -66.6);
  const SkyFrame outside = ExactSkyFrame({2000, 1, 1, 12, 0}, 20, -66.5);
  std::array<double, 12> cusps{};
  cusps.fill(-1);
  for (HouseSystem system : {HouseSystem::Placidus, HouseSystem::Koch}) {
    EXPECT_FALSE(SystemExistsAt(system, inside));
    EXPECT_FALSE(SystemCusps(system, inside, AscendantOf(inside), MidheavenOf(inside), cusps));
    EXPECT_EQ(cusps[0], -1);  // untouched
    EXPECT_TRUE(SystemExistsAt(system, outside));
  }
  for (int s = static_cast<int>(HouseSystem::Regiomontanus); s < kHouseSystemCount; ++s) {
    const auto system = static_cast<HouseSystem>(s);
    EXPECT_TRUE(SystemCusps(system, inside, AscendantOf(inside), MidheavenOf(inside), cusps)) << s;
  }
}

// A chart of a birth under a house setting, through the cast's own steps.
Chart ChartOf(BirthData birth, HouseMethod method, HouseSystem system) {
  const ChineseCalendar calendar;
  const Result<BirthTimes> prepared = PrepareBirthTime(birth, calendar);
  EXPECT_TRUE(prepared) << prepared.Message();
  const BirthTimes times = prepared ? *prepared : BirthTimes{};
  ChartSettings settings;
  settings.houseMethod = method;
  settings.houseSystem = system;
  return ComputeChart(times, EphemerisPositions(times.referenceTime), settings, calendar);
}

BirthData Birth(int year, int month, int day, int hour, int minute, int zone, double longitude, double latitude) {
  BirthData b;
  b.year = static_cast<std::int16_t>(year), b.month = static_cast<std::int16_t>(month);
  b.day = static_cast<std::int16_t>(day), b.hour = static_cast<std::int16_t>(hour);
  b.minute = static_cast<std::int16_t>(minute), b.zone = static_cast<std::int8_t>(zone);
  b.longitude = static_cast<float>(longitude), b.latitude = static_cast<float>(latitude);
  return b;
}

TEST(ExactHouses, TheCastTakesTheMomentInUniversalTime) {
  // Sydney at 10:00 in UTC+10 is the reference table's 08:00 China time; the
  // birth panel keeps coordinates in single precision.
  const ReferenceChart& sydney = kBirths[1];
  const Chart chart =
      ChartOf(Birth(2000, 6, 21, 10, 0, 10, sydney.longitude, sydney.latitude), HouseMethod::Exact, HouseSystem::Koch);
  EXPECT_EQ(chart.houseMethod, HouseMethod::Exact);
  EXPECT_EQ(chart.houseSystem, HouseSystem::Koch);
  EXPECT_FALSE(chart.housesFellBack);
  const double single = 2e-5;  // what the float coordinates move the angles by
  EXPECT_ANGLE_NEAR(chart.ascendant.longitude, sydney.ascendant, kTenthArcMinute + single);
  EXPECT_ANGLE_NEAR(chart.midheaven.longitude, sydney.midheaven, kTenthArcMinute + single);
  EXPECT_ANGLE_NEAR(chart.cusps[10], sydney.cusps[1][0], kTenthArcMinute + single);
  EXPECT_ANGLE_NEAR(chart.cusps[2], sydney.cusps[1][3], kTenthArcMinute + single);
}

TEST(ExactHouses, ASystemWithoutCuspsFallsBackToEqualHousesAndSaysSo) {
  const BirthData polar = Birth(2029, 1, 2, 12, 55, 9, 128 + 19 / 60.0, 70 + 52 / 60.0);
  const struct {
    HouseMethod method;
    HouseSystem system;
    bool fallsBack;
  } cases[] = {
      {HouseMethod::Exact, HouseSystem::Placidus, true},   {HouseMethod::Exact, HouseSystem::Koch, true},
      {HouseMethod::Classic, HouseSystem::Placidus, true}, {HouseMethod::Classic, HouseSystem::Koch, true},
      {HouseMethod::Exact, HouseSystem::Campanus, false},  {HouseMethod::Classic, HouseSystem::Regiomontanus, false},
      {HouseMethod::Exact, HouseSystem::Porphyry, false},
  };
  for (const auto& c : cases) {
    const Chart chart = ChartOf(polar, c.method, c.system);
    const std::string label =
        std::to_string(static_cast<int>(c.method)) + " " + std::string(HouseSystemNames[static_cast<int>(c.system)]);
    EXPECT_EQ(chart.housesFellBack, c.fallsBack) << label;
    EXPECT_EQ(chart.chosenHouseSystem, c.system) << label;
    EXPECT_EQ(chart.houseSystem, c.fallsBack ? HouseSystem::Equal : c.system) << label;
    if (c.fallsBack) {
      for (int i = 0; i < 12; ++i) EXPECT_ANGLE_NEAR(chart.cusps[i], chart.ascendant.longitude + 30 * i, 1e-9) << label;
    } else {
      EXPECT_ANGLE_NEAR(chart.cusps[0], chart.ascendant.longitude, 1e-9) << label;
    }
  }
}

TEST(ClassicHouses, OtherSystemsUseTheClassicAngles) {
  const BirthData beijing = Birth(1985, 6, 15, 8, 30, 8, 116.4, 39.9);
  const Chart placidus = ChartOf(beijing, HouseMethod::Classic, HouseSystem::Placidus);
  for (int s = 1; s < kHouseSystemCount; ++s) {
    const auto system = static_cast<HouseSystem>(s);
    const Chart chart = ChartOf(beijing, HouseMethod::Classic, system);
    EXPECT_EQ(chart.houseSystem, system);
    EXPECT_FALSE(chart.housesFellBack);
    EXPECT_EQ(chart.ascendant.longitude, placidus.ascendant.longitude) << s;
    EXPECT_EQ(chart.midheaven.longitude, placidus.midheaven.longitude) << s;
    ExpectCuspsInOrder(chart.cusps, std::string(HouseSystemNames[s]));
  }
  // The classic angles lie within a few arc minutes of the exact ones.
  const Chart exact = ChartOf(beijing, HouseMethod::Exact, HouseSystem::Placidus);
  EXPECT_ANGLE_NEAR(placidus.ascendant.longitude, exact.ascendant.longitude, 0.5);
  EXPECT_ANGLE_NEAR(placidus.midheaven.longitude, exact.midheaven.longitude, 0.5);
}

}  // namespace
