// Fuzz driver for the case store: a store laid out from the input (sound data
// files with bytes changed, odd index entries, links, a FIFO, leftovers of
// interrupted writes), then a sequence of operations with names from a small
// table, some of them stopped by injected write faults. After each operation:
//   - no case that could be read before is gone, unless the operation was
//     asked to remove or rename it (read by a reader of the format of our own
//     here, not by the store);
//   - reading and refusing change no file of the store's folder;
//   - ClearAll keeping a backup keeps every case in it.
// At the end nothing outside the store's folder has changed, and the other
// files in the folder (the settings files) are still there, byte for byte.
// The sanitizers catch the rest. SIDERO_FUZZ_TRACE=1 prints the operations
// of each input, for reproducing a finding.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzInput.h"
#include "platform/Gbk.h"
#include "store/CaseStore.h"
#include "store/StoreFiles.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "store fuzz: %s\n", what.c_str());
  std::abort();
}

std::string I16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Padded(std::string s, std::size_t n) {
  s.resize(n, '\0');
  return s;
}
int GetI16(const std::string& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::string SlotText(const std::string& b, std::size_t at, std::size_t size) {
  std::string slot = b.substr(at, size - 1);
  return slot.substr(0, slot.find('\0'));
}

// --- an independent reader of the files -----------------------------------------

// A case as it can be read from the files: its data file, its category and
// name (GBK bytes) and the rest of its record.
using Case = std::tuple<std::string, std::string, std::string, std::string>;

bool ReadRegular(const std::string& path, std::size_t max, std::string& bytes) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > max)
    return false;
  bytes = fuzz::ReadFile(path);
  return true;
}

// The readable cases of data file `name` in `folder`, whatever lists it.
void AddCasesOfFile(const std::string& folder, const std::string& name, std::set<Case>& cases) {
  std::string data;
  if (!ReadRegular(folder + name, 394 + 1140 * 300, data) || data.size() < 394) return;
  int c = GetI16(data, 0), r = GetI16(data, 392);
  if (c < -1 || c > 29 || r < -1 || r > 299 || data.size() < 394 + 1140 * static_cast<std::size_t>(r + 1)) return;
  for (int i = 0; i <= r; ++i) {
    std::string record = data.substr(394 + 1140 * static_cast<std::size_t>(i), 1140);
    // The rest of the record by its hash: enough to tell it apart, and cheap
    // to keep for the 300 cases of a full file at every step.
    cases.emplace(name, SlotText(record, 0, 13), SlotText(record, 13, 27),
                  std::to_string(std::hash<std::string_view>()(std::string_view(record).substr(40))));
  }
}

std::set<Case> ReadableCases(const std::string& folder) {
  std::set<Case> cases;
  std::string index;
  if (!ReadRegular(folder + "ming.ind", 1 << 20, index) || index.size() < 5 || index.compare(0, 3, "vd0") != 0)
    return cases;
  int last = GetI16(index, 3);
  if (last < 0 || index.size() < 5 + 13 * static_cast<std::size_t>(last + 1)) return cases;
  for (int f = 0; f <= last; ++f) {
    std::string name = SlotText(index, 5 + 13 * static_cast<std::size_t>(f), 13);
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) continue;
    AddCasesOfFile(folder, name, cases);
  }
  return cases;
}

// --- laying out a store -----------------------------------------------------------

const std::vector<std::string> kNames = {"a",        "b",           "x",    "c0",
                                         "c1",       "c2",          "k2",   "新",
                                         "名字张三", "A",           "",     "longcategory1",
                                         "y",        "a ",          "\xFF", "\xF0\x9F\x98\x80",
                                         "k29",      "六个汉字类别"};

std::string CategoryName(int j) { return j == 0 ? "a" : j == 1 ? "b" : "k" + std::to_string(j); }

// Names for the operations: mostly those of the laid-out cases and
// categories, so that operations find what they look for.
const std::string& CategoryArg(FuzzInput& in) {
  static const std::vector<std::string> likely = {"a", "b", "k2", "k3"};
  return in.Choose(4) == 0 ? in.Pick(kNames) : in.Pick(likely);
}
const std::string& NameArg(FuzzInput& in) {
  static const std::vector<std::string> likely = {"c0", "c1", "c2", "c3", "c4", "c5"};
  return in.Choose(4) == 0 ? in.Pick(kNames) : in.Pick(likely);
}

