#include "platform/opencc/OpenCcConverter.h"

#include <opencc.h>

namespace {

const opencc_t kFailed = reinterpret_cast<opencc_t>(-1);

}  // namespace

// One opened OpenCC configuration.
struct OpenCcConverter::Instance {
  opencc_t handle = kFailed;
  std::string error;  // why it could not be opened
  explicit Instance(const char* config) {
    handle = opencc_open(config);
    if (handle == kFailed) {
      const char* why = opencc_error();
      error = why ? why : "";
    }
  }
  ~Instance() {
    if (handle != kFailed) opencc_close(handle);
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
};

OpenCcConverter::OpenCcConverter() = default;
OpenCcConverter::~OpenCcConverter() = default;

Result<std::string> OpenCcConverter::Convert(std::string_view simplified, ChineseScript script) const {
  if (script == ChineseScript::Simplified) return std::string(simplified);
  const std::lock_guard lock(mutex_);
  std::unique_ptr<Instance>& instance = script == ChineseScript::TraditionalTaiwan ? taiwan_ : hongKong_;
  if (!instance)
    instance = std::make_unique<Instance>(script == ChineseScript::TraditionalTaiwan ? "s2twp.json" : "s2hk.json");
  if (instance->handle == kFailed)
    return Status(StatusCode::Unsupported, "无法转换为繁体字（OpenCC：" + instance->error + "）");
  // OpenCC reads a zero-terminated text: a zero byte inside ends it, so the
  // text is converted piece by piece around any.
  std::string converted;
  std::size_t start = 0;
  while (start <= simplified.size()) {
    const std::size_t zero = simplified.find('\0', start);
    const std::string piece(simplified.substr(start, zero - start));
    char* out = opencc_convert_utf8(instance->handle, piece.c_str(), piece.size());
    if (!out) return Status(StatusCode::Unsupported, "无法转换为繁体字");
    converted += out;
    opencc_convert_utf8_free(out);
    if (zero == std::string_view::npos) break;
    converted += '\0';
    start = zero + 1;
  }
  return converted;
}
