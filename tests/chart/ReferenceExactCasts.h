// Births from 1900 to 2020 by the Swiss Ephemeris 2.10.03 at the same instant
// in Universal Time (with its own ΔT): the bodies the exact method reads
// differently, the chart points and the angles. Written by
// ephemeris/generator/make_point_references.py with every command line.
#pragma once

#include "platform/CivilTime.h"

struct ReferenceCast {
  ClockReading chinaTime;
  double longitude, latitude;  // of the place, degrees east and north
  double sun, moon, meanNode;
  struct {
    double longitude, latitude, speed;  // degrees, degrees a day
  } chiron;
  struct {
    double longitude, latitude;
  } apogee;
  double trueNode;
  double ascendant;
  struct {
    double longitude, speed;
  } vertex;
};

inline const ReferenceCast kReferenceCasts[] = {
#include "tests/chart/ReferenceExactCasts.inc"
};
