#include "chart/ReportTexts.h"

#include <map>

#include "platform/TextCatalogue.h"

namespace {

// The words of a trait line, separated by single spaces.
std::vector<std::string_view> Words(std::string_view traits) {
  std::vector<std::string_view> words;
  while (!traits.empty()) {
    const std::size_t space = traits.find(' ');
    words.push_back(traits.substr(0, space));
    if (space == std::string_view::npos) break;
    traits.remove_prefix(space + 1);
  }
  return words;
}

}  // namespace

std::string ReportTexts::T(int id) {
  uses_.push_back({id, heading_});
  return std::string(catalogue_.T(id));
}

std::string ReportTexts::Bridges(int first, int last) const {
  // The first heading under which each trait occurs.
  std::map<std::string_view, const std::string*> where;
  for (const Use& use : uses_)
    for (std::string_view trait : Words(catalogue_.Traits(use.id))) where.emplace(trait, &use.heading);
  // Varied links between the two headings and the bridge.
  static constexpr std::string_view kLinks[] = {"两处读来相反：", "说法也不一样：", "看似矛盾："};
  std::string r;
  std::size_t count = 0;
  for (const CatalogueEntry& e : catalogue_.Entries()) {
    if (e.id < first || e.id > last) continue;
    const std::vector<std::string_view> pair = Words(e.traits);
    if (pair.size() != 2) continue;
    const auto a = where.find(pair[0]);
    const auto b = where.find(pair[1]);
    if (a == where.end() || b == where.end() || *a->second == *b->second) continue;
    r += "“" + *a->second + "”与“" + *b->second + "”" + std::string(kLinks[count++ % std::size(kLinks)]) +
         std::string(e.text);
  }
  return r;
}
