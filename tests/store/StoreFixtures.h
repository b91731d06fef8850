// Store files built byte by byte, independently of the store's own code, so
// that the tests check the file format rather than restate the writer.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Gbk.h"
#include "tests/support/TempFolder.h"

namespace fixtures {

inline std::string G(const std::string& utf8) { return *Gbk::EncodeGbk(utf8); }

inline std::string I16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

inline std::string Padded(const std::string& bytes, std::size_t size) {
  std::string s = bytes;
  s.resize(size, '\0');
  return s;
}

struct StoredCase {
  std::string category, name;  // UTF-8
};

inline std::string Record(const StoredCase& c) { return Padded(Padded(G(c.category), 13) + G(c.name), 1140); }

// A data file with these categories and cases and nothing else.
inline std::string DataFile(const std::vector<std::string>& categories, const std::vector<StoredCase>& cases) {
  std::string b = I16(static_cast<int>(categories.size()) - 1);
  for (const std::string& name : categories) b += Padded(G(name), 13);
  b = Padded(b, 392) + I16(static_cast<int>(cases.size()) - 1);
  for (const StoredCase& c : cases) b += Record(c);
  return b;
}

// `count` cases "c0", "c1", ... in one category.
inline std::vector<StoredCase> Cases(const std::string& category, int count, int first = 0) {
  std::vector<StoredCase> cases;
  for (int i = first; i < first + count; ++i) cases.push_back({category, "c" + std::to_string(i)});
  return cases;
}

inline std::string Index(const std::vector<std::string>& names) {
  std::string b = "vd0" + I16(static_cast<int>(names.size()) - 1);
  for (const std::string& name : names) b += Padded(name, 13);
  return b;
}

// Every entry under a folder, to show that nothing changed: a file with its
// bytes, a link with its target, a folder or a FIFO by its kind. Links are
// not followed.
inline std::map<std::string, std::string> Snapshot(const TempFolder& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
    std::string name = fs::relative(entry.path(), dir.Path()).string();
    fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status))
      entries[name] = "(link to " + fs::read_symlink(entry.path()).string() + ")";
    else if (fs::is_regular_file(status))
      entries[name] = dir.Read(name);
    else if (fs::is_directory(status))
      entries[name] = "(folder)";
    else
      entries[name] = "(other)";
  }
  return entries;
}

// The names in a snapshot, for messages.
inline std::string Names(const std::map<std::string, std::string>& entries) {
  std::string names;
  for (const auto& [name, bytes] : entries) names += name + " ";
  return names;
}

}  // namespace fixtures
