// The Chinese-script port on OpenCC (Open Chinese Convert, Debian's
// libopencc with its data): s2twp for Taiwan (characters, variants and
// phrases: 软件 → 軟體), s2hk for Hong Kong (characters and variants).
#pragma once

#include <memory>
#include <mutex>

#include "platform/ChineseScript.h"

class OpenCcConverter : public ChineseConverter {
 public:
  OpenCcConverter();
  ~OpenCcConverter() override;
  OpenCcConverter(const OpenCcConverter&) = delete;
  OpenCcConverter& operator=(const OpenCcConverter&) = delete;

  // Each configuration is opened at its first use (its dictionaries take
  // some tens of milliseconds to load) and kept; safe from several threads.
  Result<std::string> Convert(std::string_view simplified, ChineseScript script) const override;

 private:
  struct Instance;
  mutable std::mutex mutex_;
  mutable std::unique_ptr<Instance> taiwan_, hongKong_;
};