// A data file with `categories` categories and `cases` cases, then up to a
// few bytes changed.
std::string DataFile(FuzzInput& in) {
  // Mostly three categories and a few cases; now and then any number of
  // categories, or a full file.
  int categories = in.Choose(4) == 0 ? static_cast<int>(in.Choose(31)) : 3;
  int cases = in.Choose(8) == 0 ? 299 + static_cast<int>(in.Choose(2)) : 3 + static_cast<int>(in.Choose(5));
  std::string b = I16(categories - 1);
  for (int j = 0; j < 30; ++j) b += Padded(j < categories ? *Gbk::EncodeGbk(CategoryName(j)) : "", 13);
  b += I16(cases - 1);
  for (int i = 0; i < cases; ++i) {
    std::string record = Padded(*Gbk::EncodeGbk(categories > 0 ? CategoryName(i % categories) : "a"), 13) +
                         Padded("c" + std::to_string(i), 27) + I16(1980) + I16(5);
    b += Padded(record, 1140);
  }
  for (int p = in.Choose(4) == 0 ? 1 + static_cast<int>(in.Choose(3)) : 0; p > 0; --p) {
    std::size_t at = in.Choose(std::min<std::size_t>(b.size() + 2, 65535));
    char value = static_cast<char>(in.Byte());
    if (at < b.size())
      b[at] = value;
    else
      b.push_back(value);  // one byte longer than it was
  }
  if (in.Choose(16) == 0) b.resize(in.Choose(b.size() + 1));  // cut short
  return b;
}

void LayStore(FuzzInput& in, const std::string& root, const std::string& store) {
  fs::create_directories(store);
  fs::create_directories(root + "outside/folder");
  fuzz::WriteFile(root + "outside/victim.dat", Padded(I16(0) + "a", 392) + I16(0) + Padded("a", 1140));
  fuzz::WriteFile(root + "outside/ming.ind", "vd0" + I16(0) + Padded("ming0.dat", 13));
  fuzz::WriteFile(root + "sentinel.txt", "outside the store");
  fuzz::WriteFile(store + "dili.ini", "[福建省]\r\n福州=119:18*26:4\r\n");
  fuzz::WriteFile(store + "zxinit.ini", "[x]\r\ny=1\r\n");

  // Mostly a sound store of two data files; a quarter of the inputs change
  // one thing or another about it.
  auto now = [&in] { return in.Choose(4) == 0; };
  int files = now() ? static_cast<int>(in.Choose(4)) : 2;
  for (int f = 0; f < files; ++f) fuzz::WriteFile(store + "ming" + std::to_string(f) + ".dat", DataFile(in));

  // The index: the data files in order, then perhaps an odd entry, and a few
  // bytes changed.
  if (!now() || in.Choose(2) == 0) {
    std::vector<std::string> entries;
    for (int f = 0; f < std::max(files, 1); ++f) entries.push_back("ming" + std::to_string(f) + ".dat");
    static const std::vector<std::string> odd = {"dili.ini",  "../outside/victim.dat",
                                                 "ming0.dat", "ming7.dat",
                                                 "sub/x",     "Temp.dat",
                                                 "Ming1.dat", "ming01.dat",
                                                 "ming1.dat", "zxinit.ini",
                                                 "ming.ind"};
    if (now()) entries.insert(entries.begin() + static_cast<long>(in.Choose(entries.size() + 1)), in.Pick(odd));
    std::string index = "vd0" + I16(static_cast<int>(entries.size()) - 1);
    for (const std::string& e : entries) index += Padded(e, 13);
    for (int p = now() ? 1 + static_cast<int>(in.Choose(2)) : 0; p > 0; --p) {
      std::size_t at = in.Choose(index.size() + 1);
      if (at < index.size()) index[at] = static_cast<char>(in.Byte());
    }
    fuzz::WriteFile(store + "ming.ind", index);
  }

  // Files that are not what their names promise.
  std::uint8_t odd = now() ? in.Byte() : 0;
  if (odd & 1) fs::remove(store + "ming1.dat"), fs::create_symlink("../outside/victim.dat", store + "ming1.dat");
  if (odd & 2) fs::remove(store + "ming0.dat"), fs::create_symlink(root + "outside/folder", store + "ming0.dat");
  if (odd & 4) fs::remove(store + "ming.ind"), fs::create_symlink("../outside/ming.ind", store + "ming.ind");
  if (odd & 8) fs::remove(store + "ming2.dat"), ::mkfifo((store + "ming2.dat").c_str(), 0600);
  if (odd & 16) fs::create_directory(store + "ming3.dat");
  if (odd & 32) fuzz::WriteFile(store + "Temp.dat", "half a file");
  if (odd & 64) fuzz::WriteFile(store + "ming0.dat.tmpAbC123", "half a file");
  if (odd & 128) fs::create_symlink("../outside/victim.dat", store + "Temp.dat.tmpXyZ789");
}

