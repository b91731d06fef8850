#include "platform/qt/QtVectorCanvas.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFontNames.h"

namespace {

// Outlines are kept in thousandths of an em, in whole units: exact enough at
// any size a picture is shown (a thousandth of a 12-pixel em is 0.012 px).
constexpr double kGlyphUnits = 1000;
constexpr double kPi = 3.14159265358979323846;

// A number with at most `decimals` decimals, without trailing zeros.
void AppendNumber(std::string& out, double v, int decimals = 2) {
  char buffer[48];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  char* end = result.ptr;
  if (decimals > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  out.append(text == "-0" ? std::string_view("0") : text);
}

void AppendInteger(std::string& out, long long v) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}

// One glyph's outline: path elements in units (y down, from the origin on the
// baseline), its advance and its ink box.
struct Outline {
  struct Point {
    char kind;  // 'M', 'L', 'C' (a cubic takes three points, the first 'C')
    int x, y;
  };
  std::vector<Point> points;
  int advance = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The glyphs of every face met so far, for the whole program: a picture
// draws the same few dozen characters again and again, and so do the next
// pictures.
class GlyphStore {
 public:
  static GlyphStore& Shared() {
    static GlyphStore store;
    return store;
  }

  // The id of glyph `index` of the face of `raw`, its outline taken once.
  int Glyph(const QRawFont& raw, quint32 index) {
    const int face = Face(raw);
    const auto key = std::make_pair(face, index);
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    QRawFont unit = faces_[face];
    Outline o;
    const QPainterPath path = unit.pathForGlyph(index);
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      const char kind = e.type == QPainterPath::MoveToElement    ? 'M'
                        : e.type == QPainterPath::LineToElement  ? 'L'
                        : e.type == QPainterPath::CurveToElement ? 'C'
                                                                 : 'D';
      o.points.push_back({kind, static_cast<int>(std::lround(e.x)), static_cast<int>(std::lround(e.y))});
    }
    const QList<QPointF> advances = unit.advancesForGlyphIndexes(QList<quint32>{index});
    o.advance = advances.isEmpty() ? 0 : static_cast<int>(std::lround(advances[0].x()));
    const QRectF box = path.boundingRect();
    o.left = static_cast<int>(std::floor(box.left()));
    o.top = static_cast<int>(std::floor(box.top()));
    o.right = static_cast<int>(std::ceil(box.right()));
    o.bottom = static_cast<int>(std::ceil(box.bottom()));
    outlines_.push_back(std::move(o));
    faceOf_.push_back(face);
    const int id = static_cast<int>(outlines_.size()) - 1;
    ids_.emplace(key, id);
    return id;
  }
  const Outline& OutlineOf(int glyph) const { return outlines_[static_cast<std::size_t>(glyph)]; }
  int FaceOf(int glyph) const { return faceOf_[static_cast<std::size_t>(glyph)]; }

 private:
  int Face(const QRawFont& raw) {
    const QString key = raw.familyName() + '|' + raw.styleName() + '|' + QString::number(raw.weight()) + '|' +
                        QString::number(static_cast<int>(raw.style()));
    if (auto it = faceIds_.find(key); it != faceIds_.end()) return it->second;
    QRawFont unit = raw;
    unit.setPixelSize(kGlyphUnits);
    faces_.push_back(unit);
    const int id = static_cast<int>(faces_.size()) - 1;
    faceIds_.emplace(key, id);
    return id;
  }

