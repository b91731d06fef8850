// The wheel: frame, sign ring, house ring, angle axes and the rings of chart
// points (chart/WheelRing.h), measured from the picture's width.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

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

WheelPainter::WheelPainter(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height,
                           const WheelOptions& options)
    : chart_(chart), transit_(transit), canvas_(canvas), options_(options) {
  g_.width = width;
  g_.height = height;
}

WheelGeometry WheelPainter::Draw() {
  DrawFrame();
  DrawSignRing();
  if (!IsTransit()) DrawHouseRing();
  DrawAxes();
  DrawBodies();
  DrawCentre();
  DrawLegend();
  if (IsTransit()) DrawTransitLegend();
  return g_;
}

WheelGeometry DrawChartPicture(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height,
                               const WheelOptions& options) {
  return WheelPainter(chart, transit, canvas, width, height, options).Draw();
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
  // house ring too. The circles of the point rings and the centre follow
  // with them.
  for (float f : {kSignOuter, kHouseOuter, kHouseOuter, kHouseInner}) {
    const int r = static_cast<int>(g_.width * f);
    canvas_.Ellipse(g_.cx - r, g_.cy - r, g_.cx + r, g_.cy + r);
  }
}

void WheelPainter::DrawSignRing() {
  const double asc = chart_.ascendant.longitude;
  auto at = [&](double r, double theta) { return PolarPoint(g_.cx, g_.cy, r, theta); };

  SetFont(kSymbolFontName, 10, Colors::kBlack);
  const int gW = canvas_.TextWidth("a");
  const int gH = canvas_.TextHeight("a");

  const int s0 = (chart_.ascendant.sign + 6) % 12;
  const double theta0 = 30.0 * s0 - asc + 180.0;
  const int rInner = static_cast<int>(g_.width * kHouseOuter);
  const int rOuter = static_cast<int>(g_.width * kSignOuter);
  const int rGlyph = static_cast<int>(g_.width * (kHouseOuter + (kSignOuter - kHouseOuter) / 2));
  // With the boundary option the lines cross the house ring too, down to the
  // circle of the true places; the labels inside stay clear of them.
  const int rFrom = chart_.settings.line ? static_cast<int>(g_.width * kHouseInner) : rInner;
  for (int j = 0; j < 12; ++j) {
    const int s = (s0 + j) % 12;
    const double theta = theta0 + 30.0 * j;
    const Point from = at(rFrom, theta);
    const Point to = at(rOuter, theta);
    canvas_.Line(from.x, from.y, to.x, to.y);
    const Point g = at(rGlyph, theta + 15);
    const int x = g.x - gW / 2, y = g.y - gH / 2;
    const std::string glyph(1, SignGlyphs[s]);
    canvas_.TextOut(x, y, glyph);
    ringTexts_.push_back(TextBox{x, y, x + canvas_.TextWidth(glyph), y + gH});
  }
}

void WheelPainter::LineAroundTexts(CanvasPoint from, CanvasPoint to) {
  // The parts of the segment inside each box (grown by a pixel), as
  // intervals of its parameter 0…1 (Liang–Barsky), and the line drawn
  // between them.
  std::vector<std::pair<double, double>> cut;
  const double dx = to.x - from.x, dy = to.y - from.y;
  for (const TextBox& b : ringTexts_) {
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {from.x - (b.left - 1), (b.right + 1) - from.x, from.y - (b.top - 1), (b.bottom + 1) - from.y};
    bool inside = true;
    for (int k = 0; k < 4 && inside; ++k) {
      if (p[k] == 0) {
        inside = q[k] >= 0;
      } else if (p[k] < 0) {
        t0 = std::max(t0, q[k] / p[k]);
      } else {
        t1 = std::min(t1, q[k] / p[k]);
      }
    }
    if (inside && t0 < t1) cut.emplace_back(t0, t1);
  }
  std::sort(cut.begin(), cut.end());
  double t = 0;
  auto piece = [&](double a, double b) {
    if (b - a <= 1e-9) return;
    const CanvasPoint line[2] = {{from.x + a * dx, from.y + a * dy}, {from.x + b * dx, from.y + b * dy}};
    canvas_.Polyline(line);
  };
  for (const auto& [a, b] : cut) {
    piece(t, a);
    t = std::max(t, b);
  }
  piece(t, 1);
}

