#include "sky/SkySettings.h"

#include <limits>

#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "sky/SkyTime.h"
#include "tools/PlaceTable.h"

namespace sky {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseInteger(std::string_view text) {
  int v = 0;
  if (!NumberText::ParseInteger(Trim(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
    return std::nullopt;
  return v;
}

std::string FormatNumber(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  return buffer;
}

// A value as a message can show it: control characters as "?", at most 24
// bytes (cut at a character boundary).
std::string Shown(const std::string& text) {
  std::string s;
  for (char c : text) s += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  if (s.size() > 24) {
    std::size_t cut = 24;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s = s.substr(0, cut) + "…";
  }
  return s;
}

// Reads one value; a missing key keeps the default quietly, a bad one keeps
// it and leaves a sentence in `problems`.
class Reader {
 public:
  Reader(const IniFile& ini, std::vector<std::string>* problems) : ini_(ini), problems_(problems) {}

  template <typename T, typename Parse, typename Valid>
  void Read(std::string_view section, std::string_view key, T& value, Parse parse, Valid valid) {
    if (!ini_.ValueExists(section, key)) return;
    const std::string text = ini_.ReadString(section, key, "");
    const auto parsed = parse(text);
    if (parsed && valid(*parsed)) {
      value = static_cast<T>(*parsed);
      return;
    }
    if (problems_)
      problems_->push_back("sky.ini 中 [" + std::string(section) + "] " + std::string(key) + "=" + Shown(text) +
                           " 无效，已改用默认值");
  }

 private:
  const IniFile& ini_;
  std::vector<std::string>* problems_;
};

bool IsFlag(int v) { return v == 0 || v == 1; }

}  // namespace

std::string SkySettingsPath() { return ProgramFolder::DataPath() + "sky.ini"; }

std::optional<double> ParseCoordinate(std::string_view text) {
  text = Trim(text);
  if (text.find(':') != std::string_view::npos) {
    const std::size_t colon = text.find(':');
    const auto minutes = ParseInteger(text.substr(colon + 1));
    if (!minutes || *minutes < 0 || *minutes > 59) return std::nullopt;
    if (!ParseInteger(text.substr(0, colon))) return std::nullopt;
    return ParseDegMin(text);
  }
  return ParseNumber(text);
}

SkySettings LoadSkySettings(const std::string& path, std::vector<std::string>* problems) {
  SkySettings s;
  const IniFile ini(path);
  Reader r(ini, problems);
  auto text = [](const std::string& t) { return std::optional<std::string>(t); };
  auto nonEmpty = [](const std::string& t) { return !t.empty() && t.size() <= 64; };
  r.Read("place", "province", s.province, text, nonEmpty);
  r.Read("place", "city", s.city, text, nonEmpty);
  r.Read("place", "longitude", s.observer.longitude, ParseCoordinate,
         [](double v) { return v >= -180.0 && v <= 180.0; });
  r.Read("place", "latitude", s.observer.latitude, ParseCoordinate, [](double v) { return v >= -90.0 && v <= 90.0; });
  s.observer.latitude = std::clamp(s.observer.latitude, -kMaxLatitude, kMaxLatitude);
  r.Read("place", "zone", s.zone, ParseInteger, IsZoneIndex);

  int mode = 0;
  r.Read("view", "mode", mode, ParseInteger, IsFlag);
  s.view.SetMode(mode == 1 ? ViewMode::Panorama : ViewMode::Dome);
  r.Read("view", "azimuth", s.view.azimuth, ParseNumber, [](double v) { return v >= 0.0 && v <= 360.0; });
  if (s.view.mode == ViewMode::Panorama)
    r.Read("view", "altitude", s.view.altitude, ParseNumber,
           [](double v) { return v >= ViewSettings::kMinPanoramaAltitude && v <= 90.0; });
  r.Read("view", "fov", s.view.fieldOfView, ParseNumber,
         [](double v) { return v >= ViewSettings::kMinFieldOfView && v <= ViewSettings::kMaxFieldOfView; });
  int flag = 1;
  auto readFlag = [&](std::string_view key, bool& target) {
    flag = target ? 1 : 0;
    r.Read("view", key, flag, ParseInteger, IsFlag);
    target = flag == 1;
  };
  readFlag("figures", s.view.figures);
  readFlag("names", s.view.constellationNames);
  readFlag("starnames", s.view.starNames);
  readFlag("ecliptic", s.view.ecliptic);
  int grid = 0;
  r.Read("view", "grid", grid, ParseInteger, [](int v) { return v >= 0 && v <= 2; });
  s.view.grid = static_cast<GridKind>(grid);
  r.Read("view", "speed", s.speed, ParseInteger, [](int v) { return v >= 0 && v < kPlaySpeedCount; });
  return s;
}

bool SaveSkySettings(const std::string& path, const SkySettings& s, std::string& error) {
  IniFile ini(path);
  const struct {
    const char* section;
    const char* key;
    std::string value;
  } entries[] = {
      {"place", "province", s.province},
      {"place", "city", s.city},
      {"place", "longitude", FormatDegMin(s.observer.longitude)},
      {"place", "latitude", FormatDegMin(s.observer.latitude)},
      {"place", "zone", std::to_string(s.zone)},
      {"view", "mode", s.view.mode == ViewMode::Panorama ? "1" : "0"},
      {"view", "azimuth", FormatNumber(s.view.azimuth)},
      {"view", "altitude", FormatNumber(s.view.altitude)},
      {"view", "fov", FormatNumber(s.view.fieldOfView)},
      {"view", "figures", s.view.figures ? "1" : "0"},
      {"view", "names", s.view.constellationNames ? "1" : "0"},
      {"view", "starnames", s.view.starNames ? "1" : "0"},
      {"view", "ecliptic", s.view.ecliptic ? "1" : "0"},
      {"view", "grid", std::to_string(static_cast<int>(s.view.grid))},
      {"view", "speed", std::to_string(s.speed)},
  };
  // Only what changed, in one write.
  std::vector<IniFile::Value> changed;
  for (const auto& e : entries)
    if (ini.ReadString(e.section, e.key, "\x01") != e.value) changed.push_back({e.section, e.key, e.value});
  if (changed.empty()) return true;
  const Status written = ini.WriteValues(changed);
  error = written.Message();
  return written.IsOk();
}

}  // namespace sky