  std::map<QString, int> faceIds_;
  std::vector<QRawFont> faces_;
  std::map<std::pair<int, quint32>, int> ids_;
  std::vector<Outline> outlines_;
  std::vector<int> faceOf_;
};

// A text as glyphs: each with its place (pixels from the text's start on
// the baseline) and the characters it stands for.
struct ShapedText {
  struct Glyph {
    int id;
    double x, y;
    QString chars;
  };
  double size = 0;  // pixels per em
  std::vector<Glyph> glyphs;
};

ShapedText Shape(const QFont& font, const QString& shown) {
  ShapedText s;
  s.size = font.pixelSize();
  if (shown.isEmpty()) return s;
  QTextLayout layout(shown, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  const double baseline = line.ascent();
  GlyphStore& store = GlyphStore::Shared();
  auto add = [&](const QGlyphRun& run, const QString& chars) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i)
      s.glyphs.push_back(
          {store.Glyph(run.rawFont(), indexes[i]), positions[i].x(), positions[i].y() - baseline, chars});
  };
  const QList<QGlyphRun> runs = layout.glyphRuns();
  const QList<uint> codes = shown.toUcs4();
  qsizetype glyphCount = 0;
  for (const QGlyphRun& run : runs) glyphCount += run.glyphIndexes().size();
  if (runs.size() == 1 && glyphCount == codes.size() && !runs[0].isRightToLeft()) {
    // One face, a glyph for each character: they pair in order.
    const QGlyphRun& run = runs[0];
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      const char32_t c = codes[i];
      s.glyphs.push_back({store.Glyph(run.rawFont(), indexes[i]), positions[i].x(), positions[i].y() - baseline,
                          QString::fromUcs4(&c, 1)});
    }
    return s;
  }
  // Several faces, or glyphs that do not pair with the characters: ask the
  // layout for the glyphs of each character in turn.
  for (qsizetype i = 0; i < shown.size();) {
    const qsizetype length = shown[i].isHighSurrogate() && i + 1 < shown.size() ? 2 : 1;
    const QString chars = shown.mid(i, length);
    const std::size_t before = s.glyphs.size();
    for (const QGlyphRun& run : layout.glyphRuns(static_cast<int>(i), static_cast<int>(length))) add(run, chars);
    if (s.glyphs.size() == before && before > 0) s.glyphs.back().chars += chars;  // a ligature's second character
    i += length;
  }
  return s;
}

// Shaped texts by font and text, for the whole program (bounded).
const ShapedText& ShapeCached(const CanvasFont& canvasFont, const QFont& font, const QString& shown) {
  static std::map<std::tuple<std::string, int, bool, QString>, ShapedText> cache;
  auto key = std::make_tuple(canvasFont.name, canvasFont.points, canvasFont.bold, shown);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= 4000) cache.clear();
  return cache.emplace(std::move(key), Shape(font, shown)).first->second;
}

struct Paint {
  bool on = false;
  ColorRef color = 0;
};

}  // namespace

// What the canvas draws, in layout pixels, to a file format.
struct QtVectorCanvas::Writer {
  virtual ~Writer() = default;
  virtual void Opacity(double alpha) = 0;
  virtual void FillRect(double left, double top, double width, double height, ColorRef color) = 0;
  virtual void StrokeRect(double left, double top, double width, double height, ColorRef color, double pen) = 0;
  virtual void Ellipse(double cx, double cy, double rx, double ry, Paint fill, Paint stroke, double pen) = 0;
  // A straight line with flat ends.
  virtual void Line(CanvasPoint a, CanvasPoint b, ColorRef color, double pen) = 0;
  // Joined segments with round ends, closed and filled (even-odd) or not.
  virtual void Path(std::span<const CanvasPoint> points, bool closed, Paint fill, Paint stroke, double pen) = 0;
  virtual void Text(double x, double baseline, const ShapedText& text, ColorRef color) = 0;
  virtual QByteArray Finish() = 0;
};

