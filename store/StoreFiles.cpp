#include "store/StoreFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileIo.h"
#include "platform/Gbk.h"

namespace StoreFiles {

// --- names ------------------------------------------------------------------

std::string DataFileName(int number) { return "ming" + std::to_string(number) + ".dat"; }

bool IsDataFileName(std::string_view name) {
  if (!name.starts_with("ming") || !name.ends_with(".dat")) return false;
  std::string_view digits = name.substr(4, name.size() - 8);
  if (digits.empty() || digits.size() > 4 || (digits.size() > 1 && digits.front() == '0')) return false;
  for (char ch : digits)
    if (ch < '0' || ch > '9') return false;
  return true;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name)
    if (ch == '/' || ch == '\\' || ch == ':' || static_cast<unsigned char>(ch) < 0x20) return false;
  return true;
}

namespace {

bool IsStoreFileName(std::string_view name) {
  return name == kIndexName || name == kScratchName || IsDataFileName(name);
}

// Whether `name` is a temporary file WriteWhole made for one of the store's files.
bool IsStoreTemporaryName(std::string_view name) {
  std::size_t mark = name.rfind(".tmp");
  return mark != std::string_view::npos && IsStoreFileName(name.substr(0, mark)) &&
         FileIo::IsTemporaryName(name, name.substr(0, mark));
}

bool IsHoldingFolderName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  for (char ch : name.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
  return true;
}

// A clearing's or an import's folder: store files on their way out or in.
bool IsClearingFolderName(std::string_view name) {
  return IsHoldingFolderName(name, kClearingFolderPrefix) || IsHoldingFolderName(name, kImportFolderPrefix);
}

}  // namespace

bool IsWorkingFileName(std::string_view name) {
  return name == kIndexName || name == kScratchName || IsStoreTemporaryName(name) || IsClearingFolderName(name);
}

// --- layout -------------------------------------------------------------------

std::int16_t GetI16(std::string_view b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::uint32_t GetU32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<std::uint8_t>(b[at + k]);
  return v;
}

