// ΔT = TT − UT in seconds for a decimal year, from the polynomial expressions
// of Espenak and Meeus (Five Millennium Canon of Solar Eclipses, NASA
// TP-2006-214141, section 2.6), which follow the observed values to about a
// second from 1800 through 2005 and extrapolate beyond (62.9 s + 0.322 s·t +
// 0.005589 s·t² for 2005–2050, a parabola after). The calendar is reckoned
// with these values; the tables it reads were made with them, so they stay
// its ΔT even where newer observations differ by seconds. (The ephemeris's
// ephemeris/DeltaT follows the same expressions to 2011 and the observed
// rotation after: with it, a dozen term minutes of 2011–2050 would differ
// from the tables.)
#pragma once

#include <cmath>

namespace EspenakMeeus {

inline double DeltaTSeconds(double y) {
  if (y < 1860) {
    const double t = y - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t - 0.00037436 * std::pow(t, 4) +
           0.0000121272 * std::pow(t, 5) - 0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
  }
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) +
           std::pow(t, 5) / 233174;
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * std::pow(t, 4);
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
           0.00002373599 * std::pow(t, 5);
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  const double u = (y - 1820) / 100;
  if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  return -20 + 32 * u * u;
}

}  // namespace EspenakMeeus