namespace {

void AppendHexColor(std::string& out, ColorRef c) {
  static const char* digits = "0123456789abcdef";
  out += '#';
  for (int v : {RedOf(c), GreenOf(c), BlueOf(c)}) {
    out += digits[v >> 4];
    out += digits[v & 15];
  }
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

class SvgWriter : public QtVectorCanvas::Writer {
 public:
  SvgWriter(int width, int height, int outputWidth, const std::string& title)
      : width_(width), height_(height), outputWidth_(outputWidth), title_(title) {
    body_.reserve(1 << 16);
  }

  void Opacity(double alpha) override { alpha_ = alpha; }

  void FillRect(double left, double top, double width, double height, ColorRef color) override {
    body_ += "<rect";
    Numbers({{"x", left}, {"y", top}, {"width", width}, {"height", height}});
    Fill({true, color});
    End();
  }

  void StrokeRect(double left, double top, double width, double height, ColorRef color, double pen) override {
    body_ += "<rect";
    Numbers({{"x", left}, {"y", top}, {"width", width}, {"height", height}});
    Fill({});
    Stroke({true, color}, pen);
    End();
  }

  void Ellipse(double cx, double cy, double rx, double ry, Paint fill, Paint stroke, double pen) override {
    body_ += "<ellipse";
    Numbers({{"cx", cx}, {"cy", cy}, {"rx", rx}, {"ry", ry}});
    Fill(fill);
    Stroke(stroke, pen);
    End();
  }

  void Line(CanvasPoint a, CanvasPoint b, ColorRef color, double pen) override {
    body_ += "<line";
    Numbers({{"x1", a.x}, {"y1", a.y}, {"x2", b.x}, {"y2", b.y}});
    Stroke({true, color}, pen);
    End();
  }

  void Path(std::span<const CanvasPoint> points, bool closed, Paint fill, Paint stroke, double pen) override {
    body_ += closed ? "<polygon points=\"" : "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i) body_ += ' ';
      AppendNumber(body_, points[i].x);
      body_ += ',';
      AppendNumber(body_, points[i].y);
    }
    body_ += '"';
    Fill(fill);
    if (closed && fill.on) body_ += " fill-rule=\"evenodd\"";
    Stroke(stroke, pen);
    if (stroke.on) body_ += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    End();
  }

  void Text(double x, double baseline, const ShapedText& text, ColorRef color) override {
    if (text.glyphs.empty()) return;
    // The glyphs' outlines are in units of a thousandth of an em: one group
    // scaled to the text's size, each glyph placed in those units.
    const double scale = text.size / kGlyphUnits;
    body_ += "<g fill=\"";
    AppendHexColor(body_, color);
    body_ += "\" transform=\"matrix(";
    AppendNumber(body_, scale, 5);
    body_ += " 0 0 ";
    AppendNumber(body_, scale, 5);
    body_ += ' ';
    AppendNumber(body_, x);
    body_ += ' ';
    AppendNumber(body_, baseline);
    body_ += ")\"";
    Opacity();
    body_ += '>';
    for (const ShapedText::Glyph& g : text.glyphs) {
      const Outline& o = GlyphStore::Shared().OutlineOf(g.id);
      if (o.points.empty()) continue;  // a space
      body_ += "<use xlink:href=\"#";
      body_ += Id(g.id);
      body_ += '"';
      const double gx = std::round(g.x / scale), gy = std::round(g.y / scale);
      if (gx != 0) Numbers({{"x", gx}});
      if (gy != 0) Numbers({{"y", gy}});
      body_ += "/>";
    }
    body_ += "</g>\n";
  }

  QByteArray Finish() override {
    std::string out;
    out.reserve(body_.size() + defs_.size() + 1024);
    const int shownWidth = outputWidth_ > 0 ? outputWidth_ : width_;
    const long long shownHeight = std::llround(static_cast<double>(height_) * shownWidth / width_);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
    out += " width=\"" + std::to_string(shownWidth) + "\" height=\"" + std::to_string(shownHeight) + "\"";
    out += " viewBox=\"0 0 " + std::to_string(width_) + " " + std::to_string(height_) + "\">\n";
    out += "<title>" + XmlEscaped(title_) + "</title>\n<desc>Sidero</desc>\n<defs>\n";
    out += defs_;
    out += "</defs>\n";
    out += body_;
    out += "</svg>\n";
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
  }

 private:
  // The id of a glyph's <path>, written into the definitions the first time.
  const std::string& Id(int glyph) {
    if (static_cast<std::size_t>(glyph) >= ids_.size()) ids_.resize(static_cast<std::size_t>(glyph) + 1);
    std::string& id = ids_[static_cast<std::size_t>(glyph)];
    if (!id.empty()) return id;
    id = "g" + std::to_string(defined_++);
    defs_ += "<path id=\"" + id + "\" d=\"";
    const Outline& o = GlyphStore::Shared().OutlineOf(glyph);
    // Relative moves between the whole units keep the numbers short and the
    // points exact.
    int x = 0, y = 0, startX = 0, startY = 0;
    char last = 0;
    for (std::size_t i = 0; i < o.points.size(); ++i) {
      const Outline::Point& p = o.points[i];
      const char kind = p.kind == 'M' ? 'm' : p.kind == 'L' ? 'l' : p.kind == 'C' ? 'c' : 0;
      if (p.kind == 'M' && i > 0) {
        // Closing a contour goes back to its start.
        defs_ += 'z';
        last = 'z';
        x = startX;
        y = startY;
      }
      if (kind && kind != last) {
        defs_ += kind;
        last = kind;
      } else {
        defs_ += ' ';
      }
      const int dx = p.x - x, dy = p.y - y;
      AppendInteger(defs_, dx);
      if (dy >= 0) defs_ += ' ';
      AppendInteger(defs_, dy);
      if (p.kind == 'M') {
        startX = p.x;
        startY = p.y;
      }
      // The control points of a cubic are relative to the segment's start.
      if (p.kind != 'C' && p.kind != 'D') {
        x = p.x;
        y = p.y;
      } else if (i + 1 >= o.points.size() || o.points[i + 1].kind != 'D') {
        x = p.x;
        y = p.y;
      }
    }
    defs_ += "z\"/>\n";
    return id;
  }

  // ` name="value"` for each pair.
  void Numbers(std::initializer_list<std::pair<const char*, double>> attributes) {
    for (const auto& [name, value] : attributes) {
      body_ += ' ';
      body_ += name;
      body_ += "=\"";
      AppendNumber(body_, value);
      body_ += '"';
    }
  }

  void Opacity() {
    if (alpha_ >= 1) return;
    body_ += " opacity=\"";
    AppendNumber(body_, alpha_, 3);
    body_ += '"';
  }

  void Fill(Paint fill) {
    body_ += " fill=\"";
    if (fill.on)
      AppendHexColor(body_, fill.color);
    else
      body_ += "none";
    body_ += '"';
  }

  void Stroke(Paint stroke, double pen) {
    if (!stroke.on || pen <= 0) return;
    body_ += " stroke=\"";
    AppendHexColor(body_, stroke.color);
    body_ += '"';
    if (pen != 1) {
      body_ += " stroke-width=\"";
      AppendNumber(body_, pen);
      body_ += '"';
    }
  }

  void End() {
    Opacity();
    body_ += "/>\n";
  }

  int width_, height_, outputWidth_;
  std::string title_;
  std::string body_, defs_;
  std::vector<std::string> ids_;
  int defined_ = 0;
  double alpha_ = 1;
};

}  // namespace

