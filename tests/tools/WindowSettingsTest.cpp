#include "tools/WindowSettings.h"

#include <gtest/gtest.h>

#include "platform/Gbk.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

TEST(WindowSettings, AMissingFileGivesTheDefaults) {
  TempFolder folder;
  const WindowSettings s = ReadWindowSettings(IniFile(folder.File("zxinit.ini")));
  EXPECT_EQ(s.left, 10);
  EXPECT_EQ(s.top, 10);
  EXPECT_EQ(s.width, 400);
  EXPECT_EQ(s.height, 400);
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.treeWidth, 105);
  EXPECT_EQ(s.fontName, "宋体");
  EXPECT_EQ(s.fontSize, 10);
  EXPECT_EQ(s.background, 12635344u);
}

TEST(WindowSettings, ReadsEveryValueAndTakesTheDefaultForAnyItCannotUse) {
  TempFolder folder;
  folder.Write("zxinit.ini", *Gbk::EncodeGbk("[winpos]\r\nleft=-4\r\ntop=30\r\nwidth=900\r\nheight=700\r\n"
                                             "state=2\r\ntreewid=150\r\n[minggao]\r\nfname=黑体\r\n"
                                             "fsize=12\r\nbcolor=16777215\r\n"));
  WindowSettings read = ReadWindowSettings(IniFile(folder.File("zxinit.ini")));
  EXPECT_EQ(read, (WindowSettings{-4, 30, 900, 700, 2, 150, "黑体", 12, 0xFFFFFF}));

  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  for (const Case& c :
       {Case{"winpos", "width", "0"}, Case{"winpos", "height", "abc"}, Case{"winpos", "left", "99999999"},
        Case{"winpos", "state", "3"}, Case{"winpos", "state", "-1"}, Case{"winpos", "treewid", "-5"},
        Case{"minggao", "fsize", "0"}, Case{"minggao", "fsize", "10.5"}, Case{"minggao", "fname", ""},
        Case{"minggao", "bcolor", "-1"}, Case{"minggao", "bcolor", "16777216"}}) {
    TempFolder f;
    f.Write("zxinit.ini", std::string("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
    EXPECT_EQ(ReadWindowSettings(IniFile(f.File("zxinit.ini"))), WindowSettings{})
        << c.section << " " << c.key << "=" << c.value;
  }
}

TEST(WindowSettings, WritesThePlacementOnlyForANormalWindow) {
  TempFolder folder;
  IniFile ini(folder.File("zxinit.ini"));
  ASSERT_EQ(WriteWindowSettings(ini, WindowSettings{50, 60, 900, 700, 0, 120, "宋体", 11, 0x123456}), Status());
  // The font name stays "宋体", in GBK as the file is.
  EXPECT_NE(folder.Read("zxinit.ini").find("fname=\xCB\xCE\xCC\xE5"), std::string::npos);

  ASSERT_EQ(WriteWindowSettings(ini, WindowSettings{0, 0, 1920, 1080, 2, 130, "宋体", 12, 0xC0CCD0}), Status());
  EXPECT_EQ(ReadWindowSettings(ini), (WindowSettings{50, 60, 900, 700, 2, 130, "宋体", 12, 0xC0CCD0}));
  EXPECT_EQ(ini.ReadInteger("minggao", "bcolor", 0), 12635344);
}

TEST(WindowSettings, AWriteRefusedHalfWayLeavesTheFileAsItWas) {
  // The placement comes before the font, whose name GBK cannot hold: all of
  // the settings or none.
  TempFolder folder;
  const std::string before = *Gbk::EncodeGbk("[winpos]\r\nleft=1\r\n[minggao]\r\nfname=宋体\r\n");
  folder.Write("zxinit.ini", before);
  IniFile ini(folder.File("zxinit.ini"));
  const Status refused = WriteWindowSettings(ini, WindowSettings{50, 60, 900, 700, 0, 120, "宋体😀", 11, 0});
  EXPECT_EQ(refused.Code(), StatusCode::Invalid);
  EXPECT_EQ(folder.Read("zxinit.ini"), before);
}

TEST(WindowSettings, AFileThatCannotBeWrittenSaysWhy) {
  TempFolder folder;
  IniFile ini(folder.File("missing-folder/zxinit.ini"));
  const Status failed = WriteWindowSettings(ini, WindowSettings{});
  EXPECT_EQ(failed.Code(), StatusCode::IoError);
  EXPECT_FALSE(failed.Message().empty());
}
