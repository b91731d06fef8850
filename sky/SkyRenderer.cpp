#include "sky/SkyRenderer.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

struct ColorStop {
  double at;
  int r, g, b;
};

template <std::size_t N>
ColorRef Interpolate(const ColorStop (&stops)[N], double x) {
  if (x <= stops[0].at) return Rgb(stops[0].r, stops[0].g, stops[0].b);
  for (std::size_t i = 1; i < N; ++i)
    if (x <= stops[i].at) {
      const ColorStop& a = stops[i - 1];
      const ColorStop& b = stops[i];
      const double t = (x - a.at) / (b.at - a.at);
      return Rgb(static_cast<int>(std::lround(a.r + (b.r - a.r) * t)),
                 static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
                 static_cast<int>(std::lround(a.b + (b.b - a.b) * t)));
    }
  return Rgb(stops[N - 1].r, stops[N - 1].g, stops[N - 1].b);
}

// a + (b - a) t, channel by channel.
ColorRef Mix(ColorRef a, ColorRef b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return Rgb(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)), channel(BlueOf(a), BlueOf(b)));
}

// The sky by the Sun's true altitude: night below −18°, the three twilights,
// day above the horizon.
constexpr ColorStop kSkyStops[] = {{-18, 3, 6, 18},   {-12, 7, 14, 36},  {-6, 20, 36, 74},
                                   {-2, 42, 66, 116}, {2, 78, 118, 178}, {10, 96, 146, 210}};
constexpr ColorStop kGroundStops[] = {{-12, 14, 17, 12}, {-4, 26, 30, 20}, {4, 52, 60, 40}};
// Faintest magnitude drawn against the sky of the Sun's altitude.
constexpr ColorStop kLimitStops[] = {{-18, 6, 0, 0}, {-12, 5, 0, 0}, {-6, 3, 0, 0}, {0, 2, 0, 0}};

double LimitingMagnitude(double sunAltitude) {
  if (sunAltitude <= -18) return 6.0;
  for (std::size_t i = 1; i < std::size(kLimitStops); ++i)
    if (sunAltitude <= kLimitStops[i].at) {
      const ColorStop& a = kLimitStops[i - 1];
      const ColorStop& b = kLimitStops[i];
      return a.r + (b.r - a.r) * (sunAltitude - a.at) / (b.at - a.at);
    }
  return 1.6;
}

// Approximate sRGB of a black body at the temperature of a B−V index.
constexpr ColorStop kStarStops[] = {{-0.40, 155, 178, 255}, {-0.20, 172, 192, 255}, {0.00, 205, 216, 255},
                                    {0.30, 236, 238, 255},  {0.60, 255, 244, 232},  {0.90, 255, 226, 190},
                                    {1.20, 255, 208, 150},  {1.60, 255, 184, 112},  {2.00, 255, 160, 90}};

struct BodyLook {
  ColorRef fill;
  ColorRef text;
};
constexpr BodyLook kBodyLooks[kSkyBodyCount] = {
    {Rgb(255, 222, 96), Rgb(255, 226, 120)},   // Sun
    {Rgb(244, 240, 218), Rgb(236, 234, 214)},  // Moon
    {Rgb(196, 190, 184), Rgb(206, 200, 196)},  // Mercury
    {Rgb(255, 250, 224), Rgb(255, 246, 206)},  // Venus
    {Rgb(255, 112, 72), Rgb(255, 140, 110)},   // Mars
    {Rgb(242, 214, 170), Rgb(244, 218, 178)},  // Jupiter
    {Rgb(232, 204, 128), Rgb(236, 210, 140)},  // Saturn
    {Rgb(150, 222, 232), Rgb(160, 226, 236)},  // Uranus
    {Rgb(120, 150, 255), Rgb(144, 170, 255)},  // Neptune
    {Rgb(186, 166, 148), Rgb(196, 178, 160)},  // Pluto
};