namespace {

// A PDF of one page: the drawing in a content stream whose user space is
// the picture's layout pixels (y down), the texts in Type 3 fonts whose
// glyphs are the outlines, one font per face (and per 256 characters).
class PdfWriter : public QtVectorCanvas::Writer {
 public:
  PdfWriter(int width, int height, int outputWidth, const std::string& title) : title_(title) {
    const double shown = outputWidth > 0 ? outputWidth : width;
    const double scale = shown / width;
    // The page is the picture at 96 dpi, rounded up to whole points.
    pageWidth_ = static_cast<int>(std::ceil(shown * 0.75 - 1e-9));
    pageHeight_ = static_cast<int>(std::ceil(height * scale * 0.75 - 1e-9));
    content_.reserve(1 << 16);
    content_ += "q ";
    AppendNumber(content_, scale * 0.75, 6);
    content_ += " 0 0 ";
    AppendNumber(content_, -scale * 0.75, 6);
    content_ += " 0 ";
    AppendInteger(content_, pageHeight_);
    content_ += " cm\n";
  }

  void Opacity(double alpha) override {
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    auto it = std::find(alphas_.begin(), alphas_.end(), alpha);
    if (it == alphas_.end()) it = alphas_.insert(alphas_.end(), alpha);
    content_ += "/A" + std::to_string(it - alphas_.begin()) + " gs\n";
  }

  void FillRect(double left, double top, double width, double height, ColorRef color) override {
    SetFill(color);
    Rect(left, top, width, height);
    content_ += "f\n";
  }

  void StrokeRect(double left, double top, double width, double height, ColorRef color, double pen) override {
    SetStroke(color, pen, 0);
    Rect(left, top, width, height);
    content_ += "S\n";
  }

  void Ellipse(double cx, double cy, double rx, double ry, Paint fill, Paint stroke, double pen) override {
    if (!fill.on && (!stroke.on || pen <= 0)) return;
    if (fill.on) SetFill(fill.color);
    if (stroke.on) SetStroke(stroke.color, pen, 1);
    // Four cubic arcs, a quarter each.
    // The control points of a quarter circle lie this far (of the radius)
    // along the tangents.
    constexpr double kArc = 0.5522847498307936;
    auto point = [&](double x, double y) {
      AppendNumber(content_, x);
      content_ += ' ';
      AppendNumber(content_, y);
      content_ += ' ';
    };
    point(cx + rx, cy);
    content_ += "m ";
    point(cx + rx, cy + kArc * ry), point(cx + kArc * rx, cy + ry), point(cx, cy + ry);
    content_ += "c ";
    point(cx - kArc * rx, cy + ry), point(cx - rx, cy + kArc * ry), point(cx - rx, cy);
    content_ += "c ";
    point(cx - rx, cy - kArc * ry), point(cx - kArc * rx, cy - ry), point(cx, cy - ry);
    content_ += "c ";
    point(cx + kArc * rx, cy - ry), point(cx + rx, cy - kArc * ry), point(cx + rx, cy);
    content_ += "c h ";
    content_ += fill.on && stroke.on && pen > 0 ? "B\n" : fill.on ? "f\n" : "S\n";
  }

  void Line(CanvasPoint a, CanvasPoint b, ColorRef color, double pen) override {
    SetStroke(color, pen, 0);
    Point(a);
    content_ += "m ";
    Point(b);
    content_ += "l S\n";
  }

