#include "chart/Houses.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// The chart's fixed factors: a mean obliquity of 23.44° and the tangent
// ratios derived from it.
constexpr double kDegToRad = 0.017453292;
constexpr double kRadToDeg = 57.29578;
constexpr double kObliquity = kClassicObliquity;  // radians, 23.44°
// Ratio of the equatorial to the ecliptic tangent used for the Sun's right
// ascension, and its reciprocal for the midheaven.
constexpr double kSunRightAscensionFactor = 0.9175;
constexpr double kMidheavenFactor = 1.0899182561307903;
constexpr double kChinaMeridian = 120;  // degrees east, the meridian of UTC+8

double Reduce360(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return a >= 360.0 ? 0.0 : a;
}

float Reduce360f(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

// atan(factor · tan a) in the quadrant of a, in [0, 360). The two-argument
// form gives the same angle as the one-argument arctangent with its quadrant
// corrections, and stays right where tan a has no value (a = 90°, 270°).
double ScaledTangentAngle(double a, double factor) {
  const double r = a * kDegToRad;
  return Reduce360(std::atan2(factor * std::sin(r), std::cos(r)) * kRadToDeg);
}

}  // namespace

float EquationOfTimeAt(const ClockReading& t) {
  using namespace std::chrono;
  const sys_days date =
      year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
  const sys_days newYear = year_month_day{year{t.year}, January, day{1}};
  // Day index in the leap-year layout of the table: in a common year every
  // date from 1 March on takes the entry one day earlier.
  const int d = std::clamp(static_cast<int>((date - newYear).count()), 0, 365);
  const float e0 = EquationOfTime[d];
  const float e1 = EquationOfTime[(d + 1) % 366];
  return e0 + (e1 - e0) * static_cast<float>(t.hour) / 24.0f;
}

float ComputeRamc(const ClockReading& t, double longitude, double sunLongitude) {
  using namespace std::chrono;
  const sys_days date =
      year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
  const float e = EquationOfTimeAt(t);  // minutes

  // True solar clock: only its hour and minute are used, so a correction that
  // crosses midnight never changes the date.
  const sys_seconds clock = date + hours{t.hour} + minutes{t.minute};
  const sys_seconds trueClock = clock + seconds{static_cast<long long>(std::trunc(e * 60.0f))};
  const auto sinceMidnight = trueClock - floor<days>(trueClock);
  const hh_mm_ss<seconds> hms{duration_cast<seconds>(sinceMidnight)};
  const int h = static_cast<int>(hms.hours().count());
  const int m = static_cast<int>(hms.minutes().count());

  double tau = 15.0 * h + 0.25 * m - (kChinaMeridian - longitude);
  if (tau <= 0) tau += 360.0;
  const double alpha = ScaledTangentAngle(sunLongitude, kSunRightAscensionFactor);
  double ramc = alpha + 180.0 + tau;
  ramc -= 360.0 * std::floor(ramc / 360.0);
  return Reduce360f(static_cast<float>(ramc));
}

double MidheavenFromRamc(float ramc) { return ScaledTangentAngle(ramc, kMidheavenFactor); }

double AscendantFromRamc(float ramc, double latitude) {
  const double r = ramc * kDegToRad;
  const double phi = latitude * kDegToRad;
  const double c = std::sin(phi) * std::cos(kObliquity) - std::cos(phi) * std::sin(r) * std::sin(kObliquity);
  const double denominator = std::cos(kObliquity) * std::sqrt(std::max(0.0, 1.0 - c * c));
  double ratio = (std::cos(phi) * std::sin(r) + std::sin(kObliquity) * c) / denominator;
  // Rounding may carry the ratio a hair past ±1 (and at the poles it has no
  // value at all); keep the arcsine defined.
  if (!std::isfinite(ratio)) ratio = 0;
  double u = std::asin(std::clamp(ratio, -1.0, 1.0)) * kRadToDeg;
  if (std::cos(r) > 0) {
    if (u < 0) u += 360.0;
  } else {
    u = 180.0 - u;
  }
  double asc = u + 90.0;
  if (asc >= 360.0) asc -= 360.0;
  // The formula gives one of the two points where the ecliptic meets the
  // horizon; inside the polar circles it can be the setting one. The
  // ascendant is the point in the eastern half: its component along the
  // horizon's east point (right ascension RAMC + 90°) is positive.
  const double l = asc * kDegToRad;
  const double east = -std::sin(r) * std::cos(l) + std::cos(r) * std::sin(l) * std::cos(kObliquity);
  if (east < 0) asc += 180.0;
  return Reduce360(asc);
}

