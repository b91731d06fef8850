#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/Gbk.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  TempFolder dir;
  std::string path = dir.File("t.ini");
  IniFile ini{path};
  std::string Gbk(const std::string& utf8) { return *Gbk::EncodeGbk(utf8); }
};

}  // namespace

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndFirstWriteCreatesIt) {
  EXPECT_EQ(ini.ReadString("pan", "orb", "5"), "5");
  EXPECT_EQ(ini.ReadInteger("pan", "orb", 5), 5);
  EXPECT_TRUE(ini.ReadSection("pan").empty());
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_FALSE(ini.SectionExists("pan"));
  ASSERT_TRUE(ini.WriteInteger("pan", "orb", 7));
  EXPECT_EQ(dir.Read("t.ini"), "[pan]\r\norb=7\r\n");
}

TEST_F(IniFileTest, NamesCompareWithoutRegardToCase) {
  dir.Write("t.ini", "[Form]\r\nLeft=10\r\n");
  EXPECT_EQ(ini.ReadInteger("FORM", "left", 0), 10);
  EXPECT_TRUE(ini.ValueExists("form", "LEFT"));
  ASSERT_TRUE(ini.WriteInteger("form", "LEFT", 20));
  EXPECT_EQ(dir.Read("t.ini"), "[Form]\r\nLeft=20\r\n");  // replaced in place, spelling kept
}

TEST_F(IniFileTest, WritesReplaceInPlaceAppendToSectionAndAddSectionsAtTheEnd) {
  dir.Write("t.ini", "; settings\r\n[a]\r\nx = 1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n");
  ASSERT_TRUE(ini.WriteString("a", "x", "9"));
  ASSERT_TRUE(ini.WriteString("a", "new", "4"));
  ASSERT_TRUE(ini.WriteString("c", "w", "5"));
  ASSERT_TRUE(ini.WriteString("b", "v", "6"));
  EXPECT_EQ(dir.Read("t.ini"), "; settings\r\n[a]\r\nx=9\r\ny=2\r\nnew=4\r\n\r\n[b]\r\nz=3\r\nv=6\r\n[c]\r\nw=5\r\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"x", "y", "new"}));
}

TEST_F(IniFileTest, SeveralValuesAreOneWriteAllOrNone) {
  dir.Write("t.ini", "[a]\r\nx=1\r\n");
  ASSERT_EQ(ini.WriteValues({{"a", "x", "2"}, {"b", "y", "3"}, {"a", "z", "4"}, {"b", "y", "5"}}), Status());
  EXPECT_EQ(dir.Read("t.ini"), "[a]\r\nx=2\r\nz=4\r\n[b]\r\ny=5\r\n");  // a key twice: the later value

  // One value that cannot be stored, whether by its name or its text: none is
  // written.
  const std::string before = dir.Read("t.ini");
  EXPECT_EQ(ini.WriteValues({{"a", "x", "9"}, {"a", "k=v", "1"}}).Code(), StatusCode::Invalid);
  EXPECT_EQ(ini.WriteValues({{"a", "x", "9"}, {"a", "y", "笑😀"}}).Code(), StatusCode::Invalid);
  EXPECT_EQ(dir.Read("t.ini"), before);
}

TEST_F(IniFileTest, KeepsLineEndingsAndAFileWithoutFinalNewline) {
  dir.Write("t.ini", "[a]\nx=1");
  ASSERT_TRUE(ini.WriteString("a", "y", "2"));
  EXPECT_EQ(dir.Read("t.ini"), "[a]\nx=1\ny=2\n");
}

TEST_F(IniFileTest, DeletesKeysAndSections) {
  dir.Write("t.ini", "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
  ASSERT_TRUE(ini.DeleteKey("A", "X"));
  EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"y"}));
  EXPECT_EQ(ini.ReadString("a", "x", "gone"), "gone");
  ASSERT_TRUE(ini.DeleteKey("a", "missing"));
  ASSERT_TRUE(ini.DeleteKey("missing", "x"));
  ASSERT_TRUE(ini.EraseSection("a"));
  EXPECT_EQ(dir.Read("t.ini"), "[b]\r\nz=3\r\n");
}

TEST_F(IniFileTest, IntegerReadsFallBackToTheDefault) {
  dir.Write("t.ini",
            "[n]\r\nplain=42\r\nneg=-7\r\nspaced=  13  \r\nhex=0xC0CCD0\r\ndollar=$FF\r\n"
            "text=abc\r\nhalf=12abc\r\nempty=\r\nhuge=99999999999\r\n");
  struct Case {
    const char* key;
    int expected;
  };
  for (const Case& c :
       {Case{"plain", 42}, Case{"neg", -7}, Case{"spaced", 13}, Case{"hex", 0xC0CCD0}, Case{"dollar", 255},
        Case{"text", -1}, Case{"half", -1}, Case{"empty", -1}, Case{"huge", -1}, Case{"missing", -1}}) {
    EXPECT_EQ(ini.ReadInteger("n", c.key, -1), c.expected) << c.key;
  }
}

