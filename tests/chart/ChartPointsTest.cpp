// The chart points: Chiron, Lilith, the true node, the Part of Fortune and
// the Vertex of a cast chart, against an independent ephemeris; Fortune's
// day and night rule, at a sunrise birth too.
#include "chart/ChartPoints.h"

#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "chart/HouseSystems.h"
#include "chart/Houses.h"
#include "tests/chart/ReferenceExactCasts.h"
#include "tests/ephemeris/Angles.h"

namespace {

// A chart cast by the exact method at a China Standard Time clock reading,
// through the cast's own steps, with its daily motions.
Chart ExactChart(const ClockReading& chinaTime, double longitude, double latitude) {
  BirthData birth = SampleBirth();
  birth.year = static_cast<std::int16_t>(chinaTime.year);
  birth.month = static_cast<std::int16_t>(chinaTime.month);
  birth.day = static_cast<std::int16_t>(chinaTime.day);
  birth.hour = static_cast<std::int16_t>(chinaTime.hour);
  birth.minute = static_cast<std::int16_t>(chinaTime.minute);
  birth.longitude = static_cast<float>(longitude);
  birth.latitude = static_cast<float>(latitude);
  const ChineseCalendar calendar;
  const Result<BirthTimes> prepared = PrepareBirthTime(birth, calendar);
  EXPECT_TRUE(prepared) << prepared.Message();
  const BirthTimes times = prepared ? *prepared : BirthTimes{};
  ChartSettings settings;
  settings.houseMethod = HouseMethod::Exact;
  Chart chart = ComputeChart(times, ExactEphemerisPositions(times.referenceTime), settings, calendar);
  const long long moment = MinutesFromCivil(times.referenceTime);
  SetDailyMotions(chart, ExactEphemerisPositions(CivilFromMinutes(moment - 1)),
                  ExactEphemerisPositions(CivilFromMinutes(moment + 1)), 1);
  return chart;
}

void ExpectPlaced(const PointPosition& p, const Chart& chart) {
  EXPECT_TRUE(p.known);
  EXPECT_EQ(p.sign, SignOf(p.longitude));
  EXPECT_FLOAT_EQ(p.degInSign, static_cast<float>(p.longitude - 30 * p.sign));
  const HousePlace<double> house = HouseOf(chart.cusps, p.longitude);
  EXPECT_EQ(p.house, house.house);
  EXPECT_FLOAT_EQ(p.degInHouse, static_cast<float>(house.degrees));
}

// Arc seconds, as in the ephemeris' own tests; the Vertex to 0.1', like the
// exact method's angles.
constexpr double kChironTolerance = 5;
constexpr double kApogeeTolerance = 2;
constexpr double kTrueNodeTolerance = 6;
constexpr double kVertexTolerance = 6;

TEST(ChartPoints, AgreeWithAnIndependentEphemeris) {
  for (const ReferenceCast& r : kReferenceCasts) {
    SCOPED_TRACE(testing::Message() << r.chinaTime.year << "-" << r.chinaTime.month << "-" << r.chinaTime.day);
    const Chart chart = ExactChart(r.chinaTime, r.longitude, r.latitude);
    const ChartPoints points = ComputeChartPoints(chart);
    for (const PointPosition& p : points.points) ExpectPlaced(p, chart);

    const PointPosition& chiron = points[ChironPoint];
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(chiron.longitude, r.chiron.longitude)), 0, kChironTolerance);
    EXPECT_NEAR(ArcSeconds(chiron.latitude - r.chiron.latitude), 0, kChironTolerance);
    EXPECT_NEAR(chiron.dailyMotion, r.chiron.speed, 0.0002);
    EXPECT_EQ(chiron.retrograde, r.chiron.speed < 0);

