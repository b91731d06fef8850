// The drawing of the sky on a recording canvas, the hover texts and the
// --list text.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "platform/Canvas.h"
#include "sky/SkyInfo.h"
#include "sky/SkyList.h"
#include "sky/SkyRenderer.h"
#include "sky/SkyTime.h"
#include "tests/support/RecordingCanvas.h"

using namespace sky;

namespace {

const Observer kBeijing{116.4, 39.9};

class RendererTest : public testing::Test {
 protected:
  void DrawBeijing(const ViewSettings& view, int w = 1000, int h = 1000) {
    sky_.Compute(UniversalJulianDate({2025, 1, 1, 20, 0, 0.0}, 8), kBeijing);
    canvas_.Clear();
    renderer_.Draw(canvas_, w, h, sky_, view, {"北京", "2025-01-01 20:00  东八区"});
  }
  SkySnapshot sky_;
  RecordingCanvas canvas_;
  SkyRenderer renderer_;
};

TEST_F(RendererTest, EveryBodyInThePictureIsNamedAndNoNamesOverlap) {
  for (ViewMode mode : {ViewMode::Dome, ViewMode::Panorama}) {
    ViewSettings view;
    view.SetMode(mode);
    view.azimuth = mode == ViewMode::Panorama ? 200.0 : 180.0;
    DrawBeijing(view);
    std::vector<LabelRect> names;
    int named = 0;
    for (int b = 0; b < kSkyBodyCount; ++b) {
      const auto& d = renderer_.Bodies()[b];
      if (!d.drawn) continue;
      ASSERT_TRUE(d.label) << BodyName(b);
      ASSERT_TRUE(canvas_.FindText(std::string(BodyName(b)))) << BodyName(b);
      names.push_back(*d.label);
      ++named;
      for (int o = 0; o < kSkyBodyCount; ++o) {
        const auto& other = renderer_.Bodies()[o];
        if (!other.drawn) continue;
        const LabelRect disc{other.at.x - other.radius, other.at.y - other.radius, other.at.x + other.radius,
                             other.at.y + other.radius};
        EXPECT_FALSE(d.label->Overlaps(disc)) << BodyName(b) << " over " << BodyName(o);
      }
    }
    EXPECT_GE(named, mode == ViewMode::Dome ? 6 : 2);
    for (std::size_t i = 0; i < names.size(); ++i)
      for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_FALSE(names[i].Overlaps(names[j]));
  }
}

TEST_F(RendererTest, TheDomeShowsTheHorizonTheSignsAndTheAngles) {
  ViewSettings view;
  DrawBeijing(view);
  for (const char* text : {"北", "东", "南", "西", "上升", "中天", "木星", "猎户座", "天狼", "北京"})
    EXPECT_TRUE(canvas_.FindText(text)) << text;
  // Jupiter (altitude 56°, azimuth 112°) is left of the zenith and a little below it.
  const auto& jupiter = renderer_.Bodies()[kJupiter];
  EXPECT_TRUE(jupiter.aboveHorizon);
  EXPECT_LT(jupiter.at.x, 500);
  EXPECT_GT(jupiter.at.y, 500);
  // The Moon is set: not drawn inside the horizon.
  EXPECT_FALSE(renderer_.Bodies()[kMoon].aboveHorizon);
  // Sign glyphs in the symbol font (codes 0x5E…0x69) for the signs above the horizon.
  int glyphs = 0;
  for (const auto& op : canvas_.OpsOf(RecordingCanvas::Kind::Text))
    if (op.font.name == kSymbolFontName) ++glyphs;
  EXPECT_GE(glyphs, 5);
  EXPECT_LE(glyphs, 8);
  // Texts on the sky leave the stars under them visible.
  for (const auto& op : canvas_.OpsOf(RecordingCanvas::Kind::Text)) EXPECT_FALSE(op.opaqueText) << op.text;
  // Hovering over Jupiter finds Jupiter; empty sky finds nothing.
  EXPECT_EQ(renderer_.HitTest(jupiter.at.x + 1, jupiter.at.y), (SkyObject{SkyObject::Kind::Body, kJupiter}));
  EXPECT_EQ(renderer_.HitTest(5, 995).kind, SkyObject::Kind::None);
}

TEST_F(RendererTest, LayersCanBeSwitchedOff) {
  ViewSettings view;
  DrawBeijing(view);
  const std::size_t all = canvas_.Ops().size();
  view.figures = view.constellationNames = view.starNames = view.ecliptic = false;
  DrawBeijing(view);
  EXPECT_FALSE(canvas_.FindText("猎户座"));
  EXPECT_FALSE(canvas_.FindText("天狼"));
  EXPECT_FALSE(canvas_.FindText("上升"));
  EXPECT_TRUE(canvas_.FindText("木星"));
  EXPECT_LT(canvas_.Ops().size(), all);
  view.grid = GridKind::Equatorial;
  DrawBeijing(view);
  EXPECT_GT(canvas_.OpsOf(RecordingCanvas::Kind::Polyline).size(), 10u);
}

double PolygonArea(const std::vector<CanvasPoint>& p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const CanvasPoint& a = p[i];
    const CanvasPoint& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2.0;
}

TEST_F(RendererTest, TheMoonIsDrawnInItsPhaseLitTowardsTheSun) {
  // Beijing, 2025-01-06 18:00: the Moon near first quarter in the south,
  // the Sun just set in the south-west; the view looks at the Moon.
  sky_.Compute(UniversalJulianDate({2025, 1, 6, 18, 0, 0.0}, 8), kBeijing);
  ViewSettings view;
  view.SetMode(ViewMode::Panorama);
  view.azimuth = sky_.Body(kMoon).horizontal.azimuth;
  view.altitude = sky_.Body(kMoon).horizontal.altitude;
  view.fieldOfView = 12.0;  // close enough that the disc is its true size
  renderer_.Draw(canvas_, 800, 800, sky_, view, {});
  const auto& moon = renderer_.Bodies()[kMoon];
  ASSERT_TRUE(moon.drawn && moon.aboveHorizon);
  const RecordingCanvas::Op* lit = nullptr;
  for (const auto& op : canvas_.Ops())
    if (op.kind == RecordingCanvas::Kind::Polygon && op.filled && op.brush == Rgb(244, 240, 218)) lit = &op;
  ASSERT_TRUE(lit);
  const double disc = 3.14159265358979 * moon.radius * moon.radius;
  const double fraction = sky_.Body(kMoon).illuminated;
  EXPECT_NEAR(PolygonArea(lit->points) / disc, fraction, 0.02);
  EXPECT_GT(fraction, 0.3);
  EXPECT_LT(fraction, 0.6);
  // Its light is on the side of the Sun: the lit part's centre lies from the
  // Moon's centre towards the Sun's place in the picture.
  double cx = 0, cy = 0;
  for (const auto& p : lit->points) {
    cx += p.x;
    cy += p.y;
  }
  cx /= lit->points.size();
  cy /= lit->points.size();
  ScreenPoint sun;
  ASSERT_TRUE(renderer_.LastProjection().Project(sky_.Body(kSun).horizon, sun));
  const double towardsSun = (cx - moon.at.x) * (sun.x - moon.at.x) + (cy - moon.at.y) * (sun.y - moon.at.y);
  EXPECT_GT(towardsSun, 0.0);
}

TEST(SkyInfo, ZodiacPlacesAsTheChartWritesThem) {
  EXPECT_EQ(ZodiacText(138.5516), "狮子18:33");
  EXPECT_EQ(ZodiacText(0.0), "白羊00:00");
  EXPECT_EQ(ZodiacText(359.999), "双鱼29:59");
  EXPECT_EQ(ZodiacText(360.0), "白羊00:00");
  EXPECT_EQ(PlaceText({116.4, 39.9}), "116°24′E  39°54′N");
  EXPECT_EQ(PlaceText({-73.5, -33.45}), "73°30′W  33°27′S");
}

TEST(SkyInfo, HoverTextsSayWhatAndWhere) {
  SkySnapshot sky;
  sky.Compute(UniversalJulianDate({2025, 1, 1, 20, 0, 0.0}, 8), kBeijing);
  const RiseSetTimes jupiterDay{UniversalJulianDate({2025, 1, 1, 14, 56, 0.0}, 8),
                                UniversalJulianDate({2025, 1, 1, 5, 40, 0.0}, 8)};
  const std::string jupiter =
      DescribeObject({SkyObject::Kind::Body, kJupiter}, sky, StarCatalogue::BuiltIn(), jupiterDay, 8);
  EXPECT_EQ(jupiter.substr(0, jupiter.find('\n')), "木星  " + ZodiacText(sky.Body(kJupiter).longitude));
  EXPECT_NE(jupiter.find("星等 -2.7"), std::string::npos) << jupiter;
  EXPECT_NE(jupiter.find("高度 55.95°  方位 111.90°"), std::string::npos) << jupiter;
  EXPECT_NE(jupiter.find("今日 升 14:56  落 05:40"), std::string::npos) << jupiter;
  const std::string moon = DescribeObject({SkyObject::Kind::Body, kMoon}, sky, StarCatalogue::BuiltIn(), {}, 8);
  EXPECT_NE(moon.find("月相 3%"), std::string::npos) << moon;
  RiseSetTimes always;
  always.alwaysUp = true;
  const std::string sirius = DescribeObject({SkyObject::Kind::Star, 0}, sky, StarCatalogue::BuiltIn(), always, 8);
  EXPECT_EQ(sirius.substr(0, sirius.find('\n')), "天狼  Sirius  α CMa");
  EXPECT_NE(sirius.find("全天在地平线上"), std::string::npos);
  const std::string asc = DescribeObject({SkyObject::Kind::Ascendant, 0}, sky, StarCatalogue::BuiltIn(), {}, 8);
  EXPECT_EQ(asc.substr(0, asc.find('\n')), "上升点（生辰星座）  " + ZodiacText(sky.Ascendant()));
}

TEST(SkyList, OneLinePerBodyAndBrightStar) {
  const double jd = UniversalJulianDate({2025, 1, 1, 20, 0, 0.0}, 8);
  const std::string text = SkyListText(jd, 8, kBeijing);
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  ASSERT_EQ(rows.size(), 10u + 22u);  // 22 catalogue stars brighter than 1.5
  const std::regex row(R"(^[^\t]+\t-?\d+\.\d{4}\t\d+\.\d{4}\t(\d\d:\d\d|--:--)\t(\d\d:\d\d|--:--)$)");
  for (const std::string& r : rows) EXPECT_TRUE(std::regex_match(r, row)) << r;
  EXPECT_EQ(rows[0], "太阳\t-33.6502\t266.8940\t07:36\t17:00");
  EXPECT_EQ(rows[4].substr(0, rows[4].find('\t')), "火星");
  EXPECT_EQ(rows[10].substr(0, rows[10].find('\t')), "天狼");
  EXPECT_NE(text.find("老人\t"), std::string::npos);  // Canopus: never up at Beijing
  EXPECT_NE(text.find("# 2025-01-01 20:00 东八区  116°24′E  39°54′N"), std::string::npos);
}

}  // namespace
