#include "store/CaseStore.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/Clock.h"
#include "platform/Gbk.h"

using namespace StoreFiles;

namespace {

constexpr int kLastCategory = CaseStore::kMaxCategories - 1;
constexpr int kLastCase = CaseStore::kMaxCases - 1;

const Status kFullCategoryTable(StatusCode::TableFull,
                                "类别数最大不超过" + std::to_string(CaseStore::kMaxCategories) + "种");
const Status kCaseGone(StatusCode::NotFound, "找不到原有的数据");
const Status kCategoryGone(StatusCode::NotFound, "找不到原有的类别");
const Status kCaseTaken(StatusCode::NameTaken, "记录重复了");

std::string DamagedData(const std::string& path, const std::string& why) {
  return "数据文件“" + path + "”已损坏：" + why;
}

// A name as the file keeps it: GBK, at most `limit` bytes.
Result<std::string> FitName(std::string_view text, std::size_t limit, const char* what) {
  return EncodeText(text, limit, what);
}

// A name to look for: its GBK form, or nullopt when it has none (and so
// names nothing in a file).
std::optional<std::string> LookupName(std::string_view text) {
  std::string gbk;
  if (!Gbk::FromUtf8(text, gbk)) return std::nullopt;
  return gbk;
}

}  // namespace

CaseStore::CaseStore(std::string folder, Access access)
    : folder_(std::move(folder)), readOnly_(access == Access::ReadOnly) {
  if (folder_.empty() || folder_.back() != '/') folder_ += '/';
  indexPath_ = folder_ + kIndexName;
  // What a change cut short by a crash left behind goes first, and a folder
  // without a store gets a fresh one; read-only access leaves even that
  // alone. A failure here is reported by the first operation.
  if (!readOnly_) {
    RemoveLeftovers(folder_);
    (void)IndexNames(true);
  }
}

// --- the index and the data files ---------------------------------------------

Status CaseStore::StartFreshStore() const {
  // Data files left without their index keep their cases: they are listed
  // again, and only a missing first file is created.
  std::vector<std::string> names;
  while (static_cast<int>(names.size()) <= kMaxFileNumber &&
         Exists(folder_ + DataFileName(static_cast<int>(names.size()))))
    names.push_back(DataFileName(static_cast<int>(names.size())));
  if (names.empty()) {
    if (Status made = WriteWhole(folder_ + DataFileName(0), EmptyDataFile()); !made) return made;
    names.push_back(DataFileName(0));
  }
  return WriteWhole(indexPath_, IndexBytes(names));
}

Result<std::vector<std::string>> CaseStore::IndexNames(bool startFresh) const {
  if (!readOnly_ && startFresh && !Exists(indexPath_))
    if (Status fresh = StartFreshStore(); !fresh) return fresh;
  const Result<std::string> bytes = ReadFile(indexPath_, "索引文件", kMaxIndexSize);
  // Without an index a folder has no store (read-only); under a store for
  // changes, an index gone is a damaged store, not a case or category that
  // is not there.
  if (!bytes)
    return Status(bytes.Code() == StatusCode::NotFound && !readOnly_ ? StatusCode::Damaged : bytes.Code(),
                  bytes.Message());
  Result<std::vector<std::string>> names = ParseIndex(*bytes);
  if (!names) return Status(StatusCode::Damaged, "索引文件“" + indexPath_ + "”已损坏：" + names.Message());
  return names;
}

Status CaseStore::LoadData(const std::string& path, DataImage& image) const {
  Result<std::string> bytes = ReadFile(path, "数据文件", kMaxDataSize);
  // A data file the index lists and that is missing is a damaged store, not
  // a case that is not there.
  if (!bytes) return Status(bytes.Code() == StatusCode::NotFound ? StatusCode::Damaged : bytes.Code(), bytes.Message());
  if (const Status parsed = image.Parse(std::move(bytes).Value()); !parsed)
    return Status(StatusCode::Damaged, DamagedData(path, parsed.Message()));
  return Status::Success();
}

Result<CaseStore::LoadedFile> CaseStore::LoadFile(int file) const {
  const Result<std::vector<std::string>> names = IndexNames();
  if (!names) return names.GetStatus();
  const int last = static_cast<int>(names->size()) - 1;
  LoadedFile loaded;
  loaded.position = file < 0 || file > last ? last : file;
  loaded.path = folder_ + (*names)[static_cast<std::size_t>(loaded.position)];
  if (Status read = LoadData(loaded.path, loaded.image); !read) return read;
  return loaded;
}

