// The facts a reading stands on, on charts checked by hand: each aspect
// pattern found with its members and focus, and not found when one planet
// stands a few degrees off; stellia; dignities, retrogrades, house rulers,
// the nodes and the Moon's phase of the review's births.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "ReviewBirths.h"
#include "chart/ChartFacts.h"

namespace {

Chart CastAt(const Longitudes& longitudes) {
  const ChineseCalendar calendar;
  const Result<BirthTimes> prepared = PrepareBirthTime(SampleBirth(), calendar);
  EXPECT_TRUE(prepared) << prepared.Message();
  const BirthTimes times = prepared ? *prepared : BirthTimes{};
  return ComputeChart(times, longitudes, ChartSettings{}, calendar);
}

// Ten planets; the nodes anywhere.
Longitudes Planets(std::array<double, 10> planets) {
  Longitudes l{};
  for (int b = 0; b < 10; ++b) l[b] = planets[b];
  l[NorthNode] = 356;
  l[SouthNode] = 176;
  return l;
}

struct PatternCase {
  const char* name;
  std::array<double, 10> planets;  // Sun … Pluto
  std::vector<AspectPattern> expected;
};

void ExpectPatterns(const PatternCase& c) {
  const ChartFacts f = FindChartFacts(CastAt(Planets(c.planets)));
  ASSERT_EQ(f.patterns.size(), c.expected.size()) << c.name;
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    const AspectPattern& got = f.patterns[i];
    const AspectPattern& want = c.expected[i];
    EXPECT_EQ(got.kind, want.kind) << c.name;
    EXPECT_EQ(got.bodies, want.bodies) << c.name;
    EXPECT_EQ(got.apex, want.apex) << c.name;
    EXPECT_EQ(got.element, want.element) << c.name;
    EXPECT_EQ(got.modality, want.modality) << c.name;
  }
}

TEST(ChartFacts, EachPatternIsFoundAndANearMissIsNot) {
  using K = PatternKind;
  // Planets not named in a case stand where they make no aspect with its
  // members (and none conjunct each other).
  const PatternCase cases[] = {
      {"grand trine in fire: Sun 10° Aries, Moon 10° Leo, Jupiter 10° Sagittarius",
       {10, 130, 3.5, 31.5, 52.5, 250, 87.5, 94.5, 115.5, 122.5},
       {{K::GrandTrine, {Sun, Moon, Jupiter}, {}, Fire, -1}}},
      {"Jupiter 8° further on: two trines only", {10, 130, 3.5, 31.5, 52.5, 258, 87.5, 94.5, 115.5, 122.5}, {}},
      {"T-square: Venus opposite Jupiter, both square the Moon in Aries",
       {3.5, 10, 31.5, 100, 45.5, 280, 87.5, 94.5, 122.5, 143.5},
       {{K::TSquare, {Moon, Venus, Jupiter}, {Moon}, -1, Cardinal}}},
      {"the Moon 8° off the squares", {3.5, 18, 31.5, 100, 45.5, 280, 87.5, 94.5, 122.5, 143.5}, {}},
      {"the same T-square with Mars beside the Moon: one pattern, two planets at its focus",
       {31.5, 10, 45.5, 100, 12, 280, 80.5, 87.5, 94.5, 122.5},
       {{K::TSquare, {Moon, Venus, Mars, Jupiter}, {Moon, Mars}, -1, Cardinal}}},
      {"grand cross in cardinal signs, its T-squares inside it",
       {5, 95, 24.5, 52.5, 185, 59.5, 275, 80.5, 87.5, 108.5},
       {{K::GrandCross, {Sun, Moon, Mars, Saturn}, {}, -1, Cardinal}}},
      {"Saturn 8° off: a T-square is left",
       {5, 95, 24.5, 52.5, 185, 59.5, 283, 80.5, 87.5, 108.5},
       {{K::TSquare, {Sun, Moon, Mars}, {Moon}, -1, Cardinal}}},
      {"kite: the fire grand trine with Saturn opposite the Sun",
       {10, 130, 3.5, 31.5, 52.5, 250, 190, 87.5, 94.5, 115.5},
       {{K::Kite, {Sun, Moon, Jupiter, Saturn}, {Saturn}, Fire, -1}}},
      {"Saturn 8° off: the grand trine alone",
       {10, 130, 3.5, 31.5, 52.5, 250, 198, 87.5, 94.5, 115.5},
       {{K::GrandTrine, {Sun, Moon, Jupiter}, {}, Fire, -1}}},
      {"Yod: Mars sextile Saturn, both 150° from Pluto",
       {10.5, 45.5, 52.5, 73.5, 0, 101.5, 60, 108.5, 136.5, 210},
       {{K::Yod, {Mars, Saturn, Pluto}, {Pluto}, -1, -1}}},
      {"Pluto 6° off the quincunxes", {10.5, 45.5, 52.5, 73.5, 0, 101.5, 60, 108.5, 136.5, 216}, {}},
  };
  for (const PatternCase& c : cases) ExpectPatterns(c);
}

