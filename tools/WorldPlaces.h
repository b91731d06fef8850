// The world's cities for births outside the province and city lists: every
// city of 15,000 people or more and every capital (GeoNames), each with its
// coordinates, country, first-level region, zone of the time-zone database
// and population, and its Chinese name with toneless pinyin where one is
// known. The table is read-only data built into the program
// (resources/places/world_places.tsv, made by scripts/places/); the user's
// own places stay in dili.ini.
//
// The search finds a place as the user types, in Chinese (纽约), English
// (New York, new york, São Paulo or Sao Paulo) or toneless pinyin (niuyue,
// lvshun for 旅顺): a whole-name match first, then names that begin with the
// text, then names with a word that does (York → New York), then Chinese
// names that hold the text; within each, the larger city first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

struct WorldCountry {
  std::string_view code;         // ISO 3166 "US"
  std::string_view name;         // "United States"
  std::string_view chineseName;  // "美国"
};

struct WorldRegion {
  std::string_view name;         // "State of New York"
  std::string_view chineseName;  // "纽约州", "" when none is known
};

struct WorldPlace {
  std::string_view name;         // as GeoNames writes it: "São Paulo"
  std::string_view chineseName;  // "" when none is known
  std::string_view pinyin;       // of the Chinese name, toneless, ü as v
  std::string_view timeZone;     // "America/New_York"
  const WorldCountry* country = nullptr;
  const WorldRegion* region = nullptr;  // nullptr when unknown
  double latitude = 0;                  // degrees, north positive
  double longitude = 0;                 // degrees, east positive
  long long population = 0;
  // The search keys: the ASCII name in lower-case letters and digits only
  // ("newyorkcity"), and where its words begin in it.
  std::string latinKey;
  std::vector<unsigned char> wordStarts;
};

class WorldPlaceTable {
 public:
  // Reads a table in world_places.tsv's form; `text` must outlive the table.
  // A line that is not what the form says is refused by its number.
  static Result<WorldPlaceTable> Parse(std::string_view text);
  // The table built into the program, read at its first use (about 30 ms),
  // so that starting the program does not wait for it.
  static const WorldPlaceTable& BuiltIn();

  const std::vector<WorldPlace>& Places() const { return places_; }
  const std::vector<WorldCountry>& Countries() const { return countries_; }

  // At most `limit` places for what the user typed, best first; none for a
  // text with no letter, digit or Chinese character.
  std::vector<const WorldPlace*> Search(std::string_view query, std::size_t limit = 20) const;

  WorldPlaceTable(WorldPlaceTable&&) = default;
  WorldPlaceTable& operator=(WorldPlaceTable&&) = default;

 private:
  WorldPlaceTable() = default;
  std::vector<WorldCountry> countries_;
  std::vector<WorldRegion> regions_;
  std::vector<WorldPlace> places_;
};

// Lower-case ASCII letters and digits of a Latin text, accents taken off
// ("São Paulo" → "saopaulo", "Zürich" → "zurich", "ß" → "ss"); everything
// else is dropped.
std::string LatinSearchKey(std::string_view text);

// How a place is named in a list: its Chinese name (or its own name) and,
// after a blank, the country and the region in Chinese where known:
// "纽约 美国 纽约州", "Springfield 美国 Illinois".
std::string WorldPlaceLabel(const WorldPlace& place);
