// sidero-cli places: the world's cities the place search finds, with their
// coordinates and zones, for scripts and for a birth abroad on a machine
// without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "platform/NumberText.h"
#include "tools/DegMin.h"
#include "tools/WorldPlaces.h"

namespace {

constexpr int kDefaultLimit = 20, kMaxLimit = 200;

const char kDetails[] =
    "  QUERY  a city's name in Chinese (纽约), English (New York) or toneless\n"
    "         pinyin (niuyue); several words are one name\n"
    "  --limit N  at most N places (1-200, default 20)\n"
    "  One line per place, best match first, larger cities first among equals:\n"
    "  label, name, country code, latitude, longitude (decimal degrees), the\n"
    "  same as D:M (as cast --lat and --lon take them), time zone, population.\n"
    "  Nothing found prints a note and exits with 1.\n";

int Usage(const char* message) {
  std::fprintf(stderr, "places: %s\n", message);
  return 2;
}

int RunPlaces(const std::vector<std::string>& args) {
  std::string query;
  int limit = kDefaultLimit;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--limit") {
      if (i + 1 >= args.size() || !NumberText::ParseInteger(args[i + 1], 1, kMaxLimit, limit))
        return Usage("--limit needs a number of 1-200");
      ++i;
    } else {
      query += (query.empty() ? "" : " ") + args[i];
    }
  }
  if (query.empty()) return Usage("give a place's name");
  const std::vector<const WorldPlace*> found =
      WorldPlaceTable::BuiltIn().Search(query, static_cast<std::size_t>(limit));
  if (found.empty()) {
    std::fprintf(stderr, "places: 没有找到“%s”\n", query.c_str());
    return 1;
  }
  for (const WorldPlace* p : found) {
    std::printf("%s\t%s\t%s\t%.4f\t%.4f\t%s\t%s\t%s\t%lld\n", WorldPlaceLabel(*p).c_str(), std::string(p->name).c_str(),
                std::string(p->country->code).c_str(), p->latitude, p->longitude, FormatDegMin(p->latitude).c_str(),
                FormatDegMin(p->longitude).c_str(), std::string(p->timeZone).c_str(), p->population);
  }
  return 0;
}

}  // namespace

SIDERO_CLI_COMMAND(places, "places", "QUERY [--limit N]",
                   "the world's cities by a name in Chinese, English or pinyin: coordinates and time zones", &RunPlaces,
                   kDetails);
