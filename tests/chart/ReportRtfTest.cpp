// The report as an RTF file: headings coloured and bold as on screen, read
// back unchanged, and read by LibreOffice (where it is installed) with the
// same text and the same headings.
#include <gtest/gtest.h>

#include <cstdio>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "ChartFixture.h"
#include "chart/Palette.h"
#include "chart/Report.h"
#include "chart/ReportDocument.h"
#include "platform/Rtf.h"
#include "platform/Utf8.h"

namespace {

// A real report: the program's ephemeris and catalogue.
std::string RealReport() {
  MemoryRichText pane;
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  ChartEngine engine(pane, picture);
  EXPECT_TRUE(engine.CastNatal(SampleBirth())) << engine.ErrorText();
  return pane.Text();
}

struct StyledText {
  std::u32string text;
  std::vector<ColorRef> colors;
  std::vector<bool> bold;

  // Colour and boldness of every character of each occurrence of `part`;
  // false when `part` does not occur.
  bool AllOf(std::string_view part, ColorRef color, bool isBold, std::string& why) const {
    const std::u32string needle = Utf8::Decode(part);
    std::size_t at = text.find(needle);
    if (at == std::u32string::npos) {
      why = "missing";
      return false;
    }
    for (; at != std::u32string::npos; at = text.find(needle, at + 1))
      for (std::size_t i = at; i < at + needle.size(); ++i)
        if (colors[i] != color || bold[i] != isBold) {
          why = "character " + std::to_string(i - at) + " colour " + std::to_string(colors[i]) + " bold " +
                std::to_string(bold[i]);
          return false;
        }
    return true;
  }
};

StyledText FromDocument(const RtfDocument& d) {
  StyledText s;
  for (const RtfParagraph& p : d.paragraphs) {
    for (const RtfRun& run : p.runs)
      for (char32_t c : Utf8::Decode(run.text)) {
        s.text += c;
        s.colors.push_back(run.format.color);
        s.bold.push_back(run.format.bold);
      }
    s.text += U'\n';
    s.colors.push_back(Colors::kBlack);
    s.bold.push_back(false);
  }
  return s;
}

// The section headings are blue and bold, the star headings red.
void ExpectHeadingsAsOnScreen(const StyledText& s) {
  std::string why;
  for (std::string_view h : kReportSectionHeadings)
    EXPECT_TRUE(s.AllOf(h, Colors::kBlue, true, why)) << h << " " << why;
  for (std::string_view h : kReportStarHeadings)
    EXPECT_TRUE(s.AllOf(h, Legible(Colors::kRed, Palette::kReportBackground), false, why)) << h << " " << why;
  EXPECT_TRUE(s.AllOf("【基本特质】", Colors::kBlack, false, why)) << why;
}

TEST(ReportDocument, ColoursTheHeadingsAsTheReportPaneDoes) {
  const std::string text = RealReport();
  ASSERT_GT(text.size(), 1000u);
  const RtfDocument d = ReportDocument(text);
  EXPECT_EQ(d.PlainText(), text + "\n");
  ExpectHeadingsAsOnScreen(FromDocument(d));
  for (const RtfParagraph& p : d.paragraphs)
    for (const RtfRun& run : p.runs) {
      EXPECT_EQ(run.format.font, "宋体");
      EXPECT_EQ(run.format.halfPoints, 20);
    }
  // The file reads back to the same document.
  RtfReader reader;
  RtfDocument back;
  ASSERT_TRUE(reader.Read(Rtf::Write(d), RtfCharFormat{}, back)) << reader.LastError();
  EXPECT_EQ(back, d);
}

// --- LibreOffice

// The text of an HTML page as LibreOffice writes it, with each character's
// colour (<font color>, style "color") and boldness (<b>, style
// "font-weight"); paragraphs end with "\n". White space collapses as a
// browser shows it: one space for a run, none at a paragraph's ends.
StyledText ReadHtml(const std::string& html) {
  struct Open {
    std::string name;
    int color = -1;
    int bold = -1;
  };
  std::vector<Open> open;
  StyledText s;
  bool inBody = false;
  auto attribute = [](const std::string& tag, const std::string& key) -> std::string {
    const std::size_t at = tag.find(key);
    return at == std::string::npos ? std::string() : tag.substr(at + key.size(), 7);
  };
  auto colorOf = [](const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') return -1;
    const unsigned long rgb = std::strtoul(hex.c_str() + 1, nullptr, 16);
    return static_cast<int>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  };
  auto add = [&](char32_t c) {
    int color = 0, bold = 0;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (it->color >= 0) {
        color = it->color;
        break;
      }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (it->bold >= 0) {
        bold = it->bold;
        break;
      }
    s.text += c;
    s.colors.push_back(static_cast<ColorRef>(color));
    s.bold.push_back(bold != 0);
  };
  std::size_t i = 0;
  while (i < html.size()) {
    if (html[i] == '<') {
      const std::size_t end = html.find('>', i);
      if (end == std::string::npos) break;
      const std::string tag = html.substr(i + 1, end - i - 1);
      i = end + 1;
      const bool closing = !tag.empty() && tag[0] == '/';
      std::string name = tag.substr(closing ? 1 : 0, tag.find_first_of(" \t\n/", closing ? 1 : 0) - (closing ? 1 : 0));
      if (name == "body") inBody = !closing;
      if (!inBody || name == "br" || name == "meta") continue;
      if (closing) {
        // LibreOffice opens a colour once for a heading and closes it last,
        // while it closes the fonts of the Chinese and Latin parts inside it
        // in no particular order: a </font> ends a font without colour
        // first. Other tags end the last open tag of their name.
        auto match = open.rend();
        for (auto it = open.rbegin(); it != open.rend() && match == open.rend(); ++it)
          if (it->name == name && !(name == "font" && it->color >= 0)) match = it;
        for (auto it = open.rbegin(); it != open.rend() && match == open.rend(); ++it)
          if (it->name == name) match = it;
        if (match != open.rend()) open.erase(std::next(match).base());
        if (name == "p") {
          open.clear();
          if (!s.text.empty() && s.text.back() == U' ') s.text.pop_back(), s.colors.pop_back(), s.bold.pop_back();
          add(U'\n');
        }
        continue;
      }
      Open o{name};
      if (name == "b" || name == "strong") o.bold = 1;
      if (name == "font") o.color = colorOf(attribute(tag, "color=\""));
      if (tag.find("font-weight: normal") != std::string::npos) o.bold = 0;
      if (tag.find("font-weight: bold") != std::string::npos) o.bold = 1;
      if (o.color < 0 && tag.find(" color: #") != std::string::npos) o.color = colorOf(attribute(tag, " color: "));
      open.push_back(o);
      continue;
    }
    const std::size_t end = std::min(html.find('<', i), html.size());
    if (inBody) {
      std::string piece = html.substr(i, end - i);
      for (auto [entity, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (std::size_t at; (at = piece.find(entity)) != std::string::npos;)
          piece.replace(at, std::strlen(entity), plain);
      for (char32_t c : Utf8::Decode(piece)) {
        const bool space = c == U' ' || c == U'\n' || c == U'\t' || c == U'\r';
        if (space && (s.text.empty() || s.text.back() == U' ' || s.text.back() == U'\n')) continue;
        add(space ? U' ' : c);
      }
    }
    i = end;
  }
  return s;
}

// The lines of a text with white space collapsed as HTML shows it, without
// empty lines at the end.
std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool space = false;
  for (char c : text + "\n") {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      space = false;
    } else if (c == ' ' || c == '\t') {
      space = !line.empty();
    } else {
      if (space) line += ' ';
      space = false;
      line += c;
    }
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The colour and weight of the text span that holds exactly `text` in a flat
// OpenDocument text, as "#rrggbb weight".
std::string SpanStyle(const std::string& fodt, std::string_view text) {
  const std::size_t at = fodt.find(">" + std::string(text) + "</text:span>");
  if (at == std::string::npos) return "no span";
  const std::string key = "text:style-name=\"";
  const std::size_t name = fodt.rfind(key, at);
  if (name == std::string::npos) return "no style";
  const std::string style = fodt.substr(name + key.size(), at - 1 - (name + key.size()));
  const std::size_t def = fodt.find("style:name=\"" + style + "\"");
  if (def == std::string::npos) return "no style " + style;
  const std::string props = fodt.substr(def, fodt.find("</style:style>", def) - def);
  auto value = [&](const std::string& attribute) {
    const std::size_t v = props.find(attribute + "=\"");
    return v == std::string::npos ? std::string("-")
                                  : props.substr(v + attribute.size() + 2, props.find('"', v + attribute.size() + 2) -
                                                                               (v + attribute.size() + 2));
  };
  return value("fo:color") + " " + value("fo:font-weight");
}

// LibreOffice's soffice, when it is installed.
std::string Soffice() {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/opt/libreoffice/program/"}) {
    const std::string path = std::string(dir) + "soffice";
    if (std::system(("test -x '" + path + "'").c_str()) == 0) return path;
  }
  return "";
}

TEST(ReportDocument, LibreOfficeReadsTheSavedReport) {
  const std::string soffice = Soffice();
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed (scripts/deps.sh with SIDERO_LIBREOFFICE=1)";
  const std::string text = RealReport();
  const RtfDocument d = ReportDocument(text);
  TempFolder folder;
  folder.Write("report.rtf", Rtf::Write(d));
  // Beside it, what a report pane may hold beyond the report: characters GBK
  // lacks, tabs, line breaks, other fonts and sizes.
  RtfDocument other;
  other.Append("正文\twith a tab\u2028and a line break; {braces} \\ 한국 😀 臺灣 € —— ①\n\n", DefaultReportFormat());
  other.Append("大号", {"黑体", 36, 0x123456, true, true, true});
  other.Append(" 中文 in an ASCII font", {"Arial", 21, Colors::kGreen, false, false, true});
  folder.Write("other.rtf", Rtf::Write(other));
  auto convert = [&](const std::string& to) {
    // A profile of its own, so that runs side by side do not share one.
    const std::string command = "'" + soffice + "' -env:UserInstallation=file://" + folder.Path() +
                                "profile --headless --convert-to '" + to + "' --outdir '" + folder.Path() + "out' '" +
                                folder.File("report.rtf") + "' '" + folder.File("other.rtf") + "' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  };
  auto withoutMark = [](std::string text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
  };
  ASSERT_TRUE(convert("txt:Text (encoded):UTF8"));
  EXPECT_EQ(withoutMark(folder.Read("out/report.txt")), text + "\n");
  EXPECT_EQ(withoutMark(folder.Read("out/other.txt")), other.PlainText());

  ASSERT_TRUE(convert("html"));
  const StyledText html = ReadHtml(folder.Read("out/report.html"));
  // Paragraph for paragraph the same text, as a browser shows it; the page
  // leaves out the empty last paragraph.
  EXPECT_EQ(Paragraphs(Utf8::Encode(html.text)), Paragraphs(text));
  ExpectHeadingsAsOnScreen(html);

  // The same in LibreOffice's own document format, whose text styles say it
  // without the guesswork of the HTML's tags.
  ASSERT_TRUE(convert("fodt"));
  const std::string fodt = folder.Read("out/report.fodt");
  for (std::string_view h : kReportSectionHeadings) EXPECT_EQ(SpanStyle(fodt, h), "#0000ff bold") << h;
  const ColorRef red = Legible(Colors::kRed, Palette::kReportBackground);
  char redText[16];
  std::snprintf(redText, sizeof redText, "#%02x%02x%02x normal", RedOf(red), GreenOf(red), BlueOf(red));
  for (std::string_view h : kReportStarHeadings) EXPECT_EQ(SpanStyle(fodt, h), redText) << h;
  EXPECT_EQ(SpanStyle(folder.Read("out/other.fodt"), "大号"), "#563412 bold");
}

}  // namespace
