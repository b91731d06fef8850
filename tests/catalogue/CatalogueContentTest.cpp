// The shipped report texts: every id the report and the blood-type test look
// up is present, no text is filed twice, texts that name their sign or planet
// sit under the id of that sign or planet, and the editorial rules hold (how
// the other person is named, how texts open, one form per series).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/ReportIds.h"
#include "platform/TextCatalogue.h"
#include "tests/ReportTextChecks.h"
#include "tests/support/TempFolder.h"

namespace {

const std::array<std::string_view, 12> kSigns = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                                                 "天秤", "天蝎", "射手", "摩羯", "水瓶", "双鱼"};
// Index = body number of the report (0 Sun … 9 Pluto).
const std::array<std::string_view, 10> kBodies = {"太阳", "月亮", "水星",   "金星",   "火星",
                                                  "木星", "土星", "天王星", "海王星", "冥王星"};

std::vector<int> RequiredIds() {
  std::vector<int> ids = {1, 2, 3, 4, 11, 12, 13, 14, 22, 23, 24, 33, 34, 44};
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 3; ++i) ids.push_back(50 + 10 * t + i);
  for (int s = 0; s < 12; ++s) {
    for (int base = 100; base <= 200; base += 20) ids.push_back(base + s);
    for (int base = 300; base <= 460; base += 20) ids.push_back(base + s);
    for (int base = 500; base <= 640; base += 20) ids.push_back(base + s);
    for (int base = 700; base <= 860; base += 20) ids.push_back(base + s);
    ids.push_back(900 + s);
    ids.push_back(1000 + s);
    for (int b = 1; b <= 9; ++b) ids.push_back(1000 + 20 * b + s);
  }
  for (int d = 1; d <= 30; ++d) ids.push_back(220 + d);
  for (int i = 0; i < 10; ++i)
    for (int j = i + 1; j < 10; ++j)
      for (int k = 0; k < 5; ++k) ids.push_back(2000 + 100 * i + 10 * j + k);
  for (int b = 0; b < 10; ++b)
    for (int h = 0; h < 12; ++h) ids.push_back(3000 + 100 * b + h);
  for (int h = 0; h < 12; ++h) ids.push_back(3950 + h);
  // The chart summary.
  for (int base : {5000, 5020, 5040, 5200})
    for (int s = 0; s < 12; ++s) ids.push_back(base + s);
  for (int id = 5060; id <= 5065; ++id) ids.push_back(id);
  for (int e = 0; e < 4; ++e) ids.insert(ids.end(), {5100 + e, 5110 + e});
  for (int m = 0; m < 3; ++m) ids.insert(ids.end(), {5120 + m, 5130 + m});
  for (int b = 0; b < 10; ++b) ids.push_back(5220 + b);
  for (int id : {5140, 5141, 5240, 5241, 5242, 5243, 5244, 5260, 5261, 5270, 5280, 5300, 5301, 5302, 5303, 5310, 5311,
                 5312, 5320})
    ids.push_back(id);
  // Opposite signs, a conjunction across signs, harmony across elements;
  // weak kinds, two kinds sharing the lead; where the weight lies; the 子
  // hour by the clock and by the sun.
  for (int id : {5066, 5067, 5068, 5150, 5151, 5152, 5153, 5160, 5161, 5162, 5170,
                 5171, 5172, 5173, 5174, 5175, 5180, 5181, 5182, 5245, 5246, 5321})
    ids.push_back(id);
  return ids;
}

bool Names(std::string_view text, std::string_view name) { return text.find(name) != std::string_view::npos; }

// When a text names any of `names`, it must name `own` among them.
template <std::size_t N>
void ExpectOwnNameWhereAnyIsNamed(int id, const std::array<std::string_view, N>& names, std::size_t own) {
  std::string_view text = BuiltInCatalogue().T(id);
  bool any = false;
  for (auto n : names) any = any || Names(text, n);
  if (any) {
    EXPECT_TRUE(Names(text, names[own])) << "id " << id << " should name " << names[own];
  }
}

}  // namespace