bool ComputeHouseCusps(float ramc, double latitude, double midheaven, double ascendant, std::array<double, 12>& cusps) {
  // Inside the polar circles some ecliptic points never rise or never set, so
  // the Placidus semi-arcs do not exist for part of the day: the houses there
  // are equal houses of 30° from the ascendant, at every time of day.
  if (std::fabs(latitude) >= 90.0 - kObliquity * kRadToDeg) {
    for (int i = 0; i < 12; ++i) cusps[i] = Reduce360(ascendant + 30.0 * i);
    return false;
  }

  // Every angle here is single precision, which the classic cusps are
  // defined with.
  const float tanEps = std::tan(static_cast<float>(kObliquity));
  const float cosEps = std::cos(static_cast<float>(kObliquity));
  const float tanPhi = std::tan(static_cast<float>(latitude * kDegToRad));
  const float degToRad = static_cast<float>(kDegToRad);
  const float radToDeg = static_cast<float>(kRadToDeg);
  const float r = ramc;

  // Diurnal (sign −1) or nocturnal (+1) semi-arc of the ecliptic point at
  // right ascension a. Outside the polar circles the cosine lies within ±1;
  // the clamp only absorbs rounding next to them.
  auto semiArc = [&](float a, float sign) {
    const float x = sign * tanEps * std::sin(a * degToRad) * tanPhi;
    return std::acos(std::clamp(x, -1.0f, 1.0f)) * radToDeg;
  };

  cusps[9] = midheaven;
  cusps[3] = Reduce360(midheaven + 180.0);
  const int houses[5] = {10, 11, 0, 1, 2};  // houses 11, 12, 1, 2, 3 (index = house − 1)
  for (int i = 0; i < 5; ++i) {
    const int house = houses[i];
    float lambda;
    if (i == 2) {
      lambda = static_cast<float>(ascendant);
    } else {
      const float a0 = r + 30.0f * (i + 1);
      float a = a0;
      if (i < 2) {
        const float k = i == 0 ? 1.0f / 3.0f : 2.0f / 3.0f;
        for (int n = 0; n < 3; ++n) a = r + k * semiArc(a, -1.0f);
      } else {
        const float k = i == 3 ? 2.0f / 3.0f : 1.0f / 3.0f;
        for (int n = 0; n < 3; ++n) a = r + 180.0f - k * semiArc(a, 1.0f);
      }
      const float x = a * degToRad;
      const float lambdaPrime = std::atan(std::tan(x) / cosEps) * radToDeg;  // −90 … 90
      // The longitude lies in the quadrant of the right ascension the cusp
      // has, A3. (The starting guess can lie across 90° or 270° from it, south
      // of the equator in particular, and would put the cusp on the opposite
      // point.) The quadrant is read from the same radians as the tangent, so
      // the two agree right at 90° and 270°.
      if (std::cos(x) < 0)
        lambda = lambdaPrime + 180.0f;
      else
        lambda = lambdaPrime < 0 ? lambdaPrime + 360.0f : lambdaPrime;
      if (lambda >= 360.0f) lambda = 0.0f;
    }
    cusps[house] = Reduce360(lambda);
    cusps[(house + 6) % 12] = Reduce360(static_cast<double>(lambda) + 180.0);
  }
  return true;
}

int AspectOfSeparation(double s, int orb) {
  const int a = static_cast<int>(std::trunc(s));
  if (a >= 0 && a < orb) return 0;
  if (60 - orb < a && a < 60 + orb) return 1;
  if (90 - orb < a && a < 90 + orb) return 2;
  if (120 - orb < a && a < 120 + orb) return 3;
  if (180 - orb < a && a <= 180) return 4;
  return kNoAspect;
}

int AspectOf(double longitude1, double longitude2, int orb) {
  double s = std::fabs(longitude1 - longitude2);
  if (s > 180) s = 360 - s;
  return AspectOfSeparation(s, orb);
}

int AspectWithinOrb(double separation, int orb) {
  constexpr double kAngles[] = {0, 60, 90, 120, 180};
  for (int k = 0; k < 5; ++k)
    if (std::fabs(separation - kAngles[k]) < orb) return k;
  return kNoAspect;
}

int AspectOfSeparation(double separation, int orb, HouseMethod method) {
  return method == HouseMethod::Exact ? AspectWithinOrb(separation, orb) : AspectOfSeparation(separation, orb);
}
