// The report's section headings, in the order the report has them; each
// occurs once in a report, so that the window's section list can find it.
#pragma once

#include <array>
#include <string_view>

enum class ReportSection : int {
  Summary,
  Patterns,
  Retrogrades,
  Rulers,
  Love,
  Career,
  Nodes,
  MoonPhase,
  SignAnalysis,
  BloodType,
  PlanetsInSigns,
  Aspects,
  Houses,
};
constexpr int kReportSectionCount = 13;

inline constexpr std::array<std::string_view, kReportSectionCount> kReportSectionHeadings = {
    "星盘概要：", "格局：",     "逆行行星：", "宫主星：",     "感情与关系：", "事业与方向：", "南北交点：",
    "月相：",     "星座分析：", "血型评说：", "行星与星座：", "行星相位断：", "行星入12宫："};

inline constexpr std::string_view SectionHeading(ReportSection section) {
  return kReportSectionHeadings[static_cast<int>(section)];
}

// The section on Chiron, Lilith and the Part of Fortune, after the houses. It
// is only in a report whose chart shows those points, so it stands apart from
// the sections every report has.
inline constexpr std::string_view kPointsSectionHeading = "凯龙与虚点：";
