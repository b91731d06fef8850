#include "tools/PlaceTable.h"

#include <gtest/gtest.h>

#include "platform/Gbk.h"
#include "tests/support/TempFolder.h"

namespace {

std::string G(const std::string& utf8) { return *Gbk::EncodeGbk(utf8); }

const std::string kLongitudeMessage = "经度在-180到180之间，分数在0-60之间";
const std::string kLatitudeMessage = "纬度在-90到90之间，分数在0-60之间";

}  // namespace

TEST(PlaceEditor, ChecksItsFourEditsAndWritesTheValue) {
  struct Case {
    const char *lonDeg, *lonMin, *latDeg, *latMin;
    std::string result;  // the value, or the message
  };
  for (const Case& c : {
           Case{"117", "5", "36", "40", "117:5*36:40"},
           Case{"179", "59", "-89", "0", "179:59*-89:0"},
           Case{"-179", "0", "89", "59", "-179:0*89:59"},
           Case{"007", "05", "036", "040", "7:5*36:40"},
           Case{"180", "0", "30", "0", kLongitudeMessage},
           Case{"-180", "0", "30", "0", kLongitudeMessage},
           Case{"120", "60", "30", "0", kLongitudeMessage},
           Case{"120", "-1", "30", "0", kLongitudeMessage},
           Case{"东经", "0", "30", "0", kLongitudeMessage},
           Case{"120", "", "30", "0", kLongitudeMessage},
           Case{"180", "0", "90", "0", kLongitudeMessage},  // longitude first
           Case{"120", "0", "90", "0", kLatitudeMessage},
           Case{"120", "0", "-90", "0", kLatitudeMessage},
           Case{"120", "0", "x", "0", kLatitudeMessage},
           Case{"120", "0", "30", "60", kLatitudeMessage},
       }) {
    std::string value = "unchanged", message;
    bool ok = PlaceTable::MakeValue(c.lonDeg, c.lonMin, c.latDeg, c.latMin, value, message);
    EXPECT_EQ(ok ? value : message, c.result) << c.lonDeg << " " << c.lonMin << " " << c.latDeg;
    if (!ok) {
      EXPECT_EQ(value, "unchanged");
    }
  }
}

TEST(PlaceEditor, ShowsTheStoredTextsUnconverted) {
  auto t = PlaceTable::SplitValue("-073:30*-40:15");
  EXPECT_EQ(t.longitudeDegrees, "-073");
  EXPECT_EQ(t.longitudeMinutes, "30");
  EXPECT_EQ(t.latitudeDegrees, "-40");
  EXPECT_EQ(t.latitudeMinutes, "15");
  t = PlaceTable::SplitValue("bad");
  EXPECT_EQ(t.longitudeDegrees, "bad");
  EXPECT_EQ(t.latitudeDegrees, "");
}

TEST(PlaceTable, EditsCitiesInPlaceAndInOrder) {
  TempFolder dir;
  dir.Write("dili.ini", G("; mine\r\n[福建省]\r\n福州=119:18*26:4\r\n厦门\r\n\r\n[北京市]\r\n北京=116:24*39:54\r\n"));
  PlaceTable table(dir.File("dili.ini"));
  EXPECT_TRUE(table.CityNames("广西").empty());
  EXPECT_EQ(table.Value("福建省", "泉州"), "120:0*30:0");

  ASSERT_TRUE(table.WriteCity("福建省", "泉州", "118:35*24:55"));
  ASSERT_TRUE(table.WriteCity("福建省", "福州", "119:19*26:5"));  // replaced, not added
  ASSERT_TRUE(table.WriteCity("广西", "南宁", "108:19*22:49"));
  EXPECT_EQ(table.CityNames("福建省"), (std::vector<std::string>{"福州", "厦门", "泉州"}));  // "厦门" has no value
  ASSERT_TRUE(table.DeleteCity("北京市", "北京"));
  ASSERT_TRUE(table.DeleteCity("北京市", "北京"));
  EXPECT_EQ(dir.Read("dili.ini"), G("; mine\r\n[福建省]\r\n福州=119:19*26:5\r\n厦门\r\n泉州=118:35*24:55\r\n\r\n"
                                    "[北京市]\r\n[广西]\r\n南宁=108:19*22:49\r\n"));

  EXPECT_FALSE(table.WriteCity("广西", "一二三四五六", "1:0*1:0"));  // 12 bytes
  EXPECT_FALSE(table.WriteCity("广西", "", "1:0*1:0"));
  EXPECT_FALSE(table.WriteCity("广西", "a=b", "1:0*1:0"));
  EXPECT_FALSE(table.LastError().empty());
  EXPECT_EQ(table.CityNames("广西"), std::vector<std::string>{"南宁"});
}

TEST(PlaceTable, ReadsCitiesWithCoordinatesAndStopsAtAValueThatIsNotIntegers) {
  TempFolder dir;
  dir.Write("dili.ini", G("[福建省]\r\n福州=119:18*26:4\r\n空=\r\n西方=-73:30*-40:15\r\n"
                          "坏=117:4.5*36:40\r\n后面=1:0*1:0\r\n"));
  PlaceTable table(dir.File("dili.ini"));
  std::vector<City> cities;
  EXPECT_FALSE(table.ReadCities("福建省", cities));
  EXPECT_NE(table.LastError().find("坏"), std::string::npos) << table.LastError();
  ASSERT_EQ(cities.size(), 3u);
  EXPECT_NEAR(cities[0].longitude, 119.3, 1e-12);
  EXPECT_NEAR(cities[0].latitude, 26 + 4 / 60.0, 1e-12);
  EXPECT_EQ(cities[1].longitude, 120);  // a city without a value
  EXPECT_EQ(cities[1].latitude, 30);
  EXPECT_EQ(FormatDegMin(cities[2].longitude) + " " + FormatDegMin(cities[2].latitude), "-73:30 -40:15");
  EXPECT_TRUE(table.ReadCities("广西", cities));
  EXPECT_TRUE(cities.empty());
}

TEST(ShippedPlaceTable, HoldsEveryProvinceAndPassesTheEditorsChecks) {
  PlaceTable table(SIDERO_SOURCE_DIR "/resources/skydat/dili.ini");
  std::size_t count = 0;
  for (const std::string& province : PlaceTable::Provinces()) {
    std::vector<City> cities;
    ASSERT_TRUE(table.ReadCities(province, cities)) << table.LastError();
    EXPECT_FALSE(cities.empty()) << province;
    count += cities.size();
    for (const std::string& name : table.CityNames(province)) {
      std::string stored = table.Value(province, name), rewritten, message;
      auto t = PlaceTable::SplitValue(stored);
      ASSERT_TRUE(PlaceTable::MakeValue(t.longitudeDegrees, t.longitudeMinutes, t.latitudeDegrees, t.latitudeMinutes,
                                        rewritten, message))
          << province << name << ": " << message;
      EXPECT_EQ(rewritten, stored);
      EXPECT_LE(Gbk::ByteLength(name), PlaceTable::kCityNameBytes);
    }
  }
  EXPECT_EQ(count, 460u);
  EXPECT_EQ(table.CityNames("福建省").front(), "福州");
  EXPECT_EQ(table.Value("山东省", "济南"), "117:0*36:40");
}
