// sidero-cli positions: the ephemeris in bulk, for comparing our positions with
// other ephemerides. Each input line is a China Standard Time clock reading
// "Y M D h m", exactly as the chart engine hands it to ApparentPositions.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "calendar/ChineseCalendar.h"
#include "cli/BulkLines.h"
#include "cli/Command.h"
#include "ephemeris/ApparentPositions.h"
#include "platform/NumberText.h"

namespace {

// The years the theories are checked for against an independent ephemeris
// (tests/ephemeris/ReferenceTableTest.cpp) and that the program casts for.
constexpr long kFirstYear = 1900;
constexpr long kLastYear = 2100;

// Reads five whitespace-separated integers and nothing else. Returns false
// with the reason when the line is not a clock reading we can take.
bool ParseClock(const std::string& line, ChinaClockReading& clock, std::string& reason) {
  long values[5];
  const char* p = line.c_str();
  for (int i = 0; i < 5; ++i) {
    char* end = nullptr;
    errno = 0;
    values[i] = std::strtol(p, &end, 10);
    if (end == p) {
      reason = "expected five integers Y M D h m";
      return false;
    }
    if (errno == ERANGE || values[i] < std::numeric_limits<short>::min() ||
        values[i] > std::numeric_limits<short>::max()) {
      reason = "number out of range";
      return false;
    }
    p = end;
  }
  while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
  if (*p != '\0') {
    reason = "unexpected text after the five numbers";
    return false;
  }
  const long year = values[0], month = values[1], day = values[2], hour = values[3], minute = values[4];
  if (year < kFirstYear || year > kLastYear) {
    reason = "year outside 1900-2100";
    return false;
  }
  const SolarDate date{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 0, 0};
  if (month < 1 || month > 12 || day < 1 || !ChineseCalendar().IsValidSolarDate(date)) {
    reason = "no such date";
    return false;
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    reason = "hour or minute out of range";
    return false;
  }
  clock = ChinaClockReading{static_cast<int>(values[0]), static_cast<int>(month), static_cast<int>(day),
                            static_cast<int>(hour), static_cast<int>(minute)};
  return true;
}

// "\t" and v with nine decimals, as "%.9f" writes it (both round the exact
// binary value correctly).
void AppendFixed9(std::string& out, double v) {
  char buffer[64];
  buffer[0] = '\t';
  const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, v, std::chars_format::fixed, 9);
  out.append(buffer, result.ec == std::errc() ? result.ptr : buffer + 1);
}

void AppendInteger(std::string& out, int v) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}

bool PositionsLine(const std::string& line, long lineNumber, std::string& out, std::string& err) {
  ChinaClockReading clock{};
  std::string reason;
  if (!ParseClock(line, clock, reason)) {
    err += "sidero-cli positions: line " + std::to_string(lineNumber) + ": " + reason + ": " + line + "\n";
    return false;
  }
  const ApparentPositions pos(clock);
  double values[22];
  pos.GetSun(values[0], values[1]);
  pos.GetMoon(values[2], values[3]);
  for (unsigned char planet = 0; planet < 8; ++planet)
    pos.GetPlanet(values[4 + 2 * planet], values[5 + 2 * planet], planet);
  pos.GetLunarNodes(values[20], values[21], 1);

  const int reading[5] = {clock.year, clock.month, clock.day, clock.hour, clock.minute};
  for (int i = 0; i < 5; ++i) {
    if (i > 0) out += '\t';
    AppendInteger(out, reading[i]);
  }
  for (double v : values) AppendFixed9(out, v);
  out += '\n';
  return true;
}

int RunPositions(const std::vector<std::string>& args) {
  BulkOptions options;
  if (args.size() == 2 && args[0] == "--threads") {
    const auto threads = NumberText::IntegerOf(args[1]);
    if (!threads || *threads < 1 || *threads > 1024) {
      std::fprintf(stderr, "sidero-cli positions: --threads needs a number 1-1024\n");
      return 2;
    }
    options.threads = static_cast<int>(*threads);
  } else if (!args.empty()) {
    std::fprintf(stderr,
                 "sidero-cli positions: takes no arguments but --threads N; clock readings come on standard input\n");
    return 2;
  }
  options.progressLabel = "sidero-cli positions";
  std::ios::sync_with_stdio(false);
  return RunBulkLines(std::cin, stdout, stderr, PositionsLine, options);
}

}  // namespace

SIDERO_CLI_COMMAND(positions, "positions", "[--threads N] < lines of \"Y M D h m\"",
                   "apparent longitudes and latitudes of the Sun, Moon, Mercury ... Pluto and the mean nodes "
                   "for China Standard Time clock readings, one tab-separated line each",
                   &RunPositions,
                   "Each line of standard input is a China Standard Time (UTC+8) clock reading of an existing\n"
                   "date of 1900-2100, the years the theories are checked for. Each output line repeats the\n"
                   "reading and gives 22 numbers in degrees, true ecliptic and equinox of date: longitude and\n"
                   "latitude of the Sun, the Moon, Mercury ... Pluto, then the north and south mean nodes.\n"
                   "A bad line is reported on standard error and skipped; the exit status is then 1.\n"
                   "The lines are worked on by every core; the output keeps their order.\n"
                   "  --threads N   use N threads (default: one per core)\n");