TEST(CatalogueContent, EveryReportAndBloodTypeIdIsPresent) {
  const std::vector<int> ids = RequiredIds();
  EXPECT_EQ(ids.size(), 463u + 466u + 119u);
  for (int id : ids) EXPECT_FALSE(BuiltInCatalogue().T(id).empty()) << "missing id " << id;
}

TEST(CatalogueContent, NoTwoIdsCarryTheSameText) {
  std::map<std::string_view, int> seen;
  for (const auto& e : BuiltInCatalogue().Entries()) {
    auto [it, fresh] = seen.emplace(e.text, e.id);
    EXPECT_TRUE(fresh) << "ids " << it->second << " and " << e.id << " carry the same text";
  }
}

TEST(CatalogueContent, SunSignProfilesNameTheirOwnSign) {
  for (int s = 0; s < 12; ++s) {
    std::string sign = std::string(kSigns[s]) + "座";
    EXPECT_TRUE(Names(BuiltInCatalogue().T(100 + s), sign)) << "id " << 100 + s << " → " << sign;
  }
}

TEST(CatalogueContent, SignTextsAreFiledUnderTheirOwnSignAndBody) {
  for (int s = 0; s < 12; ++s) {
    ExpectOwnNameWhereAnyIsNamed(1000 + s, kSigns, s);  // the ascendant
    for (int b = 1; b <= 9; ++b) {
      ExpectOwnNameWhereAnyIsNamed(1000 + 20 * b + s, kSigns, s);
      ExpectOwnNameWhereAnyIsNamed(1000 + 20 * b + s, kBodies, b);
    }
  }
}

TEST(CatalogueContent, HouseTextsAreFiledUnderTheirOwnBody) {
  for (int b = 0; b < 10; ++b)
    for (int h = 0; h < 12; ++h) ExpectOwnNameWhereAnyIsNamed(3000 + 100 * b + h, kBodies, b);
}

TEST(CatalogueContent, AspectTextsNameOnlyTheirPairWhenTheyNameBodies) {
  for (int i = 0; i < 10; ++i)
    for (int j = i + 1; j < 10; ++j)
      for (int k = 0; k < 5; ++k) {
        const int id = 2000 + 100 * i + 10 * j + k;
        ExpectOwnNameWhereAnyIsNamed(id, kBodies, i);
        ExpectOwnNameWhereAnyIsNamed(id, kBodies, j);
      }
}

bool TiedToTheReadersSex(int id) { return id >= 580 && id <= 651; }

TEST(CatalogueContent, TextsReadByBothSexesNameTheOtherPersonWithoutASex) {
  for (const auto& e : BuiltInCatalogue().Entries()) {
    if (TiedToTheReadersSex(e.id)) continue;
    const std::size_t at = PartnerPronounAt(e.text);
    EXPECT_EQ(at, std::string_view::npos) << "id " << e.id << ": …" << e.text.substr(at >= 30 ? at - 30 : 0, 60);
  }
  // Nor do they dress the reader as one sex.
  for (const auto& e : BuiltInCatalogue().Entries()) {
    if (TiedToTheReadersSex(e.id)) continue;
    for (std::string_view word : {"西装笔挺", "娶进门", "嫁出去", "领带", "口红", "高跟鞋"})
      EXPECT_FALSE(Names(e.text, word)) << "id " << e.id << " " << word;
  }
}

TEST(CatalogueContent, PlanetAndAspectTextsOpenWithTheirSubstanceNotTheirHeading) {
  for (int s = 0; s < 12; ++s) {
    // 【生辰星位在…】
    const std::string_view ascendant = FirstClause(BuiltInCatalogue().T(1000 + s));
    EXPECT_FALSE(Names(ascendant, kSigns[s])) << "id " << 1000 + s << ": " << ascendant;
    // 【月亮在白羊】 …
    for (int b = 1; b <= 9; ++b) {
      const std::string_view clause = FirstClause(BuiltInCatalogue().T(1000 + 20 * b + s));
      EXPECT_FALSE(Names(clause, kBodies[b]) && Names(clause, kSigns[s]))
          << "id " << 1000 + 20 * b + s << ": " << clause;
    }
  }
  // 【太阳和月亮相合】 …
  for (int i = 0; i < 10; ++i)
    for (int j = i + 1; j < 10; ++j)
      for (int k = 0; k < 5; ++k) {
        const int id = 2000 + 100 * i + 10 * j + k;
        const std::string_view clause = FirstClause(BuiltInCatalogue().T(id));
        EXPECT_FALSE(Names(clause, kBodies[i]) && Names(clause, kBodies[j])) << "id " << id << ": " << clause;
      }
}

