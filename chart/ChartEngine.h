// The chart engine: casts a birth into a natal chart, draws the wheel with its
// legend into a picture, and writes the interpretation report into the report
// pane; a transit chart adds the bodies of a second moment on an inner ring.
//
// The engine is a thin facade over the pure steps of chart/Chart.h, the
// drawing of chart/Wheel.h and the report of chart/Report.h. It reads no
// file: the chart settings come with each cast (the caller reads set.ini). It
// holds the last good chart: a refused cast changes nothing of it, of the
// picture or of the report, and a transit leaves the natal chart as it was
// cast.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/ChineseCalendar.h"
#include "chart/Chart.h"
#include "chart/ChartTypes.h"
#include "chart/Wheel.h"
#include "platform/Canvas.h"
#include "platform/RichText.h"
#include "platform/Status.h"

class TextCatalogue;

// Longitudes (degrees) of the twelve chart points for a China Standard Time
// (UTC+8) clock reading, in Body order.
using PositionSource = std::function<std::array<double, kBodyCount>(const ClockReading&)>;
// The program's own ephemeris as the classic method reads it: the theories
// take universal time as their time argument, and the mean nodes move in
// whole-day steps from 259.06° on 1900-01-01.
std::array<double, kBodyCount> EphemerisPositions(const ClockReading& chinaTime);
// The same as the exact method reads it: the theories at Terrestrial Time
// (UT + ΔT), and the mean nodes by the lunar theory's polynomial, continuous
// and referred to the true equinox of date like the bodies.
std::array<double, kBodyCount> ExactEphemerisPositions(const ClockReading& chinaTime);
// The one of the two that `method` reads.
std::array<double, kBodyCount> EphemerisPositionsFor(HouseMethod method, const ClockReading& chinaTime);

class ChartEngine {
 public:
  // Binds the report pane and the wheel picture; both must outlive the engine.
  ChartEngine(RichText& reportPane, Picture& picture);
  ~ChartEngine();
  ChartEngine(const ChartEngine&) = delete;
  ChartEngine& operator=(const ChartEngine&) = delete;

  // Casts with `settings` (the defaults unless given), draws and writes the
  // report. A refusal (Invalid, with the user's message) leaves picture,
  // report, mode and chart as they were.
  Status CastNatal(const BirthData& birth, const ChartSettings& settings = {});
  // Redraws the last natal chart with the bodies of `moment` on an inner ring,
  // the wheel drawn and the aspects found with `settings` (its house setting
  // aside: the natal houses are not cast again); Invalid before the first
  // natal chart and for a moment that cannot be cast.
  Status CastTransit(const TransitTime& moment, const ChartSettings& settings = {});
  // The hint for a point of the picture, from the chart it shows.
  std::string HoverHint(int x, int y) const;
  // The same for a point of another drawing of the chart (the scalable view),
  // whose labels stand where `geometry` says.
  std::string HoverHint(const WheelGeometry& geometry, int x, int y) const;

  // The chart the picture shows (empty before the first cast): the natal
  // chart, or in a transit the natal chart under the transit's settings.
  ChartMode Mode() const { return mode_; }
  const Chart& CurrentChart() const { return mode_ == ChartMode::Transit ? transitChart_ : chart_; }
  // The natal chart as it was cast.
  const Chart& NatalChart() const { return chart_; }
  // The transit shown, when the mode is Transit.
  const std::optional<TransitChart>& CurrentTransit() const { return transit_; }
  const WheelGeometry& Geometry() const { return geometry_; }

  // Shorthands for the parts of the current chart.
  const BirthData& Birth() const { return CurrentChart().Birth(); }
  const std::array<BodyPosition, kBodyCount>& Bodies() const { return CurrentChart().bodies; }
  const BodyPosition& Ascendant() const { return CurrentChart().ascendant; }
  const BodyPosition& Midheaven() const { return CurrentChart().midheaven; }
  const std::array<double, 12>& Cusps() const { return CurrentChart().cusps; }
  const SolarDate& BirthSolarDate() const { return CurrentChart().times.solarDate; }
  const LunarDate& BirthLunarDate() const { return CurrentChart().times.lunarDate; }
  ClockReading ReferenceTime() const { return CurrentChart().times.referenceTime; }
  const ChartSettings& Settings() const { return CurrentChart().settings; }
  const std::vector<AspectPair>& Aspects() const { return CurrentChart().aspects; }

  // Where positions come from: the ephemeris as the chart's method reads it
  // (EphemerisPositionsFor) unless replaced, e.g. in tests; nullptr restores it.
  void SetPositionSource(PositionSource source);
  // Where report texts come from (the built-in catalogue unless replaced).
  void SetCatalogue(const TextCatalogue& catalogue);

 private:
  RichText& reportPane_;
  Picture& picture_;
  ChineseCalendar calendar_;
  PositionSource positions_;
  const TextCatalogue* catalogue_;
  // The positions of a moment, for a chart reckoned by `method`.
  std::array<double, kBodyCount> Positions(const ClockReading& chinaTime, HouseMethod method) const;

  ChartMode mode_ = ChartMode::None;
  Chart chart_;         // the natal chart as cast
  Chart transitChart_;  // the same under the transit's settings
  std::optional<TransitChart> transit_;
  WheelGeometry geometry_;
};
