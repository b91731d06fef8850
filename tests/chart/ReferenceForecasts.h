// The forecasting techniques by the Swiss Ephemeris 2.10.03, an independent
// ephemeris (JPL DE431) with its own searches: the natal places of nine
// births from 1900 to 2011; every exact aspect of Jupiter … Pluto to those
// places in one year per birth from 1905 to 2099 and the planets' stations in
// those years; solar and lunar returns; the bodies at the progressed instant
// of a date. Written by chart/generator/make_forecast_references.py with
// every command line. Instants are Julian dates in Terrestrial Time.
#pragma once

#include "platform/CivilTime.h"

struct ReferenceNatal {
  ClockReading chinaTime;
  double longitude, latitude;  // of the place, degrees east and north
  int transitYear;             // its transit list runs from 1 January 0h TT of this year for a year
  double places[12];           // Sun … Pluto, ascendant, midheaven
};

struct ReferenceHit {
  int birth;   // index of kReferenceNatals
  int planet;  // Jupiter 5 … Pluto 9
  int natal;   // Sun 0 … Pluto 9, ascendant 10, midheaven 11
  int aspect;  // 0–4
  double terrestrialTime;
  double speed;  // the planet's, degrees a day
};

struct ReferenceStation {
  int birth;  // whose year
  int planet;
  double terrestrialTime;
  bool turnsRetrograde;
};

struct ReferenceReturn {
  int birth;
  int body;  // 0 the Sun, 1 the Moon
  int year;
  int month;         // of a lunar return
  double longitude;  // the natal place returned to
  double terrestrialTime;
};

struct ReferenceProgression {
  int birth;
  int date[3];  // progressed to: year, month, day, 00:00 China Standard Time
  double places[10];
};

inline const ReferenceNatal kReferenceNatals[] = {
#define FORECAST_NATAL_PLACES
#include "tests/chart/ReferenceForecasts.inc"
#undef FORECAST_NATAL_PLACES
};
inline const ReferenceHit kReferenceHits[] = {
#define FORECAST_TRANSIT_HITS
#include "tests/chart/ReferenceForecasts.inc"
#undef FORECAST_TRANSIT_HITS
};
inline const ReferenceStation kReferenceStations[] = {
#define FORECAST_STATIONS
#include "tests/chart/ReferenceForecasts.inc"
#undef FORECAST_STATIONS
};
inline const ReferenceReturn kReferenceReturns[] = {
#define FORECAST_RETURNS
#include "tests/chart/ReferenceForecasts.inc"
#undef FORECAST_RETURNS
};
inline const ReferenceProgression kReferenceProgressions[] = {
#define FORECAST_PROGRESSIONS
#include "tests/chart/ReferenceForecasts.inc"
#undef FORECAST_PROGRESSIONS
};
