#include "platform/TextCatalogue.h"

#include <gtest/gtest.h>

namespace {

std::vector<CatalogueSourceEntry> Parse(const std::string& source, std::string* errorOut = nullptr) {
  std::vector<CatalogueSourceEntry> entries;
  std::string error;
  bool ok = ParseCatalogueSource(source, "t.txt", entries, error);
  if (errorOut) *errorOut = error;
  EXPECT_EQ(ok, error.empty());
  return entries;
}

}  // namespace

TEST(TextCatalogue, ParsesEntriesAfterHeader) {
  auto entries = Parse("这是文件说明\n不属于任何条目\n\n@3\n\nAB型的人\n第二行\n\n\n@1\r\nA型\r\n@2\n");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].id, 3);
  EXPECT_EQ(entries[0].text, "AB型的人\n第二行");
  EXPECT_EQ(entries[0].line, 4);
  EXPECT_EQ(entries[1].id, 1);
  EXPECT_EQ(entries[1].text, "A型");
  EXPECT_EQ(entries[2].id, 2);
  EXPECT_EQ(entries[2].text, "");
}

TEST(TextCatalogue, RefusesMalformedLinesAndIdsOutsideTheRanges) {
  for (const char* source : {"@12a\nx\n", "@\nx\n", "@0\nx\n", "@83\nx\n", "@99\nx\n", "@3962\nx\n", "@4999\nx\n",
                             "@8500\nx\n", "@30000\nx\n", "% 健谈\n@1\nx\n"}) {
    std::string error;
    Parse(source, &error);
    EXPECT_NE(error.find("t.txt:1"), std::string::npos) << source << " → " << error;
  }
  for (int id : {1, 82, 100, 3961, 5000, 5999, 6000, 6999, 7000, 7999, 8000, 8499})
    EXPECT_TRUE(IsCatalogueId(id)) << id;
}

TEST(TextCatalogue, TraitLinesAreNotText) {
  std::vector<CatalogueSourceEntry> entries;
  std::string error;
  ASSERT_TRUE(
      ParseCatalogueSource("@1\n你话不多，\n%  寡言\t深藏 \n观察入微。\n\n@2\n%\n乙\n", "t.txt", entries, error))
      << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "你话不多，\n观察入微。");
  EXPECT_EQ(entries[0].traits, "寡言 深藏");
  EXPECT_EQ(entries[1].text, "乙");
  EXPECT_EQ(entries[1].traits, "");
  static const CatalogueEntry table[] = {{1, "甲", "寡言 深藏"}, {2, "乙"}};
  const TextCatalogue catalogue(table);
  EXPECT_EQ(catalogue.Traits(1), "寡言 深藏");
  EXPECT_EQ(catalogue.Traits(2), "");
  EXPECT_EQ(catalogue.Traits(3), "");
}

TEST(TextCatalogue, ValidationRefusesDuplicateIdsAndNonGbkText) {
  std::vector<CatalogueSourceEntry> entries = {{5, "甲", "a.txt", 1}, {5, "乙", "b.txt", 7}};
  std::string error;
  EXPECT_FALSE(ValidateCatalogue(entries, error));
  EXPECT_NE(error.find("b.txt:7"), std::string::npos) << error;
  EXPECT_NE(error.find("a.txt:1"), std::string::npos) << error;

  entries = {{6, "笑😀", "a.txt", 3}};
  EXPECT_FALSE(ValidateCatalogue(entries, error));
  EXPECT_NE(error.find("a.txt:3"), std::string::npos) << error;

  entries = {{7, "乙", "a.txt", 1}, {6, "甲", "a.txt", 3}};
  EXPECT_TRUE(ValidateCatalogue(entries, error));
  EXPECT_EQ(entries[0].id, 6);
}

TEST(TextCatalogue, LookupGivesEmptyTextForMissingId) {
  static const CatalogueEntry table[] = {{1, "A型"}, {100, "白羊座"}, {3961, "第十二宫"}};
  TextCatalogue catalogue(table);
  EXPECT_EQ(catalogue.T(1), "A型");
  EXPECT_EQ(catalogue.T(3961), "第十二宫");
  EXPECT_EQ(catalogue.T(2), "");
  EXPECT_EQ(catalogue.T(0), "");
  EXPECT_EQ(catalogue.T(5000), "");
  EXPECT_FALSE(catalogue.Has(2));
}

TEST(TextCatalogue, BuiltInCatalogueIsCompiledIn) {
  const TextCatalogue& catalogue = BuiltInCatalogue();
  ASSERT_GT(catalogue.Size(), 0u);
  EXPECT_FALSE(catalogue.T(1).empty());
  int previous = 0;
  for (const auto& e : catalogue.Entries()) {
    EXPECT_GT(e.id, previous);
    EXPECT_TRUE(IsCatalogueId(e.id));
    previous = e.id;
  }
}
