// The trigonometric series of the theories in the form their evaluators read:
// argument tables decoded at compile time into a short program of angle sums
// and amplitude polynomials, and the templates that run it. Planets and the
// Earth-Moon series share it; only the number of arguments, the coefficient
// type and the tables present differ.
//
// A term's angle sum(j * argument m) is built factor by factor with the angle
// sum formulas, the first factor setting it. Terms that begin with the same
// factors share those steps: each distinct run of leading factors is one node,
// made from the node (or signed multiple) of the run one shorter and the run's
// last factor. Each angle thus comes out of exactly the operations it would
// take on its own, computed once per evaluation.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kMaxMultiple = 31;
inline constexpr int kMaxFactors = 6;
inline constexpr int kMaxPlanetNodes = 256;  // distinct runs of leading factors, one planet
inline constexpr int kMaxLunarNodes = 1024;  // the same for one Earth-Moon series

// The angles the evaluators read, {sin, cos} each, in one table:
//  - the signed multiples: entry (negative ? Rows * kMaxMultiple : 0) +
//    row * kMaxMultiple + k - 1 holds +k or -k times argument row (the sine
//    of a negative multiple is the exact negation), so one load gives a
//    factor whatever its sign;
//  - entry kZeroEntry, {0, 0}: the angle of a term without factors;
//  - from kFirstNode on, the nodes of the series last evaluated.
using AngleEntry = double[2];

template <int Rows, int Nodes>
struct AngleTable {
  static constexpr int kMultiples = 2 * Rows * kMaxMultiple;
  static constexpr int kZeroEntry = kMultiples;
  static constexpr int kFirstNode = kMultiples + 1;
  AngleEntry entry[kMultiples + 1 + Nodes];

  // Row `row` of the signed multiples, k = 1 ... highest, from sin and cos of
  // k times its argument.
  void SetMultiple(int row, int k, double sinK, double cosK) {
    double* positive = entry[row * kMaxMultiple + k - 1];
    double* negative = entry[(Rows + row) * kMaxMultiple + k - 1];
    positive[0] = sinK;
    positive[1] = cosK;
    negative[0] = -sinK;
    negative[1] = cosK;
  }
  void ClearZeroEntry() {
    entry[kZeroEntry][0] = 0.0;
    entry[kZeroEntry][1] = 0.0;
  }
};

struct SeriesNode {
  std::uint16_t from;    // angle table entry of the run one factor shorter
  std::uint16_t factor;  // angle table entry of the factor added
};

struct PeriodicTerm {
  std::uint16_t angle;  // angle table entry of the whole term
  std::uint8_t degree;  // of its amplitude polynomials
};

// A series' argument table decoded: the degree of the polynomial term, which
// every table has first; the nodes, each after the one it is made from; the
// periodic terms in table order.
template <int Terms, int Nodes>
struct CompiledSeries {
  int polynomialDegree = 0;
  std::array<PeriodicTerm, Terms> term{};
  std::array<SeriesNode, Nodes> node{};
};

// What an evaluator reads of a CompiledSeries.
struct SeriesProgram {
  int polynomialDegree;
  const PeriodicTerm* terms;
  int termCount;
  const SeriesNode* nodes;
  int nodeCount;
};

template <int Terms, int Nodes>
constexpr SeriesProgram ProgramOf(const CompiledSeries<Terms, Nodes>& compiled) {
  return {compiled.polynomialDegree, compiled.term.data(), Terms, compiled.node.data(), Nodes};
}

// Never defined: reaching it while compiling a table stops the build.
void ArgumentTableOutOfRange();

namespace series_compiler {

// Walks an argument table term by term and builds the nodes for an angle
// table of `rows` arguments. The table is a run of terms ended by a negative
// int. A term opens with np, its number of factors. np = 0 is the polynomial
// term: its degree nt follows and it reads nt + 1 coefficients. np > 0 is a
// periodic term: np pairs (harmonic j, argument number m from 1), then nt; it
// reads nt + 1 (cosine, sine) pairs. Factors with harmonic 0 are dropped: they
// leave the argument as it is.
struct Walk {
  int polynomialDegree = -1;
  int periodicTerms = 0;
  int nodeCount = 0;
  SeriesNode node[kMaxLunarNodes]{};