TEST(CatalogueContent, EachSeriesKeepsOneForm) {
  // House lines follow "●太阳入": the house, named as in the hover hints.
  for (int h = 0; h < 12; ++h) {
    std::string_view hint = BuiltInCatalogue().T(3950 + h);
    const std::string_view house = hint.substr(0, hint.find("："));
    for (int b = 0; b < 10; ++b) {
      const std::string_view text = BuiltInCatalogue().T(3000 + 100 * b + h);
      EXPECT_TRUE(text.starts_with(std::string(house) + "："))
          << "id " << 3000 + 100 * b + h << ": " << text.substr(0, 60);
    }
  }
  // The three blood-type paragraphs, no bracketed title among them.
  for (int t = 0; t < 4; ++t) {
    int i = 0;
    for (std::string_view label : {"气质：", "画像：", "生活观："}) {
      const std::string_view text = BuiltInCatalogue().T(50 + 10 * t + i++);
      EXPECT_TRUE(text.starts_with(label)) << text.substr(0, 30);
      EXPECT_FALSE(Names(text, "【")) << text.substr(0, 30);
    }
  }
}

TEST(CatalogueContent, TheThreeCompatibilityTextsOfASignEachSaySomethingOfTheirOwn) {
  for (int s = 0; s < 12; ++s) {
    const int opposite = (s + 6) % 12;
    // The fated partner: the opposite sign alone.
    const std::string_view fated = BuiltInCatalogue().T(500 + s);
    for (int other = 0; other < 12; ++other)
      EXPECT_EQ(Names(fated, kSigns[other]), other == s || other == opposite)
          << "id " << 500 + s << " " << kSigns[other];
    // Love matching: the signs of the same, the supporting and the clashing
    // elements, not the opposite one.
    const std::string_view matching = BuiltInCatalogue().T(520 + s);
    EXPECT_FALSE(Names(matching, kSigns[opposite])) << "id " << 520 + s;
    for (int step : {2, 3, 4, 8, 9, 10})
      EXPECT_TRUE(Names(matching, kSigns[(s + step) % 12])) << "id " << 520 + s << " +" << step;
    // Relations: every other sign, at work and among friends, no romance.
    const std::string_view relations = BuiltInCatalogue().T(900 + s);
    for (int other = 0; other < 12; ++other) {
      if (other != s) {
        EXPECT_TRUE(Names(relations, kSigns[other])) << "id " << 900 + s << " " << kSigns[other];
      }
    }
    for (std::string_view word : {"恋", "爱情", "心动", "约会", "伴侣", "婚"})
      EXPECT_FALSE(Names(relations, word)) << "id " << 900 + s << " " << word;
  }
}

TEST(CatalogueContent, OneWordForOneThing) {
  // 宫 is a house, never a sign; 本位 is the cardinal modality, never a
  // planet's natural house.
  for (const auto& e : BuiltInCatalogue().Entries())
    for (std::string_view word :
         {"固定宫", "本位宫", "变动宫", "开创宫", "此宫", "对宫", "黄道十二宫", "的本位", "缘份"})
      EXPECT_FALSE(Names(e.text, word)) << "id " << e.id << " " << word;
}