// --- the operations -----------------------------------------------------------------

// How often each operation ran and did something, printed at exit when
// SIDERO_FUZZ_STATS is set, to see what a run reached.
const char* const kOperationNames[22] = {"choose a file",  "ListFiles",     "ListCategories",  "ListCaseCategories",
                                         "CaseExists",     "ReadCase",      "ReadCases",       "ReplaceCase",
                                         "ListCategories", "AddCase",       "AddCase",         "DeleteCase",
                                         "RenameCase",     "MoveCase",      "AddCategory",     "RenameCategory",
                                         "DeleteCategory", "ClearAll",      "ClearAll+backup", "AddCase to file 0",
                                         "reopen",         "read-only look"};
struct Stats {
  long runs[22] = {}, done[22] = {}, inputs = 0, casesSeen = 0;
  ~Stats() {
    if (!std::getenv("SIDERO_FUZZ_STATS")) return;
    std::fprintf(stderr, "%ld inputs, %ld readable cases seen before operations\n", inputs, casesSeen);
    for (int i = 0; i < 22; ++i)
      std::fprintf(stderr, "  %-16s %7ld runs %7ld done\n", kOperationNames[i], runs[i], done[i]);
  }
} stats;

// The name of the data file `file` names (-1 the newest); empty when the
// store has no readable index.
std::string FileNamed(const std::string& store, int file) {
  const Result<std::vector<std::string>> files = CaseStore(store, CaseStore::Access::ReadOnly).ListFiles();
  if (!files || files->empty()) return "";
  return (
      *files)[file < 0 || file >= static_cast<int>(files->size()) ? files->size() - 1 : static_cast<std::size_t>(file)];
}

std::string Gbk(const std::string& utf8) {
  std::string out;
  return Gbk::FromUtf8(utf8, out) ? out : "\x01(not GBK)";
}

