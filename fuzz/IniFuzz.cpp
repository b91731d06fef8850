// Fuzz driver for the INI files: a file of any bytes (often a sound GBK or
// UTF-8 settings file with bytes changed), then reads and writes with names
// and values from a small table or from the input. After each write:
//   - a refused write leaves the file byte for byte as it was;
//   - a write that succeeds reads back as written, the file still reads, and
//     a file that was UTF-8 stays UTF-8;
//   - every line the write did not change keeps its bytes and its line end.
// The sanitizers catch the rest.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzInput.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "ini fuzz: %s\n", what.c_str());
  std::abort();
}

const std::vector<std::string> kNames = {
    "a",  "A",    " a ",          "福建省",           "福州",  "x",      "pan", "orb", "", "k=v", "a]", "[b", ";c",
    "聙", "\xFF", "two\r\nlines", "\xF3\xA0\x81\x81", "\"q\"", "mid dle"};

// A settings file to start from: sound text in one of the encodings the
// files come in, or the input's own bytes.
std::string StartFile(FuzzInput& in) {
  static const std::vector<std::string> texts = {
      "[福建省]\r\n福州=119:18*26:4\r\n厦门=118:5*24:29\r\n\r\n[北京市]\r\n北京=116:24*39:54\r\n",
      "; settings\n[pan]\norb = 5\nline\n[a]\r\nx=\"1\"\r\nx=2",
      "[a]\r\n[A]\r\nk\r\n=v\r\n[]\r\n[b\r\n  [c]  \r\nz = 'q' \r\n", ""};
  std::string text = in.Pick(texts);
  std::string bytes;
  switch (in.Choose(4)) {
    case 0:
      bytes = *Gbk::EncodeGbk(text);
      break;
    case 1:
      bytes = text;
      break;
    case 2:
      bytes = "\xEF\xBB\xBF" + text;
      break;
    default:
      return in.Bytes(200);
  }
  for (int p = static_cast<int>(in.Choose(4)); p > 0; --p) {
    std::size_t at = in.Choose(bytes.size() + 1);
    char value = static_cast<char>(in.Byte());
    if (at < bytes.size())
      bytes[at] = value;
    else
      bytes += value;
  }
  return bytes;
}

std::string Name(FuzzInput& in) { return in.Choose(4) == 0 ? in.Bytes(12) : in.Pick(kNames); }

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\v\f";
  std::size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// What reading gives back for a written value: blanks around it and one pair
// of surrounding quotes are a reading convention.
std::string AsRead(const std::string& value) {
  std::string v = Trim(value);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

// The lines of a file with their line ends.
struct Line {
  std::string bytes, ending;
  bool operator==(const Line&) const = default;
};
std::vector<Line> Lines(std::string_view bytes) {
  if (Gbk::HasUtf8Bom(bytes)) bytes.remove_prefix(3);
  std::vector<Line> lines;
  while (!bytes.empty()) {
    std::size_t nl = bytes.find('\n');
    Line line;
    line.bytes = std::string(bytes.substr(0, nl));
    if (nl != std::string_view::npos) {
      line.ending = "\n";
      if (!line.bytes.empty() && line.bytes.back() == '\r') line.bytes.pop_back(), line.ending = "\r\n";
    }
    lines.push_back(line);
    bytes = nl == std::string_view::npos ? std::string_view() : bytes.substr(nl + 1);
  }
  return lines;
}

// Every line of `before` but at most `removed` consecutive ones is in
// `after`, in order and unchanged (the last may have gained a line end), and
// `after` has at most `added` lines more in their place.
bool OnlyChanged(const std::string& before, const std::string& after, std::size_t removed, std::size_t added) {
  std::vector<Line> a = Lines(before), b = Lines(after);
  auto same = [&](std::size_t i, std::size_t j) {
    return a[i].bytes == b[j].bytes && (a[i].ending == b[j].ending || (i + 1 == a.size() && a[i].ending.empty()));
  };
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && same(head, head)) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail)) ++tail;
  return a.size() - head - tail <= removed && b.size() - head - tail <= added;
}

// Whether a file's bytes are a text the settings files can be: UTF-8 after a
// byte-order mark, UTF-8, or GBK.
bool Readable(std::string_view bytes) {
  if (Gbk::HasUtf8Bom(bytes)) return Gbk::IsValidUtf8(bytes.substr(3));
  return Gbk::IsValidUtf8(bytes) || Gbk::DecodeGbk(bytes).has_value();
}

bool IsUtf8Text(const std::string& bytes) {
  for (char ch : bytes)
    if (static_cast<unsigned char>(ch) >= 0x80) return Gbk::IsValidUtf8(bytes);
  return false;
}

// How many writes succeeded and how many were refused, printed at exit when
// SIDERO_FUZZ_STATS is set.
struct Stats {
  long inputs = 0, reads = 0, written = 0, refused = 0;
  ~Stats() {
    if (std::getenv("SIDERO_FUZZ_STATS"))
      std::fprintf(stderr, "%ld inputs: %ld reads, %ld writes done, %ld refused\n", inputs, reads, written, refused);
  }
} stats;

void Run(FuzzInput& in) {
  ++stats.inputs;
  fuzz::Reset();
  const std::string path = fuzz::ScratchRoot() + "t.ini";
  std::string start = StartFile(in);
  if (!start.empty() || in.Choose(2) == 0) fuzz::WriteFile(path, start);
  IniFile ini(path);
  for (int step = 0; step < 16; ++step) {
    const std::string section = Name(in), key = Name(in), value = in.Choose(3) == 0 ? in.Bytes(16) : Name(in);
    const std::string before = fuzz::ReadFile(path);
    bool wrote = false;
    std::size_t removed = 0, added = 0;
    const std::size_t operation = in.Choose(10);
    if (operation < 4) ++stats.reads;
    switch (operation) {
      case 0:
        ini.ReadString(section, key, "d");
        continue;
      case 1:
        ini.ReadInteger(section, key, 7);
        continue;
      case 2:
        ini.ReadSection(section), ini.ReadSectionEntries(section);
        continue;
      case 3:
        ini.ReadSections(), ini.SectionExists(section), ini.ValueExists(section, key);
        continue;
      case 4:
      case 5:
      case 6:
        wrote = ini.WriteString(section, key, value).IsOk();
        removed = 1, added = 2;
        if (wrote && ini.ReadString(section, key, "\x01(missing)") != AsRead(value))
          Fail("a written value does not read back: [" + section + "] " + key + "=" + value);
        break;
      case 7:
        wrote = ini.WriteInteger(section, key, static_cast<int>(in.U16()) - 30000).IsOk();
        removed = 1, added = 2;
        break;
      case 8:
        wrote = ini.DeleteKey(section, key).IsOk();
        removed = 1;
        break;
      case 9:
        wrote = ini.EraseSection(section).IsOk();
        removed = before.size() + 1;  // a whole section: any number of lines
        break;
    }
    ++(wrote ? stats.written : stats.refused);
    const std::string after = fuzz::ReadFile(path);
    if (!wrote) {
      if (after != before) Fail("a refused write changed the file");
      continue;
    }
    if (!OnlyChanged(before, after, removed, added)) Fail("a write changed lines it did not touch");
    if (!Readable(after)) Fail("a write left a file that cannot be read");
    if (IsUtf8Text(before) && !Gbk::HasUtf8Bom(before) && !Gbk::IsValidUtf8(after))
      Fail("a write turned a UTF-8 file into something else");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  Run(in);
  return 0;
}
