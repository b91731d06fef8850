#include "store/StoreTransfer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "store/CaseStore.h"
#include "store/StoreFiles.h"

using namespace StoreFiles;

namespace StoreTransfer {

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The store's files in the order they are put in place: the data files first
// and the index last, so that an index never names a file not yet there.
std::vector<std::string> FilesInOrder(const std::vector<std::string>& dataFiles) {
  std::vector<std::string> files = dataFiles;
  files.push_back(kIndexName);
  return files;
}

Result<std::string> ReadStoreFile(const std::string& path, const std::string& name) {
  const bool index = name == kIndexName;
  return ReadFile(path, index ? "索引文件" : "数据文件", index ? kMaxIndexSize : kMaxDataSize);
}

// Copies the files from one folder into another (each written whole).
Status CopyFiles(const std::vector<std::string>& files, const std::string& from, const std::string& to) {
  for (const std::string& name : files) {
    const Result<std::string> bytes = ReadStoreFile(from + name, name);
    if (!bytes) return bytes.GetStatus();
    if (Status written = WriteWhole(to + name, *bytes); !written) return written;
  }
  return Status::Success();
}

// Removes a holding folder with the store files copied into it; what cannot
// be removed is removed as a leftover the next time the store is opened.
void DropFolder(const std::string& folder, const std::vector<std::string>& files) {
  for (const std::string& name : files) (void)RemoveFile(folder + name);
  (void)RemoveFolder(folder);
}

// The text of a failure whose undo failed too: the files then wait in
// `folder` for the user.
std::string WithUndoFailure(const std::string& why, const Status& undo, const std::string& folder) {
  if (undo) return why;
  return why + "\n" + undo.Message() + "；已移出的文件在“" + folder + "”中";
}

// The number of the last data file an index claims; nullopt when the bytes
// are too short to say.
std::optional<int> LastFileNumber(const std::string& indexBytes) {
  if (indexBytes.size() < kIndexHeaderSize) return std::nullopt;
  return GetI16(indexBytes, 3);
}

Message ImportRefused(const std::string& why) {
  return {"指定目录里的数据文件有问题,无法导入！\n" + why, "无效文件", MessageIcon::Error};
}

Message ImportFailed(const std::string& why) {
  return {"导入没有完成,现有的数据文件没有改变。\n" + why, "错误", MessageIcon::Error};
}

Message ExportFailed(const std::string& why) {
  return {"导出没有完成,目标目录中的文件没有改变。\n" + why, "错误", MessageIcon::Error};
}

}  // namespace

// --- import -------------------------------------------------------------------------

Message ImportQuestion() { return {"执行此操作将覆盖现有的数据文件，要继续吗？", "注意了", MessageIcon::Warning}; }

bool CheckImportSource(const std::string& sourceFolder, std::vector<std::string>& names, Message& refusal) {
  const std::string source = WithSlash(sourceFolder);
  const std::string indexPath = source + kIndexName;
  if (!Exists(indexPath)) {
    refusal = {"指定的目录没有\"ming.ind\"这个文件,无法导入！", "目录错误", MessageIcon::Error};
    return false;
  }
  const Result<std::string> bytes = ReadFile(indexPath, "索引文件", kMaxIndexSize);
  if (!bytes) {
    refusal = ImportRefused(bytes.Message());
    return false;
  }
  if (std::optional<int> last = LastFileNumber(*bytes); last && *last < 0) {
    refusal = {"指定目录里没有数据文件,无法导入！", "无效文件", MessageIcon::Error};
    return false;
  }
  Result<std::vector<std::string>> checked = CheckStore(source, false);
  if (!checked) {
    refusal = ImportRefused(checked.Message());
    return false;
  }
  names = std::move(checked).Value();
  return true;
}

Outcome Import(std::string source, std::string dataFolder) {
  source = WithSlash(std::move(source));
  dataFolder = WithSlash(std::move(dataFolder));
  Outcome out;
  std::vector<std::string> names;
  if (!CheckImportSource(source, names, out.message)) return out;
  const std::vector<std::string> files = FilesInOrder(names);

  // Opening the store removes what an interrupted change left (an earlier
  // import's folder among it), and in a folder without an index it lists the
  // data files lying there, so that they go to the backup with the rest.
  CaseStore store(dataFolder);

  // The new files are copied into a folder of their own beside the store and
  // checked again there: what is put in place is what was checked, even if
  // the source changes meanwhile.
  Result<std::string> made = MakeUniqueFolder(dataFolder + kImportFolderPrefix);
  if (!made) {
    out.message = ImportFailed(made.Message());
    return out;
  }
  const std::string staging = std::move(made).Value() + '/';
  if (Status copied = CopyFiles(files, source, staging); !copied) {
    DropFolder(staging, files);
    out.message = ImportFailed(copied.Message());
    return out;
  }
  const Result<std::vector<std::string>> copied = CheckStore(staging, false);
  if (!copied || *copied != names) {
    DropFolder(staging, files);
    out.message = ImportRefused(copied ? "指定目录里的文件在导入时被改动了" : copied.Message());
    return out;
  }

  // The current store leaves for a dated backup folder, all its files or
  // none. Files of the new store's names that its index did not list go
  // there too: nothing in the folder is overwritten.
  const Result<std::string> cleared = store.ClearAll(CaseStore::Removal::MoveToBackup);
  if (!cleared) {
    DropFolder(staging, files);
    out.message = ImportFailed("现有的数据文件无法移到备份目录：" + cleared.Message());
    return out;
  }
  const std::string& backup = *cleared;
  RenameJournal journal;
  // A failure puts back what was moved, then the old store from the backup.
  auto fail = [&](const std::string& why) {
    Status undone = journal.Undo();
    if (!backup.empty()) {
      RenameJournal restore;
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(backup, ec))
        if (Status back = restore.Move(entry.path().string(), dataFolder + entry.path().filename().string());
            !back && undone)
          undone = back;
      if (undone) (void)RemoveFolder(backup);
    }
    DropFolder(staging, files);
    out.message = ImportFailed(WithUndoFailure(why, undone, backup));
    return out;
  };
  for (const std::string& name : files) {
    if (!Exists(dataFolder + name)) continue;
    if (backup.empty()) return fail("目录中已有“" + name + "”");
    if (Status moved = journal.Move(dataFolder + name, backup + "/" + name); !moved) return fail(moved.Message());
  }
  for (const std::string& name : files)
    if (Status moved = journal.Move(staging + name, dataFolder + name); !moved) return fail(moved.Message());
  (void)RemoveFolder(staging);

  out.ok = true;
  out.backupFolder = backup;
  out.message = {"成功导入，请重启软件！", "", MessageIcon::None};
  if (!backup.empty()) out.message.text += "\n原有的数据文件已移到“" + backup + "”目录中。";
  return out;
}

