#include "cli/BirthOptions.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "chart/AspectPoints.h"
#include "chart/ChartCast.h"
#include "chart/ReportDocument.h"
#include "cli/ChartRecords.h"
#include "platform/FileIo.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/Rtf.h"
#include "store/CaseStore.h"

const std::vector<std::string> kHouseMethodWords = {"classic", "exact"};
const std::vector<std::string> kHouseSystemWords = {"placidus", "koch",  "regiomontanus", "campanus",
                                                    "porphyry", "equal", "whole"};

BirthOptions::BirthOptions() {
  panel.name = "某人";
  panel.hourIndex = 12;
}

int WordIndex(const std::vector<std::string>& words, const std::string& word) {
  const auto at = std::find(words.begin(), words.end(), word);
  return at == words.end() ? -1 : static_cast<int>(at - words.begin());
}

bool SplitDate(const std::string& text, std::string& yearText, long long& month, long long& day) {
  const auto a = text.find('-', 1);
  const auto b = a == std::string::npos ? a : text.find('-', a + 1);
  if (b == std::string::npos) return false;
  const auto y = NumberText::IntegerOf(text.substr(0, a));
  const auto m = NumberText::IntegerOf(text.substr(a + 1, b - a - 1));
  const auto d = NumberText::IntegerOf(text.substr(b + 1));
  if (!y || !m || !d) return false;
  yearText = text.substr(0, a);
  month = *m;
  day = *d;
  return true;
}

bool SplitTime(const std::string& text, long long& hour, long long& minute) {
  const auto c = text.find(':');
  if (c == std::string::npos) return false;
  const auto h = NumberText::IntegerOf(text.substr(0, c)), m = NumberText::IntegerOf(text.substr(c + 1));
  if (!h || !m) return false;
  hour = *h;
  minute = *m;
  return true;
}

std::optional<ClockReading> ParseDate(const std::string& text) {
  std::string yearText;
  long long month = 0, day = 0;
  if (!SplitDate(text, yearText, month, day)) return std::nullopt;
  const auto year = NumberText::IntegerOf(yearText);
  if (!year || *year < 1 || *year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(static_cast<int>(*year), static_cast<int>(month)))
    return std::nullopt;
  return ClockReading{static_cast<int>(*year), static_cast<int>(month), static_cast<int>(day), 0, 0};
}

bool ExistingTime(long long hour, long long minute) { return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59; }

bool EndsWith(const std::string& path, const std::string& end) {
  if (path.size() < end.size()) return false;
  std::string tail = path.substr(path.size() - end.size());
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == end;
}

int UsageFault(const char* command, const std::string& message) {
  std::fprintf(stderr, "sidero-cli %s: %s\n", command, message.c_str());
  return 2;
}