void WheelPainter::DrawAxes() {
  // Ascendant and midheaven across the sign and house rings, from the
  // outer circle to the circle of the true places, with an arrowhead at the
  // angle itself and a short bar across the opposite end. Inside, where the
  // labels stand, the axes are not drawn.
  const double asc = chart_.ascendant.longitude;
  auto at = [&](double r, double theta) { return PolarPoint(g_.cx, g_.cy, r, theta); };
  // On the pixels' centres, as a line between whole pixels is drawn, so that
  // a level or upright axis stays one crisp pixel wide.
  auto exact = [&](double r, double theta) {
    return CanvasPoint{g_.cx + 0.5 + r * std::cos(theta * kPi / 180.0),
                       g_.cy + 0.5 - r * std::sin(theta * kPi / 180.0)};
  };
  canvas_.SetPenColor(Colors::kRed);
  const int rr = static_cast<int>(g_.width * kSignOuter);
  const double inner = g_.width * kHouseInner;
  for (double angle : {asc, chart_.midheaven.longitude}) {
    const double theta = angle - asc + 180.0;
    for (double end : {theta, theta + 180}) LineAroundTexts(exact(rr, end), exact(inner, end));
    const Point a = at(rr, theta);
    const Point l = at(rr, theta - 3);
    const Point r = at(rr, theta + 3);
    canvas_.Line(a.x, a.y, l.x, l.y);
    canvas_.Line(a.x, a.y, r.x, r.y);
    const Point c = at(rr, theta + 177);
    const Point d = at(rr, theta + 183);
    canvas_.Line(c.x, c.y, d.x, d.y);
  }
}

RingLayout WheelPainter::DrawPointRing(WheelRingKind kind, const std::vector<RingPoint>& points, double radius,
                                       bool degrees) {
  RingStyle style;
  style.cx = g_.cx;
  style.cy = g_.cy;
  style.ascendant = chart_.ascendant.longitude;
  style.radius = radius;
  style.degrees = degrees;
  const RingLayout layout = LayOutRing(canvas_, style, points);
  DrawRing(canvas_, layout);
  for (const RingLabel& label : layout.labels) {
    WheelLabel placed{kind, label.body, label.box, {}};
    for (const RingText& t : label.texts) placed.texts.push_back(t.box);
    g_.labels.push_back(std::move(placed));
  }
  canvas_.SetFont(font_);
  return layout;
}

namespace {

ColorRef BodyColor(int body) {
  return body == Sun ? Colors::kRed : (body == Moon || body == NorthNode || body == SouthNode) ? kAmber : Colors::kBlue;
}

}  // namespace

void WheelPainter::DrawBodies() {
  std::vector<RingPoint> natal;
  for (int k = 0; k < kBodyCount; ++k)
    natal.push_back(RingPoint{k, chart_.bodies[k].longitude, BodyColor(k), chart_.bodies[k].retrograde});
  const RingLayout natalRing =
      DrawPointRing(WheelRingKind::Natal, natal, g_.width * kHouseInner, options_.degrees && !IsTransit());
  double inner = natalRing.innerRadius;
  if (IsTransit()) {
    // The transit ring's circle just inside the natal labels.
    const int r = static_cast<int>(inner - 2);
    canvas_.SetPenColor(Colors::kBlack);
    canvas_.SetBrushColor(chart_.settings.bkcolor);
    canvas_.Ellipse(g_.cx - r, g_.cy - r, g_.cx + r, g_.cy + r);
    std::vector<RingPoint> moving;
    for (int k = 0; k < kBodyCount; ++k)
      moving.push_back(RingPoint{k, transit_->longitudes[k], BodyColor(k), transit_->retrograde[k]});
    inner = DrawPointRing(WheelRingKind::Transit, moving, r, false).innerRadius;
  }
  g_.aspectRadius = inner - 2;
}

void WheelPainter::DrawCentre() {
  // The innermost circle with the Sun's sign, large, in it.
  const int r = static_cast<int>(g_.width * kCentre);
  canvas_.SetPenColor(Colors::kBlack);
  canvas_.SetBrushColor(chart_.settings.bkcolor);
  canvas_.Ellipse(g_.cx - r, g_.cy - r, g_.cx + r, g_.cy + r);
  SetFont(kSymbolFontName, 16, Colors::kRed);
  const int gW = canvas_.TextWidth("a");
  const int gH = canvas_.TextHeight("a");
  canvas_.TextOut(g_.cx - gW / 2, g_.cy - gH / 2, std::string(1, SignGlyphs[chart_.bodies[Sun].sign]));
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
    const std::string number = std::to_string(i + 1);
    const int left = x - g_.charWidth / 2, top = y - g_.charHeight / 2;
    canvas_.TextOut(left, top, number);
    ringTexts_.push_back(TextBox{left, top, left + canvas_.TextWidth(number), top + g_.charHeight});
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

  SetFont(kSongFontName, 9, Colors::kGreen);
  int x = x0;
  for (int k = 0; k < kBodyCount; ++k) {
    const double lon = longitudes[k];
    const int sign = SignOf(lon);
    const double inSign = lon - 30.0 * sign;
    const int deg = static_cast<int>(inSign);
    const int min = static_cast<int>((inSign - deg) * 60.0);
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, transit_->retrograde[k] ? "%02d:%02d逆" : "%02d:%02d  ", deg, min);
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
