// The options of sidero-cli's chart commands: the birth options of `cast`
// (--date, --time, --lunar, --leap, --zone, --name, --female, --blood, --lon,
// --lat), read under a prefix so that a command for two people takes the
// second birth as --with-date, --with-zone …, or either birth from a saved
// case (--case DIR CATEGORY NAME, --with-case …); the house options; and the
// texts the commands print.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/AspectPoints.h"
#include "chart/BirthEntry.h"
#include "chart/Chart.h"

struct BirthOptions {
  BirthPanelInput panel;
  bool haveDate = false;
  long long month = 1, day = 1, hour = 12, minute = 0;
  std::optional<std::array<std::string, 3>> fromCase;  // DIR CATEGORY NAME
  BirthOptions();
};

// What reading one argument came to.
enum class OptionRead {
  NotMine,  // not an option of this kind; the caller looks further
  Taken,    // read, with its values (`i` is on the last one)
  Bad,      // one of these options with a missing or malformed value; `problem` says which
  Refused,  // a well-formed value the program refuses (a date that does not exist); `problem` is its message
};

// Reads args[i] when it is a birth option under `prefix` ("--" or "--with-").
OptionRead ReadBirthOption(const std::vector<std::string>& args, std::size_t& i, std::string_view prefix,
                           BirthOptions& birth, std::string& problem);

// The birth the options give. A missing date is a usage fault (exit 2), a
// birth the panel refuses or a case not found a refusal (exit 1): `status`
// says which, `message` what to print.
struct BirthOutcome {
  int status = 0;
  std::string message;
};
BirthOutcome BirthFromOptions(const BirthOptions& options, std::string_view prefix, BirthData& birth);
// The chart of the options' birth under `settings`: 0, or the exit status
// after printing why there is none.
int CastFromOptions(const char* command, const BirthOptions& options, std::string_view prefix,
                    const ChartSettings& settings, Chart& chart);

// --orb N, whole degrees 1–10 (the settings dialog's range).
OptionRead ReadOrbOption(const std::vector<std::string>& args, std::size_t& i, std::optional<int>& orb,
                         std::string& problem);

// --houses classic|exact and --system NAME, as `cast` takes them.
struct HouseOptions {
  std::optional<HouseMethod> method;
  std::optional<HouseSystem> system;
};
OptionRead ReadHouseOption(const std::vector<std::string>& args, std::size_t& i, HouseOptions& houses,
                           std::string& problem);
// The options the chart commands share: the birth options under "--" (and
// under "--with-" into `second` when there is one), the house options and
// --orb.
struct SharedOptions {
  BirthOptions first;
  BirthOptions second;
  HouseOptions houses;
  std::optional<int> orb;
  std::string reportPath;
};
// Which of the shared options a command takes beyond the first birth, the
// house options and --orb.
struct SharedKinds {
  bool secondBirth = false;  // the --with- options
  bool report = false;       // --report FILE
};
OptionRead ReadSharedOption(const std::vector<std::string>& args, std::size_t& i, SharedOptions& options,
                            SharedKinds kinds, std::string& problem);
// Reads args[i] when it is `name` followed by a date Y-M-D.
OptionRead ReadDateOption(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                          std::optional<ClockReading>& date, std::string& problem);
// The exit status for a Bad or Refused read of `command`'s arguments, after
// printing the problem.
int OptionFault(const char* command, OptionRead read, const std::string& problem);

// The first and second person's charts under `settings`: 0, or the exit
// status after printing why there are none.
int CastTwoCharts(const char* command, const SharedOptions& options, const ChartSettings& settings, Chart& first,
                  Chart& second);

// The birth options as `sidero-cli COMMAND --help` lists them.
#define SIDERO_BIRTH_OPTIONS_HELP                                                                         \
  "  --date Y-M-D        birth date (required); a Chinese lunar date with --lunar (--leap: leap month)\n" \
  "  --time H:M          local clock time, 0:0-23:59 (default 12:00)\n"                                   \
  "  --zone N            zone index: 0 UTC, 1-12 UTC+1..+12, 13-23 UTC-1..-11 (default 8)\n"              \
  "  --name TEXT         at most 8 GBK bytes (4 Chinese characters); default 某人\n"                    \
  "  --female            a woman's chart (default a man's)\n"                                             \
  "  --blood A|B|AB|O    blood type (default A)\n"                                                        \
  "  --lon D:M --lat D:M place, minus sign for west and south (default 120:00 30:00)\n"

// `own` (a command's options and output) followed by the help of the shared
// options, the second person's too when `secondBirth`; the text lives as
// long as the program.
const char* ChartCommandHelp(const char* own, bool secondBirth);

// set.ini's chart settings with the options applied.
ChartSettings SettingsWith(const HouseOptions& houses);

// The words of the house methods and systems, in enum order.
extern const std::vector<std::string> kHouseMethodWords;
extern const std::vector<std::string> kHouseSystemWords;
// The index of `word` in `words`, or -1.
int WordIndex(const std::vector<std::string>& words, const std::string& word);

// "Y-M-D" → the year's text and the month and day; "H:M".
bool SplitDate(const std::string& text, std::string& yearText, long long& month, long long& day);
bool SplitTime(const std::string& text, long long& hour, long long& minute);
// A Gregorian date "Y-M-D" that exists.
std::optional<ClockReading> ParseDate(const std::string& text);
bool ExistingTime(long long hour, long long minute);
// Whether a file name ends in `end` (lower case), any letter case.
bool EndsWith(const std::string& path, const std::string& end);

// Prints "sidero-cli COMMAND: MESSAGE" on standard error; returns 2.
int UsageFault(const char* command, const std::string& message);
// Prints the program's refusal on standard error; returns 1.
int Refusal(const std::string& message);

// Saves a reading as `cast --report` saves the report: RTF when the name ends
// in .rtf, UTF-8 text otherwise; the section's leading blank lines dropped.
// 0, or 1 after printing why it could not be written.
int SaveReading(const std::string& path, const std::string& reading);

// Four decimals, as `cast` prints longitudes.
std::string Fixed4(double v);
// "2025-03-07 14:05" and "2025-03-07 14:05:09".
std::string MinuteText(const ClockReading& t);
std::string SecondText(const ClockReading& t, int second);

// The chart's lines as `cast` prints them: twelve `body` lines, `asc`, `mc`,
// `houses`, twelve `cusp` lines.
void PrintChartLines(const Chart& chart);
// Twelve `body` lines, each ending in R for a retrograde planet, else -.
void PrintBodyLines(const std::array<BodyPosition, kBodyCount>& bodies);
// `aspect<TAB>FIRST<TAB>SECOND<TAB>ASPECT<TAB>ORB`, the orb in degrees to two
// decimals; the points named as AspectPointName names them.
void PrintPointAspects(const std::vector<PointAspect>& aspects);
