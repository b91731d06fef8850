#include "chart/SkyTrack.h"

#include <cmath>

#include "chart/Moments.h"

namespace {

// Lagrange basis on the nodes −2 … 3 and its derivative, at x.
void Basis(double x, std::array<double, 6>& weight, std::array<double, 6>& slope) {
  for (int j = 0; j < 6; ++j) {
    double w = 1;
    double d = 0;
    for (int m = 0; m < 6; ++m) {
      if (m == j) continue;
      const double denominator = j - m;
      // The derivative by the product rule: the sum over the factor left out.
      double term = 1 / denominator;
      for (int n = 0; n < 6; ++n)
        if (n != j && n != m) term *= (x - (n - 2)) / (j - n);
      d += term;
      w *= (x - (m - 2)) / denominator;
    }
    weight[j] = w;
    slope[j] = d;
  }
}

}  // namespace

SkyTrack::SkyTrack(double step, long double origin) : step_(step), origin_(origin) {}

double SkyTrack::ExactLongitude(int body, long double time) { return PlanetsAtTerrestrialTime(time)[body]; }

const SkyTrack::Sample& SkyTrack::SampleAt(long long index) {
  auto read = [&](long long i) {
    ++reads_;
    return PlanetsAtTerrestrialTime(origin_ + static_cast<long double>(i) * step_);
  };
  if (samples_.empty()) {
    first_ = index;
    samples_.push_back(read(index));
  }
  while (index < first_) samples_.push_front(read(--first_));
  while (index >= first_ + static_cast<long long>(samples_.size()))
    samples_.push_back(read(first_ + static_cast<long long>(samples_.size())));
  return samples_[static_cast<std::size_t>(index - first_)];
}

void SkyTrack::Nodes(int body, long double time, std::array<double, 6>& values, double& x) {
  const long double at = (time - origin_) / step_;
  const long long k = static_cast<long long>(std::floor(at));
  x = static_cast<double>(at - k);
  values[0] = SampleAt(k - 2)[body];
  for (int j = 1; j < 6; ++j) values[j] = values[j - 1] + SignedArc(values[j - 1], SampleAt(k - 2 + j)[body]);
}

double SkyTrack::Interpolate(int body, long double time, bool rate) {
  std::array<double, 6> values, weight, slope;
  double x;
  Nodes(body, time, values, x);
  Basis(x, weight, slope);
  double sum = 0;
  for (int j = 0; j < 6; ++j) sum += (rate ? slope[j] : weight[j]) * values[j];
  return rate ? sum / step_ : NormalizedLongitude(sum);
}

double SkyTrack::Longitude(int body, long double time) { return Interpolate(body, time, false); }
double SkyTrack::Speed(int body, long double time) { return Interpolate(body, time, true); }