  // The entry of the node made of `from` and `factor`, made now if it is new.
  consteval int NodeEntry(int from, int factor, int firstNode) {
    for (int i = 0; i < nodeCount; ++i)
      if (node[i].from == from && node[i].factor == factor) return firstNode + i;
    if (nodeCount == kMaxLunarNodes) ArgumentTableOutOfRange();
    node[nodeCount] = SeriesNode{static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(factor)};
    return firstNode + nodeCount++;
  }

  // Calls visit(angle entry, degree) for each periodic term in order.
  template <typename Visit>
  consteval void Run(const int* arguments, int rows, Visit visit) {
    const int zeroEntry = 2 * rows * kMaxMultiple;
    const int firstNode = zeroEntry + 1;
    bool first = true;
    for (int np = *arguments++; np >= 0; np = *arguments++) {
      if (np == 0) {
        // The one polynomial term, first in every table.
        if (!first) ArgumentTableOutOfRange();
        polynomialDegree = *arguments++;
        first = false;
        continue;
      }
      if (first || np > kMaxFactors) ArgumentTableOutOfRange();
      int angle = zeroEntry;
      for (int f = 0; f < np; ++f) {
        const int j = *arguments++;
        const int m = *arguments++ - 1;
        if (j == 0) continue;
        const int k = (j < 0 ? -j : j) - 1;
        if (m < 0 || m >= rows || k >= kMaxMultiple) ArgumentTableOutOfRange();
        const int entry = (j < 0 ? rows * kMaxMultiple : 0) + m * kMaxMultiple + k;
        angle = angle == zeroEntry ? entry : NodeEntry(angle, entry, firstNode);
      }
      const int degree = *arguments++;
      if (degree < 0 || degree > 255) ArgumentTableOutOfRange();
      visit(angle, degree);
      ++periodicTerms;
    }
    if (first) ArgumentTableOutOfRange();
  }
};

consteval Walk WalkTable(const int* arguments, int rows) {
  Walk walk;
  walk.Run(arguments, rows, [](int, int) {});
  return walk;
}

}  // namespace series_compiler

// Numbers of periodic terms and of nodes of an argument table for `rows` arguments.
consteval int PeriodicTermCount(const int* arguments, int rows) {
  return series_compiler::WalkTable(arguments, rows).periodicTerms;
}
consteval int NodeCount(const int* arguments, int rows) {
  return series_compiler::WalkTable(arguments, rows).nodeCount;
}

// Decodes an argument table at compile time for an angle table of `rows`
// arguments and room for `capacity` nodes; a term with too many factors, an
// argument or harmonic outside the tables, a misplaced polynomial term or more
// nodes than there is room for stops the build.
template <int Terms, int Nodes>
consteval CompiledSeries<Terms, Nodes> CompileSeries(const int* arguments, int rows, int capacity) {
  if (Nodes > capacity) ArgumentTableOutOfRange();
  series_compiler::Walk walk;
  CompiledSeries<Terms, Nodes> out{};
  int count = 0;
  walk.Run(arguments, rows, [&out, &count](int angle, int degree) {
    out.term[count++] = PeriodicTerm{static_cast<std::uint16_t>(angle), static_cast<std::uint8_t>(degree)};
  });
  if (count != Terms || walk.nodeCount != Nodes) ArgumentTableOutOfRange();
  out.polynomialDegree = walk.polynomialDegree;

  // The nodes by their number of factors, so that a node never waits for the
  // one just before it: the nodes of one length are independent of each other.
  const int firstNode = 2 * rows * kMaxMultiple + 1;
  std::array<int, Nodes> length{};
  int longest = 0;
  for (int i = 0; i < Nodes; ++i) {
    const int from = walk.node[i].from;
    length[i] = from < firstNode ? 2 : length[from - firstNode] + 1;
    if (length[i] > longest) longest = length[i];
  }
  std::array<int, Nodes> place{};
  int placed = 0;
  for (int n = 2; n <= longest; ++n)
    for (int i = 0; i < Nodes; ++i)
      if (length[i] == n) place[i] = placed++;
  auto moved = [&place, firstNode](int entry) {
    return static_cast<std::uint16_t>(entry < firstNode ? entry : firstNode + place[entry - firstNode]);
  };
  for (int i = 0; i < Nodes; ++i) out.node[place[i]] = SeriesNode{moved(walk.node[i].from), walk.node[i].factor};
  for (PeriodicTerm& term : out.term) term.angle = moved(term.angle);
  return out;
}