  void Path(std::span<const CanvasPoint> points, bool closed, Paint fill, Paint stroke, double pen) override {
    const bool stroked = stroke.on && pen > 0;
    if (!(closed && fill.on) && !stroked) return;
    if (closed && fill.on) SetFill(fill.color);
    if (stroked) SetStroke(stroke.color, pen, 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
      Point(points[i]);
      content_ += i == 0 ? "m " : "l ";
    }
    if (closed) content_ += "h ";
    content_ += closed && fill.on ? (stroked ? "B*\n" : "f*\n") : "S\n";
  }

  void Text(double x, double baseline, const ShapedText& text, ColorRef color) override {
    if (text.glyphs.empty()) return;
    const GlyphStore& store = GlyphStore::Shared();
    content_ += "BT\n";
    SetFill(color);
    int font = -1;
    double penX = 0, penY = 0;  // where the next glyph of the current run would stand
    bool inArray = false;
    auto closeArray = [&] {
      if (inArray) content_ += "> ] TJ\n";
      inArray = false;
    };
    for (const ShapedText::Glyph& g : text.glyphs) {
      const auto [f, code] = Code(g.id, g.chars);
      const double gx = x + g.x, gy = baseline + g.y;
      if (f != font || std::fabs(gy - penY) > 1e-6) {
        closeArray();
        if (f != font) {
          content_ += "/F" + std::to_string(f) + ' ';
          AppendNumber(content_, text.size, 3);
          content_ += " Tf ";
          font = f;
        }
        content_ += "1 0 0 -1 ";
        AppendNumber(content_, gx, 3);
        content_ += ' ';
        AppendNumber(content_, gy, 3);
        content_ += " Tm ";
        penX = gx;
        penY = gy;
      }
      if (!inArray) {
        content_ += "[<";
        inArray = true;
      }
      // A glyph not where the last one's advance leaves the pen: move on by
      // the difference, in thousandths of the size (a TJ number moves back).
      const double shift = (gx - penX) * kGlyphUnits / text.size;
      if (std::fabs(shift) > 0.5) {
        content_ += "> ";
        AppendInteger(content_, -std::llround(shift));
        content_ += " <";
        penX = gx;
      }
      static const char* digits = "0123456789ABCDEF";
      content_ += digits[code >> 4];
      content_ += digits[code & 15];
      penX += store.OutlineOf(g.id).advance * text.size / kGlyphUnits;
    }
    closeArray();
    content_ += "ET\n";
  }