constexpr ColorRef kEclipticColor = Rgb(214, 170, 70);
constexpr ColorRef kAngleColor = Rgb(255, 128, 72);
constexpr ColorRef kFigureColor = Rgb(76, 118, 172);
constexpr ColorRef kConstellationNameColor = Rgb(112, 150, 204);
constexpr ColorRef kStarNameColor = Rgb(176, 176, 150);
constexpr ColorRef kHorizonColor = Rgb(120, 160, 110);
constexpr ColorRef kCardinalColor = Rgb(230, 206, 120);
constexpr ColorRef kCaptionColor = Rgb(206, 214, 232);

constexpr const char* kCardinalNames[8] = {"北", "东北", "东", "东南", "南", "西南", "西", "西北"};

CanvasFont Font(std::string_view name, int points, ColorRef color, bool bold = false) {
  CanvasFont f;
  f.name = std::string(name);
  f.points = points;
  f.color = color;
  f.bold = bold;
  return f;
}

}  // namespace

ColorRef StarColor(double colorIndex) { return Interpolate(kStarStops, colorIndex); }

bool SkyRenderer::ToScreen(const Vec3& v, ScreenPoint& p) const { return projection_.Project(v, p); }

void SkyRenderer::Draw(Canvas& canvas, int width, int height, const SkySnapshot& sky, const ViewSettings& view,
                       const std::vector<std::string>& caption) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  view_ = view;
  const bool dome = view.mode == ViewMode::Dome;
  const double altitude = dome ? 90.0 : std::clamp(view.altitude, ViewSettings::kMinPanoramaAltitude, 90.0);
  projection_.Set(view.azimuth, altitude, view.fieldOfView, width_, height_);
  labels_.emplace(width_, height_);
  targets_.clear();
  bodies_ = {};

  const double sunAltitude = sky.Body(kSun).trueAltitude;
  canvas.SetOpaqueText(false);
  canvas.SetOpacity(1.0);
  canvas.SetFillShapes(true);
  DrawBackground(canvas, sunAltitude);
  DrawCaption(canvas, caption);
  if (view.grid != GridKind::None) DrawGrid(canvas, sky, view.grid);
  if (view.figures) DrawFigures(canvas, sky);
  if (view.ecliptic) DrawEcliptic(canvas, sky);
  DrawStars(canvas, sky, sunAltitude);
  DrawHorizon(canvas);
  DrawBodies(canvas, sky);
  if (view.ecliptic) DrawAngles(canvas, sky);
  DrawNames(canvas, sky);
  canvas.SetOpacity(1.0);
  canvas.SetPenWidth(1.0);
  canvas.SetFillShapes(true);
  canvas.SetOpaqueText(true);
}

void SkyRenderer::DrawBackground(Canvas& canvas, double sunAltitude) {
  skyColor_ = Interpolate(kSkyStops, sunAltitude);
  const ColorRef ground = Interpolate(kGroundStops, sunAltitude);
  canvas.SetPenColor(ground);
  canvas.SetBrushColor(ground);
  canvas.Rectangle(0, 0, width_, height_);

  const Projection::Circle c = projection_.HorizonCircle();
  // The sky, brightening softly towards the horizon.
  const ColorRef glow = Mix(skyColor_, Rgb(120, 144, 190), 0.22);
  const double band = std::max(20.0, projection_.PixelsPerRadian() * 0.35);
  canvas.GradientCircle(c.cx, c.cy, c.radius, skyColor_, glow, std::max(0.0, 1.0 - band / c.radius));
}

void SkyRenderer::FlushRun(Canvas& canvas) {
  if (run_.size() >= 2) canvas.Polyline(run_);
  run_.clear();
}