// Groups the cases of a file under its categories, as the case tree shows them.
Result<std::vector<CaseCategory>> CaseStore::GroupCases(const std::string& path, const DataImage& image,
                                                        bool withCases) const {
  std::vector<std::string_view> slots;
  std::vector<CaseCategory> groups;
  for (int j = 0; j <= image.lastCategory; ++j) {
    Result<std::string> name = DecodeText(image.Slot(j), "类别名");
    if (!name) return Status(StatusCode::Damaged, DamagedData(path, name.Message()));
    slots.push_back(image.Slot(j));
    groups.push_back(CaseCategory{std::move(name).Value(), {}});
  }
  for (int i = 0; withCases && i <= image.lastCase; ++i) {
    auto it = std::find(slots.begin(), slots.end(), image.RecordCategory(i));
    if (it == slots.end()) continue;
    Result<std::string> name = DecodeText(image.RecordName(i), "姓名");
    if (!name) return Status(StatusCode::Damaged, DamagedData(path, name.Message()));
    groups[static_cast<std::size_t>(it - slots.begin())].caseNames.push_back(std::move(name).Value());
  }
  return groups;
}

// --- reading ------------------------------------------------------------------

Result<std::vector<std::string>> CaseStore::ListFiles() const {
  Result<std::vector<std::string>> names = IndexNames(!readOnly_);
  if (!names) return names;
  for (std::string& name : *names) {
    std::string text;
    if (Gbk::ToUtf8(name, text)) name = std::move(text);
  }
  return names;
}

Result<std::vector<std::string>> CaseStore::ListCategories(int file) const {
  const Result<std::vector<CaseCategory>> groups = [&]() -> Result<std::vector<CaseCategory>> {
    const Result<LoadedFile> loaded = LoadFile(file);
    if (!loaded) return loaded.GetStatus();
    return GroupCases(loaded->path, loaded->image, false);
  }();
  if (!groups) return groups.GetStatus();
  std::vector<std::string> names;
  for (const CaseCategory& g : *groups) names.push_back(g.name);
  return names;
}

Result<std::vector<CaseCategory>> CaseStore::ListCaseCategories(int file) const {
  const Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  return GroupCases(loaded->path, loaded->image, true);
}

Result<CaseRecord> CaseStore::ReadCase(int file, std::string_view category, std::string_view name) const {
  const Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  const std::optional<std::string> categoryGbk = LookupName(category), nameGbk = LookupName(name);
  const int i = categoryGbk && nameGbk ? loaded->image.FindCase(*categoryGbk, *nameGbk) : -1;
  if (i < 0) return kCaseGone;
  Result<CaseRecord> record = CaseRecord::FromBytes(loaded->image.Record(i));
  if (!record) return Status(StatusCode::Damaged, DamagedData(loaded->path, record.Message()));
  return record;
}

Result<std::vector<CaseRecord>> CaseStore::ReadCases(int file) const {
  const Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  std::vector<CaseRecord> records;
  for (int i = 0; i <= loaded->image.lastCase; ++i) {
    Result<CaseRecord> record = CaseRecord::FromBytes(loaded->image.Record(i));
    if (!record) return Status(StatusCode::Damaged, DamagedData(loaded->path, record.Message()));
    records.push_back(std::move(record).Value());
  }
  return records;
}

bool CaseStore::CaseExists(int file, std::string_view category, std::string_view name) const {
  const Result<LoadedFile> loaded = LoadFile(file);
  const std::optional<std::string> categoryGbk = LookupName(category), nameGbk = LookupName(name);
  return loaded && categoryGbk && nameGbk && loaded->image.FindCase(*categoryGbk, *nameGbk) >= 0;
}

// --- changing -----------------------------------------------------------------

Status CaseStore::MayChange() const {
  if (readOnly_) return {StatusCode::Unsupported, "案例库以只读方式打开，不能修改"};
  return Status::Success();
}

Status CaseStore::EnterInIndex(int number) const {
  const Result<std::vector<std::string>> listed = IndexNames();
  if (!listed) return listed.GetStatus();
  std::vector<std::string> names = *listed;
  if (number < static_cast<int>(names.size())) return Status::Success();
  // Never lower the last file number: files after this one stay listed.
  while (static_cast<int>(names.size()) <= number) names.push_back(DataFileName(static_cast<int>(names.size())));
  return WriteWhole(indexPath_, IndexBytes(names));
}

Status CaseStore::ReplaceDataFile(const std::string& path, const std::string& bytes) const {
  // The new contents go to the scratch file, which then replaces the data
  // file in one rename: there is never a moment without a whole data file.
  const std::string scratch = folder_ + kScratchName;
  if (Status written = WriteWhole(scratch, bytes); !written) return written;
  return RenameFile(scratch, path);
}

