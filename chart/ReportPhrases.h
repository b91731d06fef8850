// Short phrases the report builds from the chart's facts, shared by the
// summary and the reading: sign and planet names, a stellium's place, a
// pattern's name, a planet's condition.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartFacts.h"

// "白羊座".
std::string SignName(int sign);
// "第八宫（疾厄宫）".
std::string HouseName(int house);
// "第八宫".
std::string HouseNumber(int house);
// "太阳、水星与土星".
std::string BodyList(const std::vector<int>& bodies);
// "摩羯座、第八宫（疾厄宫）".
std::string StelliumPlace(const Stellium& s);
// "以月亮为焦点的T三角", "太阳、月亮与木星组成的火象大三角".
std::string PatternName(const AspectPattern& p);
// "入庙、逆行": a planet's dignities and its retrograde mark; empty for none.
std::string PlanetCondition(const Chart& chart, const ChartFacts& facts, int body);
