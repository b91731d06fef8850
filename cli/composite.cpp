// sidero-cli composite: the composite chart of two people, the near
// midpoints of their planets and angles in the houses of the composite
// midheaven at the first person's latitude.
#include <string>
#include <vector>

#include "chart/Composite.h"
#include "chart/ForecastReading.h"
#include "cli/BirthOptions.h"
#include "cli/Command.h"
#include "platform/TextCatalogue.h"

namespace {

constexpr const char* kOwnHelp =
    "Output: the composite chart's lines as cast prints them (body, asc, mc, houses, cusp), then\n"
    "  aspect FIRST SECOND ASPECT ORB   aspects among its planets and angles, the orb in degrees,\n"
    "                      the tightest first\n"
    "The houses are those of the composite midheaven at the first person's birth latitude; the\n"
    "ascendant is their first cusp.\n"
    "Options:\n"
    "  --report FILE       save the reading: RTF when FILE ends in .rtf, UTF-8 text otherwise\n";

int Usage(const std::string& message) { return UsageFault("composite", message); }

int RunComposite(const std::vector<std::string>& args) {
  SharedOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    const OptionRead read = ReadSharedOption(args, i, options, {true, true}, problem);
    if (read == OptionRead::NotMine) return Usage("unknown option " + args[i]);
    if (read != OptionRead::Taken) return OptionFault("composite", read, problem);
  }
  const ChartSettings settings = SettingsWith(options.houses);
  Chart first, second;
  if (const int status = CastTwoCharts("composite", options, settings, first, second)) return status;
  const Composite composite = CompositeOf(first, second, options.orb.value_or(settings.orb));
  PrintChartLines(composite.chart);
  PrintPointAspects(composite.aspects);
  if (options.reportPath.empty()) return 0;
  return SaveReading(options.reportPath, ComposeCompositeReading(composite, BuiltInCatalogue()));
}

}  // namespace

SIDERO_CLI_COMMAND(composite, "composite",
                   "BIRTH-OPTIONS (--with-date Y-M-D [--with-time H:M] ... | --with-case DIR CATEGORY NAME) "
                   "[--orb N] [--report FILE]",
                   "组合盘: the composite chart of two people and the aspects in it", &RunComposite,
                   ChartCommandHelp(kOwnHelp, true));