TEST(CatalogueContent, TextsSpeakToTheReaderAboutTheReader) {
  for (int s = 0; s < 12; ++s) {
    // The boss and colleague texts are the reader's own: no sign is named,
    // as if the reader's sign were somebody else's boss.
    for (int id : {420 + s, 440 + s}) {
      const std::string_view text = BuiltInCatalogue().T(id);
      EXPECT_TRUE(Names(text, "你")) << "id " << id;
      for (std::string_view sign : kSigns) EXPECT_FALSE(Names(text, sign)) << "id " << id << " " << sign;
    }
    // The love texts of one sex do not open in the third person.
    for (int base : {580, 600, 620, 640}) {
      const std::string_view clause = FirstClause(BuiltInCatalogue().T(base + s));
      EXPECT_FALSE(Names(clause, "座的男生") || Names(clause, "座的女生")) << "id " << base + s << ": " << clause;
    }
  }
}

TEST(CatalogueContent, EveryIdOfTheSummaryAndTheReadingIsPresent) {
  for (const ReportIds::IdSeries& series : ReportIds::kRequiredSeries)
    for (int k = 0; k < series.count; ++k) {
      const int id = series.first + k * series.step;
      EXPECT_FALSE(BuiltInCatalogue().T(id).empty()) << "missing id " << id;
    }
}

TEST(CatalogueContent, PointTextsDoNotRepeatTheFactWrittenBeforeThem) {
  // "凯龙星在狮子座、第七宫（夫妻宫）。" stands before them: no sign or house
  // name, no name of the point, in a text of its sign or house.
  std::vector<std::string_view> names(kSigns.begin(), kSigns.end());
  for (int h = 0; h < 12; ++h) {
    // "第一宫（命宫）：…": the house's number and its name.
    const std::string_view hint = BuiltInCatalogue().T(3950 + h);
    const std::size_t open = hint.find("（"), close = hint.find("）");
    names.push_back(hint.substr(0, open));
    names.push_back(hint.substr(open + 3, close - open - 3));
  }
  for (std::string_view point : {"凯龙", "莉莉丝", "黑月", "福点", "宫（"}) names.push_back(point);
  using namespace ReportIds;
  for (int first : {kChironSign, kChironHouse, kLilithSign, kLilithHouse, kFortuneHouse})
    for (int k = 0; k < 12; ++k)
      for (std::string_view name : names)
        EXPECT_FALSE(Names(BuiltInCatalogue().T(first + k), name)) << "id " << first + k << " " << name;
}

TEST(CatalogueContent, TheBuildRefusesACatalogueThatLacksAnId) {
  // Every shipped file but the one with the house rulers.
  TempFolder folder;
  auto quoted = [](const std::string& path) { return "'" + path + "'"; };
  std::string command = quoted(SIDERO_CATALOGUE_GEN) + " " + quoted(folder.File("out.cpp"));
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SIDERO_SOURCE_DIR) + "/resources/catalogue"))
    if (entry.path().extension() == ".txt" && entry.path().filename() != "reading_rulers.txt")
      command += " " + quoted(entry.path().string());
  command += " 2>" + quoted(folder.File("err.txt"));
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_NE(folder.Read("err.txt").find("缺少编号 6200"), std::string::npos) << folder.Read("err.txt");
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.cpp")));
}

TEST(CatalogueContent, EveryTraitHasItsOppositeAndABridge) {
  // The traits texts carry, and the pairs the bridges read together.
  std::map<std::string, int> used;
  std::map<std::string, std::string> opposite;
  for (const auto& e : BuiltInCatalogue().Entries()) {
    std::istringstream words{std::string(e.traits)};
    std::vector<std::string> traits;
    for (std::string w; words >> w;) traits.push_back(w);
    if (e.id >= ReportIds::kFirstBridge && e.id <= ReportIds::kLastBridge) {
      ASSERT_EQ(traits.size(), 2u) << "id " << e.id;
      opposite[traits[0]] = traits[1];
      opposite[traits[1]] = traits[0];
    } else {
      for (const std::string& t : traits) ++used[t];
    }
  }
  EXPECT_FALSE(opposite.empty());
  for (const auto& [trait, count] : used) EXPECT_TRUE(opposite.count(trait)) << trait << " has no bridge";
  for (const auto& [trait, other] : opposite) EXPECT_GT(used[trait], 0) << trait << " is on no text";
}
