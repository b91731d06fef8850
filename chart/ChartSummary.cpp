#include "chart/ChartSummary.h"

#include <algorithm>
#include <cmath>

#include "chart/Houses.h"
#include "chart/ReportHeadings.h"
#include "chart/ReportIds.h"
#include "chart/ReportPhrases.h"
#include "chart/ReportTexts.h"
#include "platform/TextCatalogue.h"

const std::array<std::string_view, 12> kHouseNames = {"第一宫（命宫）",   "第二宫（财帛宫）",   "第三宫（兄弟宫）",
                                                      "第四宫（田宅宫）", "第五宫（子女宫）",   "第六宫（健康宫）",
                                                      "第七宫（夫妻宫）", "第八宫（疾厄宫）",   "第九宫（迁移宫）",
                                                      "第十宫（事业宫）", "第十一宫（福德宫）", "第十二宫（玄秘宫）"};
const std::array<std::string_view, 4> kElementNames = {"火象", "土象", "风象", "水象"};
const std::array<std::string_view, 3> kModalityNames = {"本位", "固定", "变动"};
const std::array<std::string_view, 4> kAngleNames = {"上升点", "下降点", "天顶", "天底"};

namespace {

using namespace ReportIds;

// The sidereal angle turns once in a sidereal day: 360.9856° per 1,440 minutes
// of clock time.
constexpr double kSiderealDegreesPerMinute = 360.98564736629 / 1440.0;
// The ascendant is sensitive to the birth time when a shift this small would
// change its sign.
constexpr double kSensitiveMinutes = 10;

constexpr std::array<double, 5> kAspectAngles = {0, 60, 90, 120, 180};

// An angle difference in (−180, 180].
double Wrapped(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

double InSign(double longitude, int sign) { return longitude - 30.0 * sign; }

BoundaryPoint BoundaryOf(SensitivePoint point, double longitude) {
  BoundaryPoint p;
  p.point = point;
  p.sign = SignOf(longitude);
  p.degInSign = InSign(longitude, p.sign);
  if (p.degInSign < 15) {
    p.neighbourSign = (p.sign + 11) % 12;
    p.distance = p.degInSign;
  } else {
    p.neighbourSign = (p.sign + 1) % 12;
    p.distance = 30 - p.degInSign;
  }
  return p;
}

// Minutes of birth time (towards the future when `direction` is +1, the past
// when −1) until a point that turns with the sky has moved `degrees`; −1 when
// it does not within a day or jumps (the ascendant near the poles).
template <typename After>
double MinutesToMove(double start, After after, double degrees, int direction) {
  double moved = 0;
  double previous = start;
  for (int minute = 1; minute <= 1440; ++minute) {
    const double current = after(direction * minute);
    const double step = direction * Wrapped(current - previous);
    if (step < 0 || step > 90) return -1;
    if (moved + step >= degrees) return minute - 1 + (step > 0 ? (degrees - moved) / step : 0);
    moved += step;
    previous = current;
  }
  return -1;
}

// Minutes of birth time that carry a point across its near boundary.
double MinutesToCross(const Chart& chart, const BoundaryPoint& p) {
  const bool back = p.degInSign < 15;
  const int direction = back ? -1 : +1;
  switch (p.point) {
    case SunPoint:
    case MoonPoint: {
      // The Sun and the Moon move by their daily motion, known when the cast
      // took a second moment.
      const double perDay = chart.bodies[p.point == SunPoint ? Sun : Moon].dailyMotion;
      return perDay > 0 ? p.distance / perDay * 1440.0 : -1;
    }
    case AscendantPoint:
      return MinutesToMove(
          chart.ascendant.longitude, [&](double m) { return AscendantAfter(chart, m); }, p.distance, direction);
    case MidheavenPoint:
      return MinutesToMove(
          chart.midheaven.longitude, [&](double m) { return MidheavenAfter(chart, m); }, p.distance, direction);
  }
  return -1;
}

std::string NameList(const std::vector<int>& kinds, const std::array<std::string_view, 4>& names) {
  std::string r;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0) r += i + 1 == kinds.size() ? "与" : "、";
    r += names[kinds[i]];
  }
  return r;
}

// The index of the pair a < b among n kinds: (0,1), (0,2) … (n−2, n−1).
int PairIndex(int a, int b, int n) { return a * (2 * n - a - 1) / 2 + (b - a - 1); }

