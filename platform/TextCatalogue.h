// The numbered texts of the program: blood-type texts (ids 1-82), the chart
// report paragraphs and hover hints (ids 100-3961), the texts of the report's
// chart summary (ids 5000-5999), of its reading of the chart (ids 6000-6999)
// and the readings of synastry, the composite chart and the transit list (ids
// 7000-7999). resources/catalogue/README.md lays out the ids.
//
// Source files are UTF-8: an entry starts with a line "@<id>" and runs to the
// next such line, with surrounding blank lines trimmed; lines before the first
// entry are a header comment. A line of an entry that starts with "%" is not
// text: it lists the traits the text speaks of, words separated by spaces
// ("% 健谈 外露"), so that the report can find two texts that describe one
// trait in opposite ways. The build turns them into a sorted table that
// is compiled into the program (see resources/), so nothing is read from disk.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CatalogueEntry {
  int id;
  std::string_view text;
  std::string_view traits = {};  // words separated by single spaces
};

class TextCatalogue {
 public:
  // `entries` must be sorted by id without duplicates and outlive the object.
  explicit TextCatalogue(std::span<const CatalogueEntry> entries) : entries_(entries) {}

  // The text of `id`; an empty text when the catalogue has no such entry.
  std::string_view T(int id) const;
  // The traits of `id`'s text, words separated by single spaces.
  std::string_view Traits(int id) const;
  bool Has(int id) const;
  std::size_t Size() const { return entries_.size(); }
  std::span<const CatalogueEntry> Entries() const { return entries_; }

 private:
  std::span<const CatalogueEntry> entries_;
};

// The catalogue compiled into the program.
const TextCatalogue& BuiltInCatalogue();

// Ids the catalogue may hold.
bool IsCatalogueId(int id);

// One parsed entry with where it came from, for messages.
struct CatalogueSourceEntry {
  int id = 0;
  std::string text;
  std::string file;
  int line = 0;
  std::string traits = {};  // words separated by single spaces
};

// Parses one source file and appends its entries. Returns false with a
// message naming file and line for a malformed "@" line, an id outside the
// catalogue's ranges or a trait line outside an entry.
bool ParseCatalogueSource(std::string_view source, const std::string& fileName,
                          std::vector<CatalogueSourceEntry>& entries, std::string& error);

// Checks a whole catalogue: no id twice, every text encodable in GBK. Sorts
// the entries by id.
bool ValidateCatalogue(std::vector<CatalogueSourceEntry>& entries, std::string& error);