  QByteArray Finish() override {
    content_ += "Q\n";
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets(1, 0);
    int next = 1;
    auto reserve = [&] { return next++; };
    const int catalog = reserve(), pages = reserve(), page = reserve(), contents = reserve(), info = reserve();
    std::vector<std::pair<int, std::string>> objects;  // written in order of their numbers
    auto add = [&](int number, std::string body) { objects.emplace_back(number, std::move(body)); };

    add(catalog, "<< /Type /Catalog /Pages " + Ref(pages) + " >>");
    add(pages, "<< /Type /Pages /Kids [" + Ref(page) + "] /Count 1 >>");
    std::string resources = "<< /Font <<";
    std::vector<int> fontNumbers;
    for (std::size_t f = 0; f < fonts_.size(); ++f) {
      fontNumbers.push_back(reserve());
      resources += " /F" + std::to_string(f) + ' ' + Ref(fontNumbers.back());
    }
    resources += " >> /ExtGState <<";
    for (std::size_t a = 0; a < alphas_.size(); ++a) {
      std::string state = "<< /ca ";
      AppendNumber(state, alphas_[a], 3);
      state += " /CA ";
      AppendNumber(state, alphas_[a], 3);
      state += " >>";
      resources += " /A" + std::to_string(a) + ' ' + state;
    }
    resources += " >> >>";
    add(page, "<< /Type /Page /Parent " + Ref(pages) + " /MediaBox [0 0 " + std::to_string(pageWidth_) + ' ' +
                  std::to_string(pageHeight_) + "] /Resources " + resources + " /Contents " + Ref(contents) + " >>");
    add(contents, Stream(content_));
    add(info, "<< /Title " + TextString(title_) + " /Creator (Sidero) /Producer (Sidero) >>");

    // The fonts: each glyph's outline once, as a glyph procedure the fonts
    // that hold it share.
    std::map<int, int> procs;  // glyph id → object number
    const GlyphStore& store = GlyphStore::Shared();
    for (std::size_t f = 0; f < fonts_.size(); ++f) {
      const Type3Font& font = fonts_[f];
      const int toUnicode = reserve();
      std::string charProcs = "<<", differences = "[0", widths = "[";
      int left = 0, bottom = 0, right = 0, top = 0;
      for (std::size_t c = 0; c < font.glyphs.size(); ++c) {
        const int glyph = font.glyphs[c];
        auto [it, added] = procs.emplace(glyph, 0);
        if (added) it->second = reserve();
        charProcs += " /c" + std::to_string(c) + ' ' + Ref(it->second);
        differences += " /c" + std::to_string(c);
        const Outline& o = store.OutlineOf(glyph);
        widths += ' ' + std::to_string(o.advance);
        left = std::min(left, o.left), right = std::max(right, o.right);
        bottom = std::min(bottom, -o.bottom), top = std::max(top, -o.top);
      }
      charProcs += " >>";
      differences += "]";
      widths += " ]";
      add(fontNumbers[f], "<< /Type /Font /Subtype /Type3 /FontBBox [" + std::to_string(left) + ' ' +
                              std::to_string(bottom) + ' ' + std::to_string(right) + ' ' + std::to_string(top) +
                              "] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs " + charProcs +
                              " /Encoding << /Type /Encoding /Differences " + differences +
                              " >> /FirstChar 0 /LastChar " + std::to_string(font.glyphs.size() - 1) + " /Widths " +
                              widths + " /Resources << >> /ToUnicode " + Ref(toUnicode) + " >>");
      add(toUnicode, Stream(UnicodeMap(font)));
    }
    for (const auto& [glyph, number] : procs) add(number, Stream(GlyphProcedure(store.OutlineOf(glyph))));

    std::sort(objects.begin(), objects.end());
    offsets.assign(static_cast<std::size_t>(next), 0);
    for (const auto& [number, body] : objects) {
      offsets[static_cast<std::size_t>(number)] = out.size();
      out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
    for (int n = 1; n < next; ++n) {
      char line[24];
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[static_cast<std::size_t>(n)]);
      out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(next) + " /Root " + Ref(catalog) + " /Info " + Ref(info) +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
  }

 private:
  struct Type3Font {
    int face = 0;
    std::vector<int> glyphs;     // by code
    std::vector<QString> chars;  // by code
  };

  // The font and code of a glyph standing for `chars`.
  std::pair<int, int> Code(int glyph, const QString& chars) {
    const auto key = std::make_pair(glyph, chars);
    if (auto it = codes_.find(key); it != codes_.end()) return it->second;
    const int face = GlyphStore::Shared().FaceOf(glyph);
    int font = -1;
    for (int f = static_cast<int>(fonts_.size()) - 1; f >= 0 && font < 0; --f)
      if (fonts_[static_cast<std::size_t>(f)].face == face && fonts_[static_cast<std::size_t>(f)].glyphs.size() < 256)
        font = f;
    if (font < 0) {
      fonts_.push_back(Type3Font{face, {}, {}});
      font = static_cast<int>(fonts_.size()) - 1;
    }
    Type3Font& t = fonts_[static_cast<std::size_t>(font)];
    t.glyphs.push_back(glyph);
    t.chars.push_back(chars);
    const std::pair<int, int> code{font, static_cast<int>(t.glyphs.size()) - 1};
    codes_.emplace(key, code);
    return code;
  }

  static std::string GlyphProcedure(const Outline& o) {
    // d1: a glyph without colour of its own, filled in the text's colour.
    std::string p;
    AppendInteger(p, o.advance);
    p += " 0 " + std::to_string(o.left) + ' ' + std::to_string(-o.bottom) + ' ' + std::to_string(o.right) + ' ' +
         std::to_string(-o.top) + " d1\n";
    if (o.points.empty()) return p;
    for (std::size_t i = 0; i < o.points.size(); ++i) {
      const Outline::Point& q = o.points[i];
      if (q.kind == 'M' && i > 0) p += "h ";
      AppendInteger(p, q.x);
      p += ' ';
      AppendInteger(p, -q.y);
      p += q.kind == 'M' ? " m " : q.kind == 'L' ? " l " : " ";
      if (q.kind == 'D' && (i + 1 >= o.points.size() || o.points[i + 1].kind != 'D')) p += "c ";
    }
    p += "h f\n";
    return p;
  }

  // The ToUnicode map: each code to the characters its glyph stands for.
  static std::string UnicodeMap(const Type3Font& font) {
    std::string m =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
        "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    for (std::size_t start = 0; start < font.chars.size(); start += 100) {
      const std::size_t end = std::min(font.chars.size(), start + 100);
      m += std::to_string(end - start) + " beginbfchar\n";
      for (std::size_t c = start; c < end; ++c) {
        char code[8];
        std::snprintf(code, sizeof code, "<%02X> <", static_cast<unsigned>(c));
        m += code;
        for (QChar u : font.chars[c]) {
          char unit[8];
          std::snprintf(unit, sizeof unit, "%04X", u.unicode());
          m += unit;
        }
        m += ">\n";
      }
      m += "endbfchar\n";
    }
    m += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return m;
  }

