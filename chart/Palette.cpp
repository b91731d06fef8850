#include "chart/Palette.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

ColorRef Mixed(ColorRef color, ColorRef toward, double amount) {
  auto mix = [&](int a, int b) { return static_cast<ColorRef>(std::lround(a + (b - a) * amount)); };
  return mix(RedOf(color), RedOf(toward)) | mix(GreenOf(color), GreenOf(toward)) << 8 |
         mix(BlueOf(color), BlueOf(toward)) << 16;
}

}  // namespace

double RelativeLuminance(ColorRef color) {
  return 0.2126 * Linear(RedOf(color)) + 0.7152 * Linear(GreenOf(color)) + 0.0722 * Linear(BlueOf(color));
}

double ContrastRatio(ColorRef a, ColorRef b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ColorRef Legible(ColorRef color, ColorRef background, double ratio) {
  if (ContrastRatio(color, background) >= ratio) return color;
  // Toward black on a background lighter than the middle grey (where black
  // and white stand out equally), toward white on a darker one; the least
  // step that reaches the ratio, by halving.
  const double middle = std::sqrt(1.05 * 0.05) - 0.05;
  const ColorRef toward = RelativeLuminance(background) > middle ? Colors::kBlack : Colors::kWhite;
  double lo = 0, hi = 1;
  for (int i = 0; i < 20; ++i) {
    const double m = (lo + hi) / 2;
    (ContrastRatio(Mixed(color, toward, m), background) >= ratio ? hi : lo) = m;
  }
  return Mixed(color, toward, hi);
}
