#include "platform/RichText.h"

#include <algorithm>

#include "platform/Utf8.h"

void MemoryRichText::Clear() {
  text_.clear();
  colors_.clear();
  bold_.clear();
  selStart_ = selLength_ = 0;
}

void MemoryRichText::SetDefaultAttributes(ColorRef color, bool bold) {
  defaultColor_ = color;
  defaultBold_ = bold;
}

void MemoryRichText::SetText(std::string_view utf8) {
  text_ = Utf8::Decode(utf8);
  colors_.assign(text_.size(), defaultColor_);
  bold_.assign(text_.size(), defaultBold_ ? 1 : 0);
  selStart_ = selLength_ = 0;
}

std::string MemoryRichText::Text() const { return Utf8::Encode(text_); }

int MemoryRichText::Find(std::string_view what, int from) const {
  if (from < 0) from = 0;
  if (static_cast<std::size_t>(from) > text_.size()) return -1;
  const std::u32string needle = Utf8::Decode(what);
  const std::size_t at = text_.find(needle, static_cast<std::size_t>(from));
  return at == std::u32string::npos ? -1 : static_cast<int>(at);
}

void MemoryRichText::Select(int start, int length) {
  const int n = Length();
  selStart_ = std::clamp(start, 0, n);
  selLength_ = std::clamp(length, 0, n - selStart_);
}

void MemoryRichText::SetSelectionColor(ColorRef color) { std::fill_n(colors_.begin() + selStart_, selLength_, color); }

void MemoryRichText::SetSelectionBold(bool bold) { std::fill_n(bold_.begin() + selStart_, selLength_, bold ? 1 : 0); }

void MemoryRichText::SetCaret(int position) { Select(position, 0); }

std::string MemoryRichText::Substring(int start, int length) const {
  const int n = Length();
  start = std::clamp(start, 0, n);
  length = std::clamp(length, 0, n - start);
  return Utf8::Encode(std::u32string_view(text_).substr(start, length));
}
