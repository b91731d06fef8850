#include "chart/HouseSystems.h"

#include <cmath>

#include "ephemeris/SiderealTime.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kJulianDateOf1970 = 2440587.5;  // 1970-01-01 00:00 UT
// A Placidus cusp's right ascension is final when a step moves it less than
// this (radians, about 1e-9°).
constexpr double kPlacidusTolerance = 1e-11;
constexpr int kPlacidusMaxSteps = 50;

double Reduce360(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return a >= 360.0 ? 0.0 : a;
}

struct Vec {
  double x, y, z;
};

Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The local horizon in equatorial coordinates of date (x towards the equinox,
// z towards the north celestial pole): the zenith, the east point and the
// north point.
struct Horizon {
  Vec zenith, east, north;
};

Horizon HorizonOf(double ramc, double latitude) {
  const double r = ramc * kDegToRad, phi = latitude * kDegToRad;
  const double sr = std::sin(r), cr = std::cos(r), sp = std::sin(phi), cp = std::cos(phi);
  return {{cp * cr, cp * sr, sp}, {-sr, cr, 0}, {-sp * cr, -sp * sr, cp}};
}

// Where the great circle with pole `pole` meets the ecliptic, taking of the
// two opposite points the one on the eastern half of the sky (positive along
// `east`; the western half when a west vector is given): its ecliptic
// longitude in degrees.
double EasternEclipticCrossing(const Vec& pole, const Vec& east, double obliquity) {
  const double e = obliquity * kDegToRad;
  const double se = std::sin(e), ce = std::cos(e);
  const Vec eclipticPole{0, -se, ce};
  Vec x = Cross(pole, eclipticPole);
  if (Dot(x, east) < 0) x = {-x.x, -x.y, -x.z};
  // Ecliptic coordinates: the x axis is shared, y lies 90° along the ecliptic.
  return Reduce360(std::atan2(x.y * ce + x.z * se, x.x) * kRadToDeg);
}

// The ecliptic longitude of the point of the ecliptic at right ascension a.
double LongitudeOfRightAscension(double a, double obliquity) {
  const double r = a * kDegToRad;
  return Reduce360(std::atan2(std::sin(r), std::cos(r) * std::cos(obliquity * kDegToRad)) * kRadToDeg);
}

// Placidus: the ecliptic point whose hour angle is the fraction f of its
// semi-arc. Above the horizon (cusps 11, 12) the right ascension a solves
// a = RAMC + f · D(a) with the diurnal semi-arc D(a) = acos(−tan φ tan δ(a))
// and tan δ(a) = tan ε sin a; below it (cusps 2, 3) a = RAMC + 180° − f · N(a)
// with the nocturnal semi-arc N = 180° − D. Outside the polar circles the
// equation's derivative lies between 1/3 and 5/3, so Newton's method
// converges from the first semi-arc step.
double PlacidusCusp(const SkyFrame& frame, double fraction, bool aboveHorizon) {
  const double k = std::tan(frame.latitude * kDegToRad) * std::tan(frame.obliquity * kDegToRad);
  const double base = (frame.ramc + (aboveHorizon ? 0.0 : 180.0)) * kDegToRad;
  const double sign = aboveHorizon ? 1.0 : -1.0;  // the arc is added above, taken off below
  const double s = aboveHorizon ? -1.0 : 1.0;     // acos(−k sin a) diurnal, acos(k sin a) nocturnal
  auto arc = [&](double a) { return std::acos(std::fmax(-1.0, std::fmin(1.0, s * k * std::sin(a)))); };
  double a = base + sign * fraction * arc(base + sign * fraction * kPi / 2);
  for (int step = 0; step < kPlacidusMaxSteps; ++step) {
    const double u = s * k * std::sin(a);
    const double value = a - base - sign * fraction * arc(a);
    const double slope = 1.0 + sign * fraction * s * k * std::cos(a) / std::sqrt(std::fmax(1e-300, 1.0 - u * u));
    const double delta = value / slope;
    a -= delta;
    if (std::fabs(delta) < kPlacidusTolerance) break;
  }
  return LongitudeOfRightAscension(a * kRadToDeg, frame.obliquity);
}

// Koch: the MC's diurnal semi-arc D is cut in thirds in time; cusps 11 and 12
// are the points that rose 2D/3 and D/3 ago, cusps 2 and 3 those that will
// rise D/3 and 2D/3 from now. The point rising at sidereal time t is the
// ascendant of the frame with RAMC t.
double KochCusp(const SkyFrame& frame, double midheaven, double thirds) {
  const double sinDeclination = std::sin(frame.obliquity * kDegToRad) * std::sin(midheaven * kDegToRad);
  const double declination = std::asin(sinDeclination);
  const double ascensionalDifference =
      std::asin(std::tan(frame.latitude * kDegToRad) * std::tan(declination)) * kRadToDeg;
  const double diurnalArc = 90.0 + ascensionalDifference;
  SkyFrame then = frame;
  then.ramc = Reduce360(frame.ramc + thirds * diurnalArc / 3.0);
  return AscendantOf(then);
}

// Regiomontanus: the house circle through the north and south points of the
// horizon and the point of the equator `eastOfMeridian` degrees east of the
// meridian (30°, 60°, 120°, 150°).
double RegiomontanusCusp(const SkyFrame& frame, const Horizon& h, double eastOfMeridian) {
  const double a = (frame.ramc + eastOfMeridian) * kDegToRad;
  const Vec equatorPoint{std::cos(a), std::sin(a), 0};
  return EasternEclipticCrossing(Cross(h.north, equatorPoint), h.east, frame.obliquity);
}

// Campanus: the house circle through the north and south points and the point
// of the prime vertical at altitude `altitude` in the east (60°, 30°, −30°,
// −60°); its pole is the zenith turned by that angle about the north point.
double CampanusCusp(const SkyFrame& frame, const Horizon& h, double altitude) {
  const double t = altitude * kDegToRad;
  const double c = std::cos(t), s = std::sin(t);
  const Vec pole{c * h.zenith.x - s * h.east.x, c * h.zenith.y - s * h.east.y, c * h.zenith.z - s * h.east.z};
  return EasternEclipticCrossing(pole, h.east, frame.obliquity);
}

}  // namespace

