#include "tools/WorldPlaces.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const WorldPlace* First(std::string_view query) {
  const auto found = WorldPlaceTable::BuiltIn().Search(query, 5);
  return found.empty() ? nullptr : found.front();
}

std::string Described(const WorldPlace* p) {
  return p ? std::string(p->name) + " " + std::string(p->country->code) : "(none)";
}

}  // namespace

TEST(WorldPlaces, TheBuiltInTableHoldsTheWorldsCities) {
  const WorldPlaceTable& table = WorldPlaceTable::BuiltIn();
  ASSERT_GT(table.Places().size(), 26000u);
  std::size_t chinese = 0;
  std::set<std::string_view> countries;
  long long previous = table.Places().front().population;
  for (const WorldPlace& p : table.Places()) {
    ASSERT_FALSE(p.timeZone.empty()) << p.name;
    EXPECT_LE(p.population, previous) << p.name;  // largest first
    previous = p.population;
    if (!p.chineseName.empty()) ++chinese;
    countries.insert(p.country->code);
    // Every city of a million people or more has a Chinese name and pinyin.
    if (p.population > 1000000) {
      EXPECT_FALSE(p.chineseName.empty()) << p.name;
      EXPECT_FALSE(p.pinyin.empty()) << p.name;
    }
  }
  EXPECT_GT(chinese, 9000u);
  EXPECT_GT(countries.size(), 240u);
  for (const WorldCountry& c : table.Countries()) EXPECT_FALSE(c.chineseName.empty()) << c.code;
}

TEST(WorldPlaces, ChineseNamesOfCapitalsAndGreatCities) {
  // A sample of the names the table must have right, from GeoNames, our own
  // place table and the names written by hand.
  struct Case {
    const char* name;
    const char* country;
    const char* chinese;
    const char* pinyin;
  };
  for (const Case& c : {
           Case{"Beijing", "CN", "北京", "beijing"},
           Case{"Shenyang", "CN", "沈阳", "shenyang"},
           Case{"Taipei", "TW", "台北", "taibei"},
           Case{"Hong Kong", "HK", "香港", "xianggang"},
           Case{"New York City", "US", "纽约", "niuyue"},
           Case{"London", "GB", "伦敦", "lundun"},
           Case{"Paris", "FR", "巴黎", "bali"},
           Case{"Vienna", "AT", "维也纳", "weiyena"},
           Case{"Singapore", "SG", "新加坡", "xinjiapo"},
           Case{"Kathmandu", "NP", "加德满都", "jiademandu"},
           Case{"Kuala Lumpur", "MY", "吉隆坡", "jilongpo"},
           Case{"Moscow", "RU", "莫斯科", "mosike"},
           Case{"Mumbai", "IN", "孟买", "mengmai"},
           Case{"Sydney", "AU", "悉尼", "xini"},
           Case{"Chengdu", "CN", "成都", "chengdu"},
           Case{"Macau", "MO", "澳门", "aomen"},
       }) {
    SCOPED_TRACE(c.name);
    const WorldPlace* found = nullptr;
    for (const WorldPlace& p : WorldPlaceTable::BuiltIn().Places())
      if (p.name == c.name && p.country->code == c.country) {
        found = &p;
        break;
      }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->chineseName, c.chinese);
    EXPECT_EQ(found->pinyin, c.pinyin);
  }
}

TEST(WorldPlaces, FindsAPlaceInChineseEnglishOrPinyinLargestFirst) {
  struct Case {
    const char* query;
    const char* first;
  };
  for (const Case& c : {
           Case{"纽约", "New York City US"},
           Case{"New York", "New York City US"},
           Case{"new york", "New York City US"},
           Case{"niuyue", "New York City US"},
           Case{"niu yue", "New York City US"},
           Case{"York", "York GB"},  // the whole name before a word of one
           Case{"São Paulo", "São Paulo BR"},
           Case{"sao paulo", "São Paulo BR"},
           Case{"伦敦", "London GB"},
           Case{"london", "London GB"},
           Case{"加德满都", "Kathmandu NP"},
           Case{"xinjiapo", "Singapore SG"},
           Case{"Zürich", "Zürich CH"},
           Case{"zurich", "Zürich CH"},
           Case{"香港", "Hong Kong HK"},
           Case{"台北", "Taipei TW"},
           Case{"旧金山", "San Francisco US"},
       }) {
    EXPECT_EQ(Described(First(c.query)), c.first) << c.query;
  }
  // A word of the name: New York City is found by its second word.
  bool newYork = false;
  for (const WorldPlace* p : WorldPlaceTable::BuiltIn().Search("york", 50))
    newYork = newYork || p->name == "New York City";
  EXPECT_TRUE(newYork);
  // Ranked by population among equals: London before London, Canada.
  const auto londons = WorldPlaceTable::BuiltIn().Search("London", 3);
  ASSERT_GE(londons.size(), 2u);
  EXPECT_GT(londons[0]->population, londons[1]->population);
  // Nothing for a text without letters; the limit holds.
  EXPECT_TRUE(WorldPlaceTable::BuiltIn().Search(" -' ").empty());
  EXPECT_EQ(WorldPlaceTable::BuiltIn().Search("s", 7).size(), 7u);
}

TEST(WorldPlaces, LabelsAndKeys) {
  EXPECT_EQ(WorldPlaceLabel(*First("纽约")), "纽约 美国 纽约州");
  EXPECT_EQ(LatinSearchKey("São Paulo"), "saopaulo");
  EXPECT_EQ(LatinSearchKey("Straße"), "strasse");
  EXPECT_EQ(LatinSearchKey("Łódź"), "lodz");
  EXPECT_EQ(LatinSearchKey("Xi'an"), "xian");
  EXPECT_EQ(LatinSearchKey("纽约"), "");
}

TEST(WorldPlaces, ADamagedTableIsRefusedByItsLine) {
  const std::string good =
      "# comment\nZ\t0\tAsia/Kolkata\nC\tIN\tIndia\t印度\tyindu\nR\tIN\t16\tMaharashtra\t马哈拉施特拉邦\n"
      "P\tMumbai\t\t孟买\tmengmai\tIN\t16\t19.0728\t72.8826\t0\t12691836\n";
  const Result<WorldPlaceTable> table = WorldPlaceTable::Parse(good);
  ASSERT_TRUE(table) << table.Message();
  ASSERT_EQ(table->Places().size(), 1u);
  EXPECT_EQ(WorldPlaceLabel(table->Places()[0]), "孟买 印度 马哈拉施特拉邦");
  EXPECT_EQ(table->Places()[0].timeZone, "Asia/Kolkata");
  for (const std::string& bad : {
           good + "P\tX\t\t\t\tIN\t16\t99.0\t0\t0\t1\n",  // latitude past the pole
           good + "P\tX\t\t\t\tZZ\t16\t1.0\t0\t0\t1\n",   // no such country
           good + "P\tX\t\t\t\tIN\t16\t1.0\t0\t5\t1\n",   // no such zone
           good + "P\tX\t\t\t\tIN\t16\t1.0\t0\t0\n",      // a field short
           good + "Z\t3\tEurope/Paris\n",                 // zones out of order
           good + "Q\tsomething\n",
       }) {
    const Result<WorldPlaceTable> refused = WorldPlaceTable::Parse(bad);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Code(), StatusCode::Damaged);
    EXPECT_EQ(refused.Message(), "地点表第6行格式不对");
  }
}
