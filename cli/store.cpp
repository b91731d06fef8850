// sidero-cli store: looks into a data folder's case store without changing it,
// for scripts and backups; and moves a whole store into or out of a data
// folder with the very code of the program's 导入数据文件 and 导出数据文件.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "platform/NumberText.h"
#include "store/CaseStore.h"
#include "store/StoreTransfer.h"
#include "tools/DegMin.h"

namespace {

const char kUsage[] =
    "DIR list | DIR show N CATEGORY NAME | DIR export N | DIR import-folder SRC | DIR export-folder DEST [--yes]";

const char kDetails[] =
    "  DIR list, show and export only read the store of data folder DIR.\n"
    "  DIR import-folder SRC\n"
    "      replaces the store of DIR with the one in folder SRC (its ming.ind and the\n"
    "      data files it lists). SRC is checked whole first; the replaced files are\n"
    "      kept in DIR/backup-YYYYMMDD-HHMMSS/, whose path is printed. Do not run it\n"
    "      while the program has DIR open.\n"
    "  DIR export-folder DEST [--yes]\n"
    "      copies the store of DIR into folder DEST and prints the files written.\n"
    "      --yes  replace a ming.ind already in DEST (refused without it)\n"
    "  A refusal prints its reason and exits with 1; nothing is changed then.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "sidero-cli store: %s\n", message.c_str());
  return 1;
}

std::string FloatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "?";
}

std::string BloodTypeText(int bloodType) {
  static const char* const names[] = {"A", "B", "AB", "O"};
  return std::to_string(bloodType) +
         (bloodType >= 0 && bloodType < 4 ? std::string(" (") + names[bloodType] + ")" : "");
}

// A field for RFC 4180 CSV: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char ch : text) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return out + "\"";
}

// The data file `text` names (a number from `list`), refusing numbers the
// store does not have rather than taking the newest file as the store does.
std::optional<int> FileNumber(const std::string& text, std::size_t fileCount) {
  int number = -1;
  if (!NumberText::ParseInteger(text, 0, static_cast<long long>(fileCount) - 1, number)) {
    Fail("no data file " + text + " (the store has files 0 to " + std::to_string(fileCount - 1) + ")");
    return std::nullopt;
  }
  return number;
}

int List(const CaseStore& db, const std::vector<std::string>& files) {
  for (std::size_t f = 0; f < files.size(); ++f) {
    const Result<std::vector<CaseRecord>> records = db.ReadCases(static_cast<int>(f));
    if (!records) return Fail(records.Message());
    const Result<std::vector<CaseCategory>> groups = db.ListCaseCategories(static_cast<int>(f));
    if (!groups) return Fail(groups.Message());
    std::printf("%zu %s: %zu categories, %zu cases\n", f, files[f].c_str(), groups->size(), records->size());
    for (const CaseCategory& g : *groups) {
      std::printf("  %s:", g.name.c_str());
      for (const std::string& name : g.caseNames) std::printf(" %s", name.c_str());
      std::printf("\n");
    }
    // Cases whose category is missing from the table: the program does not show them.
    std::string strays;
    for (const CaseRecord& r : *records) {
      bool listed = false;
      for (const CaseCategory& g : *groups) listed = listed || g.name == r.category;
      if (!listed) strays += " " + r.category + "/" + r.name;
    }
    if (!strays.empty()) std::printf("  (not in a category):%s\n", strays.c_str());
  }
  return 0;
}

int Show(const CaseStore& db, int file, const std::string& category, const std::string& name) {
  const Result<CaseRecord> read = db.ReadCase(file, category, name);
  if (!read) {
    if (read.Code() != StatusCode::NotFound) return Fail(read.Message());
    return Fail("no case \"" + name + "\" in category \"" + category + "\"");
  }
  const CaseRecord& r = *read;
  std::printf("category: %s\nname: %s\n", r.category.c_str(), r.name.c_str());
  std::printf("date: %d-%02d-%02d %02d:%02d%s%s\n", r.year, r.month, r.day, r.hour, r.minute, r.lunar ? " (lunar)" : "",
              r.leapMonth ? " (leap month)" : "");
  std::printf("sex: %s\n", r.male ? "male" : "female");
  std::printf("zone: %d\nprovince: %d\ncity: %d\n", r.zone, r.province, r.city);
  std::printf("longitude: %s (%s)\n", FloatText(r.longitude).c_str(), FormatDegMin(r.longitude).c_str());
  std::printf("latitude: %s (%s)\n", FloatText(r.latitude).c_str(), FormatDegMin(r.latitude).c_str());
  std::printf("blood type: %s\n", BloodTypeText(r.bloodType).c_str());
  std::string note;
  for (char ch : r.note)
    if (ch != '\r') note += ch;
  std::printf("note:\n%s\n", note.c_str());
  return 0;
}

