#include "skyview/Render.h"

#include <algorithm>

#include "platform/qt/QtCanvas.h"
#include "sky/SkyInfo.h"
#include "sky/SkyRenderer.h"

std::vector<std::string> SkyCaption(const std::string& placeName, const sky::Observer& observer, double julianDateUt,
                                    int zoneIndex) {
  sky::Observer shown = observer;
  shown.latitude = std::clamp(shown.latitude, -sky::kMaxLatitude, sky::kMaxLatitude);
  const std::string place = sky::PlaceText(shown);
  return {placeName.empty() ? place : placeName + "  " + place,
          sky::FormatCivil(sky::LocalTime(julianDateUt, zoneIndex)) + "  " + ZoneName(ZoneHours(zoneIndex))};
}

bool RenderSky(const sky::SkyStart& start, int width, int height, const std::string& path, std::string& error) {
  sky::SkySnapshot snapshot;
  snapshot.Compute(start.julianDate, start.observer);
  QtPicture picture(width, height);
  picture.BlendHairlines(true);  // hundreds of lines
  sky::SkyRenderer renderer;
  renderer.Draw(picture.GetCanvas(), width, height, snapshot, start.view,
                SkyCaption(start.placeName, start.observer, start.julianDate, start.zone));
  return picture.Save(path, error);
}
