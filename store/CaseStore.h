// The case store: saved charts ("cases") in the binary files of the data
// folder, grouped into named categories inside each data file.
//
// The files and their layout are in StoreFiles.h and CaseRecord.h; this class
// holds the operations on cases and categories. Every operation opens the
// files it needs and closes them again; nothing is cached and nothing is
// remembered between calls, so the files on disk are the whole state. A data
// file is named by its place in the index (`file`: 0 the first; -1, or a
// number past the last, the newest). Cases and categories are addressed by
// name: a case by its category and its own name, a category by its name,
// compared byte for byte in GBK (so letter case matters).
//
// All texts passed in and out are UTF-8; the store converts them to GBK at the
// file and measures the name limits in GBK bytes. An operation that refuses
// leaves the files as they were and says why in its Status:
//   NotFound     the case or category named is not there (or, read-only, the
//                folder has no store)
//   NameTaken    the new name (or the case added or moved) is already there
//   TableFull    the file's category table, or the store's files, are full
//   Invalid      a text that cannot be stored (too long, a character GBK lacks)
//   Damaged      a store file is not what it must be
//   IoError      a file could not be read or written
//   Unsupported  a change asked of a store opened read-only
//
// The store touches only its own files: regular files inside its folder (see
// StoreFiles.h). Opening a store for changes removes what an interrupted change
// left behind; a store for changes whose folder has no index starts afresh
// (keeping data files already there) when it is opened and when its files are
// listed again (after a clearing, as at the next start).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"
#include "store/CaseRecord.h"
#include "store/StoreFiles.h"

// A named group of cases inside one data file, with its cases' names in file
// order.
struct CaseCategory {
  std::string name;
  std::vector<std::string> caseNames;
};

class CaseStore {
 public:
  static constexpr int kMaxCategories = StoreFiles::kMaxCategories;  // per data file
  static constexpr int kMaxCases = StoreFiles::kMaxCases;            // per data file
  // The `file` of the newest data file.
  static constexpr int kNewestFile = -1;

  enum class Access { ReadWrite, ReadOnly };

  // `folder` is the store's folder; a missing trailing "/" is added.
  // Read-only access never creates or changes a file: a folder without an
  // index then has no store, and every change is refused.
  explicit CaseStore(std::string folder, Access access = Access::ReadWrite);

  CaseStore(const CaseStore&) = delete;
  CaseStore& operator=(const CaseStore&) = delete;

  // --- reading ---

  // File names of the store's data files, in index order. A store for
  // changes without an index starts afresh first.
  Result<std::vector<std::string>> ListFiles() const;
  // The category names of data file `file` in slot order (empty when it has
  // none).
  Result<std::vector<std::string>> ListCategories(int file) const;
  // The categories of data file `file`, each with its cases' names; cases of
  // a category missing from the table are left out.
  Result<std::vector<CaseCategory>> ListCaseCategories(int file) const;
  Result<CaseRecord> ReadCase(int file, std::string_view category, std::string_view name) const;
  // Every case of data file `file` in file order (all categories).
  Result<std::vector<CaseRecord>> ReadCases(int file) const;
  // Whether data file `file` holds the case; false also when it cannot be
  // read.
  bool CaseExists(int file, std::string_view category, std::string_view name) const;

  // --- changing cases ---

  // Where AddCase put a case, or why it did not.
  struct AddOutcome {
    // Success; NameTaken when the file that would take it already holds a
    // case of that category and name; TableFull when that file has no room
    // for the category (or the store no room for another file); or why it
    // failed.
    Status status;
    // The place in the index of the file that took the case, or (NameTaken)
    // holds the case of that name; -1 when there is none.
    int file = -1;
    // `file` is another file than the one asked for, which was full.
    bool handedOn = false;
    // `file` was made for the case.
    bool newFile = false;
  };
  // Stores `record` under (category, name) in data file `file`, first
  // writing both into it. When that file is full the case goes to the first
  // data file with room (by file name, from ming0.dat on), taking its
  // category there with it, or to a new data file that takes the full
  // file's categories.
  AddOutcome AddCase(int file, std::string_view category, std::string_view name, CaseRecord& record);
  // Writes `record` over the stored case (category, name) in its place, with
  // the category and name written into it first: a changed note, or a case
  // saved again. One write, so the case is never missing on the way.
  Status ReplaceCase(int file, std::string_view category, std::string_view name, CaseRecord& record);
  Status DeleteCase(int file, std::string_view category, std::string_view name);
  Status RenameCase(int file, std::string_view category, std::string_view oldName, std::string_view newName);
  Status MoveCase(int file, std::string_view oldCategory, std::string_view name, std::string_view newCategory);

  // --- changing categories ---

  Status AddCategory(int file, std::string_view name);
  Status RenameCategory(int file, std::string_view oldName, std::string_view newName);
  // Deletes the category with all its cases.
  Status DeleteCategory(int file, std::string_view name);

  // --- the whole store ---

  // Removes the store from its folder: the index and every data file it
  // lists. All files are checked first, and nothing is touched unless every
  // listed file is a regular file with a data file's name ("ming3.dat") that
  // passes the data file checks (a listed file that is already gone is
  // passed over); the files then leave as one step, all or none.
  // MoveToBackup keeps them in a new folder "backup-YYYYMMDD-HHMMSS" (the
  // clock's local time; "-2", "-3", ... after it when that exists) inside the
  // store's folder, whose path is the result (empty for Delete, and when
  // there was no store). Other files in the folder stay.
  enum class Removal { Delete, MoveToBackup };
  Result<std::string> ClearAll(Removal removal = Removal::Delete);

  const std::string& Folder() const { return folder_; }

 private:
  using DataImage = StoreFiles::DataImage;

  // The data file names the index lists; a store for changes without an
  // index starts afresh first when `startFresh`.
  Result<std::vector<std::string>> IndexNames(bool startFresh = false) const;
  // Data file `file` read and checked, with its path and its place in the
  // index.
  struct LoadedFile {
    std::string path;
    int position = 0;
    DataImage image;
  };
  Result<LoadedFile> LoadFile(int file) const;
  Status LoadData(const std::string& path, DataImage& image) const;
  Result<std::vector<CaseCategory>> GroupCases(const std::string& path, const DataImage& image, bool withCases) const;
  Status StartFreshStore() const;
  Status EnterInIndex(int number) const;
  Status ReplaceDataFile(const std::string& path, const std::string& bytes) const;
  Status MayChange() const;
  Result<std::string> MakeBackupFolder() const;
  AddOutcome AddToFullFile(const DataImage& full, const std::string& categoryGbk, const std::string& nameGbk,
                           const std::string& bytes);

  std::string folder_;
  std::string indexPath_;
  bool readOnly_ = false;
};
