#include "chart/ChartFacts.h"

#include <algorithm>
#include <cmath>

namespace {

// The weighted balance: a kind leads by 1½ points; the chart is balanced
// when no two kinds are more than 2½ points apart (of 18½); a kind holding
// no more than 2 points (a personal planet, or Jupiter with an outer one) is
// weak.
constexpr double kLeadWeight = 1.5;
constexpr double kBalancedSpread = 2.5;
constexpr double kWeakWeight = 2;

// Each planet's own signs and exaltation (-1: none).
struct PlanetSigns {
  int own1, own2, exaltation;
};
constexpr std::array<PlanetSigns, kPlanetCount> kPlanetSigns = {{
    {Leo, -1, Aries},               // Sun
    {Cancer, -1, Taurus},           // Moon
    {Gemini, Virgo, Virgo},         // Mercury
    {Taurus, Libra, Pisces},        // Venus
    {Aries, Scorpio, Capricorn},    // Mars
    {Sagittarius, Pisces, Cancer},  // Jupiter
    {Capricorn, Aquarius, Libra},   // Saturn
    {Aquarius, -1, -1},             // Uranus
    {Pisces, -1, -1},               // Neptune
    {Scorpio, -1, -1},              // Pluto
}};

int Opposite(int sign) { return sign < 0 ? -1 : (sign + 6) % 12; }

double Separation(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

class PatternFinder {
 public:
  explicit PatternFinder(const Chart& chart) : chart_(chart) {
    for (const AspectPair& p : chart.aspects) aspect_[p.first][p.second] = aspect_[p.second][p.first] = p.aspect + 1;
  }

  std::vector<AspectPattern> Find() {
    for (int a = 0; a < kPlanetCount; ++a)
      for (int b = a + 1; b < kPlanetCount; ++b) {
        if (Is(a, b, kOpposition)) TSquaresOn(a, b);
        if (Is(a, b, kSextile)) YodsOn(a, b);
        for (int c = b + 1; c < kPlanetCount; ++c)
          if (Is(a, b, kTrine) && Is(a, c, kTrine) && Is(b, c, kTrine)) GrandTrine(a, b, c);
      }
    GrandCrosses();
    Kites();
    // A larger pattern holds the smaller ones inside it.
    Drop(PatternKind::TSquare, PatternKind::GrandCross);
    Drop(PatternKind::GrandTrine, PatternKind::Kite);
    Merge();
    std::stable_sort(found_.begin(), found_.end(),
                     [](const AspectPattern& x, const AspectPattern& y) { return x.kind < y.kind; });
    return std::move(found_);
  }

 private:
  static constexpr int kConjunction = 0, kSextile = 1, kSquare = 2, kTrine = 3, kOpposition = 4;

  bool Is(int a, int b, int aspect) const { return aspect_[a][b] == aspect + 1; }

  int SharedElement(std::initializer_list<int> bodies) const {
    const int e = ElementOf(chart_.bodies[*bodies.begin()].sign);
    for (int b : bodies)
      if (ElementOf(chart_.bodies[b].sign) != e) return -1;
    return e;
  }
  int SharedModality(std::initializer_list<int> bodies) const {
    const int m = ModalityOf(chart_.bodies[*bodies.begin()].sign);
    for (int b : bodies)
      if (ModalityOf(chart_.bodies[b].sign) != m) return -1;
    return m;
  }

  void Add(PatternKind kind, std::vector<int> bodies, std::vector<int> apex, int element, int modality) {
    std::sort(bodies.begin(), bodies.end());
    found_.push_back({kind, std::move(bodies), std::move(apex), element, modality});
  }

  void GrandTrine(int a, int b, int c) { Add(PatternKind::GrandTrine, {a, b, c}, {}, SharedElement({a, b, c}), -1); }

  void TSquaresOn(int a, int b) {
    for (int c = 0; c < kPlanetCount; ++c)
      if (Is(a, c, kSquare) && Is(b, c, kSquare))
        Add(PatternKind::TSquare, {a, b, c}, {c}, -1, SharedModality({a, b, c}));
  }

  void YodsOn(int a, int b) {
    for (int c = 0; c < kPlanetCount; ++c) {
      if (c == a || c == b) continue;
      if (Quincunx(a, c) && Quincunx(b, c)) Add(PatternKind::Yod, {a, b, c}, {c}, -1, -1);
    }
  }

  bool Quincunx(int a, int b) const {
    return std::fabs(Separation(chart_.bodies[a].longitude, chart_.bodies[b].longitude) - 150) <=
           ChartFacts::kQuincunxOrb;
  }

  // Two oppositions whose four ends square each other round the circle.
  void GrandCrosses() {
    for (int a = 0; a < kPlanetCount; ++a)
      for (int c = a + 1; c < kPlanetCount; ++c) {
        if (!Is(a, c, kOpposition)) continue;
        for (int b = a + 1; b < kPlanetCount; ++b)
          for (int d = b + 1; d < kPlanetCount; ++d) {
            if (b == c || d == c || !Is(b, d, kOpposition)) continue;
            if (Is(a, b, kSquare) && Is(b, c, kSquare) && Is(c, d, kSquare) && Is(d, a, kSquare))
              Add(PatternKind::GrandCross, {a, b, c, d}, {}, -1, SharedModality({a, b, c, d}));
          }
      }
  }

  // A grand trine with a fourth planet opposite one corner and sextile the
  // other two.
  void Kites() {
    const std::size_t count = found_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (found_[i].kind != PatternKind::GrandTrine) continue;
      const std::vector<int> t = found_[i].bodies;
      for (int d = 0; d < kPlanetCount; ++d)
        for (int corner = 0; corner < 3; ++corner) {
          const int x = t[corner], y = t[(corner + 1) % 3], z = t[(corner + 2) % 3];
          if (Is(d, x, kOpposition) && Is(d, y, kSextile) && Is(d, z, kSextile))
            Add(PatternKind::Kite, {x, y, z, d}, {d}, found_[i].element, -1);
        }
    }
  }

  static bool Within(const std::vector<int>& inner, const std::vector<int>& outer) {
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
  }

  void Drop(PatternKind small, PatternKind large) {
    std::vector<AspectPattern> kept;
    for (const AspectPattern& p : found_) {
      const bool held = p.kind == small && std::any_of(found_.begin(), found_.end(), [&](const AspectPattern& q) {
                          return q.kind == large && Within(p.bodies, q.bodies);
                        });
      if (!held) kept.push_back(p);
    }
    found_ = std::move(kept);
  }

  // Patterns of one kind that differ only by planets conjunct each other
  // are one pattern: a T-square whose apex is two planets together is one.
  void Merge() {
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < found_.size() && !merged; ++i)
        for (std::size_t j = i + 1; j < found_.size() && !merged; ++j) {
          AspectPattern& p = found_[i];
          const AspectPattern& q = found_[j];
          if (p.kind != q.kind) continue;
          std::vector<int> onlyP, onlyQ;
          std::set_difference(p.bodies.begin(), p.bodies.end(), q.bodies.begin(), q.bodies.end(),
                              std::back_inserter(onlyP));
          std::set_difference(q.bodies.begin(), q.bodies.end(), p.bodies.begin(), p.bodies.end(),
                              std::back_inserter(onlyQ));
          const bool together = std::all_of(onlyP.begin(), onlyP.end(), [&](int x) {
            return std::all_of(onlyQ.begin(), onlyQ.end(), [&](int y) { return Is(x, y, kConjunction); });
          });
          if (onlyP.empty() || !together) continue;
          std::vector<int> bodies;
          std::set_union(p.bodies.begin(), p.bodies.end(), q.bodies.begin(), q.bodies.end(),
                         std::back_inserter(bodies));
          for (int a : q.apex)
            if (std::find(p.apex.begin(), p.apex.end(), a) == p.apex.end()) p.apex.push_back(a);
          std::sort(p.apex.begin(), p.apex.end());
          p.bodies = std::move(bodies);
          if (p.element != q.element) p.element = -1;
          if (p.modality != q.modality) p.modality = -1;
          found_.erase(found_.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
    }
  }

  const Chart& chart_;
  // Aspect code + 1 between two planets, 0 for none.
  std::array<std::array<int, kPlanetCount>, kPlanetCount> aspect_{};
  std::vector<AspectPattern> found_;
};

// Signs first, then houses; a house holding the very planets of a sign's
// stellium joins it.
std::vector<Stellium> FindStellia(const Chart& chart) {
  std::vector<Stellium> found;
  for (bool bySign : {true, false})
    for (int place = 0; place < 12; ++place) {
      std::vector<int> bodies;
      for (int b = 0; b < kPlanetCount; ++b)
        if ((bySign ? chart.bodies[b].sign : chart.bodies[b].house) == place) bodies.push_back(b);
      if (bodies.size() < 3) continue;
      if (bySign) {
        found.push_back({std::move(bodies), place, -1});
        continue;
      }
      const auto same = std::find_if(found.begin(), found.end(), [&](const Stellium& s) { return s.bodies == bodies; });
      if (same != found.end())
        same->house = place;
      else
        found.push_back({std::move(bodies), -1, place});
    }
  return found;
}

}  // namespace

