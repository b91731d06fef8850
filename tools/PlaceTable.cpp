#include "tools/PlaceTable.h"

#include <climits>

#include "platform/Gbk.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"

namespace {

// Cuts `text` at the first `mark`; without one the second part is empty.
std::pair<std::string_view, std::string_view> CutAt(std::string_view text, char mark) {
  std::size_t at = text.find(mark);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

// The editor's reading of one of its edits: a decimal integer, blanks around
// it allowed; `otherwise` when the text is not one.
int EditValue(std::string_view text, int otherwise) {
  int value = 0;
  return NumberText::ParseInteger(NumberText::TrimBlanks(text), INT_MIN, INT_MAX, value) ? value : otherwise;
}

}  // namespace

const std::vector<std::string>& PlaceTable::Provinces() {
  static const std::vector<std::string> provinces = {
      "福建省", "北京市", "天津市", "河北省", "山西省", "内蒙古", "辽宁省", "吉林省", "黑龙江省",
      "上海市", "江苏省", "浙江省", "安徽省", "江西省", "山东省", "河南省", "湖北省", "湖南省",
      "广东省", "广西",   "海南省", "四川省", "重庆市", "贵州省", "云南省", "西藏",   "陕西省",
      "甘肃省", "青海省", "宁夏",   "新疆",   "台湾省", "香港",   "澳门"};
  return provinces;
}

PlaceTable::PlaceTable(std::string path) : ini_(std::move(path)) {}

PlaceTable PlaceTable::OfProgram() { return PlaceTable(ProgramFolder::DataPath() + "dili.ini"); }

std::vector<std::string> PlaceTable::CityNames(std::string_view province) const { return ini_.ReadSection(province); }

bool PlaceTable::HasCity(std::string_view province, std::string_view city) const {
  return ini_.ValueExists(province, city);
}

std::string PlaceTable::Value(std::string_view province, std::string_view city) const {
  std::string value = ini_.ReadString(province, city, "");
  return value.empty() ? std::string(kDefaultValue) : value;
}

bool PlaceTable::ReadCities(std::string_view province, std::vector<City>& cities) {
  lastError_.clear();
  cities.clear();
  // The whole section in one reading of the file.
  for (IniFile::Entry& entry : ini_.ReadSectionEntries(province)) {
    const std::string& value = entry.value.empty() ? std::string(kDefaultValue) : entry.value;
    auto [longitudeText, latitudeText] = CutAt(value, '*');
    std::optional<double> longitude = ParseDegMin(longitudeText);
    std::optional<double> latitude = ParseDegMin(latitudeText);
    if (value.find('*') == std::string::npos || !longitude || !latitude) {
      lastError_ =
          "地名表中" + std::string(province) + "“" + entry.key + "”的经纬度“" + value + "”不是“度:分*度:分”的整数格式";
      return false;
    }
    cities.push_back({std::move(entry.key), *longitude, *latitude});
  }
  return true;
}

PlaceTable::ValueTexts PlaceTable::SplitValue(std::string_view value) {
  auto [longitude, latitude] = CutAt(value, '*');
  auto [lonDeg, lonMin] = CutAt(longitude, ':');
  auto [latDeg, latMin] = CutAt(latitude, ':');
  return {std::string(lonDeg), std::string(lonMin), std::string(latDeg), std::string(latMin)};
}

bool PlaceTable::MakeValue(std::string_view longitudeDegrees, std::string_view longitudeMinutes,
                           std::string_view latitudeDegrees, std::string_view latitudeMinutes, std::string& value,
                           std::string& message) {
  int lonDeg = EditValue(longitudeDegrees, -300);
  int lonMin = EditValue(longitudeMinutes, -1);
  if (lonDeg < -179 || lonDeg > 179 || lonMin < 0 || lonMin > 59) {
    message = "经度在-180到180之间，分数在0-60之间";
    return false;
  }
  int latDeg = EditValue(latitudeDegrees, -300);
  int latMin = EditValue(latitudeMinutes, -1);
  if (latDeg < -89 || latDeg > 89 || latMin < 0 || latMin > 59) {
    message = "纬度在-90到90之间，分数在0-60之间";
    return false;
  }
  value = std::to_string(lonDeg) + ":" + std::to_string(lonMin) + "*" + std::to_string(latDeg) + ":" +
          std::to_string(latMin);
  return true;
}

bool PlaceTable::WriteCity(std::string_view province, std::string_view city, std::string_view value) {
  lastError_.clear();
  if (!HasCity(province, city)) {
    std::optional<std::size_t> bytes = Gbk::ByteLength(city);
    if (!bytes || *bytes == 0 || *bytes > kCityNameBytes) {
      lastError_ =
          !bytes ? "市县名中有无法用 GBK 编码的字符" : "市县名应有1到" + std::to_string(kCityNameBytes) + "个字节";
      return false;
    }
  }
  if (const Status written = ini_.WriteString(province, city, value); !written) {
    lastError_ = written.Message();
    return false;
  }
  return true;
}

bool PlaceTable::DeleteCity(std::string_view province, std::string_view city) {
  lastError_.clear();
  if (const Status deleted = ini_.DeleteKey(province, city); !deleted) {
    lastError_ = deleted.Message();
    return false;
  }
  return true;
}