TEST_F(IniFileTest, LineWithoutEqualsSignIsAKeyWithoutValue) {
  dir.Write("t.ini", "[a]\r\nbare\r\nx=1\r\n");
  EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"bare", "x"}));
  EXPECT_TRUE(ini.ValueExists("a", "bare"));
  EXPECT_EQ(ini.ReadString("a", "bare", "default"), "");
  ASSERT_TRUE(ini.WriteString("a", "bare", "2"));
  EXPECT_EQ(dir.Read("t.ini"), "[a]\r\nbare=2\r\nx=1\r\n");
}

TEST_F(IniFileTest, ValuesAreTrimmedAndUnquoted) {
  dir.Write("t.ini", Gbk("[s]\r\nname = \"宋体\" \r\nq='x'\r\nraw=a=b\r\n"));
  EXPECT_EQ(ini.ReadString("s", "name", ""), "宋体");
  EXPECT_EQ(ini.ReadString("s", "q", ""), "x");
  EXPECT_EQ(ini.ReadString("s", "raw", ""), "a=b");
}

TEST_F(IniFileTest, GbkFileWithChineseNamesRoundTripsByteForByte) {
  const std::string original =
      Gbk("[福建省]\r\n福州=119:18*26:4\r\n厦门=118:5*24:29\r\n[北京市]\r\n北京=116:24*39:54\r\n");
  dir.Write("t.ini", original);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"福建省", "北京市"}));
  EXPECT_EQ(ini.ReadSection("福建省"), (std::vector<std::string>{"福州", "厦门"}));
  EXPECT_EQ(ini.ReadString("北京市", "北京", ""), "116:24*39:54");
  // Rewriting a value with itself leaves the file exactly as it was.
  ASSERT_TRUE(ini.WriteString("福建省", "厦门", "118:5*24:29"));
  EXPECT_EQ(dir.Read("t.ini"), original);
  ASSERT_TRUE(ini.WriteString("福建省", "莆田", "119:1*25:26"));
  EXPECT_EQ(dir.Read("t.ini"), Gbk("[福建省]\r\n福州=119:18*26:4\r\n厦门=118:5*24:29\r\n莆田=119:1*25:26\r\n"
                                   "[北京市]\r\n北京=116:24*39:54\r\n"));
}

TEST_F(IniFileTest, Utf8FileWithByteOrderMarkIsReadAndKeptUtf8) {
  dir.Write("t.ini", "\xEF\xBB\xBF[福建省]\r\n福州=119:18*26:4\r\n");
  EXPECT_EQ(ini.ReadString("福建省", "福州", ""), "119:18*26:4");
  ASSERT_TRUE(ini.WriteString("福建省", "厦门", "118:5*24:29"));
  EXPECT_EQ(dir.Read("t.ini"), "\xEF\xBB\xBF[福建省]\r\n福州=119:18*26:4\r\n厦门=118:5*24:29\r\n");
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileUnchanged) {
  const std::string original = "[a]\r\nx=1\r\n";
  dir.Write("t.ini", original);
  const Status emoji = ini.WriteString("a", "y", "笑😀");  // not encodable in GBK
  EXPECT_EQ(emoji.Code(), StatusCode::Invalid);
  EXPECT_FALSE(emoji.Message().empty());
  for (const auto& [section, key, value] : {std::tuple{"a", "y", "two\r\nlines"}, std::tuple{"a", "k=v", "1"},
                                            std::tuple{"a]", "k", "1"}, std::tuple{"a", "", "1"}})
    EXPECT_EQ(ini.WriteString(section, key, value).Code(), StatusCode::Invalid) << section << " " << key;
  EXPECT_EQ(dir.Read("t.ini"), original);

  IniFile nowhere(dir.File("no/such/folder/t.ini"));
  const Status failed = nowhere.WriteString("a", "x", "1");
  EXPECT_EQ(failed.Code(), StatusCode::IoError);
  EXPECT_FALSE(failed.Message().empty());
}

TEST_F(IniFileTest, FileThatIsNeitherGbkNorUtf8IsNotOverwritten) {
  const std::string junk = "[a]\r\nx=\xFF\xFE\xFD\r\n";
  dir.Write("t.ini", junk);
  EXPECT_EQ(ini.ReadString("a", "x", "d"), "d");
  EXPECT_FALSE(ini.WriteString("a", "y", "1"));
  EXPECT_EQ(dir.Read("t.ini"), junk);
}

