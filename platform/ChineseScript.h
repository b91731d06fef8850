// Traditional characters for users in Taiwan and Hong Kong: the program's
// texts are written in simplified characters, and a converter port gives
// them in traditional characters with each region's wording (軟體 in Taiwan,
// 軟件 in Hong Kong). The desktop program converts through OpenCC
// (platform/opencc); tests can answer from a table of their own.
#pragma once

#include <string>
#include <string_view>

#include "platform/Status.h"

enum class ChineseScript {
  Simplified,          // 简体, as the texts are written
  TraditionalTaiwan,   // 繁體（台灣）: Taiwan's characters and words
  TraditionalHongKong  // 繁體（香港）: Hong Kong's characters
};

class ChineseConverter {
 public:
  virtual ~ChineseConverter() = default;
  // UTF-8 text in simplified characters, in `script`; Simplified gives the
  // text as it is. Refuses (Unsupported) when the conversion is not to be
  // had here, with the user's message.
  virtual Result<std::string> Convert(std::string_view simplified, ChineseScript script) const = 0;
};