std::string LunarDateText(const LunarDate& d) {
  static constexpr std::array<std::string_view, 12> kMonths = {"正月", "二月", "三月", "四月", "五月",   "六月",
                                                               "七月", "八月", "九月", "十月", "十一月", "十二月"};
  static constexpr std::array<std::string_view, 10> kDigits = {"",   "一", "二", "三", "四",
                                                               "五", "六", "七", "八", "九"};
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 30) return {};
  std::string day;
  if (d.day <= 10)
    day = "初" + std::string(d.day == 10 ? "十" : kDigits[d.day]);
  else if (d.day < 20)
    day = "十" + std::string(kDigits[d.day - 10]);
  else if (d.day == 20)
    day = "二十";
  else if (d.day < 30)
    day = "廿" + std::string(kDigits[d.day - 20]);
  else
    day = "三十";
  return (d.leap ? "闰" : "") + std::string(kMonths[d.month - 1]) + day;
}

// "104°04′": a coordinate kept as a float, to the nearest minute.
std::string CoordinateText(double degrees) {
  const long long minutes = std::llround(std::fabs(degrees) * 60);
  return std::to_string(minutes / 60) + "°" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60) + "′";
}

// "8", "1.5": a weight in halves.
std::string WeightText(double weight) {
  const long long halves = std::llround(weight * 2);
  return std::to_string(halves / 2) + (halves % 2 ? ".5" : "");
}

std::string ClockText(const ClockReading& t) {
  return std::to_string(t.hour) + "时" + (t.minute < 10 ? "0" : "") + std::to_string(t.minute) + "分";
}

// 子时 … 亥时 of a clock hour.
std::string DoubleHourText(int hour) {
  static constexpr std::array<std::string_view, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                                 "午", "未", "申", "酉", "戌", "亥"};
  return std::string(kBranches[((hour + 1) / 2) % 12]) + "时";
}

// How the Sun and the Moon stand to each other: by their aspect when they
// make one, else by their signs.
int SunMoonTextId(const Chart& chart) {
  const int sun = chart.bodies[Sun].sign;
  const int moon = chart.bodies[Moon].sign;
  const bool sameElement = ElementOf(sun) == ElementOf(moon);
  // Fire with air, earth with water.
  const bool supporting = !sameElement && (ElementOf(sun) + ElementOf(moon)) % 2 == 0;
  for (const AspectPair& p : chart.aspects) {
    if (p.first != Sun || p.second != Moon) continue;
    switch (p.aspect) {
      case 0:
        return sun == moon ? kSunMoonSameSign : kSunMoonConjunctAcrossSigns;
      case 2:
        return kSunMoonTension;
      case 4:
        return kSunMoonOpposite;
      default:
        if (sameElement) return kSunMoonSameElement;
        return supporting && (moon - sun + 12) % 12 != 6 ? kSunMoonSupporting : kSunMoonHarmonyAcrossElements;
    }
  }
  switch ((moon - sun + 12) % 12) {
    case 0:
      return kSunMoonSameSign;
    case 4:
    case 8:
      return kSunMoonSameElement;
    case 2:
    case 10:
      return kSunMoonSupporting;
    case 6:
      return kSunMoonOpposite;
    default:
      return kSunMoonTension;
  }
}

class SummaryWriter {
 public:
  SummaryWriter(const Chart& chart, const ChartSummary& summary, ReportTexts& texts)
      : chart_(chart), s_(summary), texts_(texts) {}

  std::string Compose() {
    r_ = std::string(SectionHeading(ReportSection::Summary));
    BirthLine();
    Triad();
    Balance();
    Ruler();
    Dignities();
    Angles();
    ClosestAspects();
    BirthTime();
    Weight();
    return std::move(r_);
  }

 private:
  std::string T(int id) { return texts_.T(id); }

  void Heading(std::string_view heading) {
    r_ += "\n【";
    r_ += heading;
    r_ += "】";
    texts_.Under(std::string(heading));
  }

