#include "chart/WheelRing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "chart/LabelSpread.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

constexpr int kNamePoints = 9;
constexpr int kSmallPoints = 7;  // 逆 and the degree rows
// Room kept free round every label (pixels), and between two rows.
constexpr double kLabelMargin = 3.0;
constexpr double kRowGap = 1.0;
// Leaders longer than this turn (degrees) follow the ring in short steps, so
// that they never cut into the row of labels.
constexpr double kLeaderStep = 2.0;

constexpr const char* kRetrogradeMark = "逆";
// The name, and the degree with the minute.
constexpr std::size_t kMaxRows = 2;

// A row of a label: a text, and maybe a second line under it (the minute
// under the degree), the two centred on each other.
struct Row {
  Row() = default;
  Row(std::string t, int p, std::string b = {}) : text(std::move(t)), points(p), below(std::move(b)) {}
  std::string text;
  int points = kNamePoints;
  std::string below;
  int width = 0, height = 0;
  int belowWidth = 0, belowHeight = 0;
  int Width() const { return std::max(width, belowWidth); }
  int Height() const { return height + belowHeight; }
};

// What one label shows, row by row from the outside in; row 0 may hold a
// second, smaller text (逆) right after the name.
struct LabelContent {
  std::vector<Row> rows;
  Row mark;  // empty text: none
  double Width(std::size_t row) const { return rows[row].Width() + (row == 0 && !mark.text.empty() ? mark.width : 0); }
  double Height(std::size_t row) const { return rows[row].Height(); }
};

CanvasPoint At(const RingStyle& s, double radius, double angleDegrees) {
  return CanvasPoint{s.cx + radius * std::cos(angleDegrees * kDegree),
                     s.cy - radius * std::sin(angleDegrees * kDegree)};
}

// The least distance from the centre to the segment a–b (centre at the origin).
double NearestToCentre(CanvasPoint a, CanvasPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? -(a.x * dx + a.y * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * dx, a.y + t * dy);
}

// Degrees and minutes cut to whole numbers, as the legend writes them.
std::string DegreeText(double inSign) { return std::to_string(static_cast<int>(inSign)) + "°"; }

std::string MinuteText(double inSign) {
  const int deg = static_cast<int>(inSign);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d′", std::clamp(static_cast<int>((inSign - deg) * 60.0), 0, 59));
  return buffer;
}

}  // namespace

