#include "chart/Reading.h"

#include <algorithm>

#include "chart/ReportHeadings.h"
#include "chart/ReportIds.h"
#include "chart/ReportPhrases.h"
#include "chart/ReportTexts.h"

namespace {

using namespace ReportIds;

// Names as the report writes them.
constexpr std::array<std::string_view, 8> kPhaseNames = {"新月", "眉月",   "上弦月", "盈凸月",
                                                         "满月", "亏凸月", "下弦月", "残月"};

class ReadingWriter {
 public:
  ReadingWriter(const Chart& chart, const ChartSummary& summary, ReportTexts& texts)
      : chart_(chart), facts_(summary.facts), ruler_(summary.ruler), texts_(texts) {}

  std::string Compose() {
    Patterns();
    Retrogrades();
    Rulers();
    Love();
    Career();
    Nodes();
    MoonPhaseSection();
    return std::move(r_);
  }

 private:
  std::string T(int id) { return texts_.T(id); }

  void Section(ReportSection section) {
    r_ += "\n\n";
    r_ += SectionHeading(section);
  }

  void Heading(const std::string& heading) {
    r_ += "\n【" + heading + "】";
    texts_.Under(heading);
  }

  // A paragraph without a heading of its own.
  void Line() { r_ += "\n"; }

  std::string Body(int body) const { return std::string(BodyNames[body]); }
  std::string Place(int body) const {
    return SignName(chart_.bodies[body].sign) + "、" + HouseName(chart_.bodies[body].house);
  }
  // "太阳（自我）、月亮（情感）与木星（信念与机运）".
  std::string MembersWithMeaning(const std::vector<int>& bodies) {
    std::string r;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (i > 0) r += i + 1 == bodies.size() ? "与" : "、";
      r += Body(bodies[i]) + "（" + T(kPlanetShortKeyword + bodies[i]) + "）";
    }
    return r;
  }
  std::string Focus(const std::vector<int>& apex) {
    std::string r;
    for (int body : apex) r += T(kPatternFocus + body);
    return r;
  }

  void Patterns() {
    Section(ReportSection::Patterns);
    if (facts_.patterns.empty() && facts_.stellia.empty()) {
      Line();
      r_ += T(kNoPattern);
      return;
    }
    for (const AspectPattern& p : facts_.patterns) Pattern(p);
    for (const Stellium& s : facts_.stellia) {
      Heading("星群");
      r_ += MembersWithMeaning(s.bodies) + "聚在" + StelliumPlace(s) + "。";
      if (s.sign >= 0) r_ += T(kStelliumInSign + s.sign);
      if (s.house >= 0) r_ += T(kStelliumInHouse + s.house);
    }
  }

  // A pattern's members other than those at its focus.
  static std::vector<int> OffFocus(const AspectPattern& p) {
    std::vector<int> rest;
    for (int body : p.bodies)
      if (std::find(p.apex.begin(), p.apex.end(), body) == p.apex.end()) rest.push_back(body);
    return rest;
  }