  // Whose chart this is: name, sex, the birth's clock time and place.
  void BirthLine() {
    const BirthTimes& t = chart_.times;
    const BirthData& b = t.birth;
    r_ += "\n";
    if (!b.name.empty()) r_ += b.name + "，";
    r_ += b.male ? "男，" : "女，";
    r_ += std::to_string(t.localTime.year) + "年" + std::to_string(t.localTime.month) + "月" +
          std::to_string(t.localTime.day) + "日" + ClockText(t.localTime) + "（" + ZoneName(b.zone) + "）生于" +
          (b.longitude < 0 ? "西经" : "东经") + CoordinateText(b.longitude) + "、" +
          (b.latitude < 0 ? "南纬" : "北纬") + CoordinateText(b.latitude) + "；宫位用" +
          std::string(HouseSystemNames[static_cast<int>(chart_.houseSystem)]) + "。";
  }

  void Triad() {
    Heading("日月升");
    r_ += "太阳在" + SignName(s_.sunSign) + "，" + T(kSunKeyword + s_.sunSign) + "；月亮在" + SignName(s_.moonSign) +
          "，" + T(kMoonKeyword + s_.moonSign) + "；上升" + SignName(s_.ascendantSign) + "，" +
          T(kAscendantKeyword + s_.ascendantSign) + "。";
    const int relation = SunMoonTextId(chart_);
    // The supporting pair is named, so that the reader sees which two meet.
    if (relation == kSunMoonSupporting)
      r_ += "日月分属" + std::string(kElementNames[ElementOf(s_.sunSign)]) + "与" +
            std::string(kElementNames[ElementOf(s_.moonSign)]) + "，";
    r_ += T(relation);
    r_ += T(ElementOf(s_.ascendantSign) == ElementOf(s_.sunSign) ? kAscendantLikeSun : kAscendantUnlikeSun);
  }

  void Balance() {
    Heading("四元素与三模式");
    r_ += "十颗行星加上升点，共十一个点：";
    for (int e = 0; e < 4; ++e)
      r_ += (e ? "、" : "") + std::string(kElementNames[e]) + std::to_string(s_.facts.elementCounts[e]);
    r_ += "；";
    for (int m = 0; m < 3; ++m)
      r_ += (m ? "、" : "") + std::string(kModalityNames[m]) + std::to_string(s_.facts.modalityCounts[m]);
    r_ += "。按分量加权（太阳、月亮、上升各3分，水星、金星、火星各2分，木星、土星各1分，三颗外行星各半分），";
    for (int e = 0; e < 4; ++e)
      r_ += (e ? "、" : "") + std::string(kElementNames[e]) + WeightText(s_.facts.elementWeights[e]);
    r_ += "；";
    for (int m = 0; m < 3; ++m)
      r_ += (m ? "、" : "") + std::string(kModalityNames[m]) + WeightText(s_.facts.modalityWeights[m]);
    r_ += "。";
    static constexpr std::array<std::string_view, 4> kModalitySigns = {"本位星座", "固定星座", "变动星座", ""};
    BalanceText(s_.facts.elements, kElementNames, 4, kDominantElement, kLeadingElementPair, kBalancedElements,
                kWeakElement, kMissingElement, "缺");
    BalanceText(s_.facts.modalities, kModalitySigns, 3, kDominantModality, kLeadingModalityPair, kBalancedModalities,
                kWeakModality, kMissingModality, "没有");
  }

  void BalanceText(const BalanceReading& b, const std::array<std::string_view, 4>& names, int n, int dominantId,
                   int pairId, int balancedId, int weakId, int missingId, std::string_view missingWord) {
    if (b.balanced) {
      r_ += T(balancedId);
    } else if (b.leading.size() == 1) {
      r_ += "以" + std::string(names[b.leading[0]]) + "为主：" + T(dominantId + b.leading[0]);
    } else if (b.leading.size() == 2) {
      r_ += NameList(b.leading, names) + "并重：" + T(pairId + PairIndex(b.leading[0], b.leading[1], n));
    } else {
      r_ += NameList(b.leading, names) + "分量相当。";
    }
    for (int k : b.missing) r_ += std::string(missingWord) + std::string(names[k]) + "：" + T(missingId + k);
    for (int k : b.weak) r_ += std::string(names[k]) + "偏弱：" + T(weakId + k);
  }

