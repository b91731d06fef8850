// sidero-cli progress: secondary progressions (次限) or solar arc directions
// (太阳弧) of a birth to a date.
#include <cstdio>
#include <string>
#include <vector>

#include "chart/Moments.h"
#include "chart/Progressions.h"
#include "cli/BirthOptions.h"
#include "cli/Command.h"

namespace {

constexpr const char* kOwnHelp =
    "Options:\n"
    "  --to Y-M-D          the date progressed to, 0:00 in the birth's zone (required)\n"
    "  --arc               solar arc directions: every natal point moved on by the solar arc\n"
    "                      (default: secondary progressions, a day after birth for each year of life)\n"
    "Output: one line per record, tab-separated:\n"
    "  moment Y-M-D H:M:S  the instant whose sky is read (birth + one day a tropical year), birth's zone\n"
    "  arc DEGREES         the solar arc: how far the progressed Sun has moved\n"
    "  body NAME LONGITUDE SIGN DEGREES-IN-SIGN HOUSE DEGREES-IN-HOUSE MOTION   the progressed or\n"
    "                      directed bodies in the natal houses (twelve lines; MOTION R for a progressed\n"
    "                      planet moving backwards, else -)\n"
    "  asc LONGITUDE, mc LONGITUDE   the progressed angles (the midheaven moved on by the solar arc,\n"
    "                      the ascendant rising with it at the birth latitude; directed by the arc with --arc)\n"
    "  aspect PROGRESSED NATAL ASPECT ORB   within 1°, the orb in degrees, the tightest first\n"
    "  moon SIGN HOUSE     the progressed Moon's sign and natal house\n";

int Usage(const std::string& message) { return UsageFault("progress", message); }

int RunProgress(const std::vector<std::string>& args) {
  SharedOptions options;
  std::optional<ClockReading> to;
  bool arc = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    OptionRead read = ReadSharedOption(args, i, options, {}, problem);
    if (read == OptionRead::NotMine) read = ReadDateOption(args, i, "--to", to, problem);
    if (read == OptionRead::NotMine && args[i] == "--arc") {
      arc = true;
      read = OptionRead::Taken;
    }
    if (read == OptionRead::NotMine) return Usage("unknown option " + args[i]);
    if (read != OptionRead::Taken) return OptionFault("progress", read, problem);
  }
  if (!to) return Usage("--to Y-M-D is required");
  const ChartSettings settings = SettingsWith(options.houses);
  Chart natal;
  if (const int status = CastFromOptions("progress", options.first, "--", settings, natal)) return status;
  const int zone = BirthZoneHours(natal);
  const Result<Progression> p =
      ProgressChart(natal, UniversalTimeOf(*to, zone), arc ? ProgressionKind::SolarArc : ProgressionKind::Secondary);
  if (!p) return Refusal(p.Message());

  const CivilSeconds moment = CivilSecondsOf(p->progressedTime, zone);
  std::printf("moment\t%s\n", SecondText(moment.clock, moment.second).c_str());
  std::printf("arc\t%s\n", Fixed4(p->solarArc).c_str());
  PrintBodyLines(p->bodies);
  std::printf("asc\t%s\n", Fixed4(p->ascendant.longitude).c_str());
  std::printf("mc\t%s\n", Fixed4(p->midheaven.longitude).c_str());
  PrintPointAspects(p->aspects);
  const BodyPosition& moon = p->bodies[Moon];
  std::printf("moon\t%s\t%d\n", std::string(SignNames[moon.sign]).c_str(), moon.house + 1);
  return 0;
}

}  // namespace

SIDERO_CLI_COMMAND(progress, "progress", "BIRTH-OPTIONS --to Y-M-D [--arc]",
                   "次限 and 太阳弧: the progressed or directed chart of a birth at a date, its aspects to "
                   "the natal chart and the progressed Moon",
                   &RunProgress, ChartCommandHelp(kOwnHelp, false));
