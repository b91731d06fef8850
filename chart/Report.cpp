#include "chart/Report.h"

#include "chart/ChartSummary.h"
#include "chart/ReportIds.h"
#include "platform/RichText.h"
#include "platform/TextCatalogue.h"
#include "platform/Utf8.h"

const std::array<std::string_view, 6> kReportSectionHeadings = {"星盘概要：",   "星座分析：",   "血型评说：",
                                                                "行星与星座：", "行星相位断：", "行星入12宫："};
const std::array<std::string_view, 4> kReportStarHeadings = {"★性格特征", "★职业财富", "★婚姻爱情", "★指数分析"};

namespace {

// A heading and the catalogue series (first id, + Sun sign) that follows it.
struct SunSignSection {
  std::string_view heading;
  int firstId;
};

class ReportWriter {
 public:
  ReportWriter(const Chart& chart, const TextCatalogue& catalogue) : chart_(chart), catalogue_(catalogue) {}

  std::string Compose() {
    r_ = ComposeSummary(chart_, SummarizeChart(chart_), catalogue_);
    SignAnalysis();
    Career();
    Love();
    Indices();
    BloodType();
    PlanetsInSigns();
    Aspects();
    Houses();
    return std::move(r_);
  }

 private:
  std::string_view T(int id) const { return catalogue_.T(id); }

  void AppendSunSignSections(std::span<const SunSignSection> sections) {
    const int s = chart_.bodies[Sun].sign;
    for (const SunSignSection& section : sections) {
      r_ += section.heading;
      r_ += T(section.firstId + s);
    }
  }

  void SignAnalysis() {
    r_ += "\n\n";
    r_ += "星座分析：";
    r_ += "\n";
    r_ += "★性格特征";
    static constexpr SunSignSection kSections[] = {{"\n【基本特质】", 100},   {"\n【性格素描】", 120},
                                                   {"\n【星座优缺点】", 140}, {"\n【个人作风】", 160},
                                                   {"\n【另类小档案】", 180}, {"\n【从思考逻辑看】", 200}};
    AppendSunSignSections(kSections);
    r_ += "\n【从月相看】";
    const int lunarDay = chart_.times.lunarDate.day;
    if (lunarDay >= 1 && lunarDay <= 30) r_ += T(220 + lunarDay);
  }

  void Career() {
    r_ += "\n\n";
    r_ += "★职业财富";
    static constexpr SunSignSection kSections[] = {{"\n【职业倾向】", 300},     {"\n【事业心】", 460},
                                                   {"\n【金钱观】", 320},       {"\n【适合投资的产业】", 340},
                                                   {"\n【赚钱磁场论】", 360},   {"\n【工作环境】", 380},
                                                   {"\n【发展生命潜能】", 400}, {"\n【从星座看老板】", 420},
                                                   {"\n【从星座看同事】", 440}, {"\n【与其他星座关系】", 900}};
    AppendSunSignSections(kSections);
  }

  void Love() {
    r_ += "\n\n";
    r_ += "★婚姻爱情";
    static constexpr SunSignSection kMale[] = {{"\n【男性爱情】", 580}, {"\n【男性性爱】", 600}};
    static constexpr SunSignSection kFemale[] = {{"\n【女性爱情】", 620}, {"\n【女性性爱】", 640}};
    static constexpr SunSignSection kBoth[] = {
        {"\n【宿命缘分配对】", 500}, {"\n【爱情配对】", 520}, {"\n【婚姻观】", 540}, {"\n【结婚年龄】", 560}};
    AppendSunSignSections(chart_.Birth().male ? std::span<const SunSignSection>(kMale)
                                              : std::span<const SunSignSection>(kFemale));
    AppendSunSignSections(kBoth);
  }

  void Indices() {
    r_ += "\n\n";
    r_ += "★指数分析";
    static constexpr SunSignSection kSections[] = {
        {"\n【IQ指数】", 700},     {"\n【敏感指数】", 720}, {"\n【信用程度】", 740},
        {"\n【正义感指数】", 760}, {"\n【性感指数】", 780}, {"\n【暴力指数】", 800},
        {"\n【抑郁指数】", 820},   {"\n【健忘指数】", 840}, {"\n【桃花指数】", 860}};
    AppendSunSignSections(kSections);
  }

  void BloodType() {
    r_ += "\n\n";
    r_ += "血型评说：";
    const int bloodType = chart_.Birth().bloodType;
    // An unknown blood type (a damaged case) gets one line of its own: its
    // ids would fall among other texts.
    if (bloodType > 3) {
      r_ += "\n";
      r_ += T(ReportIds::kNoBloodType);
      return;
    }
    for (int i = 0; i < 3; ++i) {
      r_ += "\n";
      r_ += T(50 + 10 * bloodType + i);
    }
  }

  void PlanetsInSigns() {
    r_ += "\n\n";
    r_ += "行星与星座：";
    // The ascendant takes the Sun's place in this list.
    const int ascendantSign = chart_.ascendant.sign;
    r_ += "\n【上升在";
    r_ += SignNames[ascendantSign];
    r_ += "】";
    r_ += T(1000 + ascendantSign);
    for (int b = Moon; b < kPlanetCount; ++b) {
      const int sign = chart_.bodies[b].sign;
      r_ += "\n【";
      r_ += BodyNames[b];
      r_ += "在";
      r_ += SignNames[sign];
      r_ += "】";
      r_ += T(1000 + 20 * b + sign);
    }
  }

  void Aspects() {
    r_ += "\n\n";
    r_ += "行星相位断：";
    if (chart_.aspects.empty()) {
      r_ += "\n";
      r_ += T(ReportIds::kNoAspectLine);
    }
    for (const AspectPair& p : chart_.aspects) {
      r_ += "\n【";
      r_ += BodyNames[p.first];
      r_ += "和";
      r_ += BodyNames[p.second];
      r_ += AspectReportNames[p.aspect];
      r_ += "】";
      r_ += T(2000 + 100 * p.first + 10 * p.second + p.aspect);
    }
  }

  void Houses() {
    r_ += "\n\n";
    r_ += "行星入12宫：";
    r_ += "\n";
    for (int b = 0; b < kPlanetCount; ++b) {
      r_ += "●";
      r_ += BodyNames[b];
      r_ += "入";
      r_ += T(3000 + 100 * b + chart_.bodies[b].house);
      r_ += "\n";
    }
  }

  const Chart& chart_;
  const TextCatalogue& catalogue_;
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
  ColourHeadings(pane, kReportStarHeadings, Colors::kRed, false);
  ColourHeadings(pane, kReportSectionHeadings, Colors::kBlue, true);
  pane.SetCaret(0);
}
