#include "tools/WorldPlaces.h"

#include <array>
#include <charconv>
#include <map>
#include <utility>

#include "platform/Utf8.h"

std::string_view WorldPlacesText();  // resources/places/world_places.tsv, compiled in

namespace {

// The letters of U+00C0 … U+017F without their accents, one entry each
// ("" for a sign that is no letter): Latin-1's letters, then Latin
// Extended-A's, which come in upper- and lower-case pairs.
constexpr std::array<std::string_view, 64> kLatin1 = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  // C0
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  // E0
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
// Latin Extended-A by ranges: the first code point of each run and its letters.
constexpr std::pair<char32_t, std::string_view> kLatinExtendedA[] = {
    {0x100, "a"}, {0x106, "c"}, {0x10E, "d"}, {0x112, "e"}, {0x11C, "g"}, {0x124, "h"},  {0x128, "i"}, {0x132, "ij"},
    {0x134, "j"}, {0x136, "k"}, {0x139, "l"}, {0x143, "n"}, {0x14C, "o"}, {0x152, "oe"}, {0x154, "r"}, {0x15A, "s"},
    {0x162, "t"}, {0x168, "u"}, {0x174, "w"}, {0x176, "y"}, {0x179, "z"}, {0x17F, "s"},  {0x180, ""}};

std::string_view FoldedLetters(char32_t c) {
  if (c >= 0xC0 && c < 0x100) return kLatin1[c - 0xC0];
  if (c >= 0x100 && c < 0x180) {
    std::string_view letters;
    for (const auto& [first, text] : kLatinExtendedA)
      if (c >= first) letters = text;
    return letters;
  }
  return {};
}

// The folded key of a Latin text and where its words begin in it.
void FoldLatin(std::string_view text, std::string& key, std::vector<unsigned char>* wordStarts) {
  key.clear();
  bool inWord = false;
  for (char32_t c : Utf8::Decode(text)) {
    std::string_view letters;
    char ascii[2] = {0, 0};
    if (c < 0x80) {
      const char a = static_cast<char>(c);
      if (a >= 'A' && a <= 'Z') ascii[0] = static_cast<char>(a - 'A' + 'a');
      if ((a >= 'a' && a <= 'z') || (a >= '0' && a <= '9')) ascii[0] = a;
      letters = std::string_view(ascii, ascii[0] ? 1 : 0);
    } else {
      letters = FoldedLetters(c);
    }
    if (letters.empty()) {
      inWord = false;
      continue;
    }
    if (!inWord && wordStarts && key.size() < 256) wordStarts->push_back(static_cast<unsigned char>(key.size()));
    inWord = true;
    key += letters;
  }
}

bool IsHan(char32_t c) {
  return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

template <class T>
bool Number(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string LatinSearchKey(std::string_view text) {
  std::string key;
  FoldLatin(text, key, nullptr);
  return key;
}

Result<WorldPlaceTable> WorldPlaceTable::Parse(std::string_view text) {
  WorldPlaceTable table;
  std::vector<std::string_view> zones;
  std::map<std::string_view, std::size_t> countryIndex;
  std::map<std::pair<std::string_view, std::string_view>, std::size_t> regionIndex;
  struct PendingPlace {
    std::vector<std::string_view> fields;
    int line;
  };
  std::vector<PendingPlace> pending;
  auto damaged = [](int line) { return Status(StatusCode::Damaged, "地点表第" + std::to_string(line) + "行格式不对"); };

  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> f = Fields(line);
    if (f[0] == "Z" && f.size() == 3) {
      std::size_t index = 0;
      if (!Number(f[1], index) || index != zones.size() || f[2].empty()) return damaged(lineNumber);
      zones.push_back(f[2]);
    } else if (f[0] == "C" && f.size() == 5) {
      countryIndex[f[1]] = table.countries_.size();
      table.countries_.push_back(WorldCountry{f[1], f[2], f[3]});
    } else if (f[0] == "R" && f.size() == 5) {
      regionIndex[{f[1], f[2]}] = table.regions_.size();
      table.regions_.push_back(WorldRegion{f[3], f[4]});
    } else if (f[0] == "P" && f.size() == 11) {
      pending.push_back({std::move(f), lineNumber});
    } else {
      return damaged(lineNumber);
    }
  }

  // The places point into the country and region lists, complete by now.
  table.places_.reserve(pending.size());
  for (const PendingPlace& p : pending) {
    const std::vector<std::string_view>& f = p.fields;
    WorldPlace place;
    place.name = f[1];
    place.chineseName = f[3];
    place.pinyin = f[4];
    const auto country = countryIndex.find(f[5]);
    std::size_t zone = 0;
    if (place.name.empty() || country == countryIndex.end() || !Number(f[7], place.latitude) ||
        !Number(f[8], place.longitude) || !Number(f[9], zone) || zone >= zones.size() ||
        !Number(f[10], place.population) || !(place.latitude >= -90 && place.latitude <= 90) ||
        !(place.longitude >= -180 && place.longitude <= 180))
      return damaged(p.line);
    place.country = &table.countries_[country->second];
    if (const auto region = regionIndex.find({f[5], f[6]}); region != regionIndex.end())
      place.region = &table.regions_[region->second];
    place.timeZone = zones[zone];
    FoldLatin(f[2].empty() ? f[1] : f[2], place.latinKey, &place.wordStarts);
    table.places_.push_back(std::move(place));
  }
  return table;
}

const WorldPlaceTable& WorldPlaceTable::BuiltIn() {
  // The shipped table is checked by the tests; were it ever damaged the
  // search would find nothing rather than stop the program.
  static const WorldPlaceTable table = [] {
    Result<WorldPlaceTable> parsed = Parse(WorldPlacesText());
    return parsed ? std::move(parsed).Value() : WorldPlaceTable();
  }();
  return table;
}

std::vector<const WorldPlace*> WorldPlaceTable::Search(std::string_view query, std::size_t limit) const {
  // Ranks, best first: the whole name, the name's beginning, a word's
  // beginning, a part of a Chinese name.
  constexpr std::size_t kRanks = 4;
  std::array<std::vector<const WorldPlace*>, kRanks> found;
  auto add = [&found, limit](std::size_t rank, const WorldPlace& place) {
    if (found[rank].size() < limit) found[rank].push_back(&place);
  };

  std::string han;
  for (char32_t c : Utf8::Decode(query))
    if (IsHan(c)) han += Utf8::Encode(std::u32string(1, c));
  if (!han.empty()) {
    for (const WorldPlace& place : places_) {
      const std::string_view name = place.chineseName;
      if (name.empty()) continue;
      if (name == han)
        add(0, place);
      else if (name.starts_with(han))
        add(1, place);
      else if (name.find(han) != std::string_view::npos)
        add(3, place);
    }
  } else {
    const std::string key = LatinSearchKey(query);
    if (key.empty()) return {};
    for (const WorldPlace& place : places_) {
      const std::string_view latin = place.latinKey;
      if (latin == key || place.pinyin == key) {
        add(0, place);
      } else if (latin.starts_with(key) || place.pinyin.starts_with(key)) {
        add(1, place);
      } else {
        for (unsigned char start : place.wordStarts) {
          if (start > 0 && latin.substr(start).starts_with(key)) {
            add(2, place);
            break;
          }
        }
      }
    }
  }
  std::vector<const WorldPlace*> result;
  for (const auto& rank : found)
    for (const WorldPlace* place : rank)
      if (result.size() < limit) result.push_back(place);
  return result;
}

std::string WorldPlaceLabel(const WorldPlace& place) {
  std::string label(place.chineseName.empty() ? place.name : place.chineseName);
  if (place.country) {
    label += " ";
    label += place.country->chineseName.empty() ? place.country->name : place.country->chineseName;
  }
  if (place.region) {
    label += " ";
    label += place.region->chineseName.empty() ? place.region->name : place.region->chineseName;
  }
  return label;
}
