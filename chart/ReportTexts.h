// The catalogue texts a report is built from, each noted with the heading it
// stands under, so that two texts that speak of one trait in opposite ways
// (the catalogue's trait lines) can be found and read together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TextCatalogue;

class ReportTexts {
 public:
  explicit ReportTexts(const TextCatalogue& catalogue) : catalogue_(catalogue) {}

  const TextCatalogue& Catalogue() const { return catalogue_; }

  // The heading the texts that follow stand under, as the reader sees it
  // ("上升在射手", "月亮入第十二宫").
  void Under(std::string heading) { heading_ = std::move(heading); }

  // The text of `id`, noted under the current heading.
  std::string T(int id);

  // Sentences that read two opposite traits together: for each bridging text
  // (ids first … last, each listing two traits) whose two traits both occur
  // under different headings, the two headings and the text.
  std::string Bridges(int first, int last) const;

 private:
  struct Use {
    int id;
    std::string heading;
  };

  const TextCatalogue& catalogue_;
  std::string heading_;
  std::vector<Use> uses_;
};