BalanceReading ReadBalance(const std::vector<double>& values, const std::vector<int>& counts, double lead,
                           double spread, double weakAt) {
  BalanceReading b;
  const double highest = *std::max_element(values.begin(), values.end());
  const double lowest = *std::min_element(values.begin(), values.end());
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (counts[k] == 0)
      b.missing.push_back(static_cast<int>(k));
    else if (values[k] <= weakAt)
      b.weak.push_back(static_cast<int>(k));
  }
  b.balanced = b.missing.empty() && highest - lowest <= spread;
  if (b.balanced) return b;
  for (std::size_t k = 0; k < values.size(); ++k)
    if (highest - values[k] < lead) b.leading.push_back(static_cast<int>(k));
  return b;
}

PlanetDignity DignityOf(int body, int sign) {
  PlanetDignity d;
  if (body < 0 || body >= kPlanetCount) return d;
  const PlanetSigns& s = kPlanetSigns[body];
  d.domicile = sign == s.own1 || sign == s.own2;
  d.exalted = sign == s.exaltation;
  d.detriment = sign == Opposite(s.own1) || sign == Opposite(s.own2);
  d.fall = sign == Opposite(s.exaltation);
  return d;
}

int ClassicalCoRuler(int sign) {
  switch (sign) {
    case Scorpio:
      return Mars;
    case Aquarius:
      return Saturn;
    case Pisces:
      return Jupiter;
    default:
      return -1;
  }
}

