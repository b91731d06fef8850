// The wheel: frame, sign ring, angle axes, bodies in their slots and the house
// ring, all measured from the picture's width so the wheel scales with it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/Houses.h"
#include "chart/WheelPainter.h"
#include "platform/TextCatalogue.h"

namespace {

using namespace WheelRings;

// Colours of the wheel.
constexpr ColorRef kAmber = 0x00BBE4;

constexpr double kPi = 3.14159265358979323846;

struct Point {
  int x, y;
};

}  // namespace

namespace {

Point PolarPoint(int cx, int cy, double r, double thetaDegrees) {
  const double t = thetaDegrees * kPi / 180.0;
  return Point{static_cast<int>(std::trunc(cx + r * std::cos(t))), static_cast<int>(std::trunc(cy - r * std::sin(t)))};
}

}  // namespace

WheelPainter::WheelPainter(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height)
    : chart_(chart), transit_(transit), canvas_(canvas) {
  g_.width = width;
  g_.height = height;
}

WheelGeometry WheelPainter::Draw() {
  DrawFrame();
  DrawSignRing();
  DrawBodies();
  if (IsTransit()) {
    DrawLegend();
    DrawTransitLegend();
  } else {
    DrawHouseRing();
    DrawLegend();
  }
  return g_;
}

WheelGeometry DrawChartPicture(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height) {
  return WheelPainter(chart, transit, canvas, width, height).Draw();
}

void WheelPainter::SetFont(std::string_view name, int points, ColorRef color) {
  font_.name = std::string(name);
  font_.points = points;
  font_.color = color;
  font_.bold = false;
  canvas_.SetFont(font_);
}

void WheelPainter::SetFontColor(ColorRef color) {
  font_.color = color;
  canvas_.SetFont(font_);
}

void WheelPainter::DrawFrame() {
  g_.cx = g_.cy = static_cast<int>(kCentreOffset * g_.width);

  canvas_.SetBrushColor(chart_.settings.bkcolor);
  canvas_.SetPenColor(Colors::kBlack);
  canvas_.Rectangle(0, 0, g_.width, g_.height);

  SetFont(kSongFontName, 9, Colors::kBlack);
  g_.charWidth = canvas_.TextWidth("字");
  g_.charHeight = canvas_.TextHeight("字");

  // The sign ring's inner edge is drawn twice, as the outer edge of the
  // house ring too.
  std::vector<float> rings = {kSignOuter, kHouseOuter, kHouseOuter, kHouseInner};
  if (IsTransit()) rings.push_back(kTransit);
  rings.push_back(kCentre);
  for (float f : rings) {
    const int r = static_cast<int>(g_.width * f);
    canvas_.Ellipse(g_.cx - r, g_.cy - r, g_.cx + r, g_.cy + r);
  }
}

