#include "platform/TextCatalogue.h"

#include <algorithm>

#include "platform/Gbk.h"

std::string_view TextCatalogue::T(int id) const {
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), id, [](const CatalogueEntry& e, int v) { return e.id < v; });
  if (it == entries_.end() || it->id != id) return {};
  return it->text;
}

std::string_view TextCatalogue::Traits(int id) const {
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), id, [](const CatalogueEntry& e, int v) { return e.id < v; });
  if (it == entries_.end() || it->id != id) return {};
  return it->traits;
}

bool TextCatalogue::Has(int id) const {
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), id, [](const CatalogueEntry& e, int v) { return e.id < v; });
  return it != entries_.end() && it->id == id;
}

bool IsCatalogueId(int id) {
  return (id >= 1 && id <= 82) || (id >= 100 && id <= 3961) || (id >= 5000 && id <= 6999) ||
         (id >= 7000 && id <= 7999) || (id >= 8000 && id <= 8499);
}

namespace {

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// Joins the lines of one entry, dropping blank lines at either end.
std::string JoinTrimmed(const std::vector<std::string_view>& lines) {
  std::size_t first = 0, last = lines.size();
  while (first < last && IsBlank(lines[first])) ++first;
  while (last > first && IsBlank(lines[last - 1])) --last;
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    if (i > first) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

bool ParseCatalogueSource(std::string_view source, const std::string& fileName,
                          std::vector<CatalogueSourceEntry>& entries, std::string& error) {
  if (Gbk::HasUtf8Bom(source)) source.remove_prefix(3);
  std::vector<CatalogueSourceEntry> parsed;
  std::vector<std::string_view> body;
  bool inEntry = false;
  int lineNo = 0;
  auto finish = [&] {
    if (inEntry) parsed.back().text = JoinTrimmed(body);
    body.clear();
  };
  std::size_t pos = 0;
  while (pos <= source.size()) {
    std::size_t nl = source.find('\n', pos);
    std::size_t end = nl == std::string_view::npos ? source.size() : nl;
    std::string_view line = source.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNo;
    if (!line.empty() && line.front() == '@') {
      std::string_view digits = line.substr(1);
      while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
      bool numeric = !digits.empty() && digits.size() <= 6 &&
                     std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!numeric) {
        error = Where(fileName, lineNo) + ": 条目行应为 @编号: " + std::string(line);
        return false;
      }
      int id = std::stoi(std::string(digits));
      if (!IsCatalogueId(id)) {
        error = Where(fileName, lineNo) + ": 编号 " + std::to_string(id) + " 不在文本目录的范围内";
        return false;
      }
      finish();
      parsed.push_back({id, {}, fileName, lineNo, {}});
      inEntry = true;
    } else if (!line.empty() && line.front() == '%') {
      if (!inEntry) {
        error = Where(fileName, lineNo) + ": 特质行应在条目之内: " + std::string(line);
        return false;
      }
      // Words separated by single spaces.
      std::string& traits = parsed.back().traits;
      std::size_t at = 1;
      while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        if (!traits.empty()) traits += ' ';
        traits += line.substr(start, end - start);
        at = end;
      }
    } else if (inEntry) {
      body.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  finish();
  for (auto& e : parsed) entries.push_back(std::move(e));
  return true;
}

bool ValidateCatalogue(std::vector<CatalogueSourceEntry>& entries, std::string& error) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    if (i > 0 && entries[i - 1].id == e.id) {
      error = Where(e.file, e.line) + ": 编号 " + std::to_string(e.id) + " 重复（已见于 " +
              Where(entries[i - 1].file, entries[i - 1].line) + "）";
      return false;
    }
    std::string why;
    std::string gbk;
    if (!Gbk::FromUtf8(e.text, gbk, &why)) {
      error = Where(e.file, e.line) + ": 编号 " + std::to_string(e.id) + ": " + why;
      return false;
    }
  }
  return true;
}