TEST(ChartFacts, StelliaAreThreePlanetsInASignOrAHouse) {
  // Sun, Mercury and Venus in Cancer; the Moon 20° away in Leo is not one of them.
  const Chart chart = CastAt(Planets({100, 140, 105, 110, 200, 250, 300, 20, 330, 60}));
  const ChartFacts f = FindChartFacts(chart);
  ASSERT_FALSE(f.stellia.empty());
  EXPECT_EQ(f.stellia[0].sign, Cancer);
  EXPECT_EQ(f.stellia[0].bodies, (std::vector<int>{Sun, Mercury, Venus}));
  for (const Stellium& s : f.stellia) {
    EXPECT_GE(s.bodies.size(), 3u);
    for (int b : s.bodies) {
      if (s.sign >= 0) {
        EXPECT_EQ(chart.bodies[b].sign, s.sign);
      }
      if (s.house >= 0) {
        EXPECT_EQ(chart.bodies[b].house, s.house);
      }
    }
  }
  // Two in Cancer are not a stellium.
  const ChartFacts two = FindChartFacts(CastAt(Planets({100, 140, 105, 170, 200, 250, 300, 20, 330, 60})));
  for (const Stellium& s : two.stellia) EXPECT_NE(s.sign, Cancer);
}

TEST(ChartFacts, DignitiesByTheTable) {
  const struct {
    int body, sign;
    PlanetDignity dignity;
  } cases[] = {
      {Sun, Leo, {true, false, false, false}},           {Sun, Aries, {false, true, false, false}},
      {Sun, Aquarius, {false, false, true, false}},      {Sun, Libra, {false, false, false, true}},
      {Moon, Taurus, {false, true, false, false}},       {Moon, Capricorn, {false, false, true, false}},
      {Mercury, Virgo, {true, true, false, false}},      {Mercury, Pisces, {false, false, true, true}},
      {Venus, Libra, {true, false, false, false}},       {Venus, Virgo, {false, false, false, true}},
      {Mars, Scorpio, {true, false, false, false}},      {Mars, Cancer, {false, false, false, true}},
      {Jupiter, Capricorn, {false, false, false, true}}, {Saturn, Leo, {false, false, true, false}},
      {Uranus, Aquarius, {true, false, false, false}},   {Neptune, Virgo, {false, false, true, false}},
      {Pluto, Leo, {false, false, false, false}},        {Jupiter, Gemini, {false, false, true, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(DignityOf(c.body, c.sign), c.dignity) << c.body << " in " << c.sign;
}

TEST(ChartFacts, TheReviewBirthsAsCheckedByHand) {
  // Retrograde planets by the daily motions of the ephemeris.
  EXPECT_EQ(FindChartFacts(CastWithEphemeris(kReviewA)).retrograde, (std::vector<int>{Jupiter, Saturn}));
  const ChartFacts b = FindChartFacts(CastWithEphemeris(kReviewB));
  EXPECT_EQ(b.retrograde, (std::vector<int>{Mars, Jupiter, Saturn}));
  const ChartFacts c = FindChartFacts(CastWithEphemeris(kReviewC));
  EXPECT_EQ(c.retrograde, (std::vector<int>{Mercury, Venus, Jupiter}));
  const ChartFacts d = FindChartFacts(CastWithEphemeris(kReviewD));
  EXPECT_EQ(d.retrograde, (std::vector<int>{Mercury, Jupiter, Neptune, Pluto}));

  // 哈尔滨: the cardinal T-square, Venus opposite Jupiter with the Moon in
  // Cancer at its focus; Mars in Cancer in its fall.
  ASSERT_FALSE(b.patterns.empty());
  EXPECT_EQ(b.patterns[0].kind, PatternKind::TSquare);
  EXPECT_EQ(b.patterns[0].bodies, (std::vector<int>{Moon, Venus, Jupiter}));
  EXPECT_EQ(b.patterns[0].apex, (std::vector<int>{Moon}));
  EXPECT_EQ(b.patterns[0].modality, Cardinal);
  EXPECT_TRUE(b.dignities[Mars].fall);
  EXPECT_EQ(b.houseRulers[0].ruler, Pluto);  // Scorpio rising
  EXPECT_EQ(b.houseRulers[0].coRuler, Mars);
  EXPECT_EQ(b.moonPhase, Disseminating);  // 227° ahead of the Sun

  // 广州: five planets in Capricorn and the 8th house, one stellium; Gemini
  // rising with its ruler Mercury; the north node in Aquarius in the 10th; a
  // full moon.
  ASSERT_EQ(c.stellia.size(), 1u);
  EXPECT_EQ(c.stellia[0].bodies, (std::vector<int>{Sun, Mercury, Saturn, Uranus, Neptune}));
  EXPECT_EQ(c.stellia[0].sign, Capricorn);
  EXPECT_EQ(c.stellia[0].house, 7);
  EXPECT_EQ(c.houseRulers[0].ruler, Mercury);
  EXPECT_EQ(c.houseRulers[6].ruler, Jupiter);  // Sagittarius on the 7th
  EXPECT_EQ(c.houseRulers[9].ruler, Uranus);   // Aquarius on the 10th
  EXPECT_EQ(c.houseRulers[9].coRuler, Saturn);
  EXPECT_EQ(c.midheavenSign, Aquarius);
  EXPECT_EQ(c.northNodeSign, Aquarius);
  EXPECT_EQ(c.northNodeHouse, 9);
  EXPECT_EQ(c.southNodeSign, Leo);
  EXPECT_EQ(c.southNodeHouse, 3);
  EXPECT_EQ(c.moonPhase, FullMoon);

  // 成都: Venus, the chart ruler, in Libra, its own sign.
  EXPECT_TRUE(FindChartFacts(CastWithEphemeris(kReviewA)).dignities[Venus].domicile);
  // 乌鲁木齐: the Moon 178° ahead of the Sun is full; Jupiter in Capricorn in its fall.
  EXPECT_EQ(d.moonPhase, FullMoon);
  EXPECT_TRUE(d.dignities[Jupiter].fall);
}

TEST(ChartFacts, TheMoonsPhaseIsCentredOnItsPoint) {
  const struct {
    double moonAhead;
    MoonPhase phase;
  } cases[] = {{0, NewMoon},       {22, NewMoon},   {23, Crescent},  {90, FirstQuarter},
               {150, Gibbous},     {158, FullMoon}, {202, FullMoon}, {203, Disseminating},
               {270, LastQuarter}, {300, Balsamic}, {338, NewMoon},  {359, NewMoon}};
  for (const auto& c : cases) {
    const ChartFacts f =
        FindChartFacts(CastAt(Planets({100, 100 + c.moonAhead, 3.5, 31.5, 45.5, 250, 80.5, 87.5, 94.5, 108.5})));
    EXPECT_EQ(f.moonPhase, c.phase) << c.moonAhead;
  }
}

TEST(ChartFacts, TheBalanceIsWeighted) {
  // 成都: 火1 土4 风4 水2 by count, but the Sun in Leo weighs 3 and the Moon
  // in Aquarius 3: air 8, earth 6, fire 3, water 1.5.
  const ChartFacts a = FindChartFacts(CastWithEphemeris(kReviewA));
  EXPECT_EQ(a.elementCounts, (std::array<int, 4>{1, 4, 4, 2}));
  EXPECT_EQ(a.elementWeights, (std::array<double, 4>{3, 6, 8, 1.5}));
  EXPECT_EQ(a.elements.leading, (std::vector<int>{Air}));
  EXPECT_EQ(a.elements.weak, (std::vector<int>{Water}));
  EXPECT_EQ(a.modalityWeights, (std::array<double, 3>{2, 10.5, 6}));
  EXPECT_EQ(a.modalities.leading, (std::vector<int>{Fixed}));
  EXPECT_EQ(a.modalities.weak, (std::vector<int>{Cardinal}));
}

}  // namespace
