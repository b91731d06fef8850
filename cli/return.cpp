// sidero-cli return: the solar return (日返盘) of a year or the lunar return
// (月返盘) of a month, cast as a chart of its own for a place.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/Moments.h"
#include "chart/Returns.h"
#include "cli/BirthOptions.h"
#include "cli/Command.h"
#include "platform/NumberText.h"
#include "tools/DegMin.h"

namespace {

constexpr const char* kOwnHelp =
    "Options:\n"
    "  --year Y            the year of the solar return: the one nearest the birthday (1900-2100)\n"
    "  --month M           a lunar return instead: the first in month M of year Y\n"
    "  --return-lon D:M --return-lat D:M   where the return is cast (default the birth place)\n"
    "  --return-zone N     the zone its times are given in, an index as for --zone (default the birth's)\n"
    "Output: one line per record, tab-separated:\n"
    "  moment Y-M-D H:M:S  the instant the Sun (Moon) is back on its natal longitude, in that zone\n"
    "  then the return chart's lines as cast prints them: body, asc, mc, houses, cusp, and\n"
    "  aspect BODY BODY KIND. Its angles and houses are those of that very instant (the\n"
    "  exact method), in the house system of the settings. The natal Sun (Moon) is the chart's as\n"
    "  cast: with the classic method it is read without ΔT, and the return comes about that much\n"
    "  (a minute or so) early; --houses exact gives the instant an astronomical ephemeris gives.\n";

int Usage(const std::string& message) { return UsageFault("return", message); }

int RunReturn(const std::vector<std::string>& args) {
  SharedOptions options;
  std::optional<long long> year, month, zoneIndex;
  std::optional<std::string> longitudeText, latitudeText;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    const OptionRead read = ReadSharedOption(args, i, options, {}, problem);
    if (read == OptionRead::Bad) return Usage(problem);
    if (read == OptionRead::Taken) continue;
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--year") {
      year = hasValue ? NumberText::IntegerOf(args[++i]) : std::nullopt;
      if (!year) return Usage("--year needs a year");
    } else if (a == "--month") {
      month = hasValue ? NumberText::IntegerOf(args[++i]) : std::nullopt;
      if (!month) return Usage("--month needs a month 1-12");
    } else if (a == "--return-zone") {
      zoneIndex = hasValue ? NumberText::IntegerOf(args[++i]) : std::nullopt;
      if (!zoneIndex || *zoneIndex < 0 || *zoneIndex > 23) return Usage("--return-zone needs a zone index 0-23");
    } else if (a == "--return-lon" && hasValue) {
      longitudeText = args[++i];
    } else if (a == "--return-lat" && hasValue) {
      latitudeText = args[++i];
    } else {
      return Usage(a == "--return-lon" || a == "--return-lat" ? a + " needs D:M" : "unknown option " + a);
    }
  }
  if (!year) return Usage("--year Y is required");
  const ChartSettings settings = SettingsWith(options.houses);
  Chart natal;
  if (const int status = CastFromOptions("return", options.first, "--", settings, natal)) return status;

  ReturnPlace place{BirthLongitude(natal), BirthLatitude(natal), BirthZoneHours(natal)};
  if (zoneIndex) place.zoneHours = ZoneHours(static_cast<int>(*zoneIndex));
  if (longitudeText) {
    const std::optional<double> v = ParseDegMin(*longitudeText);
    if (!v) return Usage("--return-lon needs D:M");
    if (!(*v > -180 && *v < 180)) return Refusal("经度在-180至180之间");
    place.longitude = *v;
  }
  if (latitudeText) {
    const std::optional<double> v = ParseDegMin(*latitudeText);
    if (!v) return Usage("--return-lat needs D:M");
    if (!(*v > -90 && *v < 90)) return Refusal("纬度在-90至90之间");
    place.latitude = *v;
  }
  // Numbers too large for an int are as far out of range as any.
  const int y = static_cast<int>(std::clamp<long long>(*year, -1, 100000));
  const Result<ChartReturn> r =
      month ? LunarReturn(natal, y, static_cast<int>(std::clamp<long long>(*month, -1, 13)), place)
            : SolarReturn(natal, y, place);
  if (!r) return Refusal(r.Message());

  const CivilSeconds moment = CivilSecondsOf(r->moment, place.zoneHours);
  std::printf("moment\t%s\n", SecondText(moment.clock, moment.second).c_str());
  PrintChartLines(r->chart);
  for (const AspectPair& p : r->chart.aspects)
    std::printf("aspect\t%s\t%s\t%s\n", std::string(BodyNames[p.first]).c_str(),
                std::string(BodyNames[p.second]).c_str(), std::string(AspectReportNames[p.aspect]).c_str());
  return 0;
}

}  // namespace

SIDERO_CLI_COMMAND(returns, "return",
                   "BIRTH-OPTIONS --year Y [--month M] [--return-lon D:M --return-lat D:M] [--return-zone N]",
                   "日返盘 and 月返盘: the instant the Sun (or the Moon) returns to its natal place, cast as a chart",
                   &RunReturn, ChartCommandHelp(kOwnHelp, false));
