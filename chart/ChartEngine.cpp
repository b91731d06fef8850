#include "chart/ChartEngine.h"

#include "chart/ChartCast.h"
#include "chart/Report.h"
#include "platform/TextCatalogue.h"

ChartEngine::ChartEngine(RichText& reportPane, Picture& picture)
    : reportPane_(reportPane), picture_(picture), catalogue_(&BuiltInCatalogue()) {}

ChartEngine::~ChartEngine() { reportPane_.Clear(); }

void ChartEngine::SetPositionSource(PositionSource source) { positions_ = std::move(source); }

std::array<double, kBodyCount> ChartEngine::Positions(const ClockReading& chinaTime, HouseMethod method) const {
  return positions_ ? positions_(chinaTime) : EphemerisPositionsFor(method, chinaTime);
}

void ChartEngine::SetCatalogue(const TextCatalogue& catalogue) { catalogue_ = &catalogue; }

void ChartEngine::OverrideHouses(std::optional<HouseMethod> method, std::optional<HouseSystem> system) {
  houseMethod_ = method;
  houseSystem_ = system;
}

void ChartEngine::OverridePoints(std::optional<PointSwitches> points) { points_ = points; }

ChartSettings ChartEngine::CurrentSettings() const {
  ChartSettings settings = ReadProgramChartSettings();
  if (houseMethod_) settings.houseMethod = *houseMethod_;
  if (houseSystem_) settings.houseSystem = *houseSystem_;
  if (points_) {
    settings.points = *points_;
    settings.pointsInPicture = true;
  }
  return settings;
}

bool ChartEngine::CastNatal(const BirthData& birth) {
  BirthTimes times;
  if (!PrepareBirthTime(birth, calendar_, times, errorText_)) return false;
  const ChartSettings settings = CurrentSettings();
  const HouseMethod method = settings.houseMethod;
  chart_ = CastChart(times, settings, calendar_,
                     [this, method](const ClockReading& chinaTime) { return Positions(chinaTime, method); });
  if (AnyPointOn(settings.points)) chart_.points = ComputeChartPoints(chart_);
  transit_.reset();
  mode_ = ChartMode::Natal;
  geometry_ = DrawChartPicture(chart_, nullptr, picture_.GetCanvas(), picture_.Width(), picture_.Height());
  ShowReport(reportPane_, ComposeReport(chart_, *catalogue_));
  return true;
}

bool ChartEngine::CastTransit(const TransitTime& moment) {
  if (mode_ == ChartMode::None) {
    errorText_ = "请先排一个本命盘。";
    return false;
  }
  TransitChart transit;
  if (!PrepareTransit(moment, chart_, calendar_, transit, errorText_)) return false;
  // The settings are read at every cast, so a change shows at the next one.
  chart_.settings = CurrentSettings();
  chart_.aspects = FindAspects(chart_.bodies, chart_.settings.orb, chart_.houseMethod);
  // The transit is reckoned like the natal chart it rings.
  const std::array<double, kBodyCount> longitudes = Positions(transit.referenceTime, chart_.houseMethod);
  for (int k = 0; k < kBodyCount; ++k) transit.longitudes[k] = NormalizedLongitude(longitudes[k]);
  // Their retrograde marks from their places a minute either side.
  const long long minute = MinutesFromCivil(transit.referenceTime);
  const std::array<double, kBodyCount> before = Positions(CivilFromMinutes(minute - 1), chart_.houseMethod);
  SetTransitMotions(transit, before, Positions(CivilFromMinutes(minute + 1), chart_.houseMethod), 1);
  transit_ = transit;
  mode_ = ChartMode::Transit;
  geometry_ = DrawChartPicture(chart_, &*transit_, picture_.GetCanvas(), picture_.Width(), picture_.Height());
  return true;
}

std::string ChartEngine::HoverHint(int x, int y) const { return HoverHint(geometry_, x, y); }

std::string ChartEngine::HoverHint(const WheelGeometry& geometry, int x, int y) const {
  if (mode_ == ChartMode::None) return " ";
  return WheelHint(chart_, transit_ ? &*transit_ : nullptr, geometry, *catalogue_, x, y);
}
