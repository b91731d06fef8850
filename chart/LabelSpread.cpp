#include "chart/LabelSpread.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double Reduced(double angle) {
  angle = std::fmod(angle, 360.0);
  return angle < 0 ? angle + 360.0 : angle;
}

// The non-decreasing sequence nearest to `values` in least squares (pool
// adjacent violators: a run that falls is replaced by its mean).
std::vector<double> NonDecreasing(const std::vector<double>& values) {
  struct Block {
    double sum;
    int count;
    double Mean() const { return sum / count; }
  };
  std::vector<Block> blocks;
  for (double v : values) {
    blocks.push_back({v, 1});
    while (blocks.size() > 1 && blocks[blocks.size() - 2].Mean() > blocks.back().Mean()) {
      blocks[blocks.size() - 2].sum += blocks.back().sum;
      blocks[blocks.size() - 2].count += blocks.back().count;
      blocks.pop_back();
    }
  }
  std::vector<double> out;
  out.reserve(values.size());
  for (const Block& b : blocks) out.insert(out.end(), b.count, b.Mean());
  return out;
}

struct CutSolution {
  std::vector<double> positions;  // in sorted order, unrolled from the cut
  double cost = 0;
  bool closes = false;  // the pair across the cut keeps its gap too
};

// The labels in sorted order `sorted` (angles in [0, 360)), the circle cut
// before label `cut`: the best positions on the line from there round.
CutSolution SolveFromCut(const std::vector<double>& sorted, const std::vector<double>& gaps, int cut) {
  const int n = static_cast<int>(sorted.size());
  std::vector<double> wanted(n), shifted(n), before(n);
  double sum = 0;
  for (int k = 0; k < n; ++k) {
    const int i = (cut + k) % n;
    wanted[k] = sorted[i] + (cut + k >= n ? 360.0 : 0.0);
    before[k] = sum;
    shifted[k] = wanted[k] - sum;
    sum += gaps[i];
  }
  const std::vector<double> fitted = NonDecreasing(shifted);
  CutSolution s;
  s.positions.resize(n);
  for (int k = 0; k < n; ++k) {
    s.positions[k] = fitted[k] + before[k];
    s.cost += (s.positions[k] - wanted[k]) * (s.positions[k] - wanted[k]);
  }
  s.closes = s.positions[0] + 360.0 - s.positions[n - 1] >= gaps[(cut + n - 1) % n] - 1e-9;
  return s;
}

// Positions in sorted order for the gaps, cut where it costs least.
std::vector<double> Solve(const std::vector<double>& sorted, const std::vector<double>& gaps) {
  const int n = static_cast<int>(sorted.size());
  std::vector<double> best;
  double bestCost = 0;
  for (int cut = 0; cut < n; ++cut) {
    CutSolution s = SolveFromCut(sorted, gaps, cut);
    if (!s.closes || (!best.empty() && s.cost >= bestCost)) continue;
    bestCost = s.cost;
    best.assign(n, 0);
    for (int k = 0; k < n; ++k) best[(cut + k) % n] = Reduced(s.positions[k]);
  }
  if (!best.empty()) return best;
  // No cut keeps every gap (the labels need nearly the whole circle): stand
  // them round it at their gaps stretched to fill it, turned to sit nearest
  // their angles.
  const double total = std::accumulate(gaps.begin(), gaps.end(), 0.0);
  const double stretch = total > 0 ? 360.0 / total : 0.0;
  double offset = 0, at = 0;
  for (int k = 0; k < n; ++k) {
    offset += sorted[k] - at;
    at += gaps[k] * stretch;
  }
  offset /= n;
  best.assign(n, 0);
  at = 0;
  for (int k = 0; k < n; ++k) {
    best[k] = Reduced(offset + at);
    at += gaps[k] * stretch;
  }
  return best;
}

}  // namespace

std::vector<double> SpreadRound(const std::vector<double>& angles, const LabelGap& gap) {
  const int n = static_cast<int>(angles.size());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Reduced(angles[a]) < Reduced(angles[b]); });
  std::vector<double> sorted(n);
  for (int k = 0; k < n; ++k) sorted[k] = Reduced(angles[order[k]]);

  std::vector<double> positions = sorted;
  if (n > 1) {
    std::vector<double> gaps(n, 0.0);
    // The gaps a pair needs depend on where it stands, so solve again with
    // the gaps the last positions need until every pair has its room.
    for (int round = 0; round < 32; ++round) {
      // The angle from each label to the next; once round the circle in all
      // (labels that all stand on one point leave the whole turn to the last).
      std::vector<double> separations(n);
      double turn = 0;
      for (int k = 0; k < n; ++k) {
        separations[k] = Reduced(positions[(k + 1) % n] - positions[k]);
        turn += separations[k];
      }
      if (turn < 180.0) separations[n - 1] += 360.0;
      bool enough = true;
      for (int k = 0; k < n; ++k) {
        const double need = gap(order[k], order[(k + 1) % n], positions[k] + separations[k] / 2);
        if (separations[k] < need - 1e-6) enough = false;
        gaps[k] = std::max(gaps[k], need);
      }
      if (enough) break;
      const double total = std::accumulate(gaps.begin(), gaps.end(), 0.0);
      if (total > 360.0) {
        for (double& g : gaps) g *= 360.0 / total * (1 - 1e-9);
      }
      positions = Solve(sorted, gaps);
    }
  }
  std::vector<double> out(n);
  for (int k = 0; k < n; ++k) out[order[k]] = positions[k];
  return out;
}