void Run(FuzzInput& in) {
  fuzz::Reset();
  const std::string root = fuzz::ScratchRoot(), store = root + "store/";
  LayStore(in, root, store);
  const auto outside = fuzz::Snapshot(root, "store");
  const std::string dili = fuzz::ReadFile(store + "dili.ini"), zxinit = fuzz::ReadFile(store + "zxinit.ini");

  auto db = std::make_unique<CaseStore>(store);
  int current = CaseStore::kNewestFile;  // the file the operations name, as the case tree keeps one
  for (int step = 0; step < 16; ++step) {
    const std::set<Case> before = ReadableCases(store);
    const auto folderBefore = fuzz::Snapshot(store);
    const std::string selected = FileNamed(store, current);
    std::string n1 = CategoryArg(in), n2 = NameArg(in), n3 = in.Choose(2) ? CategoryArg(in) : NameArg(in);
    if (in.Choose(2) == 0) {  // a case that the layout has when it has three categories
      int i = static_cast<int>(in.Choose(6));
      n1 = CategoryName(i % 3), n2 = "c" + std::to_string(i);
    }
    bool faults = in.Choose(8) == 0;
    if (faults)
      StoreFaults::FailAfterSteps(static_cast<int>(in.Choose(4)),
                                  in.Choose(2) ? StoreFaults::kEveryLaterStep : static_cast<int>(in.Choose(3)) + 1);

    // What the operation may take away: cases of the selected file matching
    // (category, name), an empty name standing for any name; everything.
    std::vector<std::pair<std::string, std::string>> mayRemove;
    bool mayRemoveAll = false, readOnly = false, refused = false;
    std::string backup;
    CaseRecord record;
    const std::size_t operation = in.Choose(22);
    bool done = true;
    ++stats.runs[operation];
    if (std::getenv("SIDERO_FUZZ_TRACE"))
      std::fprintf(stderr, "step %d: %s (%s, %s, %s) on %s%s\n", step, kOperationNames[operation], n1.c_str(),
                   n2.c_str(), n3.c_str(), selected.c_str(), faults ? ", with a fault" : "");
    stats.casesSeen += static_cast<long>(before.size());
    switch (operation) {
      case 0:
        current = static_cast<int>(in.Choose(5)) - 1;
        break;
      case 1:  // starts a fresh store where the index is missing, as a start of the program does
        done = db->ListFiles().IsOk();
        break;
      case 2:
      case 8:
        readOnly = true, done = db->ListCategories(current).IsOk();
        break;
      case 3:
        readOnly = true, done = db->ListCaseCategories(current).IsOk();
        break;
      case 4:
        readOnly = true, done = db->CaseExists(current, n1, n2), db->CaseExists(current, n2, n1);
        break;
      case 5:
        readOnly = true, done = db->ReadCase(current, n1, n2).IsOk();
        break;
      case 6:
        readOnly = true, done = db->ReadCases(current).IsOk();
        break;
      case 7:
        mayRemove = {{n1, n2}};  // rewritten
        record.note = n3, record.year = 1991;
        refused = !db->ReplaceCase(current, n1, n2, record);
        break;
      case 9:
      case 10:
      case 19: {
        record.note = n3, record.year = 1990;
        const CaseStore::AddOutcome added = db->AddCase(operation == 19 ? 0 : current, n1, n2, record);
        done = added.status.IsOk();
        break;
      }
      case 11:
        mayRemove = {{n1, n2}};
        refused = !db->DeleteCase(current, n1, n2);
        break;
      case 12:
        mayRemove = {{n1, n2}};
        refused = !db->RenameCase(current, n1, n2, n3);
        break;
      case 13:
        mayRemove = {{n1, n2}};
        refused = !db->MoveCase(current, n1, n2, n3);
        break;
      case 14:
        refused = !db->AddCategory(current, n3);
        break;
      case 15:
        mayRemove = {{n1, ""}};
        refused = !db->RenameCategory(current, n1, n2);
        break;
      case 16:
        mayRemove = {{n1, ""}};
        refused = !db->DeleteCategory(current, n1);
        break;
      case 17:
        mayRemoveAll = true;
        refused = !db->ClearAll();
        if (!refused) (void)db->ListFiles();  // a fresh store, as the program starts one
        break;
      case 18: {
        const Result<std::string> cleared = db->ClearAll(CaseStore::Removal::MoveToBackup);
        refused = !cleared;
        if (cleared) backup = *cleared, (void)db->ListFiles();
        break;
      }
      case 20:
        db = std::make_unique<CaseStore>(store);
        break;
      case 21: {
        readOnly = true;
        const CaseStore look(store, CaseStore::Access::ReadOnly);
        (void)look.ListFiles(), (void)look.ReadCases(1), (void)look.ListCaseCategories(-1);
        break;
      }
    }
    StoreFaults::FailAfterSteps(-1);
    if (done && !refused) ++stats.done[operation];

    const std::set<Case> after = ReadableCases(store);
    for (const Case& c : before) {
      if (after.count(c) || mayRemoveAll) continue;
      const auto& [dataFile, category, caseName, rest] = c;
      bool allowed = false;
      for (const auto& [cat, nam] : mayRemove)
        allowed = allowed || (dataFile == selected && category == Gbk(cat) && (nam.empty() || caseName == Gbk(nam)));
      if (!allowed && !backup.empty()) {
        // Kept in the backup folder, under the same file name.
        allowed = ReadableCases(backup + "/").count(c) > 0;
        if (!allowed) Fail("ClearAll's backup lost the case " + caseName + " of " + dataFile);
        continue;
      }
      if (!allowed && refused && faults && (operation == 17 || operation == 18)) {
        // A clearing whose undo failed keeps the files it moved in the
        // folder its refusal names, inside the store's folder, and those it
        // did not move where they were (the index perhaps gone with the
        // others).
        std::set<Case> here;
        AddCasesOfFile(store, dataFile, here);
        allowed = here.count(c) > 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(store, ec))
          if (entry.is_directory() && !entry.is_symlink()) {
            std::set<Case> kept;
            AddCasesOfFile(entry.path().string() + "/", dataFile, kept);
            allowed = allowed || kept.count(c) > 0;
          }
      }
      if (!allowed)
        Fail("case " + category + "/" + caseName + " of " + dataFile + " lost at step " + std::to_string(step));
    }
    if (readOnly && fuzz::Snapshot(store) != folderBefore) Fail("a read changed the store folder");
    if (refused && !faults && fuzz::Snapshot(store) != folderBefore)
      Fail("a refusal changed the store folder at step " + std::to_string(step));
  }
  db.reset();
  if (fuzz::Snapshot(root, "store") != outside) Fail("something outside the store folder changed");
  if (fuzz::ReadFile(store + "dili.ini") != dili || fuzz::ReadFile(store + "zxinit.ini") != zxinit)
    Fail("a settings file in the store folder changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ++stats.inputs;
  FuzzInput in(data, size);
  Run(in);
  return 0;
}
