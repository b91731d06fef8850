#include "sky/SkyList.h"

#include <cstdio>

#include "sky/RiseSet.h"
#include "sky/SkyInfo.h"
#include "sky/SkyTime.h"

namespace sky {

namespace {

std::string Line(const std::string& name, const Horizontal& h, const RiseSetTimes& r, int zone) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "\t%.4f\t%.4f\t", h.altitude, h.azimuth);
  return name + numbers + FormatEvent(r.rise, zone) + "\t" + FormatEvent(r.set, zone) + "\n";
}

}  // namespace

std::string SkyListText(double julianDateUt, int zone, const Observer& observer, const StarCatalogue& catalogue) {
  SkySnapshot sky;
  sky.Compute(julianDateUt, observer);
  const double dayStart = LocalDayStart(julianDateUt, zone);
  std::string text = "# " + FormatCivil(LocalTime(julianDateUt, zone)) + " " + ZoneName(ZoneHours(zone)) + "  " +
                     PlaceText(sky.Place()) + "\n";
  text += "# 名称\t高度\t方位\t升起\t落下\n";
  const auto riseSet = AllBodiesRiseSet(dayStart, observer);
  for (int b = 0; b < kSkyBodyCount; ++b)
    text += Line(std::string(BodyName(b)), sky.Body(b).horizontal, riseSet[b], zone);
  for (const Star& s : catalogue.Stars()) {
    if (!(s.magnitude < kListMagnitudeLimit)) continue;
    text +=
        Line(s.DisplayName(), HorizontalOf(sky.FromCatalogue(s.direction)), StarRiseSet(s, dayStart, observer), zone);
  }
  return text;
}

}  // namespace sky