CaseStore::AddOutcome CaseStore::AddCase(int file, std::string_view category, std::string_view name,
                                         CaseRecord& record) {
  AddOutcome out;
  if (out.status = MayChange(); !out.status) return out;
  const Result<std::string> categoryGbk = FitName(category, CaseRecord::kCategoryBytes, "类别名");
  const Result<std::string> nameGbk = FitName(name, CaseRecord::kNameBytes, "姓名");
  if (!categoryGbk || !nameGbk) {
    out.status = (!categoryGbk ? categoryGbk : nameGbk).GetStatus();
    return out;
  }
  record.category = std::string(category);
  record.name = std::string(name);
  const Result<std::string> bytes = record.ToBytes();
  if (!bytes) {
    out.status = bytes.GetStatus();
    return out;
  }
  const Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) {
    out.status = loaded.GetStatus();
    return out;
  }
  out.file = loaded->position;
  const DataImage& image = loaded->image;
  if (image.FindCase(*categoryGbk, *nameGbk) >= 0) {
    out.status = kCaseTaken;
    return out;
  }
  if (image.lastCase == kLastCase) return AddToFullFile(image, *categoryGbk, *nameGbk, *bytes);
  // The record goes in before the count is raised: a crash in between leaves
  // the count, and so every earlier case, as it was.
  const int r = image.lastCase + 1;
  out.status = PatchFile(loaded->path, {{DataImage::RecordOffset(r), *bytes}, {kCaseCountOffset, I16Bytes(r)}});
  return out;
}

CaseStore::AddOutcome CaseStore::AddToFullFile(const DataImage& full, const std::string& categoryGbk,
                                               const std::string& nameGbk, const std::string& bytes) {
  AddOutcome out;
  out.handedOn = true;
  // By file name from ming0.dat on, so that an older file that deletions have
  // given room takes new cases before another file is made.
  int number = 0;
  DataImage image;
  for (;; ++number) {
    if (number > kMaxFileNumber) {
      out.status = Status(StatusCode::TableFull, "数据文件已达最大个数");
      return out;
    }
    const std::string path = folder_ + DataFileName(number);
    if (!Exists(path)) break;
    if (out.status = LoadData(path, image); !out.status) return out;
    if (image.lastCase < kLastCase) break;
  }
  out.file = number;
  const std::string path = folder_ + DataFileName(number);
  if (!Exists(path)) {
    // The new file takes the full file's categories, and the case with them
    // in the same write; then it is entered in the index.
    std::string fresh = EmptyDataFile();
    PutI16(fresh, kCategoryCountOffset, full.lastCategory);
    for (int j = 0; j <= full.lastCategory; ++j)
      fresh.replace(DataImage::SlotOffset(j), full.Slot(j).size(), full.Slot(j));
    fresh += bytes;
    PutI16(fresh, kCaseCountOffset, 0);
    out.newFile = true;
    if (out.status = WriteWhole(path, fresh); !out.status) return out;
    out.status = EnterInIndex(number);
    return out;
  }
  if (out.status = EnterInIndex(number); !out.status) return out;
  if (image.FindCase(categoryGbk, nameGbk) >= 0) {
    out.status = kCaseTaken;
    return out;
  }
  if (image.FindCategory(categoryGbk) < 0) {
    if (image.lastCategory == kLastCategory) {
      out.status = kFullCategoryTable;
      return out;
    }
    // The category and the case arrive together, in one replacement of the
    // file, so that neither is ever there without the other.
    const int c = image.lastCategory + 1, r = image.lastCase + 1;
    std::string& b = image.bytes;
    b.resize(std::max(b.size(), DataImage::RecordOffset(r + 1)));
    b.replace(DataImage::SlotOffset(c), kSlotSize, Padded(categoryGbk, kSlotSize));
    b.replace(DataImage::RecordOffset(r), CaseRecord::kSize, bytes);
    PutI16(b, kCategoryCountOffset, c);
    PutI16(b, kCaseCountOffset, r);
    out.status = ReplaceDataFile(path, b);
    return out;
  }
  const int r = image.lastCase + 1;
  out.status = PatchFile(path, {{DataImage::RecordOffset(r), bytes}, {kCaseCountOffset, I16Bytes(r)}});
  return out;
}

