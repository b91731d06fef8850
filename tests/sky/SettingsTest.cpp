// skydat/sky.ini: written, read back, and read when damaged.
#include <gtest/gtest.h>

#include "platform/Gbk.h"
#include "sky/SkySettings.h"
#include "tests/support/TempFolder.h"

using namespace sky;

namespace {

TEST(SkySettings, MissingFileGivesBeijingAndTheDome) {
  TempFolder folder;
  std::vector<std::string> problems;
  const SkySettings s = LoadSkySettings(folder.File("sky.ini"), &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.city, "北京");
  EXPECT_EQ(s.province, "北京市");
  EXPECT_DOUBLE_EQ(s.observer.longitude, 116.4);
  EXPECT_DOUBLE_EQ(s.observer.latitude, 39.9);
  EXPECT_EQ(s.zone, 8);
  EXPECT_EQ(s.view.mode, ViewMode::Dome);
}

TEST(SkySettings, WhatIsSavedIsReadBack) {
  TempFolder folder;
  SkySettings s;
  s.province = "黑龙江省";
  s.city = "漠河";
  s.observer = {122.0 + 32.0 / 60.0, 52.0 + 58.0 / 60.0};
  s.zone = 17;
  s.view.SetMode(ViewMode::Panorama);
  s.view.azimuth = 95.5;
  s.view.altitude = 30.0;
  s.view.fieldOfView = 60.0;
  s.view.figures = false;
  s.view.grid = GridKind::Equatorial;
  s.speed = 3;
  std::string error;
  ASSERT_TRUE(SaveSkySettings(folder.File("sky.ini"), s, error)) << error;
  std::vector<std::string> problems;
  const SkySettings r = LoadSkySettings(folder.File("sky.ini"), &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(r.city, "漠河");
  EXPECT_EQ(r.province, "黑龙江省");
  EXPECT_NEAR(r.observer.longitude, s.observer.longitude, 1e-9);
  EXPECT_NEAR(r.observer.latitude, s.observer.latitude, 1e-9);
  EXPECT_EQ(r.zone, 17);
  EXPECT_EQ(r.view.mode, ViewMode::Panorama);
  EXPECT_DOUBLE_EQ(r.view.azimuth, 95.5);
  EXPECT_DOUBLE_EQ(r.view.altitude, 30.0);
  EXPECT_DOUBLE_EQ(r.view.fieldOfView, 60.0);
  EXPECT_FALSE(r.view.figures);
  EXPECT_TRUE(r.view.starNames);
  EXPECT_EQ(r.view.grid, GridKind::Equatorial);
  EXPECT_EQ(r.speed, 3);
  // The file is GBK like the program's other INI files.
  const std::string bytes = folder.Read("sky.ini");
  std::string gbk;
  ASSERT_TRUE(Gbk::FromUtf8("漠河", gbk));
  EXPECT_NE(bytes.find(gbk), std::string::npos);
}

TEST(SkySettings, DamagedValuesAreReplacedAndNamed) {
  TempFolder folder;
  folder.Write("sky.ini",
               "[place]\nlongitude=east\nlatitude=95:00\nzone=99\ncity=\n"
               "[view]\nmode=7\nfov=1e400\nazimuth=nan\ngrid=-1\nspeed=12\nfigures=2\n");
  std::vector<std::string> problems;
  const SkySettings s = LoadSkySettings(folder.File("sky.ini"), &problems);
  EXPECT_EQ(problems.size(), 10u);
  EXPECT_DOUBLE_EQ(s.observer.longitude, 116.4);
  EXPECT_DOUBLE_EQ(s.observer.latitude, 39.9);
  EXPECT_EQ(s.zone, 8);
  EXPECT_EQ(s.city, "北京");
  EXPECT_EQ(s.view.mode, ViewMode::Dome);
  EXPECT_DOUBLE_EQ(s.view.fieldOfView, ViewSettings::kDomeFieldOfView);
  EXPECT_EQ(s.view.grid, GridKind::None);
  EXPECT_EQ(s.speed, 0);
  EXPECT_TRUE(s.view.figures);
  bool named = false;
  for (const std::string& p : problems) named |= p.find("zone=99") != std::string::npos;
  EXPECT_TRUE(named);

  // A pole in the file is held short of it, like one on the command line.
  folder.Write("sky.ini", "[place]\nlatitude=-90:0\n");
  EXPECT_DOUBLE_EQ(LoadSkySettings(folder.File("sky.ini"), nullptr).observer.latitude, -kMaxLatitude);

  // Bytes that are no text at all.
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xFF);
  folder.Write("sky.ini", garbage);
  const SkySettings g = LoadSkySettings(folder.File("sky.ini"), &problems);
  EXPECT_EQ(g.zone, 8);
  EXPECT_GE(g.observer.latitude, -90.0);
  EXPECT_LE(g.observer.latitude, 90.0);
}

TEST(SkySettings, CoordinateTexts) {
  EXPECT_DOUBLE_EQ(*ParseCoordinate("116:24"), 116.4);
  EXPECT_DOUBLE_EQ(*ParseCoordinate("-0:30"), -0.5);
  EXPECT_DOUBLE_EQ(*ParseCoordinate(" 39.9 "), 39.9);
  for (const char* bad : {"", "116:60", "116:-1", "a:b", "116:", ":30", "1e999", "39,9"})
    EXPECT_FALSE(ParseCoordinate(bad)) << bad;
}

}  // namespace