SkyFrame ExactSkyFrame(const ClockReading& chinaTime, double eastLongitude, double latitude) {
  // The chart's clock reading is China Standard Time; the moment in UT is
  // eight hours earlier. Julian date from the days since 1970-01-01.
  const long long minutesUt = MinutesFromCivil(chinaTime) - 8 * 60;
  return SkyFrameAt(kJulianDateOf1970 + static_cast<double>(minutesUt) / 1440.0, eastLongitude, latitude);
}

SkyFrame SkyFrameAt(double julianDateUt, double eastLongitude, double latitude) {
  const NutationOfDate nutation = NutationAndObliquity(julianDateUt);
  SkyFrame frame;
  frame.ramc = Reduce360(GreenwichApparentSiderealTime(julianDateUt, nutation) * kRadToDeg + eastLongitude);
  frame.latitude = latitude;
  frame.obliquity = nutation.trueObliquity * kRadToDeg;
  return frame;
}

double MidheavenOf(const SkyFrame& frame) { return LongitudeOfRightAscension(frame.ramc, frame.obliquity); }

double AscendantOf(const SkyFrame& frame) {
  const Horizon h = HorizonOf(frame.ramc, frame.latitude);
  return EasternEclipticCrossing(h.zenith, h.east, frame.obliquity);
}

double VertexOf(const SkyFrame& frame) {
  const Horizon h = HorizonOf(frame.ramc, frame.latitude);
  // The prime vertical's pole is the north point; its crossing on the
  // western half of the sky is the one positive along the west.
  const Vec west{-h.east.x, -h.east.y, -h.east.z};
  return EasternEclipticCrossing(h.north, west, frame.obliquity);
}

bool SystemExistsAt(HouseSystem system, const SkyFrame& frame) {
  if (system != HouseSystem::Placidus && system != HouseSystem::Koch) return true;
  return std::fabs(frame.latitude) < 90.0 - frame.obliquity;
}

std::array<double, 12> EqualHouseCusps(double ascendant) {
  std::array<double, 12> cusps{};
  for (int i = 0; i < 12; ++i) cusps[i] = Reduce360(ascendant + 30.0 * i);
  return cusps;
}

bool SystemCusps(HouseSystem system, const SkyFrame& frame, double ascendant, double midheaven,
                 std::array<double, 12>& cusps) {
  if (!SystemExistsAt(system, frame)) return false;
  if (system == HouseSystem::Equal) {
    cusps = EqualHouseCusps(ascendant);
    return true;
  }
  if (system == HouseSystem::WholeSign) {
    cusps = EqualHouseCusps(30.0 * std::floor(Reduce360(ascendant) / 30.0));
    return true;
  }

  // The quadrant systems: the angles, and cusps 11, 12, 2, 3 with their
  // opposites 5, 6, 8, 9.
  std::array<double, 4> between{};  // cusps 11, 12, 2, 3
  const Horizon h = HorizonOf(frame.ramc, frame.latitude);
  switch (system) {
    case HouseSystem::Placidus:
      between = {PlacidusCusp(frame, 1.0 / 3.0, true), PlacidusCusp(frame, 2.0 / 3.0, true),
                 PlacidusCusp(frame, 2.0 / 3.0, false), PlacidusCusp(frame, 1.0 / 3.0, false)};
      break;
    case HouseSystem::Koch:
      between = {KochCusp(frame, midheaven, -2), KochCusp(frame, midheaven, -1), KochCusp(frame, midheaven, 1),
                 KochCusp(frame, midheaven, 2)};
      break;
    case HouseSystem::Regiomontanus:
      between = {RegiomontanusCusp(frame, h, 30), RegiomontanusCusp(frame, h, 60), RegiomontanusCusp(frame, h, 120),
                 RegiomontanusCusp(frame, h, 150)};
      break;
    case HouseSystem::Campanus:
      between = {CampanusCusp(frame, h, 60), CampanusCusp(frame, h, 30), CampanusCusp(frame, h, -30),
                 CampanusCusp(frame, h, -60)};
      break;
    default: {  // Porphyry: the ecliptic arcs between the angles in thirds
      const double upper = Reduce360(ascendant - midheaven);  // from the MC on to the ascendant
      const double lower = 180.0 - upper;                     // from the ascendant on to the IC
      between = {midheaven + upper / 3, midheaven + 2 * upper / 3, ascendant + lower / 3, ascendant + 2 * lower / 3};
      break;
    }
  }
  cusps[0] = Reduce360(ascendant);
  cusps[9] = Reduce360(midheaven);
  cusps[10] = Reduce360(between[0]);
  cusps[11] = Reduce360(between[1]);
  cusps[1] = Reduce360(between[2]);
  cusps[2] = Reduce360(between[3]);
  for (int i : {0, 1, 2, 9, 10, 11}) cusps[(i + 6) % 12] = Reduce360(cusps[i] + 180.0);
  return true;
}
