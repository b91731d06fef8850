#include "cli/batch/ChartJson.h"

#include <optional>

#include "calendar/ChineseCalendar.h"
#include "chart/ChartSummary.h"
#include "cli/batch/Json.h"

const std::array<std::string_view, kBodyCount> kBodyKeys = {"sun",     "moon",    "mercury",    "venus",
                                                            "mars",    "jupiter", "saturn",     "uranus",
                                                            "neptune", "pluto",   "north_node", "south_node"};

namespace {

constexpr std::array<std::string_view, 2> kMethodKeys = {"classic", "exact"};
constexpr std::array<std::string_view, kHouseSystemCount> kSystemKeys = {
    "placidus", "koch", "regiomontanus", "campanus", "porphyry", "equal", "whole"};
constexpr std::array<std::string_view, 5> kAspectKeys = {"conjunction", "sextile", "square", "trine", "opposition"};
constexpr std::array<int, 5> kAspectAngles = {0, 60, 90, 120, 180};
constexpr std::array<std::string_view, kChartPointCount> kPointKeys = {"chiron", "lilith", "true_node", "fortune",
                                                                       "vertex"};

std::string PillarText(int cyclic) {
  const auto n = static_cast<std::size_t>(((cyclic % 60) + 60) % 60);
  return std::string(ChineseCalendar::StemNames[n % 10]) + std::string(ChineseCalendar::BranchNames[n % 12]);
}

void Clock(JsonWriter& json, const ClockReading& t) {
  json.BeginObject()
      .Key("year")
      .Integer(t.year)
      .Key("month")
      .Integer(t.month)
      .Key("day")
      .Integer(t.day)
      .Key("hour")
      .Integer(t.hour)
      .Key("minute")
      .Integer(t.minute)
      .EndObject();
}

// A body's or a point's place as one object; a point's with its latitude.
void Place(JsonWriter& json, std::string_view key, std::string_view name, const BodyPosition& b,
           std::optional<double> latitude = std::nullopt) {
  json.BeginObject().Key("key").String(key).Key("name").String(name).Key("longitude").Fixed(b.longitude, 4);
  if (latitude) json.Key("latitude").Fixed(*latitude, 4);
  json.Key("sign")
      .Integer(b.sign)
      .Key("sign_name")
      .String(SignNames[b.sign % 12])
      .Key("degree")
      .Fixed(b.degInSign, 4)
      .Key("house")
      .Integer(b.house + 1)
      .Key("degree_in_house")
      .Fixed(b.degInHouse, 4)
      .Key("daily_motion")
      .Fixed(b.dailyMotion, 6)
      .Key("retrograde")
      .Bool(b.retrograde)
      .EndObject();
}

// The places of the points switched on (those with a value at the moment),
// whether Fortune was reckoned by night, and the points' aspects.
void Points(JsonWriter& json, const Chart& chart, const ChartPoints& points) {
  json.BeginObject().Key("night_birth").Bool(points.nightBirth);
  json.Key("places").BeginArray();
  for (int k = 0; k < kChartPointCount; ++k) {
    const PointPosition& p = points.points[static_cast<std::size_t>(k)];
    if (!chart.settings.points[static_cast<std::size_t>(k)] || !p.known) continue;
    Place(json, kPointKeys[static_cast<std::size_t>(k)], ChartPointNames[static_cast<std::size_t>(k)], p, p.latitude);
  }
  json.EndArray();
  json.Key("aspects").BeginArray();
  for (const ChartPointAspect& a : FindPointAspects(chart, points, chart.settings.points))
    json.BeginObject()
        .Key("body")
        .String(kBodyKeys[static_cast<std::size_t>(a.body)])
        .Key("point")
        .String(kPointKeys[static_cast<std::size_t>(a.point)])
        .Key("aspect")
        .String(kAspectKeys[static_cast<std::size_t>(a.aspect)])
        .Key("angle")
        .Integer(kAspectAngles[static_cast<std::size_t>(a.aspect)])
        .Key("orb")
        .Fixed(a.orb, 4)
        .EndObject();
  json.EndArray().EndObject();
}

}  // namespace