    const PointPosition& lilith = points[LilithPoint];
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(lilith.longitude, r.apogee.longitude)), 0, kApogeeTolerance);
    EXPECT_NEAR(ArcSeconds(lilith.latitude - r.apogee.latitude), 0, kApogeeTolerance);
    EXPECT_NEAR(lilith.dailyMotion, 0.1114, 0.001);  // the apogee's mean motion, 40.7° a year
    EXPECT_FALSE(lilith.retrograde);

    const PointPosition& node = points[TrueNodePoint];
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(node.longitude, r.trueNode)), 0, kTrueNodeTolerance);
    EXPECT_EQ(node.latitude, 0);
    EXPECT_FALSE(node.retrograde);

    const PointPosition& vertex = points[VertexPoint];
    EXPECT_NEAR(ArcSeconds(LongitudeDifference(vertex.longitude, r.vertex.longitude)), 0, kVertexTolerance);
    EXPECT_NEAR(vertex.dailyMotion / r.vertex.speed, 1, 0.005);

    const PointPosition& fortune = points[FortunePoint];
    EXPECT_EQ(fortune.longitude,
              PartOfFortune(chart.ascendant.longitude, chart.bodies[Sun].longitude, chart.bodies[Moon].longitude));
    EXPECT_EQ(points.nightBirth, SunBelowHorizon(chart.bodies[Sun].longitude, chart.ascendant.longitude));
  }
}

TEST(ChartPoints, FortuneByDayAndByNight) {
  const struct {
    double ascendant, sun, moon;
    bool night;
    double fortune;
  } cases[] = {
      {100, 50, 200, false, 250},   // the Sun above the horizon: ascendant + Moon − Sun
      {100, 150, 200, true, 50},    // below it: ascendant + Sun − Moon
      {350, 10, 300, true, 60},     // below, across 0°
      {100, 100, 130, false, 130},  // on the ascendant: risen, not below
      {100, 280, 300, false, 120},  // on the descendant: not yet below
      {100, 279.99, 300, true, 79.99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SunBelowHorizon(c.sun, c.ascendant), c.night) << c.ascendant << " " << c.sun;
    EXPECT_NEAR(PartOfFortune(c.ascendant, c.sun, c.moon), c.fortune, 1e-9) << c.ascendant << " " << c.sun;
  }
}

TEST(ChartPoints, ASunriseBirthTurnsFromTheNightFormulaToTheDayFormula) {
  // Beijing (116.4° E, 39.9° N), 1990-06-21: the centre of the Sun rises
  // without refraction at 04:50:56 China time (Swiss Ephemeris 2.10.03:
  // swetest -b20.6.1990 -ut12:00 -rise -p0 -geopos116.4,39.9,0 -norefrac
  // -disccenter → 20:50:56.3 UT).
  const Chart before = ExactChart({1990, 6, 21, 4, 50}, 116.4, 39.9);
  const Chart after = ExactChart({1990, 6, 21, 4, 51}, 116.4, 39.9);
  const ChartPoints night = ComputeChartPoints(before);
  const ChartPoints day = ComputeChartPoints(after);
  EXPECT_TRUE(night.nightBirth);
  EXPECT_FALSE(day.nightBirth);
  auto fortune = [](const Chart& c, bool byNight) {
    const double sun = c.bodies[Sun].longitude, moon = c.bodies[Moon].longitude;
    return NormalizedLongitude(c.ascendant.longitude + (byNight ? sun - moon : moon - sun));
  };
  EXPECT_NEAR(night[FortunePoint].longitude, fortune(before, true), 1e-9);
  EXPECT_NEAR(day[FortunePoint].longitude, fortune(after, false), 1e-9);
}

TEST(ChartPoints, ChironIsUnknownOutsideItsTable) {
  Chart chart = ExactChart({2000, 1, 1, 12, 0}, 116.4, 39.9);
  chart.times.referenceTime = {2300, 1, 1, 12, 0};
  const ChartPoints points = ComputeChartPoints(chart);
  EXPECT_FALSE(points[ChironPoint].known);
  EXPECT_EQ(points[ChironPoint].longitude, 0);
  EXPECT_TRUE(points[LilithPoint].known);
  EXPECT_TRUE(points[TrueNodePoint].known);
}

}  // namespace
