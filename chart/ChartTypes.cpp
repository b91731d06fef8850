#include "chart/ChartTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

const std::array<std::string_view, kBodyCount> BodyNames = {"太阳", "月亮",   "水星",   "金星",   "火星",   "木星",
                                                            "土星", "天王星", "海王星", "冥王星", "升交点", "降交点"};
const std::array<std::string_view, kBodyCount> BodyShortNames = {"日", "月", "水", "金", "火", "木",
                                                                 "土", "天", "海", "冥", "升", "降"};
const std::array<std::string_view, 12> SignNames = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                                                    "天秤", "天蝎", "射手", "摩羯", "水瓶", "双鱼"};
const std::array<char, 12> SignGlyphs = {0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69};
const std::array<Body, 12> SignRulers = {Mars,  Venus, Mercury, Moon,   Sun,    Mercury,
                                         Venus, Pluto, Jupiter, Saturn, Uranus, Neptune};
const std::array<std::string_view, 5> AspectGridNames = {"合", "六", "四", "三", "冲"};
const std::array<std::string_view, 5> AspectReportNames = {"相合", "六分", "四分", "三分", "相冲"};
const std::array<std::string_view, kHouseSystemCount> HouseSystemNames = {
    "普拉西度制", "科赫制", "雷格蒙塔努斯制", "坎帕努斯制", "波菲利制", "等宫制", "整宫制"};

int SignOf(double longitude) { return std::clamp(static_cast<int>(longitude / 30.0), 0, 11); }

double NormalizedLongitude(double longitude) {
  if (!std::isfinite(longitude)) return 0;
  double a = std::fmod(longitude, 360.0);
  if (a < 0) a += 360.0;
  return a >= 360.0 ? 0.0 : a;
}
