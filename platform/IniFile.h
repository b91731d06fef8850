// INI files, read and written by the usual profile-file rules.
//
// Section and key names are compared without regard to (ASCII) letter case and
// to blanks around them, the same way by reads and by writes. A write replaces
// an existing key in place or appends it after the last entry of its section;
// a missing section is appended at the end of the file. Every line a write
// does not change (comments, blank lines, spacing, its line end) is kept byte
// for byte; new lines take the line end of the file's first line.
//
// The settings files are GBK on disk. A file that starts with a UTF-8
// byte-order mark, or whose bytes are valid UTF-8 and not plain ASCII, is read
// as UTF-8 and written back the same way (real GBK text is practically never
// valid UTF-8, while UTF-8 Chinese often happens to be valid GBK). A write
// that would leave the file unreadable, or reading back other than what was
// written, is refused. All names and values are UTF-8 here.
//
// Each call reads the file afresh, and each write replaces the file in one step
// (temporary file + rename), so the object holds no state but the path. A
// missing file reads as empty and the first write creates it; a file that
// cannot be read reads as empty too, so that every read gives its default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& FileName() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // A value that is missing or not an integer (decimal, or hexadecimal with
  // "0x" or "$") reads as `defaultValue`.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Key names of a section, in file order; empty for a missing section.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // The entries of a section in file order, each key with its value as
  // ReadString gives it (a key that appears twice reads as its first entry),
  // in one reading of the file.
  struct Entry {
    std::string key, value;
  };
  std::vector<Entry> ReadSectionEntries(std::string_view section) const;
  // Section names, in file order.
  std::vector<std::string> ReadSections() const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  // A write refuses, and the file is then unchanged, when the file cannot be
  // read or written (IoError), is neither GBK nor UTF-8 text (Damaged), or a
  // text cannot be encoded, would not read back as written, or a name cannot
  // be stored: a line break in it, "]" in a section name, "=" in a key
  // (Invalid).
  Status WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Several values in one replacement of the file, in their order (a key
  // given twice takes the later value): all of them, or on a refusal none.
  struct Value {
    std::string section, key, value;
  };
  Status WriteValues(const std::vector<Value>& values);
  Status WriteInteger(std::string_view section, std::string_view key, int value);
  Status WriteBool(std::string_view section, std::string_view key, bool value);
  // Removing what is not there succeeds and leaves the file alone.
  Status DeleteKey(std::string_view section, std::string_view key);
  Status EraseSection(std::string_view section);

 private:
  struct Document;
  // The file's lines; a missing file reads as empty.
  Status Load(Document& doc) const;
  Status Save(Document& doc);

  std::string path_;
};
