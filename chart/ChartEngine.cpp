#include "chart/ChartEngine.h"

#include "chart/Report.h"
#include "platform/TextCatalogue.h"

ChartEngine::ChartEngine(RichText& reportPane, Picture& picture)
    : reportPane_(reportPane), picture_(picture), positions_(&EphemerisPositions), catalogue_(&BuiltInCatalogue()) {}

ChartEngine::~ChartEngine() { reportPane_.Clear(); }

void ChartEngine::SetPositionSource(PositionSource source) {
  positions_ = source ? std::move(source) : PositionSource(&EphemerisPositions);
}

void ChartEngine::SetCatalogue(const TextCatalogue& catalogue) { catalogue_ = &catalogue; }

Status ChartEngine::CastNatal(const BirthData& birth, const ChartSettings& settings) {
  const Result<BirthTimes> prepared = PrepareBirthTime(birth, calendar_);
  if (!prepared) return prepared.GetStatus();
  const BirthTimes& times = *prepared;
  chart_ = ComputeChart(times, positions_(times.referenceTime), settings, calendar_);
  // Each body's daily motion from its places a minute either side.
  const long long moment = MinutesFromCivil(times.referenceTime);
  SetDailyMotions(chart_, positions_(CivilFromMinutes(moment - 1)), positions_(CivilFromMinutes(moment + 1)), 1);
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
  // The wheel's options and the orb follow the settings of this cast; the
  // house setting stays the one the natal houses were reckoned with.
  Chart shown = chart_;
  shown.settings.orb = settings.orb;
  shown.settings.line = settings.line;
  shown.settings.bkcolor = settings.bkcolor;
  shown.aspects = FindAspects(shown.bodies, shown.settings.orb);
  const std::array<double, kBodyCount> longitudes = positions_(transit.referenceTime);
  for (int k = 0; k < kBodyCount; ++k) transit.longitudes[k] = NormalizedLongitude(longitudes[k]);
  transitChart_ = std::move(shown);
  transit_ = transit;
  mode_ = ChartMode::Transit;
  geometry_ = DrawChartPicture(transitChart_, &*transit_, picture_.GetCanvas(), picture_.Width(), picture_.Height());
  return Status::Success();
}

std::string ChartEngine::HoverHint(int x, int y) const {
  if (mode_ == ChartMode::None) return " ";
  return WheelHint(CurrentChart(), geometry_, *catalogue_, x, y);
}
