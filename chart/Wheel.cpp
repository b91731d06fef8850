// The wheel: frame, sign ring, house ring, angle axes and the rings of chart
// points (chart/WheelRing.h), measured from the picture's width.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "chart/ChartSummary.h"
#include "chart/Houses.h"
#include "chart/Palette.h"
#include "chart/TransitAspects.h"
#include "chart/WheelPainter.h"
#include "platform/TextCatalogue.h"

namespace {

using namespace WheelRings;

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
  DrawHouseRing();
  DrawAxes();
  DrawBodies();
  DrawAspectLines();
  DrawCentre();
  DrawLegend();
  if (IsTransit()) DrawTransitLegend();
  return g_;
}

WheelOptions WheelOptionsFor(const ChartSettings& settings, WheelUse use) {
  WheelOptions options;
  options.degrees = use == WheelUse::View && settings.degrees;
  options.aspectLines = settings.aspectLines;
  return options;
}

WheelGeometry DrawChartPicture(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height) {
  return DrawChartPicture(chart, transit, canvas, width, height, WheelOptionsFor(chart.settings, WheelUse::Picture));
}

WheelGeometry DrawChartPicture(const Chart& chart, const TransitChart* transit, Canvas& canvas, int width, int height,
                               const WheelOptions& options) {
  return WheelPainter(chart, transit, canvas, width, height, options).Draw();
}

ColorRef WheelPainter::Legible(ColorRef color) const { return ::Legible(color, chart_.settings.bkcolor); }

// Lines need less contrast than texts to be seen: 3 : 1.
ColorRef WheelPainter::LinePen(ColorRef color) const { return ::Legible(color, chart_.settings.bkcolor, 3.0); }

void WheelPainter::SetFont(std::string_view name, int points, ColorRef color) {
  font_.name = std::string(name);
  font_.points = points;
  font_.color = Legible(color);
  font_.bold = false;
  canvas_.SetFont(font_);
}

void WheelPainter::SetFontColor(ColorRef color) {
  font_.color = Legible(color);
  canvas_.SetFont(font_);
}

int WheelPainter::RunWidth(const Run& parts) {
  int width = 0;
  for (const auto& part : parts) width += canvas_.TextWidth(part.first);
  return width;
}

int WheelPainter::TextRun(int x, int y, const Run& parts) {
  const int start = x;
  for (const auto& [text, color] : parts) {
    SetFontColor(color);
    canvas_.TextOut(x, y, text);
    x += canvas_.TextWidth(text);
  }
  return x - start;
}

void WheelPainter::DrawFrame() {
  g_.cx = g_.cy = static_cast<int>(kCentreOffset * g_.width);

  canvas_.SetBrushColor(chart_.settings.bkcolor);
  canvas_.SetPenColor(LinePen(Colors::kBlack));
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
  canvas_.SetPenColor(LinePen(Colors::kRed));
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
  return body == Sun                                                ? Palette::kSun
         : (body == Moon || body == NorthNode || body == SouthNode) ? Palette::kMoon
                                                                    : Palette::kPlanet;
}

}  // namespace

void WheelPainter::DrawBodies() {
  // The natal bodies inside the house ring. In a transit chart the degrees
  // give way to the transit ring, whose bodies are green; the legend lists
  // both.
  std::vector<RingPoint> natal;
  for (int k = 0; k < kBodyCount; ++k) {
    const BodyPosition& b = chart_.bodies[k];
    natal.push_back(
        RingPoint{k, std::string(BodyShortNames[k]), b.longitude, b.degInSign, Legible(BodyColor(k)), b.retrograde});
  }
  const RingLayout natalRing =
      DrawPointRing(WheelRingKind::Natal, natal, g_.width * kHouseInner, options_.degrees && !IsTransit());
  double inner = natalRing.innerRadius;
  if (IsTransit()) {
    // The transit ring's circle just inside the natal labels.
    const int r = static_cast<int>(inner - 2);
    canvas_.SetPenColor(LinePen(Colors::kBlack));
    canvas_.SetBrushColor(chart_.settings.bkcolor);
    canvas_.Ellipse(g_.cx - r, g_.cy - r, g_.cx + r, g_.cy + r);
    std::vector<RingPoint> moving;
    for (int k = 0; k < kBodyCount; ++k) {
      const double l = transit_->longitudes[k];
      moving.push_back(RingPoint{k, std::string(BodyShortNames[k]), l, l - 30.0 * SignOf(l), Legible(Palette::kTransit),
                                 transit_->retrograde[k]});
    }
    inner = DrawPointRing(WheelRingKind::Transit, moving, r, false).innerRadius;
  }
  g_.aspectRadius = inner - 2;
}

void WheelPainter::DrawAspectLines() {
  // A natal chart's aspects as chords of a circle inside the labels: the
  // easy ones in one colour, the hard ones in another, the conjunctions
  // (whose bodies stand together) none. The centre's disc, drawn next, keeps
  // the middle free for the Sun's sign.
  if (!options_.aspectLines || IsTransit() || g_.aspectRadius <= g_.width * kCentre) return;
  const double r = g_.aspectRadius;
  canvas_.SetPenColor(LinePen(0xA0A0A0));
  canvas_.SetBrushColor(chart_.settings.bkcolor);
  const int ri = static_cast<int>(r);
  canvas_.Ellipse(g_.cx - ri, g_.cy - ri, g_.cx + ri, g_.cy + ri);
  const double asc = chart_.ascendant.longitude;
  auto at = [&](int body) {
    const double theta = ScreenAngle(chart_.bodies[body].longitude, asc) * kPi / 180.0;
    return CanvasPoint{g_.cx + 0.5 + (r - 1) * std::cos(theta), g_.cy + 0.5 - (r - 1) * std::sin(theta)};
  };
  for (const AspectPair& p : chart_.aspects) {
    if (p.aspect == 0) continue;
    canvas_.SetPenColor(LinePen(p.aspect == 1 || p.aspect == 3 ? Palette::kEasyAspect : Palette::kHardAspect));
    const CanvasPoint line[2] = {at(p.first), at(p.second)};
    canvas_.Polyline(line);
  }
}

void WheelPainter::DrawCentre() {
  // The innermost circle with the Sun's sign, large, in it.
  const int r = static_cast<int>(g_.width * kCentre);
  canvas_.SetPenColor(LinePen(Colors::kBlack));
  canvas_.SetBrushColor(chart_.settings.bkcolor);
  canvas_.Ellipse(g_.cx - r, g_.cy - r, g_.cx + r, g_.cy + r);
  SetFont(kSymbolFontName, 16, Colors::kRed);
  const int gW = canvas_.TextWidth("a");
  const int gH = canvas_.TextHeight("a");
  canvas_.TextOut(g_.cx - gW / 2, g_.cy - gH / 2, std::string(1, SignGlyphs[chart_.bodies[Sun].sign]));
}

void WheelPainter::DrawHouseRing() {
  canvas_.SetPenColor(LinePen(Colors::kBlack));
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
