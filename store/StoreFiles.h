// The case store on disk: the names and byte layouts of its files, their
// checks, and the few file-system steps the store's operations are built from.
//
// A store is an index file `ming.ind` and the data files it lists (`ming0.dat`,
// `ming1.dat`, ...), all in one folder. Numbers are little-endian; texts are
// GBK, zero-terminated inside fixed slots (the slot's last byte always ends
// the text).
//
//   index      0  "vd0"                  magic, no terminator
//              3  int16 n                number of the last data file
//              5  13 bytes × (n + 1)     entry i: the name of data file i
//   data file  0  int16 c                index of the last category, -1 none
//              2  13 bytes × 30          category slots
//            392  int16 r                index of the last case, -1 none
//            394  1140 bytes × (r + 1)   the cases (CaseRecord.h)
//
// A data file may be longer than its cases need (deleting a case does not
// shorten it) but never longer than 300 cases. `Temp.dat` is the scratch
// file a data file is rebuilt in before it replaces the data file by rename.
//
// Store files are regular files inside the store's folder: a symbolic link, a
// FIFO, a device or a folder in their place is refused, for reading and for
// writing alike, so that a store never reads or changes anything outside its
// folder and never waits on a file that is not one. Every read is capped at
// the largest size the format allows and refuses a longer file unread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"
#include "store/CaseRecord.h"

namespace StoreFiles {

// --- names ------------------------------------------------------------------

inline constexpr char kIndexName[] = "ming.ind";
inline constexpr char kScratchName[] = "Temp.dat";
// "ming9999.dat" is the longest name an index entry holds (12 bytes).
inline constexpr int kMaxFileNumber = 9999;

// "ming" + number + ".dat".
std::string DataFileName(int number);
// Whether `name` is a data file name the store itself writes: "ming", a
// decimal number without leading zeros up to kMaxFileNumber, ".dat".
bool IsDataFileName(std::string_view name);
// A name from an index is only used when it names a file in the store's own
// folder: no path separators, no "." or "..", no control characters.
bool IsPlainFileName(std::string_view name);
// Whether `name` is one of the files the store works with besides its data
// files: the index, the scratch file, a temporary file of a write, a
// clearing's folder. An index that lists one as a data file is damaged: the
// store would overwrite or remove it in the course of its work.
bool IsWorkingFileName(std::string_view name);

// --- layout -------------------------------------------------------------------

inline constexpr char kIndexMagic[] = "vd0";
inline constexpr std::size_t kIndexHeaderSize = 5;
inline constexpr std::size_t kIndexEntrySize = 13;
// n is a signed 16-bit number, so an index holds at most 32768 entries.
inline constexpr std::size_t kMaxIndexSize = kIndexHeaderSize + kIndexEntrySize * 32768;

inline constexpr int kMaxCategories = 30;
inline constexpr int kMaxCases = 300;
inline constexpr std::size_t kSlotSize = 13;
inline constexpr std::size_t kCategoryCountOffset = 0;  // c
inline constexpr std::size_t kCaseCountOffset = 392;    // r
inline constexpr std::size_t kDataHeaderSize = 394;
inline constexpr std::size_t kMaxDataSize = kDataHeaderSize + CaseRecord::kSize * kMaxCases;
// The two fields of a record the store writes itself.
inline constexpr std::size_t kCategoryField = 0, kCategoryFieldSize = 13;
inline constexpr std::size_t kNameField = 13, kNameFieldSize = 27;

std::int16_t GetI16(std::string_view bytes, std::size_t at);
std::uint32_t GetU32(std::string_view bytes, std::size_t at);
void PutI16(std::string& bytes, std::size_t at, int value);
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value);
std::string I16Bytes(int value);
// `text` followed by zero bytes up to `size`.
std::string Padded(std::string_view text, std::size_t size);

// The zero-terminated text of a slot; the slot's last byte always counts as a
// terminator, so a slot without one never runs into the next field.
std::string_view SlotText(std::string_view bytes, std::size_t at, std::size_t size);
// Writes `text` and its terminator at the start of a slot; the rest of the
// slot keeps its bytes.
void PutSlotText(std::string& bytes, std::size_t at, std::string_view text);

// UTF-8 -> GBK for a text that must fit `limit` bytes; Invalid when it has a
// character GBK lacks or is too long. `what` names the text in the message
// ("类别名").
Result<std::string> EncodeText(std::string_view utf8, std::size_t limit, const char* what);
// GBK -> UTF-8 of a stored text; Damaged when it is not GBK.
Result<std::string> DecodeText(std::string_view gbk, const char* what);

// The index of a store with these data file names.
std::string IndexBytes(const std::vector<std::string>& names);
// The data file names of an index, checked: the magic, at least one entry,
// every entry present, a plain file name and not a working file name.
// Damaged with what is wrong.
Result<std::vector<std::string>> ParseIndex(std::string_view bytes);

