// The ten bodies' longitudes over a stretch of time, for the searches that
// must find every instant a body reaches a longitude: the ephemeris sampled
// on an even grid of Terrestrial Time (computed when first needed, then
// kept), and a body's longitude and speed between the samples by Lagrange
// interpolation through the six nearest (a quintic). On a grid of 10 days for
// Jupiter … Pluto, or 2 days for the Sun … Mars, the interpolation stays
// within about 0.001″ of the ephemeris, so it brackets and first places every
// event; the searches then refine each on the ephemeris itself.
#pragma once

#include <array>
#include <deque>

#include "chart/ChartTypes.h"

class SkyTrack {
 public:
  // Samples every `step` days of TT, on the grid through `origin`.
  SkyTrack(double step, long double origin);

  double Step() const { return step_; }
  // Body `body`'s (Sun … Pluto) interpolated longitude, degrees in [0, 360),
  // and speed, degrees a day, at TT `time`.
  double Longitude(int body, long double time);
  double Speed(int body, long double time);
  // The longitude from the ephemeris itself.
  static double ExactLongitude(int body, long double time);
  // How many times the ephemeris has been read, for the benchmarks.
  int Reads() const { return reads_; }

 private:
  using Sample = std::array<double, kPlanetCount>;
  // The six samples around `time` for `body`, unwrapped into one run of
  // longitudes, and where `time` falls: x in [0, 1) between the third and the
  // fourth.
  void Nodes(int body, long double time, std::array<double, 6>& values, double& x);
  const Sample& SampleAt(long long index);
  // The interpolated longitude, or with `rate` its rate in degrees a day.
  double Interpolate(int body, long double time, bool rate);

  double step_;
  long double origin_;
  long long first_ = 0;  // grid index of samples_.front()
  std::deque<Sample> samples_;
  int reads_ = 0;
};