void WheelPainter::DrawSignRing() {
  const double asc = chart_.ascendant.longitude;
  auto at = [&](double r, double theta) { return PolarPoint(g_.cx, g_.cy, r, theta); };

  SetFont(kSymbolFontName, 10, Colors::kBlack);
  int gW = canvas_.TextWidth("a");
  int gH = canvas_.TextHeight("a");

  const int s0 = (chart_.ascendant.sign + 6) % 12;
  const double theta0 = 30.0 * s0 - asc + 180.0;
  const int rInner = static_cast<int>(g_.width * kHouseOuter);
  const int rOuter = static_cast<int>(g_.width * kSignOuter);
  const int rGlyph = static_cast<int>(g_.width * (kHouseOuter + (kSignOuter - kHouseOuter) / 2));
  for (int j = 0; j < 12; ++j) {
    const int s = (s0 + j) % 12;
    const double theta = theta0 + 30.0 * j;
    const Point from = chart_.settings.line ? Point{g_.cx, g_.cy} : at(rInner, theta);
    const Point to = at(rOuter, theta);
    canvas_.Line(from.x, from.y, to.x, to.y);
    const Point g = at(rGlyph, theta + 15);
    canvas_.TextOut(g.x - gW / 2, g.y - gH / 2, std::string(1, SignGlyphs[s]));
  }

  // The Sun's sign, large, in the centre.
  SetFont(kSymbolFontName, 16, Colors::kRed);
  gW = canvas_.TextWidth("a");
  gH = canvas_.TextHeight("a");
  canvas_.TextOut(g_.cx - gW / 2, g_.cy - gH / 2, std::string(1, SignGlyphs[chart_.bodies[Sun].sign]));

  // Ascendant and midheaven axes with an arrowhead at the angle itself and a
  // short bar across the opposite end.
  canvas_.SetPenColor(Colors::kRed);
  const int rr = rOuter;
  for (double angle : {asc, chart_.midheaven.longitude}) {
    const double theta = angle - asc + 180.0;
    const Point a = at(rr, theta);
    const Point b = at(rr, theta + 180);
    canvas_.Line(a.x, a.y, b.x, b.y);
    const Point l = at(rr, theta - 3);
    const Point r = at(rr, theta + 3);
    canvas_.Line(a.x, a.y, l.x, l.y);
    canvas_.Line(a.x, a.y, r.x, r.y);
    const Point c = at(rr, theta + 177);
    const Point d = at(rr, theta + 183);
    canvas_.Line(c.x, c.y, d.x, d.y);
  }
}

void WheelPainter::PlaceBodiesOnRing(const std::array<double, kBodyCount>& longitudes, const SlotRing& ring) {
  const double asc = chart_.ascendant.longitude;
  auto at = [&](double r, double theta) { return PolarPoint(g_.cx, g_.cy, r, theta); };
  SetFont(kSongFontName, 9, Colors::kBlack);
  canvas_.SetPenColor(Colors::kRed);

  // taken[sign][level][slot]
  bool taken[12][3][12] = {};
  for (int k = 0; k < kBodyCount; ++k) {
    const double lon = longitudes[k];
    const ColorRef color = k == Sun                                          ? Colors::kRed
                           : (k == Moon || k == NorthNode || k == SouthNode) ? kAmber
                                                                             : Colors::kBlue;
    const int s = std::clamp(static_cast<int>(std::floor(lon / 30.0)), 0, 11);
    const int d = std::clamp(static_cast<int>(std::floor(lon - 30.0 * s)), 0, 29);

    int level = 0, slot = -1;
    for (level = 0; level < 3 && slot < 0; ++level) {
      const int n = ring.slots[level];
      const int b = d / (30 / n);
      if (!taken[s][level][b]) {
        slot = b;
        break;
      }
      // Search outward, the later slot before the earlier one at each distance.
      int up = b, down = b;
      for (int step = 0; step < n && slot < 0; ++step) {
        if (up < n - 1) {
          ++up;
          if (!taken[s][level][up]) slot = up;
        }
        if (slot < 0 && down > 0) {
          --down;
          if (!taken[s][level][down]) slot = down;
        }
      }
      if (slot >= 0) break;
    }
    if (slot < 0) {
      // Twelve slots per sign and never more than eleven bodies in one sign;
      // should it happen all the same, share the last level's slot.
      level = 2;
      slot = d / (30 / ring.slots[2]);
    }
    taken[s][level][slot] = true;

    const double width = 30.0 / ring.slots[level];
    const double slotCentre = width * slot + 30.0 * s + width / 2;
    const Point from = at(static_cast<double>(g_.width * ring.radius), lon - asc + 180.0);
    const Point q = at(static_cast<double>(g_.width * (ring.radius - ring.offsets[level])), slotCentre - asc + 180.0);
    canvas_.Line(from.x, from.y, q.x, q.y);
    SetFontColor(color);
    canvas_.TextOut(q.x - g_.charWidth / 2, q.y - g_.charHeight / 2, BodyShortNames[k]);
  }
}