ChartFacts FindChartFacts(const Chart& chart) {
  ChartFacts f;
  for (int b = 0; b < kPlanetCount; ++b) {
    const int sign = chart.bodies[b].sign;
    ++f.elementCounts[ElementOf(sign)];
    ++f.modalityCounts[ModalityOf(sign)];
    f.elementWeights[ElementOf(sign)] += kPlanetWeights[b];
    f.modalityWeights[ModalityOf(sign)] += kPlanetWeights[b];
    f.dignities[b] = DignityOf(b, sign);
    if (chart.bodies[b].retrograde) f.retrograde.push_back(b);
  }
  const int ascendant = chart.ascendant.sign;
  ++f.elementCounts[ElementOf(ascendant)];
  ++f.modalityCounts[ModalityOf(ascendant)];
  f.elementWeights[ElementOf(ascendant)] += kAscendantWeight;
  f.modalityWeights[ModalityOf(ascendant)] += kAscendantWeight;
  f.elements = ReadBalance({f.elementWeights.begin(), f.elementWeights.end()},
                           {f.elementCounts.begin(), f.elementCounts.end()}, kLeadWeight, kBalancedSpread, kWeakWeight);
  f.modalities =
      ReadBalance({f.modalityWeights.begin(), f.modalityWeights.end()},
                  {f.modalityCounts.begin(), f.modalityCounts.end()}, kLeadWeight, kBalancedSpread, kWeakWeight);

  for (int h = 0; h < 12; ++h) {
    const int sign = SignOf(NormalizedLongitude(chart.cusps[h]));
    f.houseRulers[h] = {sign, SignRulers[sign], ClassicalCoRuler(sign)};
  }
  f.midheavenSign = chart.midheaven.sign;
  f.patterns = PatternFinder(chart).Find();
  f.stellia = FindStellia(chart);

  f.northNodeSign = chart.bodies[NorthNode].sign;
  f.northNodeHouse = chart.bodies[NorthNode].house;
  f.southNodeSign = chart.bodies[SouthNode].sign;
  f.southNodeHouse = chart.bodies[SouthNode].house;

  f.moonAhead = NormalizedLongitude(chart.bodies[Moon].longitude - chart.bodies[Sun].longitude);
  f.moonPhase = static_cast<MoonPhase>(static_cast<int>((f.moonAhead + 22.5) / 45) % 8);
  return f;
}
