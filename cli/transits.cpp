// sidero-cli transits: the dated transit list of a birth for a period — the
// exact aspects of the slow planets to the natal planets and angles, when
// each comes within the orb and leaves it, the planets' stations and sign
// ingresses — in the birth's zone.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/DatedTransits.h"
#include "chart/ForecastReading.h"
#include "chart/Moments.h"
#include "cli/BirthOptions.h"
#include "cli/Command.h"
#include "platform/Clock.h"
#include "platform/TextCatalogue.h"

namespace {

constexpr const char* kOwnHelp =
    "Options:\n"
    "  --from Y-M-D        the period's first day, from 0:00 in the birth's zone (default today)\n"
    "  --to Y-M-D          its last day, to 24:00 (default a year after --from, less a day)\n"
    "                      years 1900-2100\n"
    "  --fast              the Sun, Mercury, Venus and Mars too (default Jupiter to Pluto)\n"
    "  --report FILE       save the reading (行运解读), a paragraph for each stay in the orb with its passes:\n"
    "                      RTF when FILE ends in .rtf, UTF-8 text otherwise\n"
    "Output: one line per event in order of time, tab-separated, in the birth's zone:\n"
    "  exact Y-M-D H:M TRANSITING ASPECT NATAL   the aspect is exact (a planet's retrograde loop\n"
    "                      makes a line for each pass); NATAL is a planet, 上升 or 天顶\n"
    "  enter Y-M-D H:M TRANSITING ASPECT NATAL   the planet comes within the orb of that aspect\n"
    "  leave Y-M-D H:M TRANSITING ASPECT NATAL   and leaves it (once for all passes of one stay;\n"
    "                      these may lie outside the period; none when more than 12 years away)\n"
    "  station Y-M-D H:M PLANET 逆行|顺行   the planet turns retrograde or direct\n"
    "  ingress Y-M-D H:M PLANET SIGN   the planet enters a sign\n"
    "The orb is the settings file's (or --orb) either side of exact. The natal places are those of the\n"
    "chart as cast: the classic method reads the bodies at the clock's time without ΔT, a minute or so\n"
    "early, which moves a slow planet's hit on the natal Moon by hours; --houses exact gives the\n"
    "instants an astronomical ephemeris gives.\n";

int Usage(const std::string& message) { return UsageFault("transits", message); }

// The same day a year on (28 February for 29 February).
ClockReading YearOn(const ClockReading& day) {
  ClockReading next{day.year + 1, day.month, day.day, 0, 0};
  next.day = std::min(next.day, DaysInMonth(next.year, next.month));
  return next;
}

struct Line {
  long double moment;
  int order;  // among lines of one moment
  std::string text;
};

int RunTransits(const std::vector<std::string>& args) {
  SharedOptions options;
  std::optional<ClockReading> from, to;
  bool fast = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    OptionRead read = ReadSharedOption(args, i, options, {false, true}, problem);
    if (read == OptionRead::NotMine) read = ReadDateOption(args, i, "--from", from, problem);
    if (read == OptionRead::NotMine) read = ReadDateOption(args, i, "--to", to, problem);
    if (read == OptionRead::NotMine && args[i] == "--fast") {
      fast = true;
      read = OptionRead::Taken;
    }
    if (read == OptionRead::NotMine) return Usage("unknown option " + args[i]);
    if (read != OptionRead::Taken) return OptionFault("transits", read, problem);
  }
  const ChartSettings settings = SettingsWith(options.houses);
  Chart natal;
  if (const int status = CastFromOptions("transits", options.first, "--", settings, natal)) return status;

  const int zone = BirthZoneHours(natal);
  if (!from) {
    const LocalDateTime now = Clock::Now();
    from = ClockReading{now.year, now.month, now.day, 0, 0};
  }
  // The last day is whole: the period ends at the next midnight.
  const ClockReading end = to ? CivilFromMinutes(MinutesFromCivil(*to) + 1440) : YearOn(*from);
  TransitRequest request;
  request.from = UniversalTimeOf(*from, zone);
  request.to = UniversalTimeOf(end, zone);
  request.orb = options.orb.value_or(settings.orb);
  request.fastPlanets = fast;
  const Result<TransitList> list = FindTransits(natal, request);
  if (!list) return Refusal(list.Message());

  std::vector<Line> lines;
  auto add = [&](long double moment, int order, const std::string& kind, const std::string& rest) {
    lines.push_back({moment, order, kind + "\t" + MinuteText(CivilMinuteOf(moment, zone)) + "\t" + rest});
  };
  for (const TransitHit& h : list->hits) {
    const std::string what = std::string(BodyNames[h.transiting]) + "\t" + std::string(AspectReportNames[h.aspect]) +
                             "\t" + std::string(AspectPointName(h.natal));
    add(h.exact, 1, "exact", what);
    // The passes of one stay share its edges: one line each.
    if (h.enters && h.pass == 1) add(*h.enters, 0, "enter", what);
    if (h.leaves && h.pass == h.passes) add(*h.leaves, 2, "leave", what);
  }
  for (const TransitStation& s : list->stations)
    add(s.moment, 1, "station", std::string(BodyNames[s.body]) + "\t" + (s.turnsRetrograde ? "逆行" : "顺行"));
  for (const TransitIngress& in : list->ingresses)
    add(in.moment, 1, "ingress", std::string(BodyNames[in.body]) + "\t" + std::string(SignNames[in.sign]));
  std::stable_sort(lines.begin(), lines.end(), [](const Line& x, const Line& y) {
    return x.moment != y.moment ? x.moment < y.moment : x.order < y.order;
  });
  for (const Line& line : lines) std::printf("%s\n", line.text.c_str());
  if (options.reportPath.empty()) return 0;
  return SaveReading(options.reportPath, ComposeTransitReading(*list, zone, BuiltInCatalogue()));
}

}  // namespace

SIDERO_CLI_COMMAND(transits, "transits", "BIRTH-OPTIONS [--from Y-M-D] [--to Y-M-D] [--fast] [--orb N] [--report FILE]",
                   "行运表: the dated exact aspects of the transiting planets to the natal chart, with their "
                   "orbs, stations and ingresses",
                   &RunTransits, ChartCommandHelp(kOwnHelp, false));