std::string ChartJson(const Chart& chart) {
  JsonWriter json;
  const BirthTimes& times = chart.times;
  const BirthData& birth = times.birth;
  json.BeginObject();

  json.Key("birth").BeginObject();
  json.Key("name").String(birth.name);
  json.Key("sex").String(birth.male ? "M" : "F");
  json.Key("local_time");
  Clock(json, times.localTime);
  json.Key("zone_hours").Integer(birth.zone);
  json.Key("longitude").Fixed(birth.longitude, 4);
  json.Key("latitude").Fixed(birth.latitude, 4);
  json.Key("china_time");
  Clock(json, times.referenceTime);
  json.EndObject();

  const LunarDate& lunar = times.lunarDate;
  json.Key("lunar_date")
      .BeginObject()
      .Key("year")
      .Integer(lunar.year)
      .Key("month")
      .Integer(lunar.month)
      .Key("day")
      .Integer(lunar.day)
      .Key("leap")
      .Bool(lunar.leap != 0)
      .EndObject();

  const FourPillarsResult& p = chart.pillars;
  json.Key("pillars")
      .BeginObject()
      .Key("year")
      .String(PillarText(p.year))
      .Key("month")
      .String(PillarText(p.month))
      .Key("day")
      .String(PillarText(p.day))
      .Key("hour")
      .String(PillarText(p.hour))
      .Key("animal")
      .String(ChineseCalendar::ZodiacAnimals[static_cast<std::size_t>(p.animal % 12)])
      .EndObject();

  json.Key("bodies").BeginArray();
  for (int k = 0; k < kBodyCount; ++k) {
    Place(json, kBodyKeys[static_cast<std::size_t>(k)], BodyNames[static_cast<std::size_t>(k)],
          chart.bodies[static_cast<std::size_t>(k)]);
  }
  json.EndArray();

  json.Key("angles")
      .BeginObject()
      .Key("ascendant")
      .Fixed(chart.ascendant.longitude, 4)
      .Key("midheaven")
      .Fixed(chart.midheaven.longitude, 4)
      .EndObject();

  json.Key("houses").BeginObject();
  json.Key("method").String(kMethodKeys[static_cast<std::size_t>(chart.houseMethod)]);
  json.Key("system").String(kSystemKeys[static_cast<std::size_t>(chart.houseSystem)]);
  json.Key("fallback_from");
  if (chart.housesFellBack)
    json.String(kSystemKeys[static_cast<std::size_t>(chart.chosenHouseSystem)]);
  else
    json.Null();
  json.Key("cusps").BeginArray();
  for (double cusp : chart.cusps) json.Fixed(cusp, 4);
  json.EndArray().EndObject();

  json.Key("aspects").BeginArray();
  for (const AspectPair& a : chart.aspects) {
    const double orb = AspectOrb(chart.bodies[static_cast<std::size_t>(a.first)].longitude,
                                 chart.bodies[static_cast<std::size_t>(a.second)].longitude, a.aspect);
    json.BeginObject()
        .Key("first")
        .String(kBodyKeys[static_cast<std::size_t>(a.first)])
        .Key("second")
        .String(kBodyKeys[static_cast<std::size_t>(a.second)])
        .Key("aspect")
        .String(kAspectKeys[static_cast<std::size_t>(a.aspect)])
        .Key("angle")
        .Integer(kAspectAngles[static_cast<std::size_t>(a.aspect)])
        .Key("orb")
        .Fixed(orb, 4)
        .EndObject();
  }
  json.EndArray();

  if (chart.points) {
    json.Key("points");
    Points(json, chart, *chart.points);
  }

  json.EndObject();
  return json.Text();
}