  void Ruler() {
    Heading("命主星");
    const BodyPosition& ruler = chart_.bodies[s_.ruler];
    r_ += "上升" + SignName(s_.ascendantSign) + "的守护星是" + std::string(BodyNames[s_.ruler]) +
          "，它就是你的命主星，落在" + SignName(ruler.sign) + "、" + std::string(kHouseNames[ruler.house]) + "。" +
          std::string(BodyNames[s_.ruler]) + "代表" + T(kPlanetKeyword + s_.ruler) +
          "；命主星落在哪一宫，人生的重心就常落在哪里：" + T(kHouseTopic + ruler.house);
    const std::string condition = ConditionText(s_.ruler);
    if (!condition.empty()) {
      const bool retrograde = chart_.bodies[s_.ruler].retrograde;
      const bool dignity = s_.facts.dignities[s_.ruler].Any();
      r_ += std::string(BodyNames[s_.ruler]) + "在这里" + condition + "，详见" +
            (dignity ? std::string("下一段") : std::string()) + (dignity && retrograde ? "和" : "") +
            (retrograde ? "“逆行行星”一节" : "") + "。";
    }
    const int coRuler = s_.facts.houseRulers[0].coRuler;
    if (coRuler >= 0) {
      const BodyPosition& co = chart_.bodies[coRuler];
      r_ += "古典占星把" + SignName(s_.ascendantSign) + "交给" + std::string(BodyNames[coRuler]) + "守护，它落在" +
            SignName(co.sign) + "、" + std::string(kHouseNames[co.house]) + "，可作命主星的补充来读。";
    }
  }

  std::string ConditionText(int body) const { return PlanetCondition(chart_, s_.facts, body); }

  // The planets in their own sign, exalted, in detriment or in fall.
  void Dignities() {
    Heading("庙旺陷弱");
    const auto& dignities = s_.facts.dignities;
    static constexpr std::array<std::string_view, 4> kWords = {"入庙", "入旺", "落陷", "入弱"};
    static constexpr std::array<int, 4> kTexts = {kDomicile, kExalted, kDetriment, kFall};
    std::string facts;
    std::string texts;
    for (int kind = 0; kind < 4; ++kind) {
      std::string planets;
      for (int b = 0; b < kPlanetCount; ++b) {
        const PlanetDignity& d = dignities[b];
        const bool held = kind == 0 ? d.domicile : kind == 1 ? d.exalted : kind == 2 ? d.detriment : d.fall;
        if (!held) continue;
        planets +=
            (planets.empty() ? "" : "、") + std::string(BodyNames[b]) + "（" + SignName(chart_.bodies[b].sign) + "）";
      }
      if (!planets.empty()) facts += (facts.empty() ? "" : "；") + std::string(kWords[kind]) + "的有" + planets;
    }
    if (facts.empty()) {
      r_ += T(kNoDignity);
      return;
    }
    r_ += facts + "。";
    for (int b = 0; b < kPlanetCount; ++b)
      for (int kind = 0; kind < 4; ++kind) {
        const PlanetDignity& d = dignities[b];
        const bool held = kind == 0 ? d.domicile : kind == 1 ? d.exalted : kind == 2 ? d.detriment : d.fall;
        if (held) r_ += T(kTexts[kind] + b);
      }
  }

  // The planets on each angle together: "守在上升点的有月亮（1°44′）与冥王星（2°08′）".
  void Angles() {
    Heading("四轴上的行星");
    if (s_.angularPlanets.empty()) {
      r_ += T(kNoPlanetOnAngle);
      WeightOfHouses();
      return;
    }
    // The house an angle opens: the 1st, 7th, 10th and 4th.
    static constexpr std::array<int, 4> kOwnHouse = {0, 6, 9, 3};
    for (int angle = 0; angle < 4; ++angle) {
      std::vector<const AngularPlanet*> on;
      for (const AngularPlanet& p : s_.angularPlanets)
        if (p.angle == angle) on.push_back(&p);
      if (on.empty()) continue;
      const std::string angleName(kAngleNames[angle]);
      r_ += "守在" + angleName + "的有";
      for (std::size_t i = 0; i < on.size(); ++i) {
        if (i > 0) r_ += i + 1 == on.size() ? "与" : "、";
        r_ += std::string(BodyNames[on[i]->body]) + "（" + DegreesMinutes(on[i]->distance) + "）";
      }
      for (const AngularPlanet* p : on) {
        const int house = chart_.bodies[p->body].house;
        if (house != kOwnHouse[angle])
          r_ += "；" + std::string(BodyNames[p->body]) + "虽在" + std::string(kHouseNames[house]) + "，仍按守在" +
                angleName + "上来读";
      }
      r_ += "。";
      for (std::size_t i = 0; i < on.size(); ++i)
        r_ += std::string(BodyNames[on[i]->body]) + "代表" + T(kPlanetKeyword + on[i]->body) +
              (i + 1 == on.size() ? "。" : "；");
      r_ += T(kPlanetOnAngle + angle);
    }
    WeightOfHouses();
  }

