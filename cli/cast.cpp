// sidero-cli cast: casts a natal chart (and optionally a transit chart)
// without a window, prints the chart as tab-separated records and can save the
// wheel as a picture (raster or vector) and the report as RTF or text. The
// birth goes through the same checks as the birth panel's, with the same
// messages.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "chart/BirthEntry.h"
#include "chart/ChartEngine.h"
#include "chart/ReportDocument.h"
#include "cli/ChartRecords.h"
#include "cli/Command.h"
#include "platform/FileIo.h"
#include "platform/NumberText.h"
#include "platform/RichText.h"
#include "platform/Rtf.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtVectorPicture.h"

namespace {

constexpr const char* kDetails =
    "Options:\n"
    "  --date Y-M-D        birth date (required); a Chinese lunar date with --lunar (--leap: leap month)\n"
    "  --time H:M          local clock time, 0:0-23:59 (default 12:00)\n"
    "  --zone N            zone index: 0 UTC, 1-12 UTC+1..+12, 13-23 UTC-1..-11 (default 8)\n"
    "  --name TEXT         at most 8 GBK bytes (4 Chinese characters); default 某人\n"
    "  --female            a woman's chart (default a man's)\n"
    "  --blood A|B|AB|O    blood type (default A)\n"
    "  --lon D:M --lat D:M place, minus sign for west and south (default 120:00 30:00)\n"
    "  --transit \"Y-M-D H:M\" [--transit-zone N]   add a transit ring for that moment (years 1900-2100)\n"
    "  --picture FILE      save the wheel: .png, .bmp or .jpg (--scale N draws it N times larger, 1-8),\n"
    "                      or .svg or .pdf, drawn as shapes and sharp at any size\n"
    "  --size W            the picture W pixels wide (100-4296), the height in proportion; in place of --scale\n"
    "  --report FILE       save the report: RTF with the headings coloured as on screen when FILE\n"
    "                      ends in .rtf, UTF-8 text otherwise\n"
    "  --houses classic|exact   how angles and houses are reckoned (default: the settings file's, else classic):\n"
    "                      classic from the Sun and the true solar time, obliquity 23.44°, Placidus in three\n"
    "                      steps; exact from the sidereal time of the moment, true obliquity, cusps to convergence\n"
    "  --system placidus|koch|regiomontanus|campanus|porphyry|equal|whole   the house system\n"
    "                      (default: the settings file's, else placidus); placidus and koch become\n"
    "                      equal houses from the ascendant inside the polar circles\n"
    "  --points            add the points 凯龙 (Chiron), 莉莉丝 (the mean Black Moon), 真北交 (the true node),\n"
    "                      福点 (Part of Fortune) and 宿命点 (Vertex): their body and aspect lines, and in the\n"
    "                      report the section 凯龙与虚点; without it no point is shown, whatever set.ini says\n"
    "\n"
    "Output: one line per record, tab-separated:\n"
    "  body NAME LONGITUDE SIGN DEGREES-IN-SIGN HOUSE DEGREES-IN-HOUSE MOTION   (twelve lines;\n"
    "                      MOTION R retrograde, - direct; the nodes are never marked)\n"
    "  asc LONGITUDE, mc LONGITUDE, houses METHOD SYSTEM [fallback from SYSTEM],\n"
    "  cusp N LONGITUDE (twelve lines), aspect BODY BODY KIND\n"
    "With --points, five more body lines after the twelve (of them only 凯龙 is ever marked R), and\n"
    "after the planets' aspects those of the points to the planets (aspect PLANET POINT KIND):\n"
    "conjunction and opposition within half the orb, all five kinds for 凯龙.\n"
    "A refused birth prints the program's message on standard error and exits with 1.\n";

// The widths --size takes: as small as a thumbnail, as large as --scale 8.
constexpr int kSmallestSize = 100;
constexpr int kLargestSize = 8 * kPictureWidth;

// The option words of the house methods and systems, in enum order.
const std::vector<std::string> kMethodWords = {"classic", "exact"};
const std::vector<std::string> kSystemWords = {"placidus", "koch",  "regiomontanus", "campanus",
                                               "porphyry", "equal", "whole"};

// The index of `word` in `words`, or -1.
int WordIndex(const std::vector<std::string>& words, const std::string& word) {
  const auto at = std::find(words.begin(), words.end(), word);
  return at == words.end() ? -1 : static_cast<int>(at - words.begin());
}

std::string Fixed4(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

int Usage(const std::string& message) {
  std::fprintf(stderr, "sidero-cli cast: %s\n", message.c_str());
  return 2;
}

int Refused(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

// "Y-M-D" → the year's text and the month and day as wide integers.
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

// Whether a file name ends in `end` (lower case), any letter case.
bool EndsWith(const std::string& path, const std::string& end) {
  if (path.size() < end.size()) return false;
  std::string tail = path.substr(path.size() - end.size());
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == end;
}

bool PictureFormatKnown(const std::string& path) {
  for (const char* end : {".png", ".bmp", ".jpg", ".jpeg", ".svg", ".pdf"})
    if (EndsWith(path, end)) return true;
  return false;
}

bool ExistingTime(long long hour, long long minute) { return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59; }

int RunCast(const std::vector<std::string>& args) {
  BirthPanelInput panel;
  panel.name = "某人";
  panel.hourIndex = 12;
  bool haveDate = false;
  long long month = 1, day = 1, hour = 12, minute = 0;
  std::optional<std::string> transitText;
  std::optional<int> transitZone;
  std::string picturePath, reportPath;
  int scale = 1;
  std::optional<int> size;
  std::optional<HouseMethod> houseMethod;
  std::optional<HouseSystem> houseSystem;
  bool points = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    auto zoneValue = [&](int& out) {
      std::string v;
      if (!value(v)) return false;
      const auto n = NumberText::IntegerOf(v);
      if (!n || *n < 0 || *n > 23) return false;
      out = static_cast<int>(*n);
      return true;
    };
    std::string v;
    if (a == "--name") {
      if (!value(panel.name)) return Usage("--name needs a text");
    } else if (a == "--date") {
      if (!value(v) || !SplitDate(v, panel.yearText, month, day)) return Usage("--date needs Y-M-D");
      haveDate = true;
    } else if (a == "--time") {
      if (!value(v) || !SplitTime(v, hour, minute)) return Usage("--time needs H:M");
    } else if (a == "--lunar") {
      panel.lunar = true;
    } else if (a == "--leap") {
      panel.leapMonth = true;
    } else if (a == "--zone") {
      if (!zoneValue(panel.zoneIndex)) return Usage("--zone needs a zone index 0-23");
    } else if (a == "--female") {
      panel.male = false;
    } else if (a == "--blood") {
      if (!value(v)) return Usage("--blood needs A, B, AB or O");
      const std::vector<std::string> types = {"A", "B", "AB", "O"};
      const auto at = std::find(types.begin(), types.end(), v);
      if (at == types.end()) return Usage("--blood needs A, B, AB or O");
      panel.bloodTypeIndex = static_cast<int>(at - types.begin());
    } else if (a == "--lon") {
      if (!value(panel.longitudeText)) return Usage("--lon needs D:M");
    } else if (a == "--lat") {
      if (!value(panel.latitudeText)) return Usage("--lat needs D:M");
    } else if (a == "--transit") {
      // "Y-M-D H:M" as one argument or as two.
      if (!value(v)) return Usage("--transit needs Y-M-D H:M");
      if (v.find(' ') == std::string::npos) {
        std::string time;
        if (!value(time)) return Usage("--transit needs Y-M-D H:M");
        v += " " + time;
      }
      transitText = v;
    } else if (a == "--transit-zone") {
      int n = 0;
      if (!zoneValue(n)) return Usage("--transit-zone needs a zone index 0-23");
      transitZone = n;
    } else if (a == "--picture") {
      if (!value(picturePath) || !PictureFormatKnown(picturePath))
        return Usage("--picture needs a file name ending in .png, .bmp, .jpg, .svg or .pdf");
    } else if (a == "--scale") {
      const auto n = value(v) ? NumberText::IntegerOf(v) : std::nullopt;
      if (!n || *n < 1 || *n > 8) return Usage("--scale needs 1-8");
      scale = static_cast<int>(*n);
    } else if (a == "--size") {
      const auto n = value(v) ? NumberText::IntegerOf(v) : std::nullopt;
      if (!n || *n < kSmallestSize || *n > kLargestSize) return Usage("--size needs a width of 100-4296 pixels");
      size = static_cast<int>(*n);
    } else if (a == "--report") {
      if (!value(reportPath)) return Usage("--report needs a file name");
    } else if (a == "--houses") {
      const int n = value(v) ? WordIndex(kMethodWords, v) : -1;
      if (n < 0) return Usage("--houses needs classic or exact");
      houseMethod = static_cast<HouseMethod>(n);
    } else if (a == "--system") {
      const int n = value(v) ? WordIndex(kSystemWords, v) : -1;
      if (n < 0) return Usage("--system needs placidus, koch, regiomontanus, campanus, porphyry, equal or whole");
      houseSystem = static_cast<HouseSystem>(n);
    } else if (a == "--points") {
      points = true;
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (!haveDate) return Usage("--date Y-M-D is required");
  if (size && scale != 1) return Usage("--scale and --size do not go together");

  // The panel offers lists, so a month, day or time outside them is a date or
  // a time that does not exist.
  if (month < 1 || month > 12 || day < 1 || day > 31) return Refused("不存在这个日期");
  if (!ExistingTime(hour, minute)) return Refused("不存在这个时间");
  panel.monthIndex = static_cast<int>(month - 1);
  panel.dayIndex = static_cast<int>(day - 1);
  panel.hourIndex = static_cast<int>(hour);
  panel.minuteIndex = static_cast<int>(minute);
  BirthData birth;
  BirthEntryRefusal refusal;
  if (!CheckBirthEntry(panel, birth, refusal)) return Refused(refusal.message.text);

  std::optional<TransitTime> transit;
  if (transitText) {
    TransitEntry entry;
    const auto space = transitText->find(' ');
    long long tMonth = 0, tDay = 0, tHour = 0, tMinute = 0;
    if (!SplitDate(transitText->substr(0, space), entry.yearText, tMonth, tDay) ||
        !SplitTime(transitText->substr(space + 1), tHour, tMinute))
      return Usage("--transit needs Y-M-D H:M");
    if (tMonth < 1 || tMonth > 12 || tDay < 1 || tDay > 31 || !ExistingTime(tHour, tMinute))
      return Refused("不存在这个流年时间");
    entry.monthIndex = static_cast<int>(tMonth - 1);
    entry.dayIndex = static_cast<int>(tDay - 1);
    entry.hourIndex = static_cast<int>(tHour);
    entry.minuteIndex = static_cast<int>(tMinute);
    entry.zoneIndex = transitZone.value_or(panel.zoneIndex);
    TransitTime moment;
    if (!CheckTransitEntry(entry, moment, refusal)) return Refused(refusal.message.text);
    transit = moment;
  }

  MemoryRichText report;
  std::optional<QtPicture> qtPicture;
  std::optional<RecordingPicture> blank;
  Picture* picture = nullptr;
  // A vector picture is drawn once, from the final chart, after the casts.
  const auto vectorFormat = QtVectorPicture::FormatOf(picturePath);
  if (!picturePath.empty() && !vectorFormat) {
    picture = &qtPicture.emplace(kPictureWidth, kPictureHeight,
                                 size ? static_cast<double>(*size) / kPictureWidth : static_cast<double>(scale));
  } else {
    picture = &blank.emplace(kPictureWidth, kPictureHeight);
  }
  ChartEngine engine(report, *picture);
  engine.OverrideHouses(houseMethod, houseSystem);
  // The command shows the points only when asked, so that its output stays
  // the same for any set.ini.
  PointSwitches shownPoints{};
  shownPoints.fill(points);
  engine.OverridePoints(shownPoints);
  if (!engine.CastNatal(birth)) return Refused(engine.ErrorText());
  const std::string reportText = report.Text();
  if (transit && !engine.CastTransit(*transit)) return Refused(engine.ErrorText());

  const Chart& chart = engine.CurrentChart();
  for (int k = 0; k < kBodyCount; ++k) {
    const BodyPosition& b = chart.bodies[k];
    std::printf("body\t%s\t%s\t%s\t%s\t%d\t%s\t%s\n", std::string(BodyNames[k]).c_str(), Fixed4(b.longitude).c_str(),
                std::string(SignNames[b.sign]).c_str(), Fixed4(b.degInSign).c_str(), b.house + 1,
                Fixed4(b.degInHouse).c_str(), b.retrograde ? "R" : "-");
  }
  std::fputs(PointBodyRecords(chart).c_str(), stdout);
  std::printf("asc\t%s\n", Fixed4(chart.ascendant.longitude).c_str());
  std::printf("mc\t%s\n", Fixed4(chart.midheaven.longitude).c_str());
  std::string houses = "houses\t" + kMethodWords[static_cast<int>(chart.houseMethod)] + "\t" +
                       kSystemWords[static_cast<int>(chart.houseSystem)];
  if (chart.housesFellBack) houses += "\tfallback from " + kSystemWords[static_cast<int>(chart.chosenHouseSystem)];
  std::printf("%s\n", houses.c_str());
  for (int i = 0; i < 12; ++i) std::printf("cusp\t%d\t%s\n", i + 1, Fixed4(chart.cusps[i]).c_str());
  for (const AspectPair& p : chart.aspects)
    std::printf("aspect\t%s\t%s\t%s\n", std::string(BodyNames[p.first]).c_str(),
                std::string(BodyNames[p.second]).c_str(), std::string(AspectReportNames[p.aspect]).c_str());
  std::fputs(PointAspectRecords(chart).c_str(), stdout);

  int status = 0;
  std::string error;
  if (qtPicture && !qtPicture->Save(picturePath, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    status = 1;
  }
  if (vectorFormat) {
    QtVectorPicture vector(*vectorFormat, kPictureWidth, kPictureHeight, birth.name, size.value_or(0));
    const auto& shownTransit = engine.CurrentTransit();
    DrawChartPicture(chart, shownTransit ? &*shownTransit : nullptr, vector.GetCanvas(), vector.Width(),
                     vector.Height());
    if (!vector.Save(picturePath, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      status = 1;
    }
  }
  if (!reportPath.empty()) {
    const std::string bytes = EndsWith(reportPath, ".rtf") ? Rtf::Write(ReportDocument(reportText)) : reportText + "\n";
    if (!FileIo::WriteAtomically(reportPath, bytes)) {
      std::fprintf(stderr, "无法写入命稿文件 %s\n", reportPath.c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace

SIDERO_CLI_COMMAND(
    cast, "cast",
    "--date Y-M-D [--time H:M] [--lunar] [--leap] [--zone N] [--name TEXT] [--female] "
    "[--blood A|B|AB|O] [--lon D:M] [--lat D:M] [--transit \"Y-M-D H:M\"] [--transit-zone N] "
    "[--picture FILE.png|.bmp|.jpg|.svg|.pdf] [--scale N|--size W] [--report FILE.rtf|FILE] "
    "[--houses classic|exact] [--system placidus|koch|regiomontanus|campanus|porphyry|equal|whole] [--points]",
    "cast a chart; prints bodies, angles, cusps and aspects; saves the wheel and the report", &RunCast, kDetails);
