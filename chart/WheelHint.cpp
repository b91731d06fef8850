// The wheel's hints: a body's place, house, motion and aspects on its label;
// the Sun's sign in the centre, a sign on the sign ring, a house on the
// house ring.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/ChartSummary.h"
#include "chart/Houses.h"
#include "chart/TransitAspects.h"
#include "chart/Wheel.h"
#include "platform/TextCatalogue.h"

namespace {

using namespace WheelRings;

// "23°51′" of degrees in a sign, both cut to whole numbers as the legend
// writes them.
std::string InSign(double degrees) {
  const int deg = static_cast<int>(degrees);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d°%02d′", deg, std::clamp(static_cast<int>((degrees - deg) * 60.0), 0, 59));
  return buffer;
}

// "与木星三分，容许度2°15′".
std::string AspectLine(std::string_view prefix, int body, int aspect, double orb) {
  return "\n与" + std::string(prefix) + std::string(BodyNames[body]) + std::string(AspectReportNames[aspect]) +
         "，容许度" + DegreesMinutes(orb);
}

}  // namespace

std::string PointHint(const Chart& chart, const TransitChart* transit, WheelRingKind ring, int body) {
  const bool moving = ring == WheelRingKind::Transit && transit;
  const double longitude = moving ? transit->longitudes[body] : chart.bodies[body].longitude;
  const int sign = SignOf(longitude);
  const double inSign = moving ? longitude - 30.0 * sign : chart.bodies[body].degInSign;
  int house = chart.bodies[body].house;
  if (moving) house = HouseOf(chart.cusps, longitude).house;
  const bool retrograde = moving ? transit->retrograde[body] : chart.bodies[body].retrograde;

  std::string text = std::string(moving ? "流年" : "") + std::string(BodyNames[body]) + " " +
                     std::string(SignNames[sign]) + "座" + InSign(inSign) + " " + (moving ? "在本命第" : "第") +
                     std::to_string(house + 1) + "宫";
  if (retrograde) text += " 逆行";
  if (moving) {
    for (const TransitAspect& a : FindTransitAspects(*transit, chart))
      if (a.transitBody == body) text += AspectLine("本命", a.natalBody, a.aspect, a.orb);
  } else {
    for (const AspectPair& p : chart.aspects) {
      if (p.first != body && p.second != body) continue;
      const int other = p.first == body ? p.second : p.first;
      text += AspectLine("", other, p.aspect,
                         AspectOrb(chart.bodies[p.first].longitude, chart.bodies[p.second].longitude, p.aspect));
    }
  }
  return text;
}

std::string WheelHint(const Chart& chart, const TransitChart* transit, const WheelGeometry& g,
                      const TextCatalogue& catalogue, int x, int y) {
  // A body's label, with a pixel round it.
  for (const WheelLabel& label : g.labels)
    for (const TextBox& b : label.texts)
      if (TextBox{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1}.Contains(x + 0.5, y + 0.5))
        return PointHint(chart, transit, label.ring, label.body);

  const float dx = static_cast<float>(x - g.cx);
  const float dy = static_cast<float>(g.cy - y);
  const float rho = std::sqrt(dx * dx + dy * dy);
  const float w = static_cast<float>(g.width);
  if (rho <= kCentre * w) {
    const int sign = chart.bodies[Sun].sign;
    return "◎生于" + std::string(SignNames[sign]) + "座,主宰行星:" + std::string(BodyNames[SignRulers[sign]]);
  }
  float psi = std::asin(std::clamp(dy / rho, -1.0f, 1.0f)) * 57.29578f;
  if (x < g.cx)
    psi = 180.0f - psi;
  else if (psi < 0)
    psi += 360.0f;
  float longitude = std::fmod(static_cast<float>(chart.ascendant.longitude) - 180.0f + 720.0f + psi, 360.0f);
  if (longitude < 0) longitude += 360.0f;
  if (rho > kHouseOuter * w && rho <= kSignOuter * w) {
    const int sign = std::clamp(static_cast<int>(longitude / 30.0f), 0, 11);
    return std::string(SignNames[sign]) + "座,主宰行星:" + std::string(BodyNames[SignRulers[sign]]);
  }
  if (rho > kHouseInner * w && rho <= kHouseOuter * w) {
    std::array<float, 12> cusps;
    for (int i = 0; i < 12; ++i) cusps[i] = static_cast<float>(chart.cusps[i]);
    const HousePlace<float> place = HouseOf(cusps, longitude);
    if (place.found) {
      const std::string_view text = catalogue.T(3950 + place.house);
      if (!text.empty()) return std::string(text);
    }
  }
  return " ";
}
