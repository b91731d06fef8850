#include "chart/Report.h"

#include "chart/ChartSummary.h"
#include "chart/Palette.h"
#include "chart/PointsReading.h"
#include "chart/Reading.h"
#include "chart/ReportIds.h"
#include "chart/ReportPhrases.h"
#include "chart/ReportTexts.h"
#include "platform/RichText.h"
#include "platform/TextCatalogue.h"
#include "platform/Utf8.h"

const std::array<std::string_view, 4> kReportStarHeadings = {"★性格特征", "★职业财富", "★婚姻爱情", "★指数分析"};

namespace {

using namespace ReportIds;

// A heading and the catalogue series (first id, + Sun sign) that follows it.
struct SunSignSection {
  std::string_view heading;  // without its brackets
  int firstId;
};

class ReportWriter {
 public:
  ReportWriter(const Chart& chart, const TextCatalogue& catalogue) : chart_(chart), texts_(catalogue) {}

  std::string Compose() {
    const ChartSummary summary = SummarizeChart(chart_);
    const std::string opening = ComposeSummary(chart_, summary, texts_);
    angular_ = summary.angularPlanets;
    r_ = ComposeReading(chart_, summary, texts_);
    SignAnalysis();
    Career();
    Love();
    Indices();
    BloodType();
    PlanetsInSigns();
    Aspects();
    Houses();
    r_ += ComposePointsReading(chart_, texts_);
    // Texts that read one trait in opposite ways are read together at the
    // end of the summary, once the whole report is known.
    const std::string bridges = texts_.Bridges(kFirstBridge, kLastBridge);
    std::string together;
    if (!bridges.empty()) together = "\n【怎样合起来读】" + std::string(texts_.Catalogue().T(kReadingGuide)) + bridges;
    return opening + together + r_;
  }

 private:
  std::string T(int id) { return texts_.T(id); }

  void Section(ReportSection section) {
    r_ += "\n\n";
    r_ += SectionHeading(section);
  }

  void Heading(std::string_view heading) {
    r_ += "\n【";
    r_ += heading;
    r_ += "】";
    texts_.Under(std::string(heading));
  }

  void AppendSunSignSections(std::span<const SunSignSection> sections) {
    const int s = chart_.bodies[Sun].sign;
    for (const SunSignSection& section : sections) {
      Heading(section.heading);
      r_ += T(section.firstId + s);
    }
  }

  void SignAnalysis() {
    Section(ReportSection::SignAnalysis);
    // What the Sun-sign sections can and cannot claim.
    r_ += "\n";
    r_ += T(kSunSignNote);
    r_ += "\n";
    r_ += "★性格特征";
    static constexpr SunSignSection kSections[] = {{"基本特质", 100}, {"性格素描", 120},   {"星座优缺点", 140},
                                                   {"个人作风", 160}, {"另类小档案", 180}, {"从思考逻辑看", 200}};
    AppendSunSignSections(kSections);
    Heading("从月相看");
    const int lunarDay = chart_.times.lunarDate.day;
    if (lunarDay >= 1 && lunarDay <= 30) r_ += T(220 + lunarDay);
  }

  void Career() {
    r_ += "\n\n";
    r_ += "★职业财富";
    static constexpr SunSignSection kSections[] = {
        {"职业倾向", 300},     {"事业心", 460},        {"金钱观", 320},       {"适合投资的产业", 340},
        {"赚钱磁场论", 360},   {"工作环境", 380},      {"发展生命潜能", 400}, {"从星座看老板", 420},
        {"从星座看同事", 440}, {"与其他星座关系", 900}};
    AppendSunSignSections(kSections);
  }

  void Love() {
    r_ += "\n\n";
    r_ += "★婚姻爱情";
    static constexpr SunSignSection kMale[] = {{"男性爱情", 580}, {"男性性爱", 600}};
    static constexpr SunSignSection kFemale[] = {{"女性爱情", 620}, {"女性性爱", 640}};
    static constexpr SunSignSection kBoth[] = {
        {"宿命缘分配对", 500}, {"爱情配对", 520}, {"婚姻观", 540}, {"结婚年龄", 560}};
    AppendSunSignSections(chart_.Birth().male ? std::span<const SunSignSection>(kMale)
                                              : std::span<const SunSignSection>(kFemale));
    AppendSunSignSections(kBoth);
  }

  void Indices() {
    r_ += "\n\n";
    r_ += "★指数分析";
    static constexpr SunSignSection kSections[] = {{"IQ指数", 700},     {"敏感指数", 720}, {"信用程度", 740},
                                                   {"正义感指数", 760}, {"性感指数", 780}, {"暴力指数", 800},
                                                   {"抑郁指数", 820},   {"健忘指数", 840}, {"桃花指数", 860}};
    AppendSunSignSections(kSections);
  }