// CompileSeries for a table given as a template argument, sized by it.
template <const int* Arguments, int Rows, int Capacity>
consteval auto CompileSeriesOf() {
  constexpr int kTerms = PeriodicTermCount(Arguments, Rows);
  constexpr int kNodes = NodeCount(Arguments, Rows);
  return CompileSeries<kTerms, kNodes>(Arguments, Rows, Capacity);
}

// Every node's {sin, cos}, in order, into the angle table from firstNode on:
// the angle sum of its shorter run (s, c) and its factor (sf, cf).
inline void CombineNodes(const SeriesProgram& program, AngleEntry* angles, int firstNode) {
  AngleEntry* out = angles + firstNode;
  for (int i = 0; i < program.nodeCount; ++i) {
    const SeriesNode& node = program.nodes[i];
    const double s = angles[node.from][0];
    const double c = angles[node.from][1];
    const double sf = angles[node.factor][0];
    const double cf = angles[node.factor][1];
    out[i][0] = sf * c + cf * s;
    out[i][1] = cf * c - sf * s;
  }
}

// The periodic terms of a series added, in table order, to the sums of the
// tables present (each given at its first periodic pair): (cosine, sine)
// amplitude pairs for each power by Horner's rule, highest power first, times
// the cosine and sine of the term's angle. Most terms are constant.
struct PeriodicSums {
  double longitude = 0.0;
  double latitude = 0.0;
  double distance = 0.0;
};

template <bool kLongitude, bool kLatitude, bool kDistance, typename Coefficient>
inline void SumPeriodicTerms(const SeriesProgram& program, const AngleEntry* angles, double t, const Coefficient* pl,
                             const Coefficient* pb, const Coefficient* pr, PeriodicSums& sums) {
  double sl = sums.longitude;
  double sb = sums.latitude;
  double sr = sums.distance;
  for (int index = 0; index < program.termCount; ++index) {
    const PeriodicTerm& term = program.terms[index];
    const double sinArg = angles[term.angle][0];
    const double cosArg = angles[term.angle][1];
    const int nt = term.degree;
    if (nt == 0) {
      auto constant = [sinArg, cosArg](const Coefficient*& p) {
        const double value = p[0] * cosArg + p[1] * sinArg;
        p += 2;
        return value;
      };
      if constexpr (kLongitude) sl += constant(pl);
      if constexpr (kLatitude) sb += constant(pb);
      if constexpr (kDistance) sr += constant(pr);
      continue;
    }
    auto periodic = [t, nt, sinArg, cosArg](const Coefficient*& p) {
      double cu = p[0];
      double su = p[1];
      for (int i = 1; i <= nt; ++i) {
        cu = cu * t + p[2 * i];
        su = su * t + p[2 * i + 1];
      }
      p += 2 * (nt + 1);
      return cu * cosArg + su * sinArg;
    };
    if constexpr (kLongitude) sl += periodic(pl);
    if constexpr (kLatitude) sb += periodic(pb);
    if constexpr (kDistance) sr += periodic(pr);
  }
  sums.longitude = sl;
  sums.latitude = sb;
  sums.distance = sr;
}
