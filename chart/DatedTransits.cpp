#include "chart/DatedTransits.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "chart/Moments.h"
#include "chart/SkyTrack.h"

namespace {

// How each kind of planet is followed: the sample grid of its SkyTrack, the
// step at which the interpolated path is scanned for stations and orb edges
// (small enough that no station pair or orb window fits between two steps),
// the longest stretch searched as one (its motion well under 180°), and
// whether the orb edges are refined on the ephemeris. On a 1-day grid the
// fast planets' interpolation stays within 0.02″ of the ephemeris, so their
// edges are good to a fraction of a second as found; the slow planets' grid
// of 10 days is good to about 1″ (a little more while the Sun bends a
// planet's light behind it), a minute or two of their slow motion.
struct Pace {
  double grid;
  double scan;
  double stretch;
  bool refineEdges;
};
constexpr Pace kSlowPace = {10, 2, 120, true};
constexpr Pace kFastPace = {1, 0.5, 20, false};

// A refined instant is final when a step moves it by less than this, days
// (under a tenth of a second).
constexpr long double kTimeTolerance = 1e-6L;
// Brackets found on the interpolated path are narrowed to this before the
// ephemeris takes over, days.
constexpr long double kBracketWidth = 1e-3L;
constexpr int kMaxRefineSteps = 60;
// A Newton step shorter than this may be the last (see RefineRoot), days.
constexpr double kShortStep = 1e-3;
// Half the span of the ephemeris's central-difference speed at a station,
// days, and of the interpolated acceleration.
constexpr long double kSpeedStep = 0.05L;
constexpr long double kAccelerationStep = 0.1L;
constexpr double kDaysPerYear = 365.25;
constexpr double kLargestEdgeStep = 1.0 / 24;  // days

// A longitude the planets are watched reaching: a natal point's place plus an
// aspect's angle, or a sign's first degree.
struct Target {
  double longitude;
  int natal;   // aspect point, or -1 for a sign
  int aspect;  // 0–4, or the sign (0–11)
};

std::vector<Target> AspectTargets(const Chart& natal) {
  std::vector<Target> targets;
  const PointLongitudes points = PointLongitudesOf(natal);
  for (int p = 0; p < kAspectPointCount; ++p)
    for (int k = 0; k < static_cast<int>(kAspectAngles.size()); ++k) {
      const double angle = kAspectAngles[k];
      targets.push_back({NormalizedLongitude(points[p] + angle), p, k});
      if (angle > 0 && angle < 180) targets.push_back({NormalizedLongitude(points[p] - angle), p, k});
    }
  return targets;
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The root of `f` in [lo, hi], where `f(lo)` has sign `signLo` and `f(hi)` the
// other, starting from `guess`: Newton's steps with the slope `slope(t)`,
// kept inside the bracket, which every evaluation narrows; a step that would
// leave it halves it instead. A step is the last when the curvature
// `curvature(t)` (the slope's rate) says the one after it would be below the
// tolerance.
template <class F, class S, class C>
long double RefineRoot(F f, S slope, C curvature, long double lo, long double hi, int signLo, long double guess) {
  long double t = std::clamp(guess, lo, hi);
  for (int step = 0; step < kMaxRefineSteps; ++step) {
    const double value = f(t);
    if (value == 0) return t;
    if (Sign(value) == signLo)
      lo = t;
    else
      hi = t;
    const double s = slope(t);
    long double next = s != 0 ? t - value / s : (lo + hi) / 2;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    const double moved = std::fabs(static_cast<double>(next - t));
    if (moved < kTimeTolerance || hi - lo < kTimeTolerance) return next;
    // Newton's error after a step of h is about |f''| h² / 2|f'|; a slope
    // interpolated to a part in a thousand adds h / 1000.
    if (moved < kShortStep && std::fabs(curvature(t)) * moved * moved / (2 * std::fabs(s)) < kTimeTolerance / 10)
      return next;
    t = next;
  }
  return t;
}

// Narrows [lo, hi], where `g` changes sign, by halving on the interpolated
// path (cheap) to kBracketWidth; returns the last midpoint.
template <class G>
long double Bisect(G g, long double& lo, long double& hi) {
  const int signLo = Sign(g(lo));
  while (hi - lo > kBracketWidth) {
    const long double mid = (lo + hi) / 2;
    if (Sign(g(mid)) == signLo)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

class PlanetSearch {
 public:
  PlanetSearch(int body, SkyTrack& track, const Pace& pace) : body_(body), track_(track), pace_(pace) {}

  // The stations in [a, b] (TT), refined on the ephemeris.
  std::vector<long double> Stations(long double a, long double b) {
    std::vector<long double> stations;
    long double t0 = a;
    double v0 = track_.Speed(body_, t0);
    while (t0 < b) {
      const long double t1 = std::min<long double>(t0 + pace_.scan, b);
      const double v1 = track_.Speed(body_, t1);
      if (Sign(v0) != Sign(v1) && v0 != 0) {
        const long double station = RefineStation(t0, t1);
        if (station >= a && station <= b) stations.push_back(station);
      }
      t0 = t1;
      v0 = v1;
    }
    return stations;
  }

  // Each instant in [a, b) at which the planet reaches a target, with the
  // index of the target; `cuts` are the stations in between.
  void Crossings(long double a, long double b, const std::vector<long double>& stations,
                 const std::vector<Target>& targets, std::vector<std::pair<long double, int>>& out) {
    std::vector<long double> cuts = {a};
    for (long double s : stations) cuts.push_back(s);
    cuts.push_back(b);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
      for (long double c0 = cuts[i]; c0 < cuts[i + 1];) {
        const long double c1 = std::min<long double>(c0 + pace_.stretch, cuts[i + 1]);
        Stretch(c0, c1, targets, out);
        c0 = c1;
      }
  }

  // The instant nearest `exact` on the side `direction` (−1 before, +1
  // after) at which the planet stands `orb` degrees from `target`; none
  // within kOrbSearchYears.
  std::optional<long double> OrbEdge(long double exact, double target, double orb, int direction) {
    auto distance = [&](long double t) { return std::fabs(SignedArc(target, track_.Longitude(body_, t))) - orb; };
    const long double limit = exact + direction * kOrbSearchYears * kDaysPerYear;
    long double inside = exact;
    for (long double t = exact + direction * pace_.scan; direction < 0 ? t >= limit : t <= limit;
         t += direction * pace_.scan) {
      if (distance(t) >= 0) {
        long double lo = std::min(inside, t), hi = std::max(inside, t);
        while (hi - lo > kTimeTolerance) {
          const long double mid = (lo + hi) / 2;
          if ((distance(mid) >= 0) == (direction < 0))
            lo = mid;
          else
            hi = mid;
        }
        return (lo + hi) / 2;
      }
      inside = t;
    }
    return std::nullopt;
  }

  double Speed(long double t) { return track_.Speed(body_, t); }
  double Acceleration(long double t) {
    return (track_.Speed(body_, t + kAccelerationStep) - track_.Speed(body_, t - kAccelerationStep)) /
           static_cast<double>(2 * kAccelerationStep);
  }
  bool RefinesEdges() const { return pace_.refineEdges; }

  // An orb edge found on the interpolated path, refined on the ephemeris by
  // one Newton step: the interpolation stands within about 1″ of the
  // ephemeris (more only where a planet passes close behind the Sun, whose
  // bending of its light changes within days), so one step lands well
  // within a second. Where the planet is turning (a step of more than an
  // hour), the interpolated edge stays.
  long double RefineEdge(long double edge, double target, double orb) {
    const double off = SignedArc(target, SkyTrack::ExactLongitude(body_, edge));
    const double slope = (off < 0 ? -1 : 1) * track_.Speed(body_, edge);
    const long double step = slope != 0 ? (std::fabs(off) - orb) / slope : 0;
    return std::fabs(static_cast<double>(step)) < kLargestEdgeStep ? edge - step : edge;
  }

 private:
  long double RefineStation(long double lo, long double hi) {
    auto interpolated = [&](long double t) { return track_.Speed(body_, t); };
    const int signLo = Sign(interpolated(lo));
    const long double guess = Bisect(interpolated, lo, hi);
    auto speed = [&](long double t) {
      return SignedArc(SkyTrack::ExactLongitude(body_, t - kSpeedStep),
                       SkyTrack::ExactLongitude(body_, t + kSpeedStep)) /
             static_cast<double>(2 * kSpeedStep);
    };
    auto acceleration = [&](long double t) { return Acceleration(t); };
    // The turn's error does not shrink as fast as Newton's (the slope is
    // interpolated): no early end.
    auto noEarlyEnd = [](long double) { return 1e30; };
    // The ephemeris may place the turn a little outside the interpolation's
    // bracket: give it a day either side.
    return RefineRoot(speed, acceleration, noEarlyEnd, lo - 1, hi + 1, signLo, guess);
  }

  // One stretch of one-way motion, [c0, c1).
  void Stretch(long double c0, long double c1, const std::vector<Target>& targets,
               std::vector<std::pair<long double, int>>& out) {
    const double start = track_.Longitude(body_, c0);
    // The longitude unwrapped from `start` through the stretch.
    auto unwrapped = [&](long double t) { return start + SignedArc(start, track_.Longitude(body_, t)); };
    const double end = unwrapped(c1);
    const bool forward = end >= start;
    for (std::size_t n = 0; n < targets.size(); ++n) {
      const double target = targets[n].longitude;
      // Each turn of the circle the target stands at within the stretch's
      // span: [start, end) forward, (end, start] backward.
      double v = target + 360.0 * std::ceil((std::min(start, end) - target) / 360.0);
      for (; v <= std::max(start, end); v += 360.0) {
        if (forward ? !(v >= start && v < end) : !(v > end && v <= start)) continue;
        auto g = [&](long double t) { return unwrapped(t) - v; };
        long double lo = c0, hi = c1;
        const long double guess = Bisect(g, lo, hi);
        auto f = [&](long double t) { return SignedArc(target, SkyTrack::ExactLongitude(body_, t)); };
        auto slope = [&](long double t) { return track_.Speed(body_, t); };
        auto curvature = [&](long double t) { return Acceleration(t); };
        // At c0 the planet has not reached the target yet (or stands on it).
        const int signLo = forward ? -1 : 1;
        const long double exact = RefineRoot(f, slope, curvature, c0, c1, signLo, guess);
        out.push_back({exact, static_cast<int>(n)});
      }
    }
  }

  int body_;
  SkyTrack& track_;
  Pace pace_;
};

// A hit while it is found: its instants in TT, and the longitude it reaches.
struct Found {
  TransitHit hit;
  double target;
};

// Hits of one planet at one target follow each other within one stay in the
// orb when the planet does not leave the orb between them (a retrograde loop
// makes three): they get their pass numbers and share the stay's edges, which
// are refined on the ephemeris once for the stay.
void GatherStays(std::vector<Found>& found, PlanetSearch& search, double orb) {
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return std::tie(x.target, x.hit.natal, x.hit.aspect, x.hit.exact) <
           std::tie(y.target, y.hit.natal, y.hit.aspect, y.hit.exact);
  });
  for (std::size_t first = 0; first < found.size();) {
    std::size_t last = first;
    while (last + 1 < found.size() && found[last + 1].target == found[first].target &&
           found[last + 1].hit.natal == found[first].hit.natal && found[last].hit.leaves &&
           found[last + 1].hit.exact < *found[last].hit.leaves)
      ++last;
    std::optional<long double> enters = found[first].hit.enters;
    std::optional<long double> leaves = found[last].hit.leaves;
    if (enters && search.RefinesEdges()) enters = search.RefineEdge(*enters, found[first].target, orb);
    if (leaves && search.RefinesEdges()) leaves = search.RefineEdge(*leaves, found[first].target, orb);
    for (std::size_t k = first; k <= last; ++k) {
      TransitHit& h = found[k].hit;
      h.pass = static_cast<int>(k - first) + 1;
      h.passes = static_cast<int>(last - first) + 1;
      h.enters = enters;
      h.leaves = leaves;
    }
    first = last + 1;
  }
}

Status Refused(const std::string& message) { return Status(StatusCode::Invalid, message); }

}  // namespace

Result<TransitList> FindTransits(const Chart& natal, const TransitRequest& request) {
  const long double earliest = UniversalTimeOf(ClockReading{kFirstTransitListYear, 1, 1, 0, 0}, 14);
  const long double latest = UniversalTimeOf(ClockReading{kLastTransitListYear + 1, 1, 1, 0, 0}, -12);
  if (!(request.to > request.from)) return Refused("结束日期应在开始日期之后");
  if (request.from < earliest || request.to > latest)
    return Refused("行运时段应在" + std::to_string(kFirstTransitListYear) + "至" +
                   std::to_string(kLastTransitListYear) + "年之间");
  if (!(request.orb > 0 && request.orb <= 10)) return Refused("容许度应在1至10度之间");

  const long double a = TerrestrialOfUniversal(request.from);
  const long double b = TerrestrialOfUniversal(request.to);
  std::vector<Target> targets = AspectTargets(natal);
  const std::size_t aspectTargets = targets.size();
  for (int s = 0; s < 12; ++s) targets.push_back({30.0 * s, -1, s});

  SkyTrack slow(kSlowPace.grid, a);
  SkyTrack fast(kFastPace.grid, a);
  TransitList list;
  const int first = request.fastPlanets ? Sun : kFirstSlowTransit;
  for (int body = first; body <= Pluto; ++body) {
    if (body == Moon || (body > kLastFastTransit && body < kFirstSlowTransit)) continue;
    const bool isFast = body <= kLastFastTransit;
    PlanetSearch search(body, isFast ? fast : slow, isFast ? kFastPace : kSlowPace);
    // The Sun never stands still.
    const std::vector<long double> stations = body == Sun ? std::vector<long double>() : search.Stations(a, b);
    for (long double s : stations)
      list.stations.push_back(
          {body, UniversalOfTerrestrial(s), search.Speed(s - 1) > 0, SkyTrack::ExactLongitude(body, s)});
    std::vector<std::pair<long double, int>> crossings;
    search.Crossings(a, b, stations, targets, crossings);
    std::vector<Found> found;
    for (const auto& [time, n] : crossings) {
      const Target& target = targets[n];
      const bool retrograde = search.Speed(time) < 0;
      if (static_cast<std::size_t>(n) >= aspectTargets) {
        list.ingresses.push_back(
            {body, UniversalOfTerrestrial(time), retrograde ? (target.aspect + 11) % 12 : target.aspect, retrograde});
        continue;
      }
      Found f{TransitHit{}, target.longitude};
      f.hit.transiting = body;
      f.hit.natal = target.natal;
      f.hit.aspect = target.aspect;
      f.hit.exact = time;
      f.hit.retrograde = retrograde;
      f.hit.enters = search.OrbEdge(time, target.longitude, request.orb, -1);
      f.hit.leaves = search.OrbEdge(time, target.longitude, request.orb, +1);
      found.push_back(f);
    }
    GatherStays(found, search, request.orb);
    for (Found& f : found) {
      TransitHit& h = f.hit;
      h.exact = UniversalOfTerrestrial(h.exact);
      if (h.enters) h.enters = UniversalOfTerrestrial(*h.enters);
      if (h.leaves) h.leaves = UniversalOfTerrestrial(*h.leaves);
      list.hits.push_back(h);
    }
  }
  std::sort(list.hits.begin(), list.hits.end(),
            [](const TransitHit& x, const TransitHit& y) { return x.exact < y.exact; });
  std::sort(list.stations.begin(), list.stations.end(),
            [](const TransitStation& x, const TransitStation& y) { return x.moment < y.moment; });
  std::sort(list.ingresses.begin(), list.ingresses.end(),
            [](const TransitIngress& x, const TransitIngress& y) { return x.moment < y.moment; });
  return list;
}
