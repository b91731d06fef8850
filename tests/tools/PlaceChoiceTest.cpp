#include "tools/PlaceChoice.h"

#include <gtest/gtest.h>

#include "platform/Gbk.h"
#include "tests/support/TempFolder.h"

namespace {

// A place table with a plain province, one without cities, one with a
// southern and western place, and one with a value that is not a number.
const char* kTable =
    "[北京市]\r\n北京=116:24*39:54\r\n朝阳=\r\n"
    "[天津市]\r\n"
    "[河北省]\r\n南方=-73:30*-40:15\r\n"
    "[山西省]\r\n太原=112:33*37:52\r\n坏=abc*1:0\r\n后来=1:0*1:0\r\n";

int Index(const char* province) {
  const auto& names = PlaceChoice::ProvinceNames();
  return static_cast<int>(std::find(names.begin(), names.end(), province) - names.begin());
}

class PlaceChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.Write("dili.ini", *Gbk::EncodeGbk(kTable)); }
  TempFolder folder;
  PlaceChoice choice{folder.File("dili.ini")};
};

}  // namespace

TEST(PlaceChoiceList, HasTheThirtyFiveProvincesWithTheUnknownPlaceLast) {
  const auto& names = PlaceChoice::ProvinceNames();
  ASSERT_EQ(names.size(), 35u);
  EXPECT_EQ(names.front(), "福建省");
  EXPECT_EQ(names[30], "新疆");
  EXPECT_EQ(names.back(), "未知地");
  EXPECT_EQ(PlaceChoice::UnknownProvince(), 34);
}

TEST_F(PlaceChoiceTest, AProvinceListsItsCitiesAndTheFirstSetsTheCoordinates) {
  struct Case {
    const char* province;
    std::vector<std::string> cities;
    int selected;
    std::optional<CoordinateTexts> firstCity;
  };
  for (const Case& c : {
           Case{"北京市", {"北京", "朝阳"}, 0, CoordinateTexts{"116:24", "39:54"}},
           Case{"河北省", {"南方"}, 0, CoordinateTexts{"-73:30", "-40:15"}},
           // No cities: nothing selected, the coordinates stay as typed.
           Case{"天津市", {}, -1, std::nullopt}, Case{"福建省", {}, -1, std::nullopt},  // no section at all
       }) {
    const PlaceChoice::ProvinceResult r = choice.ChooseProvince(Index(c.province));
    EXPECT_EQ(r.cityNames, c.cities) << c.province;
    EXPECT_EQ(r.selectedCity, c.selected) << c.province;
    EXPECT_EQ(r.chooseCity, c.firstCity.has_value()) << c.province;
    EXPECT_FALSE(r.error) << c.province;
    EXPECT_EQ(choice.ChooseCity(0), c.firstCity) << c.province;
  }
  // A city without a value stands at 120° E 30° N.
  choice.ChooseProvince(Index("北京市"));
  EXPECT_EQ(choice.ChooseCity(1), (CoordinateTexts{"120:0", "30:0"}));
  EXPECT_EQ(choice.ChooseCity(2), std::nullopt);
  EXPECT_EQ(choice.ChooseCity(-1), std::nullopt);
}

TEST_F(PlaceChoiceTest, TheUnknownPlaceHasOneCityThatSetsTheDefaultTexts) {
  choice.ChooseProvince(Index("北京市"));
  const PlaceChoice::ProvinceResult r = choice.ChooseProvince(PlaceChoice::UnknownProvince());
  EXPECT_EQ(r.cityNames, std::vector<std::string>{"未知地"});
  EXPECT_EQ(r.selectedCity, 0);
  EXPECT_FALSE(r.chooseCity);  // choosing the province leaves the coordinates alone
  EXPECT_EQ(choice.ChooseCity(0), (CoordinateTexts{"120:00", "30:00"}));
  ASSERT_EQ(choice.Cities().size(), 1u);
  EXPECT_EQ(choice.Cities()[0].longitude, 120);
  EXPECT_EQ(choice.Cities()[0].latitude, 30);
}

TEST_F(PlaceChoiceTest, AValueThatIsNoNumberStopsTheListWithAMessage) {
  const PlaceChoice::ProvinceResult r = choice.ChooseProvince(Index("山西省"));
  EXPECT_EQ(r.cityNames, std::vector<std::string>{"太原"});
  EXPECT_EQ(r.selectedCity, -1);
  EXPECT_FALSE(r.chooseCity);
  ASSERT_TRUE(r.error);
  EXPECT_NE(r.error->text.find("坏"), std::string::npos) << r.error->text;
  EXPECT_EQ(r.error->icon, MessageIcon::Error);
}

TEST_F(PlaceChoiceTest, EachChoiceReadsTheTableAfreshAndAnUnknownIndexChangesNothing) {
  choice.ChooseProvince(Index("河北省"));
  folder.Write("dili.ini", *Gbk::EncodeGbk("[河北省]\r\n石家庄=114:30*38:3\r\n"));
  EXPECT_EQ(choice.ChooseProvince(Index("河北省")).cityNames, std::vector<std::string>{"石家庄"});
  EXPECT_TRUE(choice.ChooseProvince(35).cityNames.empty());
  EXPECT_TRUE(choice.ChooseProvince(-1).cityNames.empty());
  EXPECT_EQ(choice.Province(), Index("河北省"));
  EXPECT_EQ(choice.ChooseCity(0), (CoordinateTexts{"114:30", "38:3"}));
}