void SkyRenderer::DrawCurve(Canvas& canvas, const std::vector<Vec3>& d, bool closed, bool belowToo) {
  run_.clear();
  const std::size_t n = d.size();
  if (n < 2) return;
  const std::size_t segments = closed ? n : n - 1;
  ScreenPoint p;
  auto add = [&](const Vec3& v) {
    if (ToScreen(v, p))
      run_.push_back({p.x, p.y});
    else
      FlushRun(canvas);
  };
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec3& a = d[i];
    const Vec3& b = d[(i + 1) % n];
    const bool aUp = belowToo || a.z >= 0.0;
    const bool bUp = belowToo || b.z >= 0.0;
    if (aUp && run_.empty()) add(a);
    if (aUp && bUp) {
      add(b);
    } else if (aUp != bUp) {
      // The chord meets the horizon where z = 0; normalised, that point lies
      // on the great circle through a and b.
      const double t = a.z / (a.z - b.z);
      const Vec3 crossing = (a + (b - a) * t).Unit();
      if (!aUp) run_.clear();
      add(crossing);
      if (bUp)
        add(b);
      else
        FlushRun(canvas);
    }
  }
  FlushRun(canvas);
}

void SkyRenderer::DrawGrid(Canvas& canvas, const SkySnapshot& sky, GridKind kind) {
  // Lines in colours mixed with the sky's rather than translucent: the same
  // look on the plain sky, and the raster canvas draws opaque lines faster.
  canvas.SetPenWidth(1.0);
  if (kind == GridKind::Horizontal) {
    canvas.SetPenColor(Mix(skyColor_, Rgb(90, 140, 100), 0.5));
    for (int alt = 15; alt < 90; alt += 15) {
      curve_.clear();
      for (int az = 0; az < 360; az += 3) curve_.push_back(HorizonVector({double(alt), double(az)}));
      DrawCurve(canvas, curve_, true);
    }
    for (int az = 0; az < 360; az += 30) {
      curve_.clear();
      for (int alt = 0; alt <= 75; alt += 5) curve_.push_back(HorizonVector({double(alt), double(az)}));
      DrawCurve(canvas, curve_, false);
    }
  } else {
    canvas.SetPenColor(Mix(skyColor_, Rgb(90, 120, 190), 0.5));
    for (int dec = -75; dec <= 75; dec += 15) {
      curve_.clear();
      for (int ra = 0; ra < 360; ra += 3) curve_.push_back(sky.FromEquator(ra, dec));
      canvas.SetPenWidth(dec == 0 ? 1.6 : 1.0);
      DrawCurve(canvas, curve_, true);
    }
    canvas.SetPenWidth(1.0);
    for (int ra = 0; ra < 360; ra += 30) {
      curve_.clear();
      for (int dec = -85; dec <= 85; dec += 5) curve_.push_back(sky.FromEquator(ra, dec));
      DrawCurve(canvas, curve_, false);
    }
  }
}

void SkyRenderer::DrawFigures(Canvas& canvas, const SkySnapshot& sky) {
  canvas.SetPenColor(Mix(skyColor_, kFigureColor, 0.75));
  canvas.SetPenWidth(1.0);
  for (const StickFigure& figure : catalogue_.Figures()) {
    curve_.clear();
    for (const Vec3& p : figure.points) curve_.push_back(sky.FromCatalogue(p));
    DrawCurve(canvas, curve_, false);
  }
}

void SkyRenderer::DrawEcliptic(Canvas& canvas, const SkySnapshot& sky) {
  canvas.SetPenColor(Mix(skyColor_, kEclipticColor, 0.9));
  canvas.SetPenWidth(1.0);
  curve_.clear();
  for (int l = 0; l < 360; ++l) curve_.push_back(sky.FromEcliptic(l, 0.0));
  DrawCurve(canvas, curve_, true);
  // The signs' boundaries: short strokes across the ecliptic.
  for (int k = 0; k < 12; ++k) {
    curve_.clear();
    for (int b = -4; b <= 4; b += 2) curve_.push_back(sky.FromEcliptic(30.0 * k, b));
    DrawCurve(canvas, curve_, false);
  }
  // The glyphs in the middle of each sign, a little north of the ecliptic.
  canvas.SetFont(Font(kSymbolFontName, 13, kEclipticColor));
  for (int k = 0; k < 12; ++k) {
    const Vec3 v = sky.FromEcliptic(30.0 * k + 15.0, 5.0);
    ScreenPoint p;
    if (v.z < 0.01 || !ToScreen(v, p)) continue;
    const std::string glyph(1, static_cast<char>(0x5E + k));
    const int w = canvas.TextWidth(glyph);
    const int h = canvas.TextHeight(glyph);
    const LabelRect r{p.x - w / 2.0, p.y - h / 2.0, p.x + w / 2.0, p.y + h / 2.0};
    if (r.right < 0 || r.left > width_ || r.bottom < 0 || r.top > height_) continue;
    canvas.TextOut(static_cast<int>(std::lround(r.left)), static_cast<int>(std::lround(r.top)), glyph);
    labels_->AddObstacle(r);
  }
}

