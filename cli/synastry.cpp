// sidero-cli synastry: two people's charts set against each other — the
// aspects between them with their orbs and each one's planets in the other's
// houses.
#include <cstdio>
#include <string>
#include <vector>

#include "chart/ForecastReading.h"
#include "chart/Synastry.h"
#include "cli/BirthOptions.h"
#include "cli/Command.h"
#include "platform/TextCatalogue.h"

namespace {

constexpr const char* kOwnHelp =
    "Output: one line per record, tab-separated:\n"
    "  aspect FIRST SECOND ASPECT ORB   the first person's planet or angle (上升, 天顶) in aspect\n"
    "                      to the second person's, the orb in degrees off exact; the tightest first\n"
    "  overlay 2 BODY HOUSE   the second person's planet in the first person's house (1-12)\n"
    "  overlay 1 BODY HOUSE   the first person's planet in the second person's house\n"
    "Options:\n"
    "  --report FILE       save the reading (合盘解读): RTF when FILE ends in .rtf, UTF-8 text otherwise\n";

int Usage(const std::string& message) { return UsageFault("synastry", message); }

void PrintOverlays(const char* whose, const std::array<HouseOverlay, kPlanetCount>& overlays) {
  for (int k = 0; k < kPlanetCount; ++k)
    std::printf("overlay\t%s\t%s\t%d\n", whose, std::string(BodyNames[k]).c_str(), overlays[k].house + 1);
}

int RunSynastry(const std::vector<std::string>& args) {
  SharedOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    const OptionRead read = ReadSharedOption(args, i, options, {true, true}, problem);
    if (read == OptionRead::NotMine) return Usage("unknown option " + args[i]);
    if (read != OptionRead::Taken) return OptionFault("synastry", read, problem);
  }
  const ChartSettings settings = SettingsWith(options.houses);
  Chart first, second;
  if (const int status = CastTwoCharts("synastry", options, settings, first, second)) return status;
  const Synastry synastry = CompareCharts(first, second, options.orb.value_or(settings.orb));
  PrintPointAspects(synastry.aspects);
  PrintOverlays("2", synastry.secondInFirst);
  PrintOverlays("1", synastry.firstInSecond);
  if (options.reportPath.empty()) return 0;
  return SaveReading(options.reportPath, ComposeSynastryReading(first, second, synastry, BuiltInCatalogue()));
}

}  // namespace

SIDERO_CLI_COMMAND(synastry, "synastry",
                   "BIRTH-OPTIONS (--with-date Y-M-D [--with-time H:M] ... | --with-case DIR CATEGORY NAME) "
                   "[--orb N] [--report FILE]",
                   "合盘: the aspects between two people's charts and each one's planets in the other's houses",
                   &RunSynastry, ChartCommandHelp(kOwnHelp, true));
