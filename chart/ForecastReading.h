// The readings of the techniques beyond the natal chart, each a section of
// its own: 合盘解读 for two people's synastry, 组合盘解读 for their composite
// chart, 行运解读 for a transit list. Each opens with "\n\n" and its heading
// and reads only its technique's result and the catalogue (ids 7000–7999,
// chart/ForecastTextIds.h), so that it can stand alone in a file or follow
// the natal report.
#pragma once

#include <string>

#include "chart/Composite.h"
#include "chart/DatedTransits.h"
#include "chart/Synastry.h"

class TextCatalogue;

// The section headings, each once in its section.
inline constexpr const char* kSynastryHeading = "合盘解读：";
inline constexpr const char* kCompositeHeading = "组合盘解读：";
inline constexpr const char* kTransitHeading = "行运解读：";

// The aspects between the two people's Sun, Moon, Mercury, Venus, Mars and
// ascendant under the synastry's orb, the tightest first; then where each
// one's Sun, Moon, Venus and Mars fall in the other's houses.
std::string ComposeSynastryReading(const Chart& first, const Chart& second, const Synastry& synastry,
                                   const TextCatalogue& catalogue);

// The orb under which a composite aspect is read, degrees.
inline constexpr double kCompositeReadingOrb = 3;
// The composite Sun, Moon and ascendant by sign, and the aspects among its
// Sun, Moon, Mercury, Venus and Mars within kCompositeReadingOrb.
std::string ComposeCompositeReading(const Composite& composite, const TextCatalogue& catalogue);

// A paragraph for each stay of a transiting planet in the orb of an aspect to
// a natal point: its exact dates (each pass), its orb's edges, and the text
// of planet × natal point × kind of aspect; in order of the first exact date.
// Dates are civil dates in the zone of `zoneHours`.
std::string ComposeTransitReading(const TransitList& list, int zoneHours, const TextCatalogue& catalogue);