  // A stream, compressed when that makes it smaller.
  static std::string Stream(const std::string& data) {
    if (data.size() > 64) {
      const QByteArray packed =
          qCompress(reinterpret_cast<const uchar*>(data.data()), static_cast<qsizetype>(data.size()));
      // qCompress puts the length in four bytes before the zlib stream.
      const std::string zlib(packed.constData() + 4, static_cast<std::size_t>(packed.size() - 4));
      if (zlib.size() < data.size())
        return "<< /Length " + std::to_string(zlib.size()) + " /Filter /FlateDecode >>\nstream\n" + zlib +
               "\nendstream";
    }
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
  }

  static std::string TextString(const std::string& utf8) {
    std::string s = "<FEFF";
    for (QChar u : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {
      char unit[8];
      std::snprintf(unit, sizeof unit, "%04X", u.unicode());
      s += unit;
    }
    return s + ">";
  }

  static std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

  void Point(CanvasPoint p) {
    AppendNumber(content_, p.x);
    content_ += ' ';
    AppendNumber(content_, p.y);
    content_ += ' ';
  }

  void Rect(double left, double top, double width, double height) {
    Point({left, top});
    AppendNumber(content_, width);
    content_ += ' ';
    AppendNumber(content_, height);
    content_ += " re ";
  }

  static void AppendRgb(std::string& out, ColorRef c) {
    for (int v : {RedOf(c), GreenOf(c), BlueOf(c)}) {
      AppendNumber(out, v / 255.0, 3);
      out += ' ';
    }
  }

  void SetFill(ColorRef color) {
    if (fill_ == color) return;
    fill_ = color;
    AppendRgb(content_, color);
    content_ += "rg\n";
  }

  // Stroke colour, width and ends: flat (0) for lines, round (1) for shapes.
  void SetStroke(ColorRef color, double pen, int cap) {
    if (stroke_ != color) {
      stroke_ = color;
      AppendRgb(content_, color);
      content_ += "RG\n";
    }
    if (pen != pen_) {
      pen_ = pen;
      AppendNumber(content_, pen, 3);
      content_ += " w\n";
    }
    if (cap != cap_) {
      cap_ = cap;
      content_ += std::to_string(cap) + " J " + std::to_string(cap) + " j\n";
    }
  }

  std::string title_;
  int pageWidth_ = 0, pageHeight_ = 0;
  std::string content_;
  std::optional<ColorRef> fill_, stroke_;
  double pen_ = 1;
  int cap_ = 0;
  double alpha_ = 1;
  std::vector<double> alphas_;
  std::vector<Type3Font> fonts_;
  std::map<std::pair<int, QString>, std::pair<int, int>> codes_;
};

}  // namespace

struct QtVectorCanvas::State {
  ColorRef pen = Colors::kBlack;
  ColorRef brush = Colors::kWhite;
  CanvasFont font;
  QFont qfont;
  std::unique_ptr<QFontMetrics> metrics;
  bool symbol = false;
  double penWidth = 1;
  bool fill = true;
  bool opaqueText = true;
  bool finished = false;
  QByteArray bytes;
  // What a text of a font needs: its width, baseline and glyphs.
  struct Prepared {
    int width = 0;
    double baseline = 0;
    ShapedText shaped;
    bool hasShape = false;
  };
  std::map<std::tuple<std::string, int, bool, std::string>, Prepared> prepared;
  std::map<std::tuple<std::string, int, bool>, QFont> fonts;