void PutI16(std::string& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void PutU32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

std::string I16Bytes(int v) {
  std::string b(2, '\0');
  PutI16(b, 0, v);
  return b;
}

std::string Padded(std::string_view text, std::size_t size) {
  std::string b(text);
  b.resize(size, '\0');
  return b;
}

std::string_view SlotText(std::string_view b, std::size_t at, std::size_t size) {
  std::string_view slot = b.substr(at, size - 1);
  return slot.substr(0, slot.find('\0'));
}

void PutSlotText(std::string& b, std::size_t at, std::string_view text) {
  b.replace(at, text.size(), text);
  b[at + text.size()] = '\0';
}

Result<std::string> EncodeText(std::string_view utf8, std::size_t limit, const char* what) {
  std::string gbk, reason;
  if (!Gbk::FromUtf8(utf8, gbk, &reason)) return Status(StatusCode::Invalid, std::string(what) + "中的" + reason);
  if (gbk.size() > limit)
    return Status(StatusCode::Invalid, std::string(what) + "最长不超过" + std::to_string(limit) + "个字节");
  return gbk;
}

Result<std::string> DecodeText(std::string_view gbk, const char* what) {
  std::string utf8;
  if (!Gbk::ToUtf8(gbk, utf8)) return Status(StatusCode::Damaged, std::string(what) + "不是有效的 GBK 文字");
  return utf8;
}

std::string IndexBytes(const std::vector<std::string>& names) {
  std::string b(kIndexMagic, 3);
  b += I16Bytes(static_cast<int>(names.size()) - 1);
  for (const std::string& name : names) b += Padded(name, kIndexEntrySize);
  return b;
}

Result<std::vector<std::string>> ParseIndex(std::string_view bytes) {
  auto damaged = [](std::string why) { return Status(StatusCode::Damaged, std::move(why)); };
  if (bytes.size() < kIndexHeaderSize) return damaged("文件太短");
  if (bytes.compare(0, 3, kIndexMagic) != 0) return damaged("不是本程序的索引文件");
  int last = GetI16(bytes, 3);
  if (last < 0) return damaged("没有数据文件");
  if (bytes.size() < kIndexHeaderSize + kIndexEntrySize * static_cast<std::size_t>(last + 1))
    return damaged("文件比它记载的数据文件数短");
  std::vector<std::string> names;
  for (int i = 0; i <= last; ++i) {
    std::string_view name =
        SlotText(bytes, kIndexHeaderSize + kIndexEntrySize * static_cast<std::size_t>(i), kIndexEntrySize);
    if (!IsPlainFileName(name)) return damaged("第" + std::to_string(i + 1) + "个数据文件名不是本目录中的文件名");
    if (IsWorkingFileName(name))
      return damaged("第" + std::to_string(i + 1) + "个数据文件名“" + std::string(name) + "”是案例库自用的文件名");
    names.emplace_back(name);
  }
  return names;
}

std::string EmptyDataFile() {
  std::string b(kDataHeaderSize, '\0');
  PutI16(b, kCategoryCountOffset, -1);
  PutI16(b, kCaseCountOffset, -1);
  return b;
}

Status DataImage::Parse(std::string data) {
  auto damaged = [](const char* why) { return Status(StatusCode::Damaged, why); };
  bytes = std::move(data);
  if (bytes.size() < kDataHeaderSize) return damaged("文件太短");
  lastCategory = GetI16(bytes, kCategoryCountOffset);
  lastCase = GetI16(bytes, kCaseCountOffset);
  if (lastCategory < -1 || lastCategory >= kMaxCategories) return damaged("类别数超出范围");
  if (lastCase < -1 || lastCase >= kMaxCases) return damaged("记录数超出范围");
  if (bytes.size() < RecordOffset(lastCase + 1)) return damaged("文件比它记载的记录数短");
  return Status::Success();
}

std::string_view DataImage::Slot(int j) const { return SlotText(bytes, SlotOffset(j), kSlotSize); }

std::string_view DataImage::Record(int i) const {
  return std::string_view(bytes).substr(RecordOffset(i), CaseRecord::kSize);
}

std::string_view DataImage::RecordCategory(int i) const {
  return SlotText(bytes, RecordOffset(i) + kCategoryField, kCategoryFieldSize);
}

std::string_view DataImage::RecordName(int i) const {
  return SlotText(bytes, RecordOffset(i) + kNameField, kNameFieldSize);
}

int DataImage::FindCase(std::string_view category, std::string_view name) const {
  for (int i = 0; i <= lastCase; ++i)
    if (RecordCategory(i) == category && RecordName(i) == name) return i;
  return -1;
}

int DataImage::FindCategory(std::string_view name) const {
  for (int j = 0; j <= lastCategory; ++j)
    if (Slot(j) == name) return j;
  return -1;
}

// --- the file system ----------------------------------------------------------

namespace {

int stepsLeft = -1;     // steps that go through before the failures; negative: no failures
int failuresLeft = -1;  // steps that fail then; negative: every later one

Status SystemError(const char* what, const std::string& path) {
  return {StatusCode::IoError, std::string(what) + "“" + path + "”: " + std::strerror(errno)};
}

// One step of a change; a failure (as a full disk gives it) once the steps
// that tests allow are used up.
Status TakeStep(const char* what, const std::string& path) {
  if (stepsLeft < 0) return Status::Success();
  if (stepsLeft > 0) {
    --stepsLeft;
    return Status::Success();
  }
  if (failuresLeft == 0) {
    stepsLeft = -1;
    return Status::Success();
  }
  if (failuresLeft > 0) --failuresLeft;
  errno = ENOSPC;
  return SystemError(what, path);
}

// Opens a store file for reading or writing without following a link, and
// makes sure it is a regular file.
Result<int> OpenRegular(const std::string& path, int access) {
  int fd = ::open(path.c_str(), access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ELOOP) return Status(StatusCode::IoError, "“" + path + "”是符号链接，不能使用");
    return SystemError("无法打开文件", path);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status(StatusCode::IoError, "“" + path + "”不是普通文件，不能使用");
  }
  return fd;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names in a folder; empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  return names;
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

Result<std::string> ReadFile(const std::string& path, const char* what, std::size_t maxBytes) {
  FileIo::ReadLimits limits;
  limits.maxBytes = maxBytes;
  limits.followLinks = false;
  Result<std::string> bytes = FileIo::ReadAll(path, limits);
  if (bytes.Code() == StatusCode::NotFound)
    return Status(StatusCode::NotFound, std::string("找不到") + what + "“" + path + "”");
  if (!bytes) return Status(bytes.Code(), what + std::string("：") + bytes.Message());
  return bytes;
}

Result<std::vector<std::string>> CheckStore(const std::string& folder, bool missingAllowed) {
  const std::string indexPath = folder + kIndexName;
  const Result<std::string> index = ReadFile(indexPath, "索引文件", kMaxIndexSize);
  if (!index) return index.GetStatus();
  const Result<std::vector<std::string>> listed = ParseIndex(*index);
  if (!listed) return Status(StatusCode::Damaged, "索引文件“" + indexPath + "”已损坏：" + listed.Message());
  std::vector<std::string> names;
  for (const std::string& name : *listed) {
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (!IsDataFileName(name))
      return Status(StatusCode::Damaged, "索引文件“" + indexPath + "”列出的“" + name + "”不是案例库的数据文件名");
    const std::string path = folder + name;
    if (missingAllowed && !Exists(path)) continue;
    Result<std::string> bytes = ReadFile(path, "数据文件", kMaxDataSize);
    if (!bytes) return bytes.GetStatus();
    DataImage image;
    if (const Status parsed = image.Parse(std::move(bytes).Value()); !parsed)
      return Status(StatusCode::Damaged, "数据文件“" + path + "”已损坏：" + parsed.Message());
    names.push_back(name);
  }
  return names;
}

void RemoveLeftovers(const std::string& folder) {
  // Whatever the index lists stays, even when the index is damaged by
  // listing a working file: its cases are for the user to rescue.
  std::vector<std::string> listed;
  const Result<std::string> index = ReadFile(folder + kIndexName, "索引文件", kMaxIndexSize);
  if (index && index->size() >= kIndexHeaderSize && index->compare(0, 3, kIndexMagic) == 0) {
    const std::string& bytes = *index;
    for (std::size_t at = kIndexHeaderSize, i = 0;
         i <= static_cast<std::size_t>(std::max(0, int{GetI16(bytes, 3)})) && at + kIndexEntrySize <= bytes.size();
         ++i, at += kIndexEntrySize)
      listed.emplace_back(SlotText(bytes, at, kIndexEntrySize));
  }
  for (const std::string& name : FolderEntries(folder)) {
    std::string path = folder + name;
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) continue;
    if ((name == kScratchName || IsStoreTemporaryName(name)) && IsRegularFile(path)) {
      ::unlink(path.c_str());
    } else if (IsClearingFolderName(name)) {
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
      for (const std::string& inner : FolderEntries(path + "/"))
        if (IsStoreFileName(inner) && IsRegularFile(path + "/" + inner)) ::unlink((path + "/" + inner).c_str());
      ::rmdir(path.c_str());  // stays when anything else is in it
    }
  }
}

Status WriteWhole(const std::string& path, const std::string& bytes) {
  if (Status step = TakeStep("无法写入文件", path); !step) return step;
  return FileIo::WriteAtomically(path, bytes);
}

Status PatchFile(const std::string& path, const std::vector<Patch>& patches) {
  const Result<int> opened = OpenRegular(path, O_RDWR);
  if (!opened) return opened.GetStatus();
  const int fd = *opened;
  Status result;
  for (const Patch& p : patches) {
    if (result = TakeStep("无法写入文件", path); !result) break;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < p.bytes.size()) {
      ssize_t n = ::pwrite(fd, p.bytes.data() + done, p.bytes.size() - done, static_cast<off_t>(p.offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        ok = false;
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
    if (ok && ::fdatasync(fd) != 0) ok = false;
    if (!ok) {
      result = SystemError("无法写入文件", path);
      break;
    }
  }
  if (::close(fd) != 0 && result) result = SystemError("无法写入文件", path);
  return result;
}

Status RenameFile(const std::string& from, const std::string& to) {
  if (Status step = TakeStep("无法替换文件", to); !step) return step;
  if (::rename(from.c_str(), to.c_str()) == 0) return Status::Success();
  return SystemError("无法替换文件", to);
}

Status RemoveFile(const std::string& path) {
  if (Status step = TakeStep("无法删除文件", path); !step) return step;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return Status::Success();
  return SystemError("无法删除文件", path);
}

Status MakeFolder(const std::string& path) {
  if (Status step = TakeStep("无法建立目录", path); !step) return step;
  if (::mkdir(path.c_str(), 0777) == 0) return Status::Success();
  const bool taken = errno == EEXIST;
  Status why = SystemError("无法建立目录", path);
  return taken ? Status(StatusCode::NameTaken, why.Message()) : why;
}

Result<std::string> MakeUniqueFolder(const std::string& prefix) {
  std::string tmpl = prefix + "XXXXXX";
  if (Status step = TakeStep("无法建立目录", tmpl); !step) return step;
  if (!::mkdtemp(tmpl.data())) return SystemError("无法建立目录", tmpl);
  return tmpl;
}

Status RemoveFolder(const std::string& path) {
  if (Status step = TakeStep("无法删除目录", path); !step) return step;
  if (::rmdir(path.c_str()) == 0 || errno == ENOENT) return Status::Success();
  return SystemError("无法删除目录", path);
}

Status RenameJournal::Move(const std::string& from, const std::string& to) {
  Status moved = RenameFile(from, to);
  if (moved) moves_.push_back({from, to});
  return moved;
}

Status RenameJournal::Undo() {
  Status first;
  for (auto it = moves_.rbegin(); it != moves_.rend(); ++it)
    if (Status back = RenameFile(it->to, it->from); !back && first) first = back;
  moves_.clear();
  return first;
}

}  // namespace StoreFiles

void StoreFaults::FailAfterSteps(int steps, int failures) {
  StoreFiles::stepsLeft = steps;
  StoreFiles::failuresLeft = failures;
}
