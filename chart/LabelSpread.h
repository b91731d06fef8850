// Spreading labels round a circle: each label as close to its own angle as
// the others allow, all kept in the order of their angles.
//
// Angles are degrees, counter-clockwise. Between neighbours the labels need
// a least angle, which may depend on where the pair stands (a label wider
// than it is high needs more angle at the top of a circle than at its side);
// `gap(i, j, mid)` gives it for labels i and j standing either side of the
// angle `mid`. The positions minimise the sum of the squared distances to the
// labels' own angles under those gaps (an isotonic regression on the circle,
// solved for each place the circle could be cut and kept where cheapest).
#pragma once

#include <functional>
#include <vector>

using LabelGap = std::function<double(int first, int second, double mid)>;

// Where the labels of `angles` stand, in the same order as `angles`. Equal
// angles keep the order of their indices. When the gaps need more than the
// whole circle, they are shrunk evenly to fit (the labels then touch).
std::vector<double> SpreadRound(const std::vector<double>& angles, const LabelGap& gap);
