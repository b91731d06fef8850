// What a drawn wheel gets wrong about its labels, read from the recording
// canvas by bounding boxes: two labels that overlap, a label under another
// text (a sign glyph, a house number, the legend), a label crossed by a line
// (an axis, a leader, a boundary, an aspect line) or by a circle, and labels
// out of the order of their longitudes.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/Wheel.h"
#include "platform/Canvas.h"

namespace wheel_test {

inline std::string Describe(const TextBox& b) {
  return "[" + std::to_string(b.left) + "," + std::to_string(b.top) + "–" + std::to_string(b.right) + "," +
         std::to_string(b.bottom) + ")";
}

// Whether the segment a–b passes through the inside of the box.
inline bool SegmentCrosses(CanvasPoint a, CanvasPoint b, const TextBox& box) {
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] <= 0) return false;
    } else if (p[k] < 0) {
      t0 = std::max(t0, q[k] / p[k]);
    } else {
      t1 = std::min(t1, q[k] / p[k]);
    }
  }
  return t1 - t0 > 1e-9;
}

// Whether a circle's outline passes through the inside of the box.
inline bool CircleCrosses(double cx, double cy, double r, const TextBox& box) {
  const double nx = std::clamp(cx, double(box.left), double(box.right));
  const double ny = std::clamp(cy, double(box.top), double(box.bottom));
  const double nearest = std::hypot(nx - cx, ny - cy);
  const double farthest = std::hypot(std::max(std::fabs(box.left - cx), std::fabs(box.right - cx)),
                                     std::max(std::fabs(box.top - cy), std::fabs(box.bottom - cy)));
  return nearest < r && r < farthest;
}

inline std::vector<std::string> Collisions(const RecordingCanvas& canvas, const WheelGeometry& g,
                                           const std::vector<double>& natal, const std::vector<double>& transit) {
  std::vector<std::string> found;
  struct Part {
    TextBox box;
    std::size_t label;
  };
  std::vector<Part> parts;
  for (std::size_t i = 0; i < g.labels.size(); ++i)
    for (const TextBox& b : g.labels[i].texts) parts.push_back({b, i});
  auto name = [&](std::size_t i) {
    return std::string(g.labels[i].ring == WheelRingKind::Natal ? "natal " : "transit ") +
           std::string(BodyShortNames[g.labels[i].body]);
  };

  // Labels against labels.
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      if (parts[i].box.Overlaps(parts[j].box))
        found.push_back(name(parts[i].label) + " overlaps " + name(parts[j].label));

  // Every label text is drawn where the geometry says; the other texts, the
  // lines and the circles stay off the labels.
  std::vector<bool> drawn(parts.size(), false);
  for (const RecordingCanvas::Op& op : canvas.Ops()) {
    switch (op.kind) {
      case RecordingCanvas::Kind::Text: {
        const TextBox box{op.x1, op.y1, op.x2, op.y2};
        bool isLabel = false;
        for (std::size_t i = 0; i < parts.size(); ++i)
          if (!drawn[i] && box.left == parts[i].box.left && box.top == parts[i].box.top &&
              box.right == parts[i].box.right && box.bottom == parts[i].box.bottom) {
            drawn[i] = isLabel = true;
            break;
          }
        if (isLabel) break;
        for (const Part& p : parts)
          if (box.Overlaps(p.box)) found.push_back("text \"" + op.text + "\" on " + name(p.label));
        break;
      }
      case RecordingCanvas::Kind::Line:
        for (const Part& p : parts)
          if (SegmentCrosses({op.x1 + 0.5, op.y1 + 0.5}, {op.x2 + 0.5, op.y2 + 0.5}, p.box))
            found.push_back("line (" + std::to_string(op.x1) + "," + std::to_string(op.y1) + ")–(" +
                            std::to_string(op.x2) + "," + std::to_string(op.y2) + ") through " + name(p.label));
        break;
      case RecordingCanvas::Kind::Polyline:
      case RecordingCanvas::Kind::Polygon:
        for (std::size_t k = 1; k < op.points.size(); ++k)
          for (const Part& p : parts)
            if (SegmentCrosses(op.points[k - 1], op.points[k], p.box))
              found.push_back("line through " + name(p.label) + " " + Describe(p.box));
        break;
      case RecordingCanvas::Kind::Ellipse: {
        const double cx = (op.x1 + op.x2) / 2.0, cy = (op.y1 + op.y2) / 2.0, r = (op.x2 - op.x1 - 1) / 2.0;
        for (const Part& p : parts)
          if (CircleCrosses(cx, cy, r, p.box)) found.push_back("circle through " + name(p.label));
        break;
      }
      case RecordingCanvas::Kind::Circle:
        for (const Part& p : parts)
          if (CircleCrosses(op.points[0].x, op.points[0].y, op.points[1].x, p.box))
            found.push_back("circle through " + name(p.label));
        break;
      default:
        break;
    }
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!drawn[i]) found.push_back(name(parts[i].label) + " is not drawn where its box says");

  // Each ring's labels, counter-clockwise from any of them, come in the
  // order of their longitudes (equal longitudes by body).
  for (WheelRingKind ring : {WheelRingKind::Natal, WheelRingKind::Transit}) {
    const std::vector<double>& longitudes = ring == WheelRingKind::Natal ? natal : transit;
    struct Placed {
      int body;
      double angle;
    };
    std::vector<Placed> placed;
    for (const WheelLabel& l : g.labels) {
      if (l.ring != ring) continue;
      const double x = (l.texts[0].left + l.texts[0].right) / 2.0 - g.cx;
      const double y = g.cy - (l.texts[0].top + l.texts[0].bottom) / 2.0;
      placed.push_back({l.body, std::atan2(y, x)});
    }
    if (placed.size() < 3) continue;
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.angle < b.angle; });
    std::vector<int> byLongitude;
    for (const Placed& p : placed) byLongitude.push_back(p.body);
    std::sort(byLongitude.begin(), byLongitude.end(),
              [&](int a, int b) { return longitudes[a] != longitudes[b] ? longitudes[a] < longitudes[b] : a < b; });
    // Same cyclic order: rotate the one to start where the other starts.
    const auto start = std::find(byLongitude.begin(), byLongitude.end(), placed[0].body);
    std::rotate(byLongitude.begin(), start, byLongitude.end());
    for (std::size_t k = 0; k < placed.size(); ++k)
      if (placed[k].body != byLongitude[k]) {
        found.push_back(std::string(ring == WheelRingKind::Natal ? "natal" : "transit") +
                        " labels out of the order of their longitudes");
        break;
      }
  }
  return found;
}

}  // namespace wheel_test