TEST_F(IniFileTest, Utf8WithoutByteOrderMarkIsReadAsUtf8AndStaysUtf8) {
  // These UTF-8 bytes are valid GBK too ("[绂忓缓鐪乚]"); UTF-8 is what they are.
  dir.Write("t.ini", "[福建省]\r\n福州=119:18*26:4\r\n");
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"福建省"});
  EXPECT_EQ(ini.ReadString("福建省", "福州", ""), "119:18*26:4");
  ASSERT_TRUE(ini.WriteString("福建省", "厦门", "118:5*24:29"));
  EXPECT_EQ(dir.Read("t.ini"), "[福建省]\r\n福州=119:18*26:4\r\n厦门=118:5*24:29\r\n");
}

TEST_F(IniFileTest, AWriteNeverLeavesAFileThatCannotBeReadBack) {
  // Either the write is refused and the file stays as it was, or the new
  // value reads back and so does every value that was there.
  struct Case {
    const char* what;
    std::string file;
    const char *key, *value;
  };
  for (const Case& c : {
           Case{"bad byte into UTF-8", "[a]\r\nk=福\r\n", "x", "\xFF"},
           Case{"bad key into UTF-8", "[a]\r\nk=福\r\n", "\xC3", "1"},
           Case{"bad byte into GBK", Gbk("[a]\r\nk=福\r\n"), "x", "\xFF"},
           Case{"GBK bytes that read as UTF-8", Gbk("[a]\r\nk=福\r\n"), "x", "聙"},
           Case{"GBK bytes that read as UTF-8 into ASCII", "[a]\r\nk=1\r\n", "x", "聙"},
           Case{"Chinese into ASCII", "[a]\r\nk=1\r\n", "x", "福州"},
       }) {
    SCOPED_TRACE(c.what);
    dir.Write("t.ini", c.file);
    const std::string before = dir.Read("t.ini"), k = ini.ReadString("a", "k", "(none)");
    ASSERT_NE(k, "(none)");
    if (const Status written = ini.WriteString("a", c.key, c.value)) {
      EXPECT_EQ(ini.ReadString("a", c.key, "(gone)"), c.value);
    } else {
      EXPECT_FALSE(written.Message().empty());
      EXPECT_EQ(dir.Read("t.ini"), before);
    }
    EXPECT_EQ(ini.ReadString("a", "k", "(unreadable)"), k);
  }
}

TEST_F(IniFileTest, ReadsAndWritesCompareNamesTheSameWay) {
  dir.Write("t.ini", "[a]\r\nx=1\r\n");
  EXPECT_EQ(ini.ReadString(" a ", " x\t", "d"), "1");
  EXPECT_EQ(ini.ReadInteger("A ", "X", 0), 1);
  EXPECT_TRUE(ini.ValueExists(" a", "x "));
  EXPECT_TRUE(ini.SectionExists("a "));
  EXPECT_EQ(ini.ReadSection(" A "), std::vector<std::string>{"x"});
  ASSERT_TRUE(ini.WriteString(" a ", " x ", "2"));
  ASSERT_TRUE(ini.DeleteKey(" A", "nothing"));
  EXPECT_EQ(dir.Read("t.ini"), "[a]\r\nx=2\r\n");
  ASSERT_TRUE(ini.DeleteKey(" A", " X"));
  ASSERT_TRUE(ini.EraseSection(" a "));
  EXPECT_EQ(dir.Read("t.ini"), "");
}

TEST_F(IniFileTest, LinesAWriteDoesNotTouchStayByteForByte) {
  // Mixed line ends, blanks and a stray CR stay as they are; the replaced line
  // keeps its own line end; added lines take the first line's.
  dir.Write("t.ini", "[a]\r\nx=1\ny = 2  \r\n; note\r\r\n\n[b]\nz=3");
  ASSERT_TRUE(ini.WriteString("a", "x", "9"));
  ASSERT_TRUE(ini.WriteString("b", "w", "4"));
  EXPECT_EQ(dir.Read("t.ini"), "[a]\r\nx=9\ny = 2  \r\n; note\r\r\n\n[b]\nz=3\r\nw=4\r\n");
  ASSERT_TRUE(ini.DeleteKey("a", "x"));
  EXPECT_EQ(dir.Read("t.ini"), "[a]\r\ny = 2  \r\n; note\r\r\n\n[b]\nz=3\r\nw=4\r\n");
}