  // Where the planets gather: a stellium is named, else the weight is spread.
  void WeightOfHouses() {
    if (s_.facts.stellia.empty()) {
      if (s_.angularPlanets.empty()) r_ += T(kWeightSpread);
      return;
    }
    for (std::size_t i = 0; i < s_.facts.stellia.size(); ++i) {
      const Stellium& st = s_.facts.stellia[i];
      r_ += (i ? "；" : "") + BodyList(st.bodies) + "聚在" + StelliumPlace(st);
    }
    r_ += s_.facts.stellia.size() > 1 ? "，各成一组星群。" : "，形成星群。";
    r_ += T(kWeightInStellium);
  }

  // Which placements carry this chart: planets on the angles, stellia,
  // patterns, the chart ruler and the leading element and modality.
  void Weight() {
    Heading("星盘的重心");
    std::vector<std::string> items;
    for (int angle = 0; angle < 4; ++angle) {
      std::vector<int> on;
      for (const AngularPlanet& p : s_.angularPlanets)
        if (p.angle == angle) on.push_back(p.body);
      if (!on.empty()) items.push_back("守在" + std::string(kAngleNames[angle]) + "的" + BodyList(on));
    }
    for (const Stellium& st : s_.facts.stellia)
      items.push_back("聚在" + StelliumPlace(st) + "的" + BodyList(st.bodies));
    for (const AspectPattern& p : s_.facts.patterns) items.push_back(PatternName(p));
    const std::string condition = ConditionText(s_.ruler);
    items.push_back("命主星" + std::string(BodyNames[s_.ruler]) + (condition.empty() ? "" : "（" + condition + "）"));
    if (s_.facts.elements.leading.size() == 1)
      items.push_back("以" + std::string(kElementNames[s_.facts.elements.leading[0]]) + "为主的性情");
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) list += (i ? "；" : "") + items[i];
    r_ += "这张星盘最有分量的几处是：" + list + "。" + T(kWeightNote);
  }

  void ClosestAspects() {
    Heading("最紧密的相位");
    if (s_.closestAspects.empty()) {
      r_ += T(kNoAspectInChart);
      return;
    }
    for (std::size_t i = 0; i < s_.closestAspects.size(); ++i) {
      const OrbedAspect& a = s_.closestAspects[i];
      r_ += (i ? "；" : "") + std::string(BodyNames[a.pair.first]) + "和" + std::string(BodyNames[a.pair.second]) +
            std::string(AspectReportNames[a.pair.aspect]) + "，离精确只差" + DegreesMinutes(a.orb);
    }
    r_ += "。" + T(kClosestAspectsNote);
  }

  void BirthTime() {
    Heading("出生时间的影响");
    static constexpr std::array<std::string_view, 4> kPointNames = {"太阳", "月亮", "上升", "天顶"};
    bool ascendantPlaced = false;
    bool sensitive = false;
    for (const BoundaryPoint& p : s_.nearBoundaries) {
      const bool justEntered = p.degInSign < 15;
      const std::string point(kPointNames[p.point]);
      r_ += point + "在" + SignName(p.sign) + DegreesMinutes(p.degInSign) + "，";
      // The distance to the next sign as the complement of the place shown,
      // so that the two add up to 30° for the reader.
      if (justEntered)
        r_ += "刚跨过" + SignName(p.neighbourSign) + "与" + SignName(p.sign) + "的交界";
      else
        r_ += "离" + SignName(p.neighbourSign) + "只差" + DegreesMinutes(30 - std::floor(p.degInSign * 60) / 60);
      // The ascendant's minutes follow below, both ways.
      if (p.point != AscendantPoint && p.minutes >= 0) {
        r_ += "，出生时间若" + std::string(justEntered ? "早" : "晚") + MinutesText(p.minutes) + "，" + point + "就会" +
              (justEntered ? "退回" : "进入") + SignName(p.neighbourSign);
        sensitive = sensitive || p.minutes <= kSensitiveMinutes;
      }
      r_ += "。" + T(kNearBoundary + p.point);
      ascendantPlaced = ascendantPlaced || p.point == AscendantPoint;
    }
    const double earlier = s_.minutesToPreviousSign;
    const double later = s_.minutesToNextSign;
    const std::string ascendant =
        "上升在" + SignName(s_.ascendantSign) + DegreesMinutes(InSign(chart_.ascendant.longitude, s_.ascendantSign));
    if (earlier < 0 && later < 0) {
      // Near the polar circles the ascendant can leap over whole signs.
      if (!ascendantPlaced) r_ += ascendant + "。";
      r_ += T(kAscendantUnsteady);
    } else {
      const bool back = earlier >= 0 && (later < 0 || earlier < later);
      const double minutes = back ? earlier : later;
      const int sign = back ? (s_.ascendantSign + 11) % 12 : (s_.ascendantSign + 1) % 12;
      if (!ascendantPlaced) r_ += ascendant + "，";
      r_ += "出生时间若" + std::string(back ? "早" : "晚") + MinutesText(minutes) + "，上升就会" +
            (back ? "退回" : "进入") + SignName(sign);
      if (minutes <= kSensitiveMinutes) {
        r_ += "。" + T(kAscendantSensitive);
      } else {
        r_ += "；只要误差小于这个数，上升" + SignName(s_.ascendantSign) + "就可以放心地读。";
        // Only when nothing else turns within minutes either.
        if (!sensitive) r_ += T(kAscendantSteady);
      }
    }
    ZiHour();
  }

  // The Chinese day begins at 23:00; the clock and the true solar time, by
  // which the houses are reckoned, may put the birth on different days.
  void ZiHour() {
    const BirthTimes& t = chart_.times;
    if (s_.lunarDaysDiffer) {
      const bool otherDate = t.trueSolarTime.day != t.localTime.day;
      r_ +=
          "按钟表时间，你生于" + ClockText(t.localTime) + "，" +
          (t.localTime.hour == 23 ? std::string("已进入次日的子时") : "是" + DoubleHourText(t.localTime.hour)) +
          "，农历是" + LunarDateText(t.lunarDate) + "；按当地的真太阳时（星盘的宫位就按它来排），你约生于" +
          (otherDate ? std::to_string(t.trueSolarTime.month) + "月" + std::to_string(t.trueSolarTime.day) + "日"
                     : std::string()) +
          ClockText(t.trueSolarTime) + "，" +
          (t.trueSolarTime.hour == 23 ? std::string("已进入次日的子时") : "是" + DoubleHourText(t.trueSolarTime.hour)) +
          "，农历是" + LunarDateText(t.trueSolarLunarDate) + "。" + T(kZiHourByClockOnly);
    } else if (s_.lateZiHour) {
      r_ += "你生于" + ClockText(t.localTime) + "（当地真太阳时约" + ClockText(t.trueSolarTime) +
            "），已进入次日的子时：农历日按次日算，是" + LunarDateText(t.lunarDate) + "。" + T(kLateZiHour);
    }
  }

  const Chart& chart_;
  const ChartSummary& s_;
  ReportTexts& texts_;
  std::string r_;
};

}  // namespace