// --- export -------------------------------------------------------------------------

bool IsSameFolder(const std::string& target, const std::string& dataFolder) {
  struct stat a {
  }, b{};
  return ::stat(target.c_str(), &a) == 0 && ::stat(dataFolder.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

Message SameFolderRefused() { return {"不能导出到数据文件夹本身,请另选一个目录。", "目录错误", MessageIcon::Error}; }

bool HasIndex(const std::string& folder) { return Exists(WithSlash(folder) + kIndexName); }

Message ReplaceIndexQuestion() {
  return {"指定的目录里已有\"ming.ind\"这个文件,要覆盖吗！", "提示", MessageIcon::Warning};
}

Outcome Export(std::string dataFolder, std::string target) {
  dataFolder = WithSlash(std::move(dataFolder));
  target = WithSlash(std::move(target));
  Outcome out;
  if (IsSameFolder(target, dataFolder)) {
    out.message = SameFolderRefused();
    return out;
  }
  const Result<std::string> index = ReadFile(dataFolder + kIndexName, "索引文件", kMaxIndexSize);
  const std::optional<int> last = index ? LastFileNumber(*index) : std::nullopt;
  if (index.Code() == StatusCode::NotFound || (last && *last < 0)) {
    out.message = {"本软件里没有数据文件,无法导出！", "无效文件", MessageIcon::Error};
    return out;
  }
  Result<std::vector<std::string>> checked =
      index ? CheckStore(dataFolder, false) : Result<std::vector<std::string>>(index.GetStatus());
  if (!checked) {
    out.message = {"数据文件有问题,无法导出！\n" + checked.Message(), "无效文件", MessageIcon::Error};
    return out;
  }
  const std::vector<std::string> files = FilesInOrder(*checked);
  // A folder (or anything else that is not a file) in place of a file would
  // stop the renames half-way: it is refused before anything is written.
  for (const std::string& name : files) {
    struct stat st {};
    if (::lstat((target + name).c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      out.message = ExportFailed("目标目录中的“" + name + "”不是文件");
      return out;
    }
  }

  // Every file is written whole under a temporary name first; only when all
  // are written do they replace the target's files.
  Result<std::string> made = MakeUniqueFolder(target + kExportFolderPrefix);
  if (!made) {
    out.message = ExportFailed(made.Message());
    return out;
  }
  const std::string staging = std::move(made).Value() + '/';
  if (Status copied = CopyFiles(files, dataFolder, staging); !copied) {
    DropFolder(staging, files);
    out.message = ExportFailed(copied.Message());
    return out;
  }
  // The target's own files of these names step aside into the same folder
  // as each new one comes in, so that a rename that fails half-way can put
  // every one of them back.
  RenameJournal journal;
  std::vector<std::string> aside;
  for (const std::string& name : files) {
    const std::string old = staging + name + ".old";
    const bool replacing = Exists(target + name);
    Status moved = replacing ? journal.Move(target + name, old) : Status::Success();
    if (moved) moved = journal.Move(staging + name, target + name);
    if (!moved) {
      const Status undone = journal.Undo();
      if (undone) DropFolder(staging, files);
      out.message = ExportFailed(WithUndoFailure(moved.Message(), undone, staging));
      out.written.clear();
      return out;
    }
    if (replacing) aside.push_back(name + ".old");
    out.written.push_back(target + name);
  }
  DropFolder(staging, aside);
  out.ok = true;
  out.message = {"成功导出，已保存到" + target + "目录下", "", MessageIcon::None};
  return out;
}

// --- clearing ---------------------------------------------------------------------

Message ClearQuestion() { return {"这将清除所有数据文件，要继续吗？", "注意了", MessageIcon::Warning}; }
Message ClearConfirmation() { return {"确定要清除吗？", "注意了", MessageIcon::Warning}; }

Message Cleared(const std::string& backupFolder) {
  Message m{"清除完成,请重启软件。", "", MessageIcon::None};
  if (!backupFolder.empty()) m.text += "\n原有的数据文件已移到“" + backupFolder + "”目录中。";
  return m;
}

}  // namespace StoreTransfer
