// Build step: reads the catalogue source files, checks them (entry syntax, id
// ranges, no id twice, every text encodable in GBK, every id of the report's
// summary and reading and of the readings of synastry, the composite and the
// transit list present) and writes a C++ source
// holding the sorted table behind BuiltInCatalogue(). Any fault stops the build
// with a message naming the file and line.
//
//   sidero-catalogue-gen OUTPUT.cpp SOURCE.txt...
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "chart/ForecastTextIds.h"
#include "chart/ReportIds.h"
#include "platform/FileIo.h"
#include "platform/TextCatalogue.h"
#include "resources/tools/CppLiteral.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp SOURCE.txt...\n", argv[0]);
    return 2;
  }
  std::vector<CatalogueSourceEntry> entries;
  for (int i = 2; i < argc; ++i) {
    const Result<std::string> text = FileIo::ReadAll(argv[i]);
    if (!text) {
      std::fprintf(stderr, "catalogue: cannot read %s %s\n", argv[i], text.Message().c_str());
      return 1;
    }
    std::string error;
    if (!ParseCatalogueSource(*text, argv[i], entries, error)) {
      std::fprintf(stderr, "catalogue: %s\n", error.c_str());
      return 1;
    }
  }
  std::string error;
  if (!ValidateCatalogue(entries, error)) {
    std::fprintf(stderr, "catalogue: %s\n", error.c_str());
    return 1;
  }
  // Every id the report's summary and reading and the techniques' readings
  // may look up (entries are sorted by id now).
  struct Required {
    std::span<const ReportIds::IdSeries> series;
    const char* who;
  };
  const Required required[] = {{ReportIds::kRequiredSeries, "报告"},
                               {ForecastTextIds::kForecastRequiredSeries, "合盘、组合盘或行运的解读"}};
  for (const Required& r : required)
    for (const ReportIds::IdSeries& series : r.series)
      for (int k = 0; k < series.count; ++k) {
        const int id = series.first + k * series.step;
        const auto at = std::lower_bound(entries.begin(), entries.end(), id,
                                         [](const CatalogueSourceEntry& e, int v) { return e.id < v; });
        const bool present = at != entries.end() && at->id == id;
        if (!present) {
          std::fprintf(stderr, "catalogue: 缺少编号 %d（%s要用到它）\n", id, r.who);
          return 1;
        }
      }
  std::ostringstream out;
  out << "// Generated from resources/catalogue by sidero-catalogue-gen. Do not edit.\n"
      << "#include \"platform/TextCatalogue.h\"\n\n"
      << "namespace {\n"
      << "using namespace std::string_view_literals;\n"
      << "const CatalogueEntry kEntries[] = {\n";
  for (const auto& e : entries)
    out << "  {" << e.id << ", " << CppLiteral(e.text) << "sv, " << CppLiteral(e.traits) << "sv},\n";
  if (entries.empty()) out << "  {0, \"\"sv},\n";
  out << "};\n"
      << "}  // namespace\n\n"
      << "const TextCatalogue& BuiltInCatalogue() {\n"
      << "  static const TextCatalogue catalogue(std::span<const CatalogueEntry>(kEntries, " << entries.size()
      << "));\n"
      << "  return catalogue;\n"
      << "}\n";
  if (const Status written = FileIo::WriteAtomically(argv[1], out.str()); !written) {
    std::fprintf(stderr, "catalogue: %s\n", written.Message().c_str());
    return 1;
  }
  return 0;
}
