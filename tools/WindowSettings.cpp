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
  Status ok;
  if (s.state == WindowSettings::kNormal) {
    if (ok) ok = ini.WriteInteger(kPlacement, "left", s.left);
    if (ok) ok = ini.WriteInteger(kPlacement, "top", s.top);
    if (ok) ok = ini.WriteInteger(kPlacement, "width", s.width);
    if (ok) ok = ini.WriteInteger(kPlacement, "height", s.height);
  }
  if (ok) ok = ini.WriteInteger(kPlacement, "state", s.state);
  if (ok) ok = ini.WriteInteger(kPlacement, "treewid", s.treeWidth);
  if (ok) ok = ini.WriteString(kReport, "fname", s.fontName);
  if (ok) ok = ini.WriteInteger(kReport, "fsize", s.fontSize);
  if (ok) ok = ini.WriteInteger(kReport, "bcolor", static_cast<int>(s.background));
  return ok;
}