  void Pattern(const AspectPattern& p) {
    const std::vector<int>& b = p.bodies;
    switch (p.kind) {
      case PatternKind::GrandTrine:
        Heading("大三角");
        r_ += MembersWithMeaning(b) + "两两三分，连成一个" +
              (p.element >= 0 ? std::string(kElementNames[p.element]) : "跨元素的") + "大三角。";
        r_ += T(p.element >= 0 ? kGrandTrine + p.element : kGrandTrineMixed);
        return;
      case PatternKind::TSquare: {
        Heading("T三角");
        const std::vector<int> ends = OffFocus(p);
        r_ += MembersWithMeaning(ends) + "相冲，又都与" + MembersWithMeaning(p.apex) + "成四分，" + BodyList(p.apex) +
              "站在焦点上。";
        r_ += T(p.modality >= 0 ? kTSquare + p.modality : kTSquareMixed) + Focus(p.apex);
        return;
      }
      case PatternKind::GrandCross:
        Heading("大十字");
        r_ += MembersWithMeaning(b) + "两两相冲、彼此四分，围成一个" +
              (p.modality >= 0 ? std::string(kModalityNames[p.modality]) : "跨模式的") + "大十字。";
        r_ += T(p.modality >= 0 ? kGrandCross + p.modality : kGrandCrossMixed);
        return;
      case PatternKind::Kite: {
        Heading("风筝");
        const std::vector<int> trine = OffFocus(p);
        r_ += MembersWithMeaning(trine) + "连成大三角，" + MembersWithMeaning(p.apex) +
              "与其中一角相冲、与另两角六分，成为风筝的尾端。";
        r_ += T(kKite) + Focus(p.apex);
        return;
      }
      case PatternKind::Yod: {
        Heading("上帝之指");
        const std::vector<int> base = OffFocus(p);
        r_ += MembersWithMeaning(base) + "六分，又都与" + MembersWithMeaning(p.apex) + "相距150°，" + BodyList(p.apex) +
              "站在指尖上。";
        r_ += T(kYod) + Focus(p.apex);
        return;
      }
    }
  }

  void Retrogrades() {
    Section(ReportSection::Retrogrades);
    if (facts_.retrograde.empty()) {
      Line();
      r_ += T(kNoRetrograde);
      return;
    }
    Line();
    static constexpr std::array<std::string_view, 8> kCounts = {"一", "两", "三", "四", "五", "六", "七", "八"};
    r_ += "逆行的行星有" + std::string(kCounts[facts_.retrograde.size() - 1]) + "颗：" + BodyList(facts_.retrograde) +
          "。逆行是从地球上看去，行星有一阵子仿佛倒着走，它的力量因此先向内、后向外。";
    const int seventh = facts_.houseRulers[6].ruler;
    const int tenth = facts_.houseRulers[9].ruler;
    for (int body : facts_.retrograde) {
      Heading(Body(body) + "逆行");
      r_ += Body(body) + "在" + Place(body) + "。" + T(kRetrograde + body);
      if (body == ruler_) r_ += T(kRulerRetrograde);
      if (body == seventh) r_ += T(kSeventhRulerRetrograde);
      if (body == tenth) r_ += T(kTenthRulerRetrograde);
    }
  }

  // One line per house: its cusp's sign, its ruler and where the ruler is.
  void Rulers() {
    Section(ReportSection::Rulers);
    Heading("十二宫的宫主星");
    r_ += "各宫宫头的星座，和管这个星座的行星落在哪一宫：";
    for (int h = 0; h < 12; ++h) {
      const HouseRuler& r = facts_.houseRulers[h];
      r_ += (h ? "；" : "") + HouseNumber(h) + SignName(r.cuspSign) + "，" + Body(r.ruler) + "在" +
            HouseNumber(chart_.bodies[r.ruler].house);
      if (r.coRuler >= 0)
        r_ += "（古典占星里还有" + Body(r.coRuler) + "，在" + HouseNumber(chart_.bodies[r.coRuler].house) + "）";
    }
    r_ += "。一颗星管着哪一宫、又落在哪一宫，这两宫的事就连在一起。";
    const int house = chart_.bodies[ruler_].house;
    Heading("命主星" + Body(ruler_) + "在" + HouseNumber(house));
    r_ += T(kFirstRulerInHouse + house);
    r_ += "管第七宫和第十宫的星，分别在“感情与关系”“事业与方向”两节里读。";
  }

  // "第七宫里有冥王星（深层的力量）" or that it holds none.
  std::string PlanetsInHouse(int house) {
    std::vector<int> in;
    for (int b = 0; b < kPlanetCount; ++b)
      if (chart_.bodies[b].house == house) in.push_back(b);
    if (in.empty()) return "宫内没有行星，上面两点就是读这一宫的依据。";
    return "宫内有" + MembersWithMeaning(in) + (in.size() > 1 ? "，它们" : "，它") + "的性质会直接写进这一宫的事里。";
  }