Status CaseStore::ReplaceCase(int file, std::string_view category, std::string_view name, CaseRecord& record) {
  if (Status may = MayChange(); !may) return may;
  const Result<std::string> categoryGbk = FitName(category, CaseRecord::kCategoryBytes, "类别名");
  if (!categoryGbk) return categoryGbk.GetStatus();
  const Result<std::string> nameGbk = FitName(name, CaseRecord::kNameBytes, "姓名");
  if (!nameGbk) return nameGbk.GetStatus();
  record.category = std::string(category);
  record.name = std::string(name);
  const Result<std::string> bytes = record.ToBytes();
  if (!bytes) return bytes.GetStatus();
  Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  const int i = loaded->image.FindCase(*categoryGbk, *nameGbk);
  if (i < 0) return kCaseGone;
  // The whole file is replaced, so that a crash leaves the old case or the
  // new one, never a record half old and half new.
  loaded->image.bytes.replace(DataImage::RecordOffset(i), CaseRecord::kSize, *bytes);
  return ReplaceDataFile(loaded->path, loaded->image.bytes);
}

Status CaseStore::DeleteCase(int file, std::string_view category, std::string_view name) {
  if (Status may = MayChange(); !may) return may;
  Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  const std::optional<std::string> categoryGbk = LookupName(category), nameGbk = LookupName(name);
  DataImage& image = loaded->image;
  const int i = categoryGbk && nameGbk ? image.FindCase(*categoryGbk, *nameGbk) : -1;
  if (i < 0) return kCaseGone;
  // Later cases move down one place; the file keeps its length.
  std::string& b = image.bytes;
  std::copy(b.begin() + static_cast<long>(DataImage::RecordOffset(i + 1)),
            b.begin() + static_cast<long>(DataImage::RecordOffset(image.lastCase + 1)),
            b.begin() + static_cast<long>(DataImage::RecordOffset(i)));
  PutI16(b, kCaseCountOffset, image.lastCase - 1);
  return ReplaceDataFile(loaded->path, b);
}

Status CaseStore::RenameCase(int file, std::string_view category, std::string_view oldName, std::string_view newName) {
  if (Status may = MayChange(); !may) return may;
  const Result<std::string> newGbk = FitName(newName, CaseRecord::kNameBytes, "姓名");
  if (!newGbk) return newGbk.GetStatus();
  const Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  const std::optional<std::string> categoryGbk = LookupName(category), oldGbk = LookupName(oldName);
  if (!categoryGbk || !oldGbk) return kCaseGone;
  if (loaded->image.FindCase(*categoryGbk, *newGbk) >= 0) return {StatusCode::NameTaken, "已有这个姓名,请另起一个名字"};
  const int i = loaded->image.FindCase(*categoryGbk, *oldGbk);
  if (i < 0) return kCaseGone;
  return PatchFile(loaded->path, {{DataImage::RecordOffset(i) + kNameField, *newGbk + '\0'}});
}

Status CaseStore::MoveCase(int file, std::string_view oldCategory, std::string_view name,
                           std::string_view newCategory) {
  if (Status may = MayChange(); !may) return may;
  const Result<std::string> newGbk = FitName(newCategory, CaseRecord::kCategoryBytes, "类别名");
  if (!newGbk) return newGbk.GetStatus();
  const std::optional<std::string> oldGbk = LookupName(oldCategory), nameGbk = LookupName(name);
  if (!oldGbk || !nameGbk) return kCaseGone;
  const Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  if (loaded->image.FindCase(*newGbk, *nameGbk) >= 0) return kCaseTaken;
  const int i = loaded->image.FindCase(*oldGbk, *nameGbk);
  if (i < 0) return kCaseGone;
  return PatchFile(loaded->path, {{DataImage::RecordOffset(i) + kCategoryField, *newGbk + '\0'}});
}

Status CaseStore::AddCategory(int file, std::string_view name) {
  if (Status may = MayChange(); !may) return may;
  const Result<std::string> gbk = FitName(name, CaseRecord::kCategoryBytes, "类别名");
  if (!gbk) return gbk.GetStatus();
  const Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  const DataImage& image = loaded->image;
  if (image.FindCategory(*gbk) >= 0) return {StatusCode::NameTaken, "已有这个类别,请另起一个分类名."};
  if (image.lastCategory == kLastCategory) return kFullCategoryTable;
  // The slot goes in before the count is raised, as a record does.
  const int c = image.lastCategory + 1;
  return PatchFile(loaded->path,
                   {{DataImage::SlotOffset(c), Padded(*gbk, kSlotSize)}, {kCategoryCountOffset, I16Bytes(c)}});
}