double Separation(double longitude1, double longitude2) { return std::fabs(Wrapped(longitude1 - longitude2)); }

double AspectOrb(double longitude1, double longitude2, int aspect) {
  return std::fabs(Separation(longitude1, longitude2) - kAspectAngles[aspect]);
}

namespace {

// The sidereal angle of the chart `minutes` after its moment.
float RamcAfter(float ramc, double minutes) {
  const double turned = std::fmod(ramc + kSiderealDegreesPerMinute * minutes, 360.0);
  return static_cast<float>(turned < 0 ? turned + 360 : turned);
}

float ChartRamc(const Chart& chart) {
  return ComputeRamc(chart.times.referenceTime, chart.Birth().longitude, chart.bodies[Sun].longitude);
}

}  // namespace

double AscendantAfter(const Chart& chart, double minutes) {
  const float ramc = ChartRamc(chart);
  const double latitude = chart.Birth().latitude;
  const double moved = AscendantFromRamc(RamcAfter(ramc, minutes), latitude) - AscendantFromRamc(ramc, latitude);
  return NormalizedLongitude(chart.ascendant.longitude + Wrapped(moved));
}

double MidheavenAfter(const Chart& chart, double minutes) {
  const float ramc = ChartRamc(chart);
  const double moved = MidheavenFromRamc(RamcAfter(ramc, minutes)) - MidheavenFromRamc(ramc);
  return NormalizedLongitude(chart.midheaven.longitude + Wrapped(moved));
}