RingLayout LayOutRing(Canvas& canvas, const RingStyle& style, const std::vector<RingPoint>& points) {
  RingLayout layout;
  const std::size_t n = points.size();
  CanvasFont font;
  font.name = std::string(kSongFontName);
  auto measure = [&](Row& row) {
    font.points = row.points;
    canvas.SetFont(font);
    row.width = canvas.TextWidth(row.text);
    row.height = canvas.TextHeight(row.text);
    if (!row.below.empty()) {
      row.belowWidth = canvas.TextWidth(row.below);
      row.belowHeight = canvas.TextHeight(row.below);
    }
  };

  // The name, and under it the degree with the minute below it: the two
  // numbers stand together, one upright block whatever the label's angle,
  // so that they read as one place and never pair with a neighbour's.
  std::vector<LabelContent> contents(n);
  std::size_t rowCount = style.degrees ? 2 : 1;
  for (std::size_t i = 0; i < n; ++i) {
    const RingPoint& p = points[i];
    LabelContent& c = contents[i];
    c.rows.push_back(Row{p.name, kNamePoints});
    if (p.retrograde) c.mark = Row{kRetrogradeMark, kSmallPoints};
    if (style.degrees) c.rows.push_back(Row{DegreeText(p.degreesInSign), kSmallPoints, MinuteText(p.degreesInSign)});
    for (Row& row : c.rows) measure(row);
    if (!c.mark.text.empty()) measure(c.mark);
  }

  // A label's rows stand one inside the other along its radius, each as far
  // in as the box before it reaches along that radius (a box reaches further
  // along a slanting radius than across or upright), the first touching the
  // labels' outer edge. Between that edge and the ring's circle runs the
  // leaders' band, which no label enters.
  font.points = kNamePoints;
  canvas.SetFont(font);
  const double em = canvas.TextHeight("字");
  const double tick = std::max(3.0, em / 4);
  const double leaderRoom = em;
  const double outer = style.radius - tick - leaderRoom;
  // Row centres of label i standing at `angle`.
  auto rowRadii = [&](std::size_t i, double angle) {
    const double c = std::fabs(std::cos(angle * kDegree)), s = std::fabs(std::sin(angle * kDegree));
    std::array<double, kMaxRows> radii{};
    double edge = outer;
    for (std::size_t r = 0; r < rowCount; ++r) {
      const double reach = contents[i].Width(r) / 2 * c + contents[i].Height(r) / 2 * s + kLabelMargin / 2;
      radii[r] = edge - reach;
      edge = radii[r] - reach - kRowGap;
    }
    return radii;
  };
  struct Box {
    double left, top, right, bottom;
  };
  // The boxes of label i at `angle`, grown by half the margin on each side.
  auto boxes = [&](std::size_t i, double angle) {
    const std::array<double, kMaxRows> radii = rowRadii(i, angle);
    std::array<Box, kMaxRows> out{};
    for (std::size_t r = 0; r < rowCount; ++r) {
      const CanvasPoint centre = At(style, radii[r], angle);
      const double w = contents[i].Width(r) / 2 + kLabelMargin / 2, h = contents[i].Height(r) / 2 + kLabelMargin / 2;
      out[r] = Box{centre.x - w, centre.y - h, centre.x + w, centre.y + h};
    }
    return out;
  };
  auto apart = [&](int a, int b, double angleA, double angleB) {
    const std::array<Box, kMaxRows> pa = boxes(a, angleA), pb = boxes(b, angleB);
    for (std::size_t i = 0; i < rowCount; ++i)
      for (std::size_t j = 0; j < rowCount; ++j) {
        const Box &p = pa[i], &q = pb[j];
        if (p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom) return false;
      }
    return true;
  };
  // The least angle between two labels standing either side of `mid`, found
  // by halving: the boxes of every row of the one clear of every row of the
  // other.
  auto gap = [&](int a, int b, double mid) {
    double lo = 0, hi = 180;
    if (!apart(a, b, mid - hi / 2, mid + hi / 2)) return hi;
    while (hi - lo > 0.02) {
      const double m = (lo + hi) / 2;
      (apart(a, b, mid - m / 2, mid + m / 2) ? hi : lo) = m;
    }
    return hi;
  };
  std::vector<double> angles(n);
  for (std::size_t i = 0; i < n; ++i) angles[i] = ScreenAngle(points[i].longitude, style.ascendant);
  const std::vector<double> placed = SpreadRound(angles, gap);
  layout.innerRadius = outer;

  for (std::size_t i = 0; i < n; ++i) {
    const LabelContent& c = contents[i];
    RingLabel label;
    label.body = points[i].body;
    label.color = points[i].color;
    label.trueAngle = angles[i];
    label.labelAngle = placed[i];
    bool first = true;
    const std::array<double, kMaxRows> radii = rowRadii(i, placed[i]);
    for (std::size_t r = 0; r < rowCount; ++r) {
      const CanvasPoint centre = At(style, radii[r], placed[i]);
      const double width = c.Width(r), height = c.Height(r);
      int x = static_cast<int>(std::lround(centre.x - width / 2));
      const int y = static_cast<int>(std::lround(centre.y - height / 2));
      auto put = [&](const std::string& text, int size, int left, int top, int textWidth, int textHeight) {
        RingText t;
        t.x = left;
        t.y = top;
        t.text = text;
        t.font = font;
        t.font.points = size;
        t.font.color = points[i].color;
        t.box = TextBox{left, top, left + textWidth, top + textHeight};
        label.texts.push_back(t);
        if (first) label.box = t.box;
        label.box = TextBox{std::min(label.box.left, t.box.left), std::min(label.box.top, t.box.top),
                            std::max(label.box.right, t.box.right), std::max(label.box.bottom, t.box.bottom)};
        first = false;
      };
      const Row& row = c.rows[r];
      const int rowWidth = row.Width();
      put(row.text, row.points, x + (rowWidth - row.width) / 2, y, row.width, row.height);
      if (!row.below.empty())
        put(row.below, row.points, x + (rowWidth - row.belowWidth) / 2, y + row.height, row.belowWidth,
            row.belowHeight);
      if (r == 0 && !c.mark.text.empty())
        put(c.mark.text, c.mark.points, x + rowWidth, y + (row.height - c.mark.height) / 2, c.mark.width,
            c.mark.height);
    }

    // The tick at the true place, then the leader on to the label's row.
    label.tick = {At(style, style.radius, angles[i]), At(style, style.radius - tick, angles[i])};
    const double from = style.radius - tick, to = outer + kLabelMargin / 2;
    const CanvasPoint a = label.tick.back(), b = At(style, to, placed[i]);
    const double nearest =
        NearestToCentre(CanvasPoint{a.x - style.cx, a.y - style.cy}, CanvasPoint{b.x - style.cx, b.y - style.cy});
    double turn = placed[i] - angles[i];
    turn -= 360.0 * std::round(turn / 360.0);
    if (nearest >= to - 0.25) {
      label.leader = {a, b};
    } else {
      // A long way round: follow the ring, closing in on the labels evenly.
      const int steps = static_cast<int>(std::ceil(std::fabs(turn) / kLeaderStep));
      for (int k = 0; k <= steps; ++k) {
        const double f = static_cast<double>(k) / steps;
        label.leader.push_back(At(style, from + (to - from) * f, angles[i] + turn * f));
      }
    }
    // The room left inside: the nearest point of any label to the centre.
    for (const RingText& t : label.texts) {
      const double x = std::clamp(style.cx, double(t.box.left), double(t.box.right));
      const double y = std::clamp(style.cy, double(t.box.top), double(t.box.bottom));
      layout.innerRadius = std::min(layout.innerRadius, std::hypot(x - style.cx, y - style.cy));
    }
    layout.labels.push_back(std::move(label));
  }
  return layout;
}

void DrawRing(Canvas& canvas, const RingLayout& layout) {
  for (const RingLabel& label : layout.labels) {
    canvas.SetPenColor(label.color);
    canvas.Polyline(label.tick);
    canvas.Polyline(label.leader);
  }
  for (const RingLabel& label : layout.labels)
    for (const RingText& t : label.texts) {
      canvas.SetFont(t.font);
      canvas.TextOut(t.x, t.y, t.text);
    }
}