Status CaseStore::RenameCategory(int file, std::string_view oldName, std::string_view newName) {
  if (Status may = MayChange(); !may) return may;
  const Result<std::string> newGbk = FitName(newName, CaseRecord::kCategoryBytes, "类别名");
  if (!newGbk) return newGbk.GetStatus();
  Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  DataImage& image = loaded->image;
  if (image.FindCategory(*newGbk) >= 0) return {StatusCode::NameTaken, "已有这个分类名,请另起一个名"};
  const std::optional<std::string> oldGbk = LookupName(oldName);
  const int j = oldGbk ? image.FindCategory(*oldGbk) : -1;
  if (j < 0) return kCategoryGone;
  // The table and the cases change in one replacement of the file, so that no
  // case is ever left under a name the table no longer has.
  PutSlotText(image.bytes, DataImage::SlotOffset(j), *newGbk);
  for (int i = 0; i <= image.lastCase; ++i)
    if (image.RecordCategory(i) == *oldGbk)
      PutSlotText(image.bytes, DataImage::RecordOffset(i) + kCategoryField, *newGbk);
  return ReplaceDataFile(loaded->path, image.bytes);
}

Status CaseStore::DeleteCategory(int file, std::string_view name) {
  if (Status may = MayChange(); !may) return may;
  const Result<LoadedFile> loaded = LoadFile(file);
  if (!loaded) return loaded.GetStatus();
  const DataImage& image = loaded->image;
  const std::optional<std::string> gbk = LookupName(name);
  const int j = gbk ? image.FindCategory(*gbk) : -1;
  if (j < 0) return kCategoryGone;
  std::string b = EmptyDataFile();
  PutI16(b, kCategoryCountOffset, image.lastCategory - 1);
  int slot = 0;
  for (int k = 0; k <= image.lastCategory; ++k)
    if (k != j) b.replace(DataImage::SlotOffset(slot++), kSlotSize, image.bytes, DataImage::SlotOffset(k), kSlotSize);
  int copied = 0;
  for (int i = 0; i <= image.lastCase; ++i) {
    if (image.RecordCategory(i) == *gbk) continue;
    b += image.Record(i);
    ++copied;
  }
  PutI16(b, kCaseCountOffset, copied - 1);
  return ReplaceDataFile(loaded->path, b);
}

// --- the whole store ----------------------------------------------------------

Result<std::string> CaseStore::MakeBackupFolder() const {
  LocalDateTime now = Clock::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "backup-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  // A second clearing within the same second gets a folder of its own.
  Status made;
  for (int n = 1; n <= 99; ++n) {
    const std::string path = folder_ + stamp + (n == 1 ? "" : "-" + std::to_string(n));
    made = MakeFolder(path);
    if (made) return path;
    if (made.Code() != StatusCode::NameTaken) return made;
  }
  return made;
}

Result<std::string> CaseStore::ClearAll(Removal removal) {
  if (Status may = MayChange(); !may) return may;
  if (!Exists(indexPath_)) return std::string();
  // Every file is checked before any is touched: only the store's own files,
  // by name and by content, and all of them or none.
  Result<std::vector<std::string>> checked = CheckStore(folder_, true);
  if (!checked) return checked.GetStatus();
  // They leave the folder by renames into a holding folder, the index first,
  // so that a store stopped half-way starts afresh with the data files still
  // there rather than with an index that names files that are gone.
  const Result<std::string> holder =
      removal == Removal::MoveToBackup ? MakeBackupFolder() : MakeUniqueFolder(folder_ + kClearingFolderPrefix);
  if (!holder) return holder.GetStatus();
  std::vector<std::string> names = std::move(checked).Value();
  names.insert(names.begin(), kIndexName);
  RenameJournal journal;
  for (const std::string& name : names) {
    Status moved = journal.Move(folder_ + name, *holder + "/" + name);
    if (moved) continue;
    // A file that would not move: the ones moved go back, and the store is
    // as it was.
    if (journal.Undo()) {
      (void)RemoveFolder(*holder);
      return moved;
    }
    // Some would not go back either: they wait in the holding folder, which
    // the message names. A clearing's folder is removed as a leftover when
    // the store is next opened, so it takes a backup folder's name first.
    std::string kept = *holder;
    if (removal == Removal::Delete) {
      const Result<std::string> backup = MakeBackupFolder();
      if (backup && RemoveFolder(*backup) && RenameFile(*holder, *backup)) kept = *backup;
    }
    return Status(moved.Code(), moved.Message() + "；已移出的文件在“" + kept + "”中");
  }
  if (removal == Removal::MoveToBackup) return *holder;
  // The store is gone from its folder; what cannot be deleted here is
  // deleted as a leftover the next time the store is opened.
  for (const std::string& name : names) (void)RemoveFile(*holder + "/" + name);
  (void)RemoveFolder(*holder);
  return std::string();
}