void SkyRenderer::DrawStars(Canvas& canvas, const SkySnapshot& sky, double sunAltitude) {
  const std::vector<Star>& stars = catalogue_.Stars();
  const double limit = LimitingMagnitude(sunAltitude);
  const double zoom = std::clamp(std::pow(ViewSettings::kDomeFieldOfView / projection_.FieldOfView(), 0.35), 0.8, 2.4);
  const double scale = zoom * std::clamp(std::min(width_, height_) / 800.0, 0.7, 1.6);
  canvas.SetPenWidth(0);
  ScreenPoint p;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    const Star& s = stars[i];
    if (s.magnitude > limit) break;  // brightest first
    const Vec3 v = sky.FromCatalogue(s.direction);
    if (v.z < 0.0 || !ToScreen(v, p)) continue;
    if (p.x < -8 || p.y < -8 || p.x > width_ + 8 || p.y > height_ + 8) continue;
    double r = 0.42 * std::pow(1.34, 6.5 - s.magnitude) * scale;
    // Faint stars: a smallest disc that fades instead of shrinking.
    double strength = std::clamp(0.45 + 0.3 * (limit - s.magnitude), 0.0, 1.0);
    if (r < 0.75) {
      strength *= r / 0.75;
      r = 0.75;
    }
    const ColorRef color = s.hasColorIndex ? StarColor(s.colorIndex) : Rgb(240, 240, 255);
    if (s.magnitude < 1.0 && strength > 0.5) {
      canvas.SetBrushColor(color);
      canvas.SetOpacity(0.16);
      canvas.Circle(p.x, p.y, r * 2.3);
      canvas.SetOpacity(1.0);
    }
    canvas.SetBrushColor(Mix(skyColor_, color, strength));
    canvas.Circle(p.x, p.y, r);
    if (s.magnitude < 5.0) targets_.push_back({p, r, {SkyObject::Kind::Star, static_cast<int>(i)}});
  }
}

void SkyRenderer::DrawHorizon(Canvas& canvas) {
  const Projection::Circle c = projection_.HorizonCircle();
  // Two one-pixel circles make a line of two, cheaper than one wide pen.
  canvas.SetFillShapes(false);
  canvas.SetPenColor(kHorizonColor);
  canvas.SetPenWidth(1.0);
  canvas.Circle(c.cx, c.cy, c.radius);
  canvas.Circle(c.cx, c.cy, c.radius - 0.8);
  canvas.SetFillShapes(true);

  for (int k = 0; k < 8; ++k) {
    const double az = 45.0 * k;
    ScreenPoint on, below;
    if (!ToScreen(HorizonVector({0.0, az}), on) || !ToScreen(HorizonVector({-4.0, az}), below)) continue;
    double dx = below.x - on.x, dy = below.y - on.y;
    const double len = std::hypot(dx, dy);
    if (len < 1e-6) continue;
    dx /= len;
    dy /= len;
    const bool main = k % 2 == 0;
    canvas.SetFont(
        Font(kHeiFontName, main ? 13 : 9, main ? kCardinalColor : Mix(kCardinalColor, skyColor_, 0.3), main));
    const std::string text = kCardinalNames[k];
    const int w = canvas.TextWidth(text);
    const int h = canvas.TextHeight(text);
    const double reach = 4.0 + 0.5 * std::fabs(dx) * w + 0.5 * std::fabs(dy) * h;
    const double x = on.x + dx * reach - w / 2.0;
    const double y = on.y + dy * reach - h / 2.0;
    if (x < 0 || y < 0 || x + w > width_ || y + h > height_) continue;
    canvas.TextOut(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), text);
    labels_->AddObstacle({x, y, x + w, y + h});
  }
}