  // "宫主星金星在天秤座、第十一宫（福德宫），入庙：" and what its house means
  // for the house it rules.
  std::string RulerInHouse(int house, int firstId) {
    const int ruler = facts_.houseRulers[house].ruler;
    const std::string condition = PlanetCondition(chart_, facts_, ruler);
    return "管这一宫的" + Body(ruler) + "在" + Place(ruler) + (condition.empty() ? "" : "，" + condition) + "。" +
           T(firstId + chart_.bodies[ruler].house);
  }

  std::string CuspLine(int house) { return HouseName(house) + "宫头在" + SignName(facts_.houseRulers[house].cuspSign); }

  void Love() {
    Section(ReportSection::Love);
    const int venus = chart_.bodies[Venus].sign;
    const int mars = chart_.bodies[Mars].sign;
    Heading("金星与火星");
    r_ += "金星在" + Place(Venus) + "，说的是你怎样去爱、被什么吸引；火星在" + Place(Mars) +
          "，说的是你怎样追求、怎样表达欲望。";
    r_ += T(kVenusMars + 4 * ElementOf(venus) + ElementOf(mars));
    Heading("月亮与安全感");
    r_ += "月亮在" + Place(Moon) + "。" + T(kMoonNeeds + ElementOf(chart_.bodies[Moon].sign));
    Heading("第七宫");
    r_ += CuspLine(6) + "：" + T(kDescendantSign + facts_.houseRulers[6].cuspSign);
    r_ += RulerInHouse(6, kSeventhRulerInHouse) + PlanetsInHouse(6);
  }

  void Career() {
    Section(ReportSection::Career);
    Heading("天顶");
    r_ += "天顶在" + SignName(facts_.midheavenSign) + "，" + T(kMidheavenSign + facts_.midheavenSign);
    Heading("第十宫");
    r_ += CuspLine(9) + "，" + RulerInHouse(9, kTenthRulerInHouse);
    // Saturn ruling the 10th is read here once.
    const bool saturnRules = facts_.houseRulers[9].ruler == Saturn;
    if (saturnRules) r_ += T(kSaturnCareer + chart_.bodies[Saturn].house);
    r_ += PlanetsInHouse(9);
    if (saturnRules) return;
    Heading("土星");
    r_ += "土星在" + Place(Saturn) + "，" + T(kSaturnCareer + chart_.bodies[Saturn].house);
  }

  void Nodes() {
    Section(ReportSection::Nodes);
    Heading("升交点与降交点");
    r_ += "升交点（北交点）在" + SignName(facts_.northNodeSign) + "、" + HouseName(facts_.northNodeHouse) +
          "，降交点（南交点）在" + SignName(facts_.southNodeSign) + "、" + HouseName(facts_.southNodeHouse) +
          "。降交点是你带来的熟路，升交点是这一生要走的新路。";
    r_ += T(kNorthNodeSign + facts_.northNodeSign) + T(kNorthNodeHouse + facts_.northNodeHouse);
  }

  void MoonPhaseSection() {
    Section(ReportSection::MoonPhase);
    Heading(std::string(kPhaseNames[facts_.moonPhase]));
    r_ += "月亮在太阳前方" + std::to_string(static_cast<int>(facts_.moonAhead)) + "°。" +
          T(kMoonPhase + facts_.moonPhase);
    for (const AspectPair& p : chart_.aspects) {
      if (p.first != Sun || p.second != Moon) continue;
      if (p.aspect == 0) r_ += T(kPhaseConjunction);
      if (p.aspect == 2) r_ += T(kPhaseSquare);
      if (p.aspect == 4) r_ += T(kPhaseOpposition);
    }
  }

  const Chart& chart_;
  const ChartFacts& facts_;
  const int ruler_;
  ReportTexts& texts_;
  std::string r_;
};

}  // namespace

std::string ComposeReading(const Chart& chart, const ChartSummary& summary, ReportTexts& texts) {
  return ReadingWriter(chart, summary, texts).Compose();
}