// A data file as a new store writes it: no category, no case, 394 bytes.
std::string EmptyDataFile();

// A data file in memory, its counts checked against its length.
struct DataImage {
  std::string bytes;
  int lastCategory = -1;  // c
  int lastCase = -1;      // r

  // Takes `data` and checks what it claims (length, counts) before any of it
  // is used, so that a damaged or foreign file is never read past its end.
  // Damaged with what is wrong.
  Status Parse(std::string data);

  static std::size_t SlotOffset(int j) { return 2 + kSlotSize * static_cast<std::size_t>(j); }
  static std::size_t RecordOffset(int i) { return kDataHeaderSize + CaseRecord::kSize * static_cast<std::size_t>(i); }
  std::string_view Slot(int j) const;
  std::string_view Record(int i) const;
  std::string_view RecordCategory(int i) const;
  std::string_view RecordName(int i) const;
  // Position of the case (GBK names, compared byte for byte), or -1.
  int FindCase(std::string_view category, std::string_view name) const;
  // Slot of the category, or -1.
  int FindCategory(std::string_view name) const;
};

// --- the file system ----------------------------------------------------------

// Whether anything at all (a file, a folder, a link, even a dangling one) has
// this name.
bool Exists(const std::string& path);

// Reads a store file whole: a regular file (links are not followed) of at
// most `maxBytes`. NotFound when it is missing, IoError when it cannot be
// read; `what` names the file in the message ("数据文件").
Result<std::string> ReadFile(const std::string& path, const char* what, std::size_t maxBytes);

// The files of the store in `folder` as a whole, each checked: the index (a
// regular file that parses), and every data file it lists, whose name must
// follow the store's own naming (IsDataFileName) and which must be a regular
// file that passes the data file checks. A listed file that is missing is
// left out when `missingAllowed`, refused otherwise. The listed file names,
// each once, in index order.
Result<std::vector<std::string>> CheckStore(const std::string& folder, bool missingAllowed);

// The folder a clearing gathers the store's files in before it removes them
// (".ming-clear-" and six letters or digits, inside the store's folder).
inline constexpr char kClearingFolderPrefix[] = ".ming-clear-";
// The folder an import copies the new store's files into before they replace
// the store's own (".ming-import-" and six letters or digits, likewise).
inline constexpr char kImportFolderPrefix[] = ".ming-import-";
// The folder an export writes the store's files into, inside the target
// folder, before they replace the target's files (".ming-export-" and six
// letters or digits).
inline constexpr char kExportFolderPrefix[] = ".ming-export-";

// Removes what an interrupted change of the store leaves behind: the
// temporary files of its own files ("ming.ind.tmpXXXXXX",
// "ming3.dat.tmpXXXXXX", "Temp.dat" and its temporary files) and a clearing's
// or an import's folder with the store files in it. Only regular files of
// these names are removed; what cannot be removed stays, without an error.
void RemoveLeftovers(const std::string& folder);

// The steps a change is made of. Each write, rename, removal or new folder is
// one step, so that tests can stop an operation between two of them. A step
// that fails says why (IoError).
//
// Replaces a whole file through a temporary file and a rename.
Status WriteWhole(const std::string& path, const std::string& bytes);
// Overwrites parts of an existing regular file in place, in the order given,
// each on the disk before the next begins.
struct Patch {
  std::size_t offset;
  std::string bytes;
};
Status PatchFile(const std::string& path, const std::vector<Patch>& patches);
Status RenameFile(const std::string& from, const std::string& to);
// A file that is already gone counts as removed.
Status RemoveFile(const std::string& path);
// Makes the folder `path`; NameTaken when anything has that name.
Status MakeFolder(const std::string& path);
// Makes a new folder named `prefix` + six letters or digits, and gives its
// path.
Result<std::string> MakeUniqueFolder(const std::string& prefix);
// Removes an empty folder.
Status RemoveFolder(const std::string& path);

// Renames that can be taken back, for a change made of several renames that
// must happen all or not at all. Each Move and each rename back is a step.
class RenameJournal {
 public:
  // Renames `from` to `to` and notes it.
  Status Move(const std::string& from, const std::string& to);
  // Renames every file moved back where it was, the last first, and forgets
  // them. When one will not go back the others are still tried, and the
  // first failure is the result.
  Status Undo();
  bool Empty() const { return moves_.empty(); }

 private:
  struct Rename {
    std::string from, to;
  };
  std::vector<Rename> moves_;
};

}  // namespace StoreFiles

// Lets tests stop the store between two steps, as a crash or a full disk
// would: after `steps` more writes, renames, removals or new folders the next
// `failures` fail as on a full disk (every further one when `failures` is
// negative), and the steps after them go through again. A negative `steps`
// lets everything through.
namespace StoreFaults {
inline constexpr int kEveryLaterStep = -1;
void FailAfterSteps(int steps, int failures = kEveryLaterStep);
}  // namespace StoreFaults
