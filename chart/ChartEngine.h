// The chart engine: casts a birth into a natal chart, draws the wheel with its
// legend into a picture, and writes the interpretation report into the report
// pane; a transit chart adds the bodies of a second moment on an inner ring.
//
// The engine is a thin facade over the pure steps of chart/Chart.h, the
// drawing of chart/Wheel.h and the report of chart/Report.h. It holds the
// last good chart: a refused cast changes nothing of it, of the picture or of
// the report.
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

  // Casts, draws and writes the report. False leaves picture, report, mode and
  // chart as they were; ErrorText() says why.
  bool CastNatal(const BirthData& birth);
  // Redraws the last natal chart with the bodies of `moment` on an inner ring.
  bool CastTransit(const TransitTime& moment);
  // The hint for a point of the picture, from the chart it shows.
  std::string HoverHint(int x, int y) const;
  // The same for a point of another drawing of the chart (the scalable view),
  // whose labels stand where `geometry` says.
  std::string HoverHint(const WheelGeometry& geometry, int x, int y) const;
  const std::string& ErrorText() const { return errorText_; }

  // The chart as last cast (empty before the first cast).
  ChartMode Mode() const { return mode_; }
  const Chart& CurrentChart() const { return chart_; }
  // The transit shown, when the mode is Transit.
  const std::optional<TransitChart>& CurrentTransit() const { return transit_; }
  const WheelGeometry& Geometry() const { return geometry_; }

  // Shorthands for the parts of the current chart.
  const BirthData& Birth() const { return chart_.Birth(); }
  const std::array<BodyPosition, kBodyCount>& Bodies() const { return chart_.bodies; }
  const BodyPosition& Ascendant() const { return chart_.ascendant; }
  const BodyPosition& Midheaven() const { return chart_.midheaven; }
  const std::array<double, 12>& Cusps() const { return chart_.cusps; }
  const SolarDate& BirthSolarDate() const { return chart_.times.solarDate; }
  const LunarDate& BirthLunarDate() const { return chart_.times.lunarDate; }
  ClockReading ReferenceTime() const { return chart_.times.referenceTime; }
  const ChartSettings& Settings() const { return chart_.settings; }
  const std::vector<AspectPair>& Aspects() const { return chart_.aspects; }

  // Where positions come from: the ephemeris as the chart's method reads it
  // (EphemerisPositionsFor) unless replaced, e.g. in tests; nullptr restores it.
  void SetPositionSource(PositionSource source);
  // Where report texts come from (the built-in catalogue unless replaced).
  void SetCatalogue(const TextCatalogue& catalogue);
  // A house method or system to cast with in place of set.ini's (sidero-cli's
  // options); nullopt takes the file's again.
  void OverrideHouses(std::optional<HouseMethod> method, std::optional<HouseSystem> system);
  // The chart points to show and read in place of set.ini's switches, in the
  // fixed picture too (sidero-cli's --points); nullopt takes the file's again.
  void OverridePoints(std::optional<PointSwitches> points);

 private:
  RichText& reportPane_;
  Picture& picture_;
  ChineseCalendar calendar_;
  PositionSource positions_;
  const TextCatalogue* catalogue_;
  std::optional<HouseMethod> houseMethod_;
  std::optional<HouseSystem> houseSystem_;
  std::optional<PointSwitches> points_;

  // set.ini's settings with the overrides applied.
  ChartSettings CurrentSettings() const;
  // The positions of a moment, for a chart reckoned by `method`.
  std::array<double, kBodyCount> Positions(const ClockReading& chinaTime, HouseMethod method) const;

  ChartMode mode_ = ChartMode::None;
  Chart chart_;
  std::optional<TransitChart> transit_;
  WheelGeometry geometry_;
  std::string errorText_;
};
