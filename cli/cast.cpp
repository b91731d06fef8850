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
#include "cli/BirthOptions.h"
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
    "Options:\n" SIDERO_BIRTH_OPTIONS_HELP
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

int Usage(const std::string& message) { return UsageFault("cast", message); }

bool PictureFormatKnown(const std::string& path) {
  for (const char* end : {".png", ".bmp", ".jpg", ".jpeg", ".svg", ".pdf"})
    if (EndsWith(path, end)) return true;
  return false;
}

int RunCast(const std::vector<std::string>& args) {
  BirthOptions birthOptions;
  HouseOptions houseOptions;
  std::optional<std::string> transitText;
  std::optional<int> transitZone;
  std::string picturePath, reportPath;
  int scale = 1;
  std::optional<int> size;
  bool points = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v, problem;
    const OptionRead birthRead = ReadBirthOption(args, i, "--", birthOptions, problem);
    const OptionRead read =
        birthRead != OptionRead::NotMine ? birthRead : ReadHouseOption(args, i, houseOptions, problem);
    if (read == OptionRead::Bad) return Usage(problem);
    if (read == OptionRead::Taken) continue;
    if (a == "--transit") {
      // "Y-M-D H:M" as one argument or as two.
      if (!value(v)) return Usage("--transit needs Y-M-D H:M");
      if (v.find(' ') == std::string::npos) {
        std::string time;
        if (!value(time)) return Usage("--transit needs Y-M-D H:M");
        v += " " + time;
      }
      transitText = v;
    } else if (a == "--transit-zone") {
      const auto n = value(v) ? NumberText::IntegerOf(v) : std::nullopt;
      if (!n || *n < 0 || *n > 23) return Usage("--transit-zone needs a zone index 0-23");
      transitZone = static_cast<int>(*n);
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
    } else if (a == "--points") {
      points = true;
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (birthOptions.fromCase) return Usage("unknown option --case");
  if (size && scale != 1) return Usage("--scale and --size do not go together");
  BirthData birth;
  const BirthOutcome outcome = BirthFromOptions(birthOptions, "--", birth);
  if (outcome.status == 2) return Usage(outcome.message);
  if (outcome.status != 0) return Refusal(outcome.message);
  const BirthPanelInput& panel = birthOptions.panel;
  BirthEntryRefusal refusal;

  std::optional<TransitTime> transit;
  if (transitText) {
    TransitEntry entry;
    const auto space = transitText->find(' ');
    long long tMonth = 0, tDay = 0, tHour = 0, tMinute = 0;
    if (!SplitDate(transitText->substr(0, space), entry.yearText, tMonth, tDay) ||
        !SplitTime(transitText->substr(space + 1), tHour, tMinute))
      return Usage("--transit needs Y-M-D H:M");
    if (tMonth < 1 || tMonth > 12 || tDay < 1 || tDay > 31 || !ExistingTime(tHour, tMinute))
      return Refusal("不存在这个流年时间");
    entry.monthIndex = static_cast<int>(tMonth - 1);
    entry.dayIndex = static_cast<int>(tDay - 1);
    entry.hourIndex = static_cast<int>(tHour);
    entry.minuteIndex = static_cast<int>(tMinute);
    entry.zoneIndex = transitZone.value_or(panel.zoneIndex);
    TransitTime moment;
    if (!CheckTransitEntry(entry, moment, refusal)) return Refusal(refusal.message.text);
    transit = moment;
  }

  MemoryRichText report;
  std::optional<QtPicture> qtPicture;
  std::optional<NullPicture> blank;
  Picture* picture = nullptr;
  // A vector picture is drawn once, from the final chart, after the casts.
  const auto vectorFormat = QtVectorPicture::FormatOf(picturePath);
  if (!picturePath.empty() && !vectorFormat) {
    picture = &qtPicture.emplace(kPictureWidth, kPictureHeight,
                                 size ? static_cast<double>(*size) / kPictureWidth : static_cast<double>(scale));
  } else {
    picture = &blank.emplace(kPictureWidth, kPictureHeight);
  }
  // The data folder's chart settings, the house options winning over its
  // house setting. The command shows the points only when asked, so that its
  // output stays the same for any set.ini.
  ChartSettings settings = SettingsWith(houseOptions);
  settings.points.fill(points);
  settings.pointsInPicture = true;
  ChartEngine engine(report, *picture);
  if (const Status cast = engine.CastNatal(birth, settings); !cast) return Refusal(cast.Message());
  const std::string reportText = report.Text();
  if (transit) {
    if (const Status cast = engine.CastTransit(*transit, settings); !cast) return Refusal(cast.Message());
  }

  const Chart& chart = engine.CurrentChart();
  PrintChartLines(chart);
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
    if (!FileIo::WriteAtomically(reportPath, bytes).IsOk()) {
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
