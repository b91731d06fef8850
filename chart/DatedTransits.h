// The dated transit list (行运表): for a period, every instant a transiting
// planet makes an exact aspect to a natal planet or angle, with the instants
// it comes within the orb and leaves it again; each crossing of a retrograde
// loop is a hit of its own. Beside them the planets' stations (the turns to
// retrograde, 逆行, and back to direct motion, 顺行) and their sign
// ingresses.
//
// The search runs on Terrestrial Time over the ephemeris sampled by SkyTrack:
// the interpolated speed brackets the stations, which cut a planet's path
// into stretches of one-way motion; on each stretch every target longitude
// (a natal point plus or minus an aspect angle) is crossed at most once, and
// the interpolation places the crossing. Stations and crossings are then
// refined on the ephemeris itself (Newton's method kept inside its bracket),
// to a fraction of a second. The instants are given in Universal Time.
#pragma once

#include <optional>
#include <vector>

#include "chart/AspectPoints.h"
#include "platform/Status.h"

// The planets the list follows by default, and the faster ones it may add.
inline constexpr int kFirstSlowTransit = Jupiter;  // … Pluto
inline constexpr int kLastFastTransit = Mars;      // Sun …

struct TransitRequest {
  long double from = 0;      // UT
  long double to = 0;        // UT, after `from`
  double orb = 5;            // degrees either side of exact
  bool fastPlanets = false;  // the Sun, Mercury, Venus and Mars too
};

struct TransitHit {
  int transiting = Jupiter;  // Body
  int natal = Sun;           // aspect point of the natal chart (0–11)
  int aspect = 0;            // 0–4
  long double exact = 0;     // UT
  // When the planet came within the orb of this aspect and when it leaves
  // it; none where that lies more than kOrbSearchYears away.
  std::optional<long double> enters;
  std::optional<long double> leaves;
  // Hits that share one stay within the orb (a retrograde loop makes three)
  // are numbered 1 … passes in order of time.
  int pass = 1;
  int passes = 1;
  bool retrograde = false;  // the planet moves backwards at the hit
};

struct TransitStation {
  int body = Jupiter;
  long double moment = 0;        // UT
  bool turnsRetrograde = false;  // 逆行; else it turns direct, 顺行
  double longitude = 0;
};

struct TransitIngress {
  int body = Jupiter;
  long double moment = 0;   // UT
  int sign = 0;             // the sign entered
  bool retrograde = false;  // entered moving backwards
};

struct TransitList {
  std::vector<TransitHit> hits;  // in order of the exact instant
  std::vector<TransitStation> stations;
  std::vector<TransitIngress> ingresses;
};

// How far from a hit the search for its orb's edges looks, years.
inline constexpr double kOrbSearchYears = 12;
// The years a transit list may cover.
inline constexpr int kFirstTransitListYear = 1900;
inline constexpr int kLastTransitListYear = 2100;

// The transits to `natal` in the period; refused (StatusCode::Invalid) for a
// period that ends before it starts or leaves kFirstTransitListYear …
// kLastTransitListYear, and for an orb outside (0, 10].
Result<TransitList> FindTransits(const Chart& natal, const TransitRequest& request);