void SkyRenderer::Label(Canvas& canvas, const ScreenPoint& at, double radius, const std::string& text, bool required,
                        std::optional<LabelRect>* placed) {
  const int w = canvas.TextWidth(text);
  const int h = canvas.TextHeight(text);
  const std::optional<LabelRect> r = labels_->Place(at.x, at.y, radius, w, h, required);
  if (placed) *placed = r;
  if (!r) return;
  canvas.TextOut(static_cast<int>(std::lround(r->left)), static_cast<int>(std::lround(r->top)), text);
}

void SkyRenderer::DrawBodies(Canvas& canvas, const SkySnapshot& sky) {
  const double ppr = projection_.PixelsPerRadian();
  // Discs first, all of them, so that no name is put over a body.
  for (int b = 0; b < kSkyBodyCount; ++b) {
    const BodyState& s = sky.Body(b);
    DrawnBody& d = bodies_[b];
    if (!ToScreen(s.horizon, d.at)) continue;
    d.aboveHorizon = s.horizontal.altitude >= 0.0;
    if (b == kSun || b == kMoon)
      d.radius = std::max(7.0, s.angularRadius * kRadiansPerDegree * ppr);
    else
      d.radius = std::clamp(3.2 - 0.55 * s.magnitude, 2.4, 6.0);
    const double r = d.radius;
    if (d.at.x < -r || d.at.y < -r || d.at.x > width_ + r || d.at.y > height_ + r) continue;
    d.drawn = true;
    labels_->AddDisc(d.at.x, d.at.y, r + 1.0);
  }
  // Faint ones under bright ones; the Sun and the Moon on top.
  static constexpr int kOrder[kSkyBodyCount] = {kPluto,   kNeptune, kUranus, kSaturn, kMars,
                                                kJupiter, kMercury, kVenus,  kSun,    kMoon};
  for (int b : kOrder) {
    const DrawnBody& d = bodies_[b];
    if (!d.drawn) continue;
    const BodyLook& look = kBodyLooks[b];
    canvas.SetOpacity(d.aboveHorizon ? 1.0 : 0.4);
    if (b == kSun) {
      canvas.SetPenWidth(0);
      canvas.SetBrushColor(look.fill);
      const double base = d.aboveHorizon ? 1.0 : 0.4;
      canvas.SetOpacity(0.12 * base);
      canvas.Circle(d.at.x, d.at.y, d.radius * 2.6);
      canvas.SetOpacity(0.25 * base);
      canvas.Circle(d.at.x, d.at.y, d.radius * 1.6);
      canvas.SetOpacity(base);
      canvas.Circle(d.at.x, d.at.y, d.radius);
    } else if (b == kMoon) {
      DrawMoon(canvas, sky, d.at, d.radius);
    } else {
      canvas.SetPenWidth(0);
      canvas.SetBrushColor(look.fill);
      canvas.Circle(d.at.x, d.at.y, d.radius);
      // A thin ring tells a planet from a star.
      canvas.SetFillShapes(false);
      canvas.SetPenWidth(1.0);
      canvas.SetPenColor(look.fill);
      canvas.SetOpacity((d.aboveHorizon ? 1.0 : 0.4) * 0.55);
      canvas.Circle(d.at.x, d.at.y, d.radius + 2.5);
      canvas.SetFillShapes(true);
    }
    targets_.push_back({d.at, d.radius + 2.0, {SkyObject::Kind::Body, b}});
  }
  // Names: the Sun and the Moon first, then the planets by brightness.
  static constexpr int kNameOrder[kSkyBodyCount] = {kSun,     kMoon,   kVenus,  kJupiter, kMars,
                                                    kMercury, kSaturn, kUranus, kNeptune, kPluto};
  for (int b : kNameOrder) {
    DrawnBody& d = bodies_[b];
    if (!d.drawn) continue;
    canvas.SetOpacity(d.aboveHorizon ? 1.0 : 0.5);
    canvas.SetFont(Font(kHeiFontName, 10, kBodyLooks[b].text));
    Label(canvas, d.at, d.radius + 1.0, std::string(BodyName(b)), true, &d.label);
  }
  canvas.SetOpacity(1.0);
  canvas.SetPenWidth(1.0);
}