  void BloodType() {
    Section(ReportSection::BloodType);
    texts_.Under("血型评说");
    const int bloodType = chart_.Birth().bloodType;
    // An unknown blood type (a damaged case) gets one line of its own: its
    // ids would fall among other texts.
    if (bloodType > 3) {
      r_ += "\n";
      r_ += T(kNoBloodType);
      return;
    }
    r_ += "\n";
    r_ += T(kBloodTypeNote);
    for (int i = 0; i < 3; ++i) {
      r_ += "\n";
      r_ += T(50 + 10 * bloodType + i);
    }
  }

  void PlanetsInSigns() {
    Section(ReportSection::PlanetsInSigns);
    // The ascendant takes the Sun's place in this list.
    const int ascendantSign = chart_.ascendant.sign;
    Heading("上升在" + std::string(SignNames[ascendantSign]));
    r_ += T(1000 + ascendantSign);
    for (int b = Moon; b < kPlanetCount; ++b) {
      const int sign = chart_.bodies[b].sign;
      Heading(std::string(BodyNames[b]) + "在" + std::string(SignNames[sign]));
      // A retrograde planet's heading says so: 【火星在摩羯，逆行】.
      if (chart_.bodies[b].retrograde) r_.insert(r_.size() - std::string_view("】").size(), "，逆行");
      r_ += T(1000 + 20 * b + sign);
    }
  }

  void Aspects() {
    Section(ReportSection::Aspects);
    if (chart_.aspects.empty()) {
      r_ += "\n";
      r_ += T(kNoAspectLine);
    }
    for (const AspectPair& p : chart_.aspects) {
      Heading(std::string(BodyNames[p.first]) + "和" + std::string(BodyNames[p.second]) +
              std::string(AspectReportNames[p.aspect]));
      r_ += T(2000 + 100 * p.first + 10 * p.second + p.aspect);
    }
  }

  void Houses() {
    Section(ReportSection::Houses);
    r_ += "\n";
    for (int b = 0; b < kPlanetCount; ++b) {
      const int house = chart_.bodies[b].house;
      texts_.Under(std::string(BodyNames[b]) + "入" + HouseNumber(house));
      r_ += "●";
      r_ += BodyNames[b];
      r_ += "入";
      r_ += T(3000 + 100 * b + house);
      r_ += AngularNote(b);
      r_ += "\n";
    }
  }

  // A planet read on an angle although it stands in the house before it:
  // its house text is the lesser reading.
  std::string AngularNote(int body) const {
    static constexpr std::array<int, 4> kOwnHouse = {0, 6, 9, 3};
    for (const AngularPlanet& p : angular_)
      if (p.body == body && chart_.bodies[body].house != kOwnHouse[p.angle])
        return "（" + std::string(BodyNames[body]) + "离" + std::string(kAngleNames[p.angle]) + "只有" +
               DegreesMinutes(p.distance) + "，按守在" + std::string(kAngleNames[p.angle]) +
               "上来读为主，这一段只作补充。）";
    return {};
  }

  const Chart& chart_;
  ReportTexts texts_;
  std::vector<AngularPlanet> angular_;
  std::string r_;
};

// Colours each heading found, each searched for after the one before it.
void ColourHeadings(RichText& pane, std::span<const std::string_view> headings, ColorRef color, bool bold) {
  int from = 0;
  for (std::string_view heading : headings) {
    const int at = pane.Find(heading, from);
    if (at < 0) continue;
    const int length = static_cast<int>(Utf8::CharacterCount(heading));
    pane.Select(at, length);
    pane.SetSelectionColor(color);
    if (bold) pane.SetSelectionBold(true);
    from = at + length;
  }
}

}  // namespace

std::string ComposeReport(const Chart& chart, const TextCatalogue& catalogue) {
  return ReportWriter(chart, catalogue).Compose();
}

void ShowReport(RichText& pane, std::string_view text) {
  pane.Clear();
  pane.SetDefaultAttributes(Colors::kBlack, false);
  pane.SetText(text);
  // Red and blue as dark as the pane's first background needs for legible
  // text (on white they read as well).
  ColourHeadings(pane, kReportStarHeadings, Legible(Colors::kRed, Palette::kReportBackground), false);
  ColourHeadings(pane, kReportSectionHeadings, Legible(Colors::kBlue, Palette::kReportBackground), true);
  ColourHeadings(pane, std::array{kPointsSectionHeading}, Legible(Colors::kBlue, Palette::kReportBackground), true);
  pane.SetCaret(0);
}
