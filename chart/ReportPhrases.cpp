#include "chart/ReportPhrases.h"

#include "chart/ChartSummary.h"

std::string SignName(int sign) { return std::string(SignNames[sign]) + "座"; }

// "太阳、水星与土星".
std::string BodyList(const std::vector<int>& bodies) {
  std::string r;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (i > 0) r += i + 1 == bodies.size() ? "与" : "、";
    r += BodyNames[bodies[i]];
  }
  return r;
}

// "摩羯座、第八宫（疾厄宫）".
std::string StelliumPlace(const Stellium& s) {
  std::string r;
  if (s.sign >= 0) r += std::string(SignNames[s.sign]) + "座";
  if (s.house >= 0) r += (r.empty() ? "" : "、") + std::string(kHouseNames[s.house]);
  return r;
}

// "以月亮为焦点的T三角", "太阳、月亮与木星组成的火象大三角".
std::string PatternName(const AspectPattern& p) {
  switch (p.kind) {
    case PatternKind::GrandTrine:
      return BodyList(p.bodies) + "组成的" + (p.element >= 0 ? std::string(kElementNames[p.element]) : "") + "大三角";
    case PatternKind::TSquare:
      return "以" + BodyList(p.apex) + "为焦点的T三角";
    case PatternKind::GrandCross:
      return BodyList(p.bodies) + "组成的大十字";
    case PatternKind::Kite:
      return "以" + BodyList(p.apex) + "为尾端的风筝";
    case PatternKind::Yod:
      return "指向" + BodyList(p.apex) + "的上帝之指";
  }
  return {};
}

std::string PlanetCondition(const Chart& chart, const ChartFacts& facts, int body) {
  std::string r;
  const PlanetDignity& d = facts.dignities[body];
  for (const auto& [held, word] :
       {std::pair{d.domicile, "入庙"}, std::pair{d.exalted, "入旺"}, std::pair{d.detriment, "落陷"},
        std::pair{d.fall, "入弱"}, std::pair{chart.bodies[body].retrograde, "逆行"}})
    if (held) r += (r.empty() ? "" : "、") + std::string(word);
  return r;
}

std::string HouseName(int house) { return std::string(kHouseNames[house]); }

std::string HouseNumber(int house) {
  const std::string_view name = kHouseNames[house];
  return std::string(name.substr(0, name.find("（")));
}