ChartSummary SummarizeChart(const Chart& chart) {
  ChartSummary s;
  s.sunSign = chart.bodies[Sun].sign;
  s.moonSign = chart.bodies[Moon].sign;
  s.ascendantSign = chart.ascendant.sign;

  s.facts = FindChartFacts(chart);
  s.ruler = SignRulers[s.ascendantSign];

  const std::array<double, 4> angles = {chart.ascendant.longitude, chart.ascendant.longitude + 180,
                                        chart.midheaven.longitude, chart.midheaven.longitude + 180};
  for (int b = 0; b < kPlanetCount; ++b)
    for (int a = 0; a < 4; ++a) {
      const double d = Wrapped(chart.bodies[b].longitude - angles[a]);
      if (std::fabs(d) <= ChartSummary::kAngleOrb)
        s.angularPlanets.push_back({b, static_cast<ChartAngle>(a), std::fabs(d)});
    }
  std::stable_sort(s.angularPlanets.begin(), s.angularPlanets.end(),
                   [](const AngularPlanet& x, const AngularPlanet& y) { return x.distance < y.distance; });

  for (const AspectPair& p : chart.aspects)
    s.closestAspects.push_back(
        {p, AspectOrb(chart.bodies[p.first].longitude, chart.bodies[p.second].longitude, p.aspect)});
  std::stable_sort(s.closestAspects.begin(), s.closestAspects.end(),
                   [](const OrbedAspect& x, const OrbedAspect& y) { return x.orb < y.orb; });
  if (s.closestAspects.size() > 3) s.closestAspects.resize(3);

  const std::array<std::pair<SensitivePoint, double>, 4> points = {{{SunPoint, chart.bodies[Sun].longitude},
                                                                    {MoonPoint, chart.bodies[Moon].longitude},
                                                                    {AscendantPoint, chart.ascendant.longitude},
                                                                    {MidheavenPoint, chart.midheaven.longitude}}};
  for (const auto& [point, longitude] : points) {
    BoundaryPoint p = BoundaryOf(point, longitude);
    if (p.distance >= ChartSummary::kBoundaryOrb) continue;
    p.minutes = MinutesToCross(chart, p);
    s.nearBoundaries.push_back(p);
  }

  const double inSign = InSign(chart.ascendant.longitude, s.ascendantSign);
  auto ascendantAfter = [&](double m) { return AscendantAfter(chart, m); };
  s.minutesToPreviousSign = MinutesToMove(chart.ascendant.longitude, ascendantAfter, inSign, -1);
  s.minutesToNextSign = MinutesToMove(chart.ascendant.longitude, ascendantAfter, 30 - inSign, +1);
  const LunarDate& byClock = chart.times.lunarDate;
  const LunarDate& bySun = chart.times.trueSolarLunarDate;
  s.lateZiHour = chart.times.localTime.hour == 23;
  s.lunarDaysDiffer = byClock.year != bySun.year || byClock.month != bySun.month || byClock.day != bySun.day ||
                      byClock.leap != bySun.leap;
  return s;
}

std::string DegreesMinutes(double degrees) {
  // A hair added so that a value stored as 3.1166666 still reads 3°07′.
  const double totalMinutes = std::floor(degrees * 60 + 1e-6);
  const long long whole = static_cast<long long>(totalMinutes);
  const long long d = whole / 60;
  const long long m = whole % 60;
  return std::to_string(d) + "°" + (m < 10 ? "0" : "") + std::to_string(m) + "′";
}

std::string MinutesText(double minutes) {
  if (minutes < 1) return "不到1分钟";
  const long long whole = std::llround(minutes);
  if (whole < 60) return "约" + std::to_string(whole) + "分钟";
  const long long h = whole / 60;
  const long long m = whole % 60;
  return "约" + std::to_string(h) + "小时" + (m ? std::to_string(m) + "分钟" : "");
}

std::string ComposeSummary(const Chart& chart, const ChartSummary& summary, ReportTexts& texts) {
  return SummaryWriter(chart, summary, texts).Compose();
}

std::string ComposeSummary(const Chart& chart, const ChartSummary& summary, const TextCatalogue& catalogue) {
  ReportTexts texts(catalogue);
  return ComposeSummary(chart, summary, texts);
}