int Export(const CaseStore& db, int file) {
  const Result<std::vector<CaseRecord>> records = db.ReadCases(file);
  if (!records) return Fail(records.Message());
  std::printf(
      "category,name,year,month,day,hour,minute,lunar,leap_month,male,province,city,"
      "longitude,latitude,zone,blood_type,note\r\n");
  for (const CaseRecord& r : *records) {
    std::string row = CsvField(r.category) + "," + CsvField(r.name);
    for (int v : {int(r.year), int(r.month), int(r.day), int(r.hour), int(r.minute), int(r.lunar), int(r.leapMonth),
                  int(r.male), int(r.province), int(r.city)})
      row += "," + std::to_string(v);
    row += "," + FloatText(r.longitude) + "," + FloatText(r.latitude) + "," + std::to_string(r.zone) + "," +
           std::to_string(r.bloodType) + "," + CsvField(r.note);
    std::printf("%s\r\n", row.c_str());
  }
  return 0;
}

// A message of the store's transfer, as one line or more of text.
int Refuse(const Message& message) { return Fail(message.text); }

int ImportFolder(const std::string& dataFolder, const std::string& source) {
  const StoreTransfer::Outcome outcome = StoreTransfer::Import(source, dataFolder);
  if (!outcome.ok) return Refuse(outcome.message);
  std::printf("imported %s\nbackup: %s\n", source.c_str(), outcome.backupFolder.c_str());
  return 0;
}

int ExportFolder(const std::string& dataFolder, const std::string& target, bool replace) {
  if (StoreTransfer::IsSameFolder(target, dataFolder)) return Refuse(StoreTransfer::SameFolderRefused());
  if (StoreTransfer::HasIndex(target) && !replace) return Fail("DEST already holds a ming.ind; --yes replaces it");
  const StoreTransfer::Outcome outcome = StoreTransfer::Export(dataFolder, target);
  if (!outcome.ok) return Refuse(outcome.message);
  for (const std::string& path : outcome.written) std::printf("%s\n", path.c_str());
  return 0;
}

int RunStore(const std::vector<std::string>& args) {
  auto usage = [] {
    std::fprintf(stderr, "usage: sidero-cli store %s\n", kUsage);
    return 2;
  };
  if (args.size() < 2) return usage();
  const std::string& command = args[1];
  if (command == "import-folder") return args.size() == 3 ? ImportFolder(args[0], args[2]) : usage();
  if (command == "export-folder") {
    if (args.size() == 3) return ExportFolder(args[0], args[2], false);
    if (args.size() == 4 && args[3] == "--yes") return ExportFolder(args[0], args[2], true);
    return usage();
  }
  if (!((command == "list" && args.size() == 2) || (command == "show" && args.size() == 5) ||
        (command == "export" && args.size() == 3)))
    return usage();

  // Read-only: a folder without a store is reported, never given a fresh one.
  const CaseStore db(args[0], CaseStore::Access::ReadOnly);
  const Result<std::vector<std::string>> files = db.ListFiles();
  if (!files) return Fail(files.Message());
  if (command == "list") return List(db, *files);
  const std::optional<int> file = FileNumber(args[2], files->size());
  if (!file) return 1;
  return command == "show" ? Show(db, *file, args[3], args[4]) : Export(db, *file);
}

}  // namespace

SIDERO_CLI_COMMAND(store, "store", kUsage,
                   "a look into a case store: its files, categories and cases; one case in full; a "
                   "data file's cases as CSV; and a whole store imported from or exported to a folder",
                   &RunStore, kDetails);
