#include "platform/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, DecodesAndEncodesCodePoints) {
  const struct {
    std::string text;
    std::u32string points;
  } cases[] = {
      {"", U""},
      {"a:1\n", U"a:1\n"},
      {"星座分析:", U"星座分析:"},
      {"★♈é𝄞", U"★♈é𝄞"},
      {"\xE6\x98", U"\uFFFD\uFFFD"},  // a character cut short
      {"\xE6"
       "a",
       U"\uFFFDa"},                   // a lead byte without its tail
      {"\x80\xFF", U"\uFFFD\uFFFD"},  // stray bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8::Decode(c.text), c.points) << c.text;
    EXPECT_EQ(Utf8::CharacterCount(c.text), c.points.size()) << c.text;
  }
  EXPECT_EQ(Utf8::Encode(U"★♈é𝄞 星"), "★♈é𝄞 星");
}