void WheelPainter::DrawBodies() {
  std::array<double, kBodyCount> longitudes;
  for (int k = 0; k < kBodyCount; ++k) longitudes[k] = chart_.bodies[k].longitude;
  PlaceBodiesOnRing(longitudes, SlotRing{kHouseInner, {5, 5, 2}, {0.03f, 0.06f, 0.09f}});
}

void WheelPainter::DrawHouseRing() {
  canvas_.SetPenColor(Colors::kBlack);
  SetFont(kSongFontName, 9, Colors::kBlack);
  double descendant = chart_.ascendant.longitude + 180.0;
  if (descendant >= 360.0) descendant -= 360.0;
  const int r1 = static_cast<int>(g_.width * kHouseInner);
  const int r2 = static_cast<int>(g_.width * kHouseOuter);
  const int rm = static_cast<int>(g_.width * (kHouseInner + (kHouseOuter - kHouseInner) / 2));
  auto screenAngle = [&](double cusp) {
    double e = descendant - cusp;
    while (e < 0) e += 360.0;
    return e;
  };
  for (int i = 0; i < 12; ++i) {
    const double e = screenAngle(chart_.cusps[i]);
    const double g = screenAngle(chart_.cusps[(i + 1) % 12]);
    const double er = e * kPi / 180.0;
    canvas_.Line(static_cast<int>(std::trunc(g_.cx + r1 * std::cos(er))),
                 static_cast<int>(std::trunc(g_.cy + r1 * std::sin(er))),
                 static_cast<int>(std::trunc(g_.cx + r2 * std::cos(er))),
                 static_cast<int>(std::trunc(g_.cy + r2 * std::sin(er))));
    double delta = e - g;
    if (delta < 0) delta += 360.0;
    const double mu = (g + delta / 2) * kPi / 180.0;
    const int x = static_cast<int>(std::trunc(g_.cx + rm * std::cos(mu)));
    const int y = static_cast<int>(std::trunc(g_.cy + rm * std::sin(mu)));
    canvas_.TextOut(x - g_.charWidth / 2, y - g_.charHeight / 2, std::to_string(i + 1));
  }
}

// The transit ring's bodies and the list of their places beside the wheel.
void WheelPainter::DrawTransitLegend() {
  const TransitTime& m = transit_->moment;
  SetFont(kSongFontName, 9, Colors::kGreen);
  const int x0 = static_cast<int>(g_.cx + 0.26f * g_.width);
  int y = g_.cy + 11 * g_.charHeight;
  canvas_.TextOut(x0, y, "流年盘(内圈):");
  y += g_.charHeight + 3;
  const std::string line = "公历:" + std::to_string(m.year) + "-" + std::to_string(m.month) + "-" +
                           std::to_string(m.day) + " " + std::to_string(m.hour) + ":" + std::to_string(m.minute) +
                           "  时区:" + ZoneName(transit_->zoneHours);
  canvas_.TextOut(x0, y, line);
  y += g_.charHeight + 3;

  const std::array<double, kBodyCount>& longitudes = transit_->longitudes;
  PlaceBodiesOnRing(longitudes, SlotRing{kTransit, {3, 3, 6}, {0.03f, 0.06f, 0.09f}});

  SetFont(kSongFontName, 9, Colors::kGreen);
  int x = x0;
  for (int k = 0; k < kBodyCount; ++k) {
    const double lon = longitudes[k];
    const int sign = SignOf(lon);
    const double inSign = lon - 30.0 * sign;
    const int deg = static_cast<int>(inSign);
    const int min = static_cast<int>((inSign - deg) * 60.0);
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%02d:%02d  ", deg, min);
    const std::string text = std::string(BodyShortNames[k]) + ":" + std::string(SignNames[sign]) + numbers;
    canvas_.TextOut(x, y, text);
    if (k % 2 == 0) {
      x += canvas_.TextWidth(text);
    } else {
      x = x0;
      y += g_.charHeight + 3;
    }
  }
}

std::string WheelHint(const Chart& chart, const WheelGeometry& g, const TextCatalogue& catalogue, int x, int y) {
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
