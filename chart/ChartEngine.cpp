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

Status ChartEngine::CastNatal(const BirthData& birth, const ChartSettings& settings) {
  const Result<BirthTimes> prepared = PrepareBirthTime(birth, calendar_);
  if (!prepared) return prepared.GetStatus();
  const BirthTimes& times = *prepared;
  const HouseMethod method = settings.houseMethod;
  chart_ = CastChart(times, settings, calendar_,
                     [this, method](const ClockReading& chinaTime) { return Positions(chinaTime, method); });
  if (AnyPointOn(settings.points)) chart_.points = ComputeChartPoints(chart_);
  transit_.reset();
  mode_ = ChartMode::Natal;
  geometry_ = DrawChartPicture(chart_, nullptr, picture_.GetCanvas(), picture_.Width(), picture_.Height());
  ShowReport(reportPane_, ComposeReport(chart_, *catalogue_));
  return Status::Success();
}

Status ChartEngine::CastTransit(const TransitTime& moment, const ChartSettings& settings) {
  if (mode_ == ChartMode::None) return {StatusCode::Invalid, "请先排一个本命盘。"};
  Result<TransitChart> prepared = PrepareTransit(moment, chart_, calendar_);
  if (!prepared) return prepared.GetStatus();
  TransitChart transit = std::move(prepared).Value();
  // What the wheel shows and the orb follow the settings of this cast; the
  // house setting stays the one the natal houses were reckoned with.
  Chart shown = chart_;
  shown.settings = settings;
  shown.settings.houseMethod = chart_.settings.houseMethod;
  shown.settings.houseSystem = chart_.settings.houseSystem;
  shown.aspects = FindAspects(shown.bodies, shown.settings.orb, shown.houseMethod);
  // The transit is reckoned like the natal chart it rings.
  const std::array<double, kBodyCount> longitudes = Positions(transit.referenceTime, shown.houseMethod);
  for (int k = 0; k < kBodyCount; ++k) transit.longitudes[k] = NormalizedLongitude(longitudes[k]);
  // Their retrograde marks from their places a minute either side.
  const long long minute = MinutesFromCivil(transit.referenceTime);
  const std::array<double, kBodyCount> before = Positions(CivilFromMinutes(minute - 1), shown.houseMethod);
  SetTransitMotions(transit, before, Positions(CivilFromMinutes(minute + 1), shown.houseMethod), 1);
  transitChart_ = std::move(shown);
  transit_ = transit;
  mode_ = ChartMode::Transit;
  geometry_ = DrawChartPicture(transitChart_, &*transit_, picture_.GetCanvas(), picture_.Width(), picture_.Height());
  return Status::Success();
}

std::string ChartEngine::HoverHint(int x, int y) const { return HoverHint(geometry_, x, y); }

std::string ChartEngine::HoverHint(const WheelGeometry& geometry, int x, int y) const {
  if (mode_ == ChartMode::None) return " ";
  return WheelHint(CurrentChart(), transit_ ? &*transit_ : nullptr, geometry, *catalogue_, x, y);
}
