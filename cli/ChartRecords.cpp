#include "cli/ChartRecords.h"

#include <cstdio>

namespace {

std::string Degrees(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

}  // namespace

std::string BodyRecord(std::string_view name, const BodyPosition& p) {
  return "body\t" + std::string(name) + "\t" + Degrees(p.longitude) + "\t" + std::string(SignNames[p.sign]) + "\t" +
         Degrees(p.degInSign) + "\t" + std::to_string(p.house + 1) + "\t" + Degrees(p.degInHouse) + "\t" +
         (p.retrograde ? "R" : "-") + "\n";
}

std::string PointBodyRecords(const Chart& chart) {
  if (!chart.points) return {};
  std::string records;
  for (int p = 0; p < kChartPointCount; ++p)
    if (chart.points->points[p].known) records += BodyRecord(ChartPointNames[p], chart.points->points[p]);
  return records;
}

std::string PointAspectRecords(const Chart& chart) {
  if (!chart.points) return {};
  std::string records;
  for (const PointAspect& a : FindPointAspects(chart, *chart.points, chart.settings.points))
    records += "aspect\t" + std::string(BodyNames[a.body]) + "\t" + std::string(ChartPointNames[a.point]) + "\t" +
               std::string(AspectReportNames[a.aspect]) + "\n";
  return records;
}