void SkyRenderer::DrawMoon(Canvas& canvas, const SkySnapshot& sky, const ScreenPoint& at, double r) {
  const BodyState& moon = sky.Body(kMoon);
  const double base = moon.horizontal.altitude >= 0.0 ? 1.0 : 0.4;
  canvas.SetOpacity(base);
  canvas.SetPenWidth(1.0);
  canvas.SetPenColor(Rgb(90, 94, 110));
  canvas.SetBrushColor(Rgb(42, 46, 60));
  canvas.Circle(at.x, at.y, r);

  // The screen direction towards the Sun: a step along the great circle from
  // the Moon towards the Sun, projected.
  const Vec3 m = moon.horizon;
  const Vec3 s = sky.Body(kSun).horizon;
  Vec3 towards = s - m * m.Dot(s);
  double ux = 1.0, uy = 0.0;
  ScreenPoint step;
  if (towards.Length() > 1e-9) {
    towards = towards.Unit();
    const double a = 0.5 * kRadiansPerDegree;
    if (ToScreen(m * std::cos(a) + towards * std::sin(a), step)) {
      const double dx = step.x - at.x, dy = step.y - at.y;
      const double len = std::hypot(dx, dy);
      if (len > 1e-9) {
        ux = dx / len;
        uy = dy / len;
      }
    }
  }
  const double vx = -uy, vy = ux;  // across
  // The lit part: the limb on the Sun's side, back along the terminator, an
  // ellipse whose half-width is r cos(phase angle).
  const double k = std::cos(moon.phaseAngle * kRadiansPerDegree);
  std::vector<CanvasPoint> lit;
  const int n = 24;
  for (int i = 0; i <= n; ++i) {
    const double t = -kPi / 2 + kPi * i / n;
    const double x = r * std::cos(t), y = r * std::sin(t);
    lit.push_back({at.x + x * ux + y * vx, at.y + x * uy + y * vy});
  }
  for (int i = n; i >= 0; --i) {
    const double t = -kPi / 2 + kPi * i / n;
    const double x = -k * r * std::cos(t), y = r * std::sin(t);
    lit.push_back({at.x + x * ux + y * vx, at.y + x * uy + y * vy});
  }
  canvas.SetPenWidth(0);
  canvas.SetBrushColor(kBodyLooks[kMoon].fill);
  canvas.Polygon(lit);
  canvas.SetPenWidth(1.0);
}