  Prepared& Prepare(std::string_view text, bool shape) {
    auto key = std::make_tuple(font.name, font.points, font.bold, std::string(text));
    auto it = prepared.find(key);
    if (it == prepared.end()) {
      Prepared p;
      const QString shown = symbol ? ZodiacText(Q(text)) : Q(text);
      p.width = metrics->horizontalAdvance(shown);
      p.baseline = CanvasBaseline(qfont, symbol, PointsToPixels(font.points), shown);
      it = prepared.emplace(std::move(key), std::move(p)).first;
    }
    if (shape && !it->second.hasShape) {
      const QString shown = symbol ? ZodiacText(Q(text)) : Q(text);
      it->second.shaped = ShapeCached(font, qfont, shown);
      it->second.hasShape = true;
    }
    return it->second;
  }
};

QtVectorCanvas::QtVectorCanvas(Format format, int width, int height, int outputWidth, const std::string& title)
    : state_(std::make_unique<State>()) {
  EnsureGuiApplication();
  if (format == Format::Svg)
    writer_ = std::make_unique<SvgWriter>(width, height, outputWidth, title);
  else
    writer_ = std::make_unique<PdfWriter>(width, height, outputWidth, title);
  SetFont(CanvasFont{});
}

QtVectorCanvas::~QtVectorCanvas() = default;

void QtVectorCanvas::SetPenColor(ColorRef color) { state_->pen = color; }
void QtVectorCanvas::SetBrushColor(ColorRef color) { state_->brush = color; }

void QtVectorCanvas::SetFont(const CanvasFont& font) {
  State& s = *state_;
  const bool sameFace =
      s.metrics && font.name == s.font.name && font.points == s.font.points && font.bold == s.font.bold;
  s.font = font;
  if (sameFace) return;
  s.symbol = font.name == kSymbolFontName;
  auto key = std::make_tuple(font.name, font.points, font.bold);
  auto it = s.fonts.find(key);
  if (it == s.fonts.end()) it = s.fonts.emplace(key, CanvasQFont(font)).first;
  s.qfont = it->second;
  s.metrics = std::make_unique<QFontMetrics>(s.qfont);
}

void QtVectorCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (state_->finished || right <= left || bottom <= top) return;
  writer_->FillRect(left, top, right - left, bottom - top, state_->brush);
  writer_->StrokeRect(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1, state_->pen, 1);
}

void QtVectorCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (state_->finished) return;
  const State& s = *state_;
  writer_->Ellipse((left + right) / 2.0, (top + bottom) / 2.0, (right - left - 1) / 2.0, (bottom - top - 1) / 2.0,
                   Paint{s.fill, s.brush}, Paint{s.penWidth > 0, s.pen}, s.penWidth);
}

void QtVectorCanvas::Line(int x1, int y1, int x2, int y2) {
  if (state_->finished || state_->penWidth <= 0) return;
  writer_->Line({x1 + 0.5, y1 + 0.5}, {x2 + 0.5, y2 + 0.5}, state_->pen, state_->penWidth);
}

void QtVectorCanvas::TextOut(int x, int y, std::string_view text) {
  if (state_->finished) return;
  State& s = *state_;
  const State::Prepared& p = s.Prepare(text, true);
  if (s.opaqueText) writer_->FillRect(x, y, p.width, PointsToPixels(s.font.points), s.brush);
  writer_->Text(x, y + p.baseline, p.shaped, s.font.color);
}

int QtVectorCanvas::TextWidth(std::string_view text) { return state_->Prepare(text, false).width; }

int QtVectorCanvas::TextHeight(std::string_view) { return PointsToPixels(state_->font.points); }

void QtVectorCanvas::SetPenWidth(double width) { state_->penWidth = std::max(0.0, width); }

void QtVectorCanvas::SetOpacity(double opacity) {
  if (!state_->finished) writer_->Opacity(std::clamp(opacity, 0.0, 1.0));
}

void QtVectorCanvas::SetFillShapes(bool fill) { state_->fill = fill; }
void QtVectorCanvas::SetOpaqueText(bool opaque) { state_->opaqueText = opaque; }

void QtVectorCanvas::Circle(double cx, double cy, double radius) {
  if (state_->finished || !(radius > 0)) return;
  const State& s = *state_;
  writer_->Ellipse(cx, cy, radius, radius, Paint{s.fill, s.brush}, Paint{s.penWidth > 0, s.pen}, s.penWidth);
}

void QtVectorCanvas::Polyline(std::span<const CanvasPoint> points) {
  if (state_->finished || points.size() < 2 || state_->penWidth <= 0) return;
  writer_->Path(points, false, Paint{}, Paint{true, state_->pen}, state_->penWidth);
}

void QtVectorCanvas::Polygon(std::span<const CanvasPoint> points) {
  if (state_->finished || points.size() < 3) return;
  const State& s = *state_;
  writer_->Path(points, true, Paint{s.fill, s.brush}, Paint{s.penWidth > 0, s.pen}, s.penWidth);
}

QByteArray QtVectorCanvas::Finish() {
  if (!state_->finished) {
    state_->finished = true;
    state_->bytes = writer_->Finish();
  }
  return state_->bytes;
}