int Refusal(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

OptionRead ReadBirthOption(const std::vector<std::string>& args, std::size_t& i, std::string_view prefix,
                           BirthOptions& birth, std::string& problem) {
  const std::string& a = args[i];
  if (a.size() <= prefix.size() || a.compare(0, prefix.size(), prefix) != 0) return OptionRead::NotMine;
  const std::string word = a.substr(prefix.size());
  const std::string option = std::string(prefix) + word;
  auto value = [&](std::string& out) {
    if (i + 1 >= args.size()) return false;
    out = args[++i];
    return true;
  };
  auto bad = [&](const std::string& needs) {
    problem = option + " needs " + needs;
    return OptionRead::Bad;
  };
  BirthPanelInput& panel = birth.panel;
  std::string v;
  if (word == "name") {
    if (!value(panel.name)) return bad("a text");
  } else if (word == "date") {
    if (!value(v) || !SplitDate(v, panel.yearText, birth.month, birth.day)) return bad("Y-M-D");
    birth.haveDate = true;
  } else if (word == "time") {
    if (!value(v) || !SplitTime(v, birth.hour, birth.minute)) return bad("H:M");
  } else if (word == "lunar") {
    panel.lunar = true;
  } else if (word == "leap") {
    panel.leapMonth = true;
  } else if (word == "zone") {
    const auto n = value(v) ? NumberText::IntegerOf(v) : std::nullopt;
    if (!n || *n < 0 || *n > 23) return bad("a zone index 0-23");
    panel.zoneIndex = static_cast<int>(*n);
  } else if (word == "female") {
    panel.male = false;
  } else if (word == "blood") {
    static const std::vector<std::string> kTypes = {"A", "B", "AB", "O"};
    const int n = value(v) ? WordIndex(kTypes, v) : -1;
    if (n < 0) return bad("A, B, AB or O");
    panel.bloodTypeIndex = n;
  } else if (word == "lon") {
    if (!value(panel.longitudeText)) return bad("D:M");
  } else if (word == "lat") {
    if (!value(panel.latitudeText)) return bad("D:M");
  } else if (word == "case") {
    std::array<std::string, 3> c;
    if (!value(c[0]) || !value(c[1]) || !value(c[2])) return bad("DIR CATEGORY NAME");
    birth.fromCase = c;
  } else {
    return OptionRead::NotMine;
  }
  return OptionRead::Taken;
}

namespace {

// The case (category, name) of the store in `folder`, looked for in each of
// its data files.
BirthOutcome ReadCase(const std::array<std::string, 3>& c, BirthData& birth) {
  CaseStore store(c[0], CaseStore::Access::ReadOnly);
  const Result<std::vector<std::string>> files = store.ListFiles();
  if (!files) return {1, files.Message()};
  for (std::size_t f = 0; f < files->size(); ++f) {
    const Result<CaseRecord> record = store.ReadCase(static_cast<int>(f), c[1], c[2]);
    if (record) {
      birth = BirthDataOf(*record);
      return {};
    }
    // A file that cannot be read is said so, not taken for one without the case.
    if (record.Code() != StatusCode::NotFound) return {1, record.Message()};
  }
  return {1, "no case \"" + c[2] + "\" in category \"" + c[1] + "\" of " + c[0]};
}

}  // namespace

BirthOutcome BirthFromOptions(const BirthOptions& options, std::string_view prefix, BirthData& birth) {
  if (options.fromCase) {
    if (options.haveDate)
      return {2, std::string(prefix) + "case and " + std::string(prefix) + "date exclude each other"};
    return ReadCase(*options.fromCase, birth);
  }
  if (!options.haveDate) return {2, std::string(prefix) + "date Y-M-D is required"};
  // The panel offers lists, so a month, day or time outside them is a date or
  // a time that does not exist.
  if (options.month < 1 || options.month > 12 || options.day < 1 || options.day > 31) return {1, "不存在这个日期"};
  if (!ExistingTime(options.hour, options.minute)) return {1, "不存在这个时间"};
  BirthPanelInput panel = options.panel;
  panel.monthIndex = static_cast<int>(options.month - 1);
  panel.dayIndex = static_cast<int>(options.day - 1);
  panel.hourIndex = static_cast<int>(options.hour);
  panel.minuteIndex = static_cast<int>(options.minute);
  BirthEntryRefusal refusal;
  if (!CheckBirthEntry(panel, birth, refusal)) return {1, refusal.message.text};
  return {};
}

OptionRead ReadHouseOption(const std::vector<std::string>& args, std::size_t& i, HouseOptions& houses,
                           std::string& problem) {
  const std::string& a = args[i];
  if (a != "--houses" && a != "--system") return OptionRead::NotMine;
  const bool method = a == "--houses";
  const std::vector<std::string>& words = method ? kHouseMethodWords : kHouseSystemWords;
  const int n = i + 1 < args.size() ? WordIndex(words, args[++i]) : -1;
  if (n < 0) {
    problem = method ? "--houses needs classic or exact"
                     : "--system needs placidus, koch, regiomontanus, campanus, porphyry, equal or whole";
    return OptionRead::Bad;
  }
  if (method)
    houses.method = static_cast<HouseMethod>(n);
  else
    houses.system = static_cast<HouseSystem>(n);
  return OptionRead::Taken;
}

ChartSettings SettingsWith(const HouseOptions& houses) {
  ChartSettings settings = ReadChartSettings(ProgramFolder::DataPath() + "set.ini");
  if (houses.method) settings.houseMethod = *houses.method;
  if (houses.system) settings.houseSystem = *houses.system;
  return settings;
}

std::string Fixed4(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

std::string MinuteText(const ClockReading& t) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return buffer;
}

std::string SecondText(const ClockReading& t, int second) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s:%02d", MinuteText(t).c_str(), second);
  return buffer;
}

void PrintBodyLines(const std::array<BodyPosition, kBodyCount>& bodies) {
  for (int k = 0; k < kBodyCount; ++k) std::fputs(BodyRecord(BodyNames[k], bodies[k]).c_str(), stdout);
}

void PrintChartLines(const Chart& chart) {
  PrintBodyLines(chart.bodies);
  std::fputs(PointBodyRecords(chart).c_str(), stdout);
  std::printf("asc\t%s\n", Fixed4(chart.ascendant.longitude).c_str());
  std::printf("mc\t%s\n", Fixed4(chart.midheaven.longitude).c_str());
  std::string houses = "houses\t" + kHouseMethodWords[static_cast<int>(chart.houseMethod)] + "\t" +
                       kHouseSystemWords[static_cast<int>(chart.houseSystem)];
  if (chart.housesFellBack) houses += "\tfallback from " + kHouseSystemWords[static_cast<int>(chart.chosenHouseSystem)];
  std::printf("%s\n", houses.c_str());
  for (int i = 0; i < 12; ++i) std::printf("cusp\t%d\t%s\n", i + 1, Fixed4(chart.cusps[i]).c_str());
}

