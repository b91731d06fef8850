#include "platform/IniFile.h"

#include <climits>
#include <unordered_map>

#include "platform/FileIo.h"
#include "platform/Gbk.h"
#include "platform/NumberText.h"

namespace {

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\v\f";
  std::size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// How a caller's section or key name is looked up: without the blanks around
// it. Reads and writes both go through here, so they find the same entries.
std::string_view LookupName(std::string_view name) { return Trim(name); }

bool IsAscii(std::string_view bytes) {
  for (char ch : bytes)
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  return true;
}

enum class LineKind { Other, Section, Entry };

struct Line {
  std::string raw;     // the bytes of the line as in the file, without its line end
  std::string ending;  // "\r\n", "\n", or "" for a last line without one
  std::string text;    // the line as UTF-8
  bool changed = false;
  LineKind kind = LineKind::Other;
  std::string name;   // section or key name
  std::string value;  // entry value as read (trimmed, surrounding quotes removed)
};

void Classify(Line& line) {
  std::string_view t = Trim(line.text);
  line.kind = LineKind::Other;
  line.name.clear();
  line.value.clear();
  if (t.empty() || t.front() == ';' || t.front() == '#') return;
  if (t.front() == '[') {
    std::size_t close = t.find(']');
    line.kind = LineKind::Section;
    line.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    return;
  }
  // A line without "=" is a key with an empty value.
  std::size_t eq = t.find('=');
  line.kind = LineKind::Entry;
  if (eq == std::string_view::npos) {
    line.name = std::string(t);
    return;
  }
  line.name = std::string(Trim(t.substr(0, eq)));
  std::string_view v = Trim(t.substr(eq + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  line.value = std::string(v);
}

bool NameIsStorable(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace

struct IniFile::Document {
  enum class Encoding { Gbk, Utf8Bom, Utf8 };
  Encoding encoding = Encoding::Gbk;
  std::string newline = "\r\n";  // the line end new lines get
  std::vector<Line> lines;

  // Reads the bytes of a file. False when they are neither GBK nor UTF-8.
  bool Parse(std::string_view bytes) {
    std::string decoded;
    std::string_view body = bytes, text;
    if (Gbk::HasUtf8Bom(bytes)) {
      encoding = Encoding::Utf8Bom;
      body.remove_prefix(3);
      if (!Gbk::IsValidUtf8(body)) return false;
      text = body;
    } else if (!IsAscii(bytes) && Gbk::IsValidUtf8(bytes)) {
      encoding = Encoding::Utf8;
      text = body;
    } else {
      encoding = Encoding::Gbk;
      if (!Gbk::ToUtf8(body, decoded)) return false;
      text = decoded;
    }
    // GBK and UTF-8 never use the byte "\n" inside a character, so the file's
    // bytes and its text split into the same lines.
    lines.clear();
    std::size_t rawPos = 0, textPos = 0;
    while (rawPos < body.size()) {
      std::size_t rawEnd = body.find('\n', rawPos), textEnd = text.find('\n', textPos);
      Line line;
      if (rawEnd == std::string_view::npos) {
        line.raw = std::string(body.substr(rawPos));
        line.text = std::string(text.substr(textPos));
        rawPos = body.size();
      } else {
        line.raw = std::string(body.substr(rawPos, rawEnd - rawPos));
        line.text = std::string(text.substr(textPos, textEnd - textPos));
        line.ending = "\n";
        if (!line.raw.empty() && line.raw.back() == '\r') {
          line.raw.pop_back();
          line.text.pop_back();
          line.ending = "\r\n";
        }
        rawPos = rawEnd + 1;
        textPos = textEnd + 1;
      }
      Classify(line);
      lines.push_back(std::move(line));
    }
    if (!lines.empty() && !lines.front().ending.empty()) newline = lines.front().ending;
    return true;
  }

  // Index of the first section header named `section`, or -1.
  long FindSection(std::string_view section) const {
    section = LookupName(section);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].kind == LineKind::Section && EqualNoCase(lines[i].name, section)) return static_cast<long>(i);
    return -1;
  }
  // One past the last line belonging to the section whose header is at `header`.
  std::size_t SectionEnd(long header) const {
    std::size_t i = static_cast<std::size_t>(header) + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section) ++i;
    return i;
  }
  long FindKey(std::string_view section, std::string_view key) const {
    long h = FindSection(section);
    if (h < 0) return -1;
    key = LookupName(key);
    std::size_t end = SectionEnd(h);
    for (std::size_t i = static_cast<std::size_t>(h) + 1; i < end; ++i)
      if (lines[i].kind == LineKind::Entry && EqualNoCase(lines[i].name, key)) return static_cast<long>(i);
    return -1;
  }

  // Gives `key` of `section` the value `value` (names already looked up):
  // the entry in place, or a new one at the end of its section, or a new
  // section at the end of the file.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // A new or changed line, ending with the file's line end.
  Line& Insert(std::size_t at, std::string text) {
    // The line before gets the line end it lacked as the last line.
    if (at > 0 && lines[at - 1].ending.empty()) lines[at - 1].ending = newline;
    Line line;
    line.text = std::move(text);
    line.ending = newline;
    line.changed = true;
    Classify(line);
    return *lines.insert(lines.begin() + static_cast<long>(at), std::move(line));
  }

  // The file's bytes; false when a changed line cannot be encoded.
  bool Serialize(std::string& bytes, std::string& error) {
    bytes = encoding == Encoding::Utf8Bom ? "\xEF\xBB\xBF" : "";
    for (Line& line : lines) {
      if (line.changed) {
        if (encoding != Encoding::Gbk) {
          if (!Gbk::IsValidUtf8(line.text)) {
            error = "文字不是有效的 UTF-8 编码";
            return false;
          }
          line.raw = line.text;
        } else if (!Gbk::FromUtf8(line.text, line.raw, &error)) {
          return false;
        }
      }
      bytes += line.raw;
      bytes += line.ending;
    }
    return true;
  }
};

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

Status IniFile::Load(Document& doc) const {
  const Result<std::string> bytes = FileIo::ReadAll(path_);
  if (bytes.Code() == StatusCode::NotFound) return Status::Success();
  if (!bytes) return bytes.GetStatus();
  if (!doc.Parse(*bytes)) return {StatusCode::Damaged, "文件“" + path_ + "”既不是 GBK 也不是 UTF-8 文本"};
  return Status::Success();
}

Status IniFile::Save(Document& doc) {
  std::string bytes, error;
  if (!doc.Serialize(bytes, error)) return {StatusCode::Invalid, error};
  // The file must read back as exactly the lines we meant: the same encoding
  // chosen, the same texts. (GBK bytes that happen to be valid UTF-8 in a file
  // that was plain ASCII would not.)
  Document check;
  bool same = check.Parse(bytes) && check.lines.size() == doc.lines.size() &&
              (check.encoding == doc.encoding || IsAscii(bytes));
  for (std::size_t i = 0; same && i < doc.lines.size(); ++i) same = check.lines[i].text == doc.lines[i].text;
  if (!same) return {StatusCode::Invalid, "写入后文件“" + path_ + "”将无法按原样读出，未写入"};
  return FileIo::WriteAtomically(path_, bytes);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  Document doc;
  if (!Load(doc).IsOk()) return std::string(defaultValue);
  long i = doc.FindKey(section, key);
  return i < 0 ? std::string(defaultValue) : doc.lines[static_cast<std::size_t>(i)].value;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  std::string text = ReadString(section, key, "");
  std::string_view t = Trim(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  } else if (!t.empty() && t.front() == '$') {
    base = 16;
    t.remove_prefix(1);
  }
  long long v = 0;
  if (t.empty() || t.front() == '+' || t.front() == '-' || !NumberText::ParseInteger(t, v, base) || v > 0xFFFFFFFFLL)
    return defaultValue;
  if (negative) v = -v;
  // Hexadecimal values cover the full 32 bits, as colours are written that way.
  if (base == 16 && v > INT_MAX) v -= 0x100000000LL;
  if (v < INT_MIN || v > INT_MAX) return defaultValue;
  return static_cast<int>(v);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  for (Entry& e : ReadSectionEntries(section)) keys.push_back(std::move(e.key));
  return keys;
}

std::vector<IniFile::Entry> IniFile::ReadSectionEntries(std::string_view section) const {
  std::vector<Entry> entries;
  Document doc;
  if (!Load(doc).IsOk()) return entries;
  long h = doc.FindSection(section);
  if (h < 0) return entries;
  // A key that appears twice reads as its first entry, as ReadString finds it.
  std::unordered_map<std::string, std::size_t> first;
  std::size_t end = doc.SectionEnd(h);
  for (std::size_t i = static_cast<std::size_t>(h) + 1; i < end; ++i) {
    const Line& line = doc.lines[i];
    if (line.kind != LineKind::Entry) continue;
    std::string folded = line.name;
    for (char& ch : folded) ch = LowerAscii(ch);
    auto [it, isNew] = first.emplace(std::move(folded), entries.size());
    entries.push_back({line.name, isNew ? line.value : entries[it->second].value});
  }
  return entries;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  Document doc;
  if (!Load(doc).IsOk()) return names;
  for (const Line& l : doc.lines)
    if (l.kind == LineKind::Section) names.push_back(l.name);
  return names;
}

bool IniFile::SectionExists(std::string_view section) const {
  Document doc;
  return Load(doc).IsOk() && doc.FindSection(section) >= 0;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  Document doc;
  return Load(doc).IsOk() && doc.FindKey(section, key) >= 0;
}

namespace {

// Whether a section, a key and a value can be written as they are: names not
// empty, no line break anywhere, no "]" in a section name, no "=" in a key and
// no key that would read as a section, a comment or nothing.
bool IsStorable(std::string_view section, std::string_view key, std::string_view value) {
  return !section.empty() && !key.empty() && NameIsStorable(section) && NameIsStorable(key) && NameIsStorable(value) &&
         section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos && key.front() != '[' &&
         key.front() != ';' && key.front() != '#';
}

}  // namespace

void IniFile::Document::Set(std::string_view section, std::string_view key, std::string_view value) {
  long existing = FindKey(section, key);
  if (existing >= 0) {
    // Replaced in place: the file's spelling of the key and the line's own
    // line end stay.
    Line& line = lines[static_cast<std::size_t>(existing)];
    line.text = line.name + "=" + std::string(value);
    line.changed = true;
    Classify(line);
    return;
  }
  long h = FindSection(section);
  if (h < 0) {
    Insert(lines.size(), "[" + std::string(section) + "]");
    Insert(lines.size(), std::string(key) + "=" + std::string(value));
    return;
  }
  // After the last non-blank line of the section, so that blank lines
  // separating it from the next section stay where they are.
  std::size_t at = SectionEnd(h);
  while (at > static_cast<std::size_t>(h) + 1 && Trim(lines[at - 1].text).empty()) --at;
  Insert(at, std::string(key) + "=" + std::string(value));
}

Status IniFile::WriteValues(const std::vector<Value>& values) {
  for (const Value& v : values)
    if (!IsStorable(LookupName(v.section), LookupName(v.key), v.value))
      return {StatusCode::Invalid, "名称或数值中含有不能写入设置文件的字符"};
  Document doc;
  if (Status loaded = Load(doc); !loaded) return loaded;
  for (const Value& v : values) doc.Set(LookupName(v.section), LookupName(v.key), v.value);
  return Save(doc);
}

Status IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return WriteValues({{std::string(section), std::string(key), std::string(value)}});
}

Status IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

Status IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

Status IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Document doc;
  if (Status loaded = Load(doc); !loaded) return loaded;
  long i = doc.FindKey(section, key);
  if (i < 0) return Status::Success();
  doc.lines.erase(doc.lines.begin() + i);
  return Save(doc);
}

Status IniFile::EraseSection(std::string_view section) {
  Document doc;
  if (Status loaded = Load(doc); !loaded) return loaded;
  long h = doc.FindSection(section);
  if (h < 0) return Status::Success();
  doc.lines.erase(doc.lines.begin() + h, doc.lines.begin() + static_cast<long>(doc.SectionEnd(h)));
  return Save(doc);
}
