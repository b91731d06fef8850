#include "tools/WindowSettings.h"

namespace {

constexpr const char* kPlacement = "winpos";
constexpr const char* kReport = "minggao";

// Far beyond any screen, yet no overflow when the window adds its size.
constexpr int kFarthest = 100000;

int ReadInRange(const IniFile& ini, const char* section, const char* key, int defaultValue, int low, int high) {
  const int v = ini.ReadInteger(section, key, defaultValue);
  return v >= low && v <= high ? v : defaultValue;
}

}  // namespace

WindowSettings ReadWindowSettings(const IniFile& ini) {
  WindowSettings d;
  WindowSettings s;
  s.left = ReadInRange(ini, kPlacement, "left", d.left, -kFarthest, kFarthest);
  s.top = ReadInRange(ini, kPlacement, "top", d.top, -kFarthest, kFarthest);
  s.width = ReadInRange(ini, kPlacement, "width", d.width, 1, kFarthest);
  s.height = ReadInRange(ini, kPlacement, "height", d.height, 1, kFarthest);
  s.state = ReadInRange(ini, kPlacement, "state", d.state, WindowSettings::kNormal, WindowSettings::kMaximised);
  s.treeWidth = ReadInRange(ini, kPlacement, "treewid", d.treeWidth, 0, kFarthest);
  s.fontName = ini.ReadString(kReport, "fname", d.fontName);
  if (s.fontName.empty()) s.fontName = d.fontName;
  s.fontSize = ReadInRange(ini, kReport, "fsize", d.fontSize, 1, 200);
  const int color = ini.ReadInteger(kReport, "bcolor", static_cast<int>(d.background));
  s.background = color >= 0 && color <= 0xFFFFFF ? static_cast<ColorRef>(color) : d.background;
  return s;
}

Status WriteWindowSettings(IniFile& ini, const WindowSettings& s) {
  std::vector<IniFile::Value> values;
  auto put = [&values](const char* section, const char* key, std::string value) {
    values.push_back({section, key, std::move(value)});
  };
  if (s.state == WindowSettings::kNormal) {
    put(kPlacement, "left", std::to_string(s.left));
    put(kPlacement, "top", std::to_string(s.top));
    put(kPlacement, "width", std::to_string(s.width));
    put(kPlacement, "height", std::to_string(s.height));
  }
  put(kPlacement, "state", std::to_string(s.state));
  put(kPlacement, "treewid", std::to_string(s.treeWidth));
  put(kReport, "fname", s.fontName);
  put(kReport, "fsize", std::to_string(s.fontSize));
  put(kReport, "bcolor", std::to_string(static_cast<int>(s.background)));
  return ini.WriteValues(values);
}