void SkyRenderer::DrawAngles(Canvas& canvas, const SkySnapshot& sky) {
  const struct {
    double longitude;
    const char* label;
    SkyObject::Kind kind;
  } angles[] = {{sky.Ascendant(), "上升", SkyObject::Kind::Ascendant},
                {sky.Midheaven(), "中天", SkyObject::Kind::Midheaven}};
  canvas.SetFont(Font(kHeiFontName, 10, kAngleColor, true));
  for (const auto& a : angles) {
    const Vec3 v = sky.FromEcliptic(a.longitude, 0.0);
    ScreenPoint p;
    if (!ToScreen(v, p) || p.x < 0 || p.y < 0 || p.x > width_ || p.y > height_) continue;
    canvas.SetOpacity(v.z >= -0.01 ? 1.0 : 0.45);
    canvas.SetFillShapes(false);
    canvas.SetPenColor(kAngleColor);
    canvas.SetPenWidth(2.0);
    // A diamond on the ecliptic.
    const double s = 6.0;
    const CanvasPoint diamond[4] = {{p.x, p.y - s}, {p.x + s, p.y}, {p.x, p.y + s}, {p.x - s, p.y}};
    canvas.Polygon(diamond);
    canvas.SetFillShapes(true);
    canvas.SetPenWidth(1.0);
    labels_->AddDisc(p.x, p.y, s);
    Label(canvas, p, s, a.label, true);
    targets_.push_back({p, s, {a.kind, 0}});
  }
  canvas.SetOpacity(1.0);
}

void SkyRenderer::DrawNames(Canvas& canvas, const SkySnapshot& sky) {
  const double fov = projection_.FieldOfView();
  ScreenPoint p;
  if (view_.starNames) {
    const double limit = fov > 150 ? 1.6 : fov > 80 ? 2.3 : 3.2;
    canvas.SetFont(Font(kHeiFontName, 8, kStarNameColor));
    const std::vector<Star>& stars = catalogue_.Stars();
    for (std::size_t i = 0; i < stars.size() && stars[i].magnitude <= limit; ++i) {
      const Star& s = stars[i];
      if (s.nameZh.empty()) continue;
      const Vec3 v = sky.FromCatalogue(s.direction);
      if (v.z < 0.02 || !ToScreen(v, p)) continue;
      if (p.x < 0 || p.y < 0 || p.x > width_ || p.y > height_) continue;
      const double r = 0.42 * std::pow(1.34, 6.5 - s.magnitude);
      Label(canvas, p, std::min(r, 4.0), std::string(s.nameZh), false);
    }
  }
  if (view_.constellationNames) {
    const int maxRank = fov > 150 ? 2 : 3;
    canvas.SetFont(Font(kHeiFontName, 9, kConstellationNameColor));
    for (const Constellation& c : catalogue_.Constellations()) {
      if (c.rank > maxRank) continue;
      const Vec3 v = sky.FromCatalogue(c.labelDirection);
      if (v.z < 0.05 || !ToScreen(v, p)) continue;
      const std::string text(c.nameZh);
      const int w = canvas.TextWidth(text);
      const int h = canvas.TextHeight(text);
      std::optional<LabelRect> r = labels_->PlaceAt({p.x - w / 2.0, p.y - h / 2.0, p.x + w / 2.0, p.y + h / 2.0});
      if (!r) r = labels_->Place(p.x, p.y, 2.0, w, h, false);
      if (!r) continue;
      canvas.TextOut(static_cast<int>(std::lround(r->left)), static_cast<int>(std::lround(r->top)), text);
    }
  }
}

void SkyRenderer::DrawCaption(Canvas& canvas, const std::vector<std::string>& caption) {
  canvas.SetFont(Font(kHeiFontName, 10, kCaptionColor));
  int y = 6;
  for (const std::string& line : caption) {
    const int w = canvas.TextWidth(line);
    const int h = canvas.TextHeight(line);
    canvas.TextOut(8, y, line);
    labels_->AddObstacle({8.0, double(y), 8.0 + w, double(y + h)});
    y += h + 4;
  }
}

SkyObject SkyRenderer::HitTest(double x, double y) const {
  SkyObject best;
  double bestScore = 1e300;
  for (const Target& t : targets_) {
    const double d = std::hypot(t.at.x - x, t.at.y - y);
    const double reach = std::max(t.radius + 3.0, 6.0);
    if (d > reach) continue;
    // Bodies and the angles before stars, then the nearest.
    const double score = d - (t.object.kind == SkyObject::Kind::Star ? 0.0 : 4.0);
    if (score < bestScore) {
      bestScore = score;
      best = t.object;
    }
  }
  return best;
}

}  // namespace sky
