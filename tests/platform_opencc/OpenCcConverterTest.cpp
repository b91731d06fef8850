// Simplified texts in traditional characters through OpenCC, with Taiwan's
// and Hong Kong's own wording.
#include "platform/opencc/OpenCcConverter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(OpenCcConverter, ConvertsWithEachRegionsCharactersAndWords) {
  const OpenCcConverter converter;
  struct Case {
    const char* simplified;
    const char* taiwan;
    const char* hongKong;
  };
  for (const Case& c : {
           Case{"软件", "軟體", "軟件"},
           Case{"本命盘", "本命盤", "本命盤"},
           Case{"万年历", "萬年曆", "萬年曆"},
           Case{"该时间处于夏令时，钟表比标准时间快1小时", "該時間處於夏令時，鐘錶比標準時間快1小時",
                "該時間處於夏令時，鐘錶比標準時間快1小時"},
           Case{"打印机", "印表機", "打印機"},
           Case{"纽约 New York 12:30", "紐約 New York 12:30", "紐約 New York 12:30"},
           Case{"", "", ""},
       }) {
    SCOPED_TRACE(c.simplified);
    const Result<std::string> taiwan = converter.Convert(c.simplified, ChineseScript::TraditionalTaiwan);
    const Result<std::string> hongKong = converter.Convert(c.simplified, ChineseScript::TraditionalHongKong);
    ASSERT_TRUE(taiwan && hongKong) << taiwan.Message() << hongKong.Message();
    EXPECT_EQ(*taiwan, c.taiwan);
    EXPECT_EQ(*hongKong, c.hongKong);
    EXPECT_EQ(*converter.Convert(c.simplified, ChineseScript::Simplified), c.simplified);
  }
}

TEST(OpenCcConverter, KeepsZeroBytesAndServesSeveralThreads) {
  const OpenCcConverter converter;
  const std::string withZero("时\0区", 7);
  EXPECT_EQ(*converter.Convert(withZero, ChineseScript::TraditionalHongKong), std::string("時\0區", 7));
  std::vector<std::thread> threads;
  std::vector<std::string> results(8);
  for (std::size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] { results[i] = converter.Convert("宫位", ChineseScript::TraditionalTaiwan).Value(); });
  for (std::thread& t : threads) t.join();
  for (const std::string& r : results) EXPECT_EQ(r, "宮位");
}