void PrintPointAspects(const std::vector<PointAspect>& aspects) {
  for (const PointAspect& a : aspects)
    std::printf("aspect\t%s\t%s\t%s\t%.2f\n", std::string(AspectPointName(a.first)).c_str(),
                std::string(AspectPointName(a.second)).c_str(), std::string(AspectReportNames[a.aspect]).c_str(),
                a.orb);
}

int CastFromOptions(const char* command, const BirthOptions& options, std::string_view prefix,
                    const ChartSettings& settings, Chart& chart) {
  BirthData birth;
  const BirthOutcome outcome = BirthFromOptions(options, prefix, birth);
  if (outcome.status == 2) return UsageFault(command, outcome.message);
  if (outcome.status != 0) return Refusal(outcome.message);
  Result<Chart> cast = CastChart(birth, settings);
  if (!cast) return Refusal(cast.Message());
  chart = std::move(*cast);
  return 0;
}

OptionRead ReadOrbOption(const std::vector<std::string>& args, std::size_t& i, std::optional<int>& orb,
                         std::string& problem) {
  if (args[i] != "--orb") return OptionRead::NotMine;
  const auto n = i + 1 < args.size() ? NumberText::IntegerOf(args[++i]) : std::nullopt;
  if (!n || *n < 1 || *n > 10) {
    problem = "--orb needs whole degrees 1-10";
    return OptionRead::Bad;
  }
  orb = static_cast<int>(*n);
  return OptionRead::Taken;
}

OptionRead ReadSharedOption(const std::vector<std::string>& args, std::size_t& i, SharedOptions& options,
                            SharedKinds kinds, std::string& problem) {
  // "--with-…" first: under "--" it would read as an unknown word.
  if (kinds.secondBirth) {
    const OptionRead read = ReadBirthOption(args, i, "--with-", options.second, problem);
    if (read != OptionRead::NotMine) return read;
  }
  if (kinds.report && args[i] == "--report") {
    if (i + 1 >= args.size()) {
      problem = "--report needs a file name";
      return OptionRead::Bad;
    }
    options.reportPath = args[++i];
    return OptionRead::Taken;
  }
  OptionRead read = ReadBirthOption(args, i, "--", options.first, problem);
  if (read == OptionRead::NotMine) read = ReadHouseOption(args, i, options.houses, problem);
  if (read == OptionRead::NotMine) read = ReadOrbOption(args, i, options.orb, problem);
  return read;
}

OptionRead ReadDateOption(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                          std::optional<ClockReading>& date, std::string& problem) {
  if (args[i] != name) return OptionRead::NotMine;
  std::string yearText;
  long long month, day;
  if (i + 1 >= args.size() || !SplitDate(args[i + 1], yearText, month, day)) {
    problem = name + " needs Y-M-D";
    return OptionRead::Bad;
  }
  date = ParseDate(args[++i]);
  if (date) return OptionRead::Taken;
  problem = "不存在这个日期";
  return OptionRead::Refused;
}

int OptionFault(const char* command, OptionRead read, const std::string& problem) {
  return read == OptionRead::Refused ? Refusal(problem) : UsageFault(command, problem);
}

int CastTwoCharts(const char* command, const SharedOptions& options, const ChartSettings& settings, Chart& first,
                  Chart& second) {
  if (const int status = CastFromOptions(command, options.first, "--", settings, first)) return status;
  return CastFromOptions(command, options.second, "--with-", settings, second);
}

const char* ChartCommandHelp(const char* own, bool secondBirth) {
  static std::deque<std::string> texts;
  std::string text = own;
  text += "\nThe birth, as for cast:\n" SIDERO_BIRTH_OPTIONS_HELP
          "  --case DIR CATEGORY NAME   a case saved in the data folder DIR in place of the options above\n";
  if (secondBirth)
    text +=
        "The second person: the same options with --with- before each name (--with-date Y-M-D,\n"
        "  --with-time H:M, --with-zone N, --with-lon D:M, --with-lat D:M, --with-female, --with-name,\n"
        "  --with-blood, --with-lunar, --with-leap), defaulting as above, or --with-case DIR CATEGORY NAME.\n";
  text +=
      "Chart settings (default: the settings file's):\n"
      "  --houses classic|exact   how angles and houses are reckoned\n"
      "  --system placidus|koch|regiomontanus|campanus|porphyry|equal|whole   the house system\n"
      "  --orb N             aspect orb in whole degrees, 1-10\n"
      "A refused birth prints the program's message on standard error and exits with 1.\n";
  texts.push_back(std::move(text));
  return texts.back().c_str();
}

int SaveReading(const std::string& path, const std::string& reading) {
  const std::string text = reading.substr(std::min(reading.find_first_not_of('\n'), reading.size()));
  const std::string bytes = EndsWith(path, ".rtf") ? Rtf::Write(ReportDocument(text)) : text + "\n";
  if (FileIo::WriteAtomically(path, bytes)) return 0;
  std::fprintf(stderr, "无法写入命稿文件 %s\n", path.c_str());
  return 1;
}
