// The forecasting techniques against an independent reference, the Swiss
// Ephemeris (tests/chart/ReferenceForecasts.h): the instants of transits,
// stations and returns, and the progressed bodies.
//
// The searches are compared in Terrestrial Time, the time both ephemerides
// run on; the step to civil time is ΔT, whose model is tested against the
// observed values on its own (tests/ephemeris/DeltaTTest.cpp). Two
// ephemerides differ a little: measured over 300 moments 1900–2100, our
// longitudes stand within 0.53″ of the reference for Jupiter, 0.44″ for
// Saturn, 0.54″ for Uranus, 1.18″ (to 2050) and 2.38″ (to 2100) for Neptune,
// 0.82″ and 1.72″ for Pluto, 0.04″ for the Sun and 0.2″ for the Moon. A slow
// planet needs time to cover that: Pluto, at 0.004° a day, takes two
// minutes per 0.02″. So an exact instant is held to a minute, or to the time
// the planet takes to cover the ephemerides' difference where that is longer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/ChartCast.h"
#include "chart/DatedTransits.h"
#include "chart/Moments.h"
#include "chart/Progressions.h"
#include "chart/Returns.h"
#include "tests/chart/ReferenceForecasts.h"
#include "tests/ephemeris/Angles.h"

namespace {

constexpr double kSecondsPerDay = 86400;

// A chart that holds the reference's natal places (only the places are read
// by the searches) and its birth.
Chart ReferenceChart(const ReferenceNatal& natal) {
  Chart chart;
  BirthData& b = chart.times.birth;
  b.year = static_cast<std::int16_t>(natal.chinaTime.year);
  b.month = static_cast<std::int16_t>(natal.chinaTime.month);
  b.day = static_cast<std::int16_t>(natal.chinaTime.day);
  b.hour = static_cast<std::int16_t>(natal.chinaTime.hour);
  b.minute = static_cast<std::int16_t>(natal.chinaTime.minute);
  b.zone = 8;
  b.longitude = static_cast<float>(natal.longitude);
  b.latitude = static_cast<float>(natal.latitude);
  chart.times.localTime = natal.chinaTime;
  chart.times.referenceTime = natal.chinaTime;
  for (int k = 0; k < kPlanetCount; ++k) chart.bodies[k].longitude = natal.places[k];
  chart.ascendant.longitude = natal.places[kAscendantPoint];
  chart.midheaven.longitude = natal.places[kMidheavenPoint];
  return chart;
}

// How far the two ephemerides may differ for a planet in a year, degrees.
double Agreement(int planet, double year) {
  const bool late = year >= 2050;
  switch (planet) {
    case Jupiter:
      return 0.6 / 3600;
    case Saturn:
      return 0.5 / 3600;
    case Uranus:
      return 0.6 / 3600;
    case Neptune:
      return (late ? 2.5 : 1.3) / 3600;
    default:
      return (late ? 1.8 : 0.9) / 3600;
  }
}

// 1 January 0h TT of `year`, as a Julian date.
long double TerrestrialStartOf(int year) { return UniversalTimeOf(ClockReading{year, 1, 1, 0, 0}, 0); }

// Our list for the reference's year of a birth, 0h TT to 0h TT, with two days
// either side.
Result<TransitList> ListOfReferenceYear(const ReferenceNatal& natal) {
  TransitRequest request;
  request.from = UniversalOfTerrestrial(TerrestrialStartOf(natal.transitYear) - 2);
  request.to = UniversalOfTerrestrial(TerrestrialStartOf(natal.transitYear + 1) + 2);
  return FindTransits(ReferenceChart(natal), request);
}

TEST(ForecastAccuracy, TransitHitsMatchTheReferenceOneForOne1905To2099) {
  int withinAMinute = 0, hits = 0;
  double worstSeconds = 0;
  for (std::size_t b = 0; b < std::size(kReferenceNatals); ++b) {
    const ReferenceNatal& natal = kReferenceNatals[b];
    SCOPED_TRACE(testing::Message() << "transits of " << natal.transitYear);
    const long double start = TerrestrialStartOf(natal.transitYear);
    const long double end = TerrestrialStartOf(natal.transitYear + 1);
    const Result<TransitList> list = ListOfReferenceYear(natal);
    ASSERT_TRUE(list.IsOk()) << list.Message();

    std::vector<bool> matched(list->hits.size(), false);
    for (const ReferenceHit& r : kReferenceHits) {
      if (r.birth != static_cast<int>(b)) continue;
      SCOPED_TRACE(testing::Message() << BodyNames[r.planet] << " " << AspectReportNames[r.aspect] << " " << r.natal
                                      << " at JD " << r.terrestrialTime);
      double best = 1e9;
      std::size_t bestAt = 0;
      for (std::size_t i = 0; i < list->hits.size(); ++i) {
        const TransitHit& h = list->hits[i];
        if (h.transiting != r.planet || h.natal != r.natal || h.aspect != r.aspect) continue;
        const double off = static_cast<double>(TerrestrialOfUniversal(h.exact) - r.terrestrialTime) * kSecondsPerDay;
        if (std::fabs(off) < std::fabs(best)) {
          best = off;
          bestAt = i;
        }
      }
      const double tolerance =
          std::max(60.0, Agreement(r.planet, natal.transitYear) / std::fabs(r.speed) * kSecondsPerDay);
      ASSERT_LE(std::fabs(best), tolerance) << "seconds";
      matched[bestAt] = true;
      ++hits;
      withinAMinute += std::fabs(best) <= 60;
      worstSeconds = std::max(worstSeconds, std::fabs(best));
      EXPECT_EQ(list->hits[bestAt].retrograde, r.speed < 0);
    }
    // No hit of ours inside the year that the reference does not have.
    for (std::size_t i = 0; i < list->hits.size(); ++i) {
      const long double t = TerrestrialOfUniversal(list->hits[i].exact);
      if (t > start + 1 && t < end - 1) {
        EXPECT_TRUE(matched[i]) << "a hit the reference lacks at JD " << static_cast<double>(t);
      }
    }
  }
  EXPECT_GE(hits, 200);
  RecordProperty("hits", hits);
  RecordProperty("withinAMinute", withinAMinute);
  RecordProperty("worstSeconds", static_cast<int>(worstSeconds));
}

TEST(ForecastAccuracy, StationsWithinTenMinutes) {
  int stations = 0;
  double worstMinutes = 0;
  for (std::size_t b = 0; b < std::size(kReferenceNatals); ++b) {
    const ReferenceNatal& natal = kReferenceNatals[b];
    const Result<TransitList> list = ListOfReferenceYear(natal);
    ASSERT_TRUE(list.IsOk());
    for (const ReferenceStation& r : kReferenceStations) {
      if (r.birth != static_cast<int>(b)) continue;
      SCOPED_TRACE(testing::Message() << BodyNames[r.planet] << " at JD " << r.terrestrialTime);
      const TransitStation* ours = nullptr;
      for (const TransitStation& s : list->stations)
        if (s.body == r.planet &&
            (!ours || std::fabs(static_cast<double>(TerrestrialOfUniversal(s.moment)) - r.terrestrialTime) <
                          std::fabs(static_cast<double>(TerrestrialOfUniversal(ours->moment)) - r.terrestrialTime)))
          ours = &s;
      ASSERT_NE(ours, nullptr);
      const double minutes = (static_cast<double>(TerrestrialOfUniversal(ours->moment)) - r.terrestrialTime) * 1440;
      EXPECT_NEAR(minutes, 0, 10);
      worstMinutes = std::max(worstMinutes, std::fabs(minutes));
      EXPECT_EQ(ours->turnsRetrograde, r.turnsRetrograde);
      ++stations;
    }
  }
  EXPECT_GE(stations, 80);
  RecordProperty("worstMinutes", static_cast<int>(std::ceil(worstMinutes)));
}

TEST(ForecastAccuracy, ReturnsWithinOneSecond) {
  for (const ReferenceReturn& r : kReferenceReturns) {
    SCOPED_TRACE(testing::Message() << (r.body == 0 ? "solar" : "lunar") << " return " << r.year << "-" << r.month);
    const Chart natal = ReferenceChart(kReferenceNatals[r.birth]);
    // A guess a day off the instant: the search must find it to the second.
    const long double guess = UniversalOfTerrestrial(r.terrestrialTime) + 0.7L;
    const long double moment = ReturnMoment(r.body == 0 ? Sun : Moon, r.longitude, guess);
    EXPECT_NEAR(static_cast<double>(TerrestrialOfUniversal(moment) - r.terrestrialTime) * kSecondsPerDay, 0, 1);

    // The whole return from the natal chart, at the birth place.
    const ReturnPlace place{natal.times.birth.longitude, natal.times.birth.latitude, 8};
    const Result<ChartReturn> chartReturn =
        r.body == 0 ? SolarReturn(natal, r.year, place) : LunarReturn(natal, r.year, r.month, place);
    ASSERT_TRUE(chartReturn.IsOk()) << chartReturn.Message();
    EXPECT_NEAR(static_cast<double>(TerrestrialOfUniversal(chartReturn->moment) - r.terrestrialTime) * kSecondsPerDay,
                0, 1);
    EXPECT_NEAR(
        ArcSeconds(LongitudeDifference(chartReturn->chart.bodies[r.body == 0 ? Sun : Moon].longitude, r.longitude)), 0,
        0.01);
  }
}

TEST(ForecastAccuracy, ProgressedBodiesAreTheSkyOfBirthPlusOneDayAYear) {
  for (const ReferenceProgression& r : kReferenceProgressions) {
    SCOPED_TRACE(testing::Message() << "progressed to " << r.date[0] << "-" << r.date[1] << "-" << r.date[2]);
    const ReferenceNatal& natal = kReferenceNatals[r.birth];
    const long double target = UniversalTimeOf(ClockReading{r.date[0], r.date[1], r.date[2], 0, 0}, 8);
    const Result<Progression> p = ProgressChart(ReferenceChart(natal), target, ProgressionKind::Secondary);
    ASSERT_TRUE(p.IsOk());
    // The Moon moves 0.55″ a second: the ΔT models' difference (under 1.5 s)
    // adds to the ephemerides' own.
    for (int k = 0; k < kPlanetCount; ++k)
      EXPECT_NEAR(ArcSeconds(LongitudeDifference(p->bodies[k].longitude, r.places[k])), 0, k == Moon ? 1.5 : 2.5)
          << BodyNames[k];
  }
}

}  // namespace
