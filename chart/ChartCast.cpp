#include "chart/ChartCast.h"

Chart CastChart(const BirthTimes& times, const ChartSettings& settings, const ChineseCalendar& calendar,
                const PositionSource& positions) {
  Chart chart = ComputeChart(times, positions(times.referenceTime), settings, calendar);
  // Each body's daily motion from its places a minute either side.
  const long long moment = MinutesFromCivil(times.referenceTime);
  SetDailyMotions(chart, positions(CivilFromMinutes(moment - 1)), positions(CivilFromMinutes(moment + 1)), 1);
  return chart;
}

Result<Chart> CastChart(const BirthData& birth, const ChartSettings& settings) {
  const ChineseCalendar calendar;
  const Result<BirthTimes> times = PrepareBirthTime(birth, calendar);
  if (!times) return times.GetStatus();
  const HouseMethod method = settings.houseMethod;
  return CastChart(*times, settings, calendar,
                   [method](const ClockReading& chinaTime) { return EphemerisPositionsFor(method, chinaTime); });
}

void SetExactHouses(Chart& chart, const SkyFrame& frame, double ascendant, double midheaven, HouseSystem system) {
  chart.houseMethod = HouseMethod::Exact;
  chart.chosenHouseSystem = system;
  chart.houseSystem = system;
  chart.housesFellBack = false;
  if (!SystemCusps(system, frame, ascendant, midheaven, chart.cusps)) {
    chart.cusps = EqualHouseCusps(ascendant);
    chart.houseSystem = HouseSystem::Equal;
    chart.housesFellBack = true;
  }
  chart.ascendant = PlacedInHouse(ascendant, chart.cusps);
  chart.midheaven = PlacedInHouse(midheaven, chart.cusps);
}
