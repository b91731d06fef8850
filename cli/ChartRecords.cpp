#include "cli/ChartRecords.h"

#include "cli/BirthOptions.h"

std::string BodyRecord(std::string_view name, const BodyPosition& p) {
  return "body\t" + std::string(name) + "\t" + Fixed4(p.longitude) + "\t" + std::string(SignNames[p.sign]) + "\t" +
         Fixed4(p.degInSign) + "\t" + std::to_string(p.house + 1) + "\t" + Fixed4(p.degInHouse) + "\t" +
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
  for (const ChartPointAspect& a : FindPointAspects(chart, *chart.points, chart.settings.points))
    records += "aspect\t" + std::string(BodyNames[a.body]) + "\t" + std::string(ChartPointNames[a.point]) + "\t" +
               std::string(AspectReportNames[a.aspect]) + "\n";
  return records;
}
