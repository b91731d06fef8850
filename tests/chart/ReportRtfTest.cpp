// The report as an RTF file: headings coloured and bold as on screen, read
// back unchanged, and read by LibreOffice (where it is installed) with the
// same text and the same headings.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "chart/Palette.h"
#include "chart/Report.h"
#include "chart/ReportDocument.h"
#include "platform/Rtf.h"
#include "platform/Utf8.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/StatusPrinting.h"
#include "tests/support/TempFolder.h"

namespace {

// A real report: the program's ephemeris and catalogue.
std::string RealReport() {
  MemoryRichText pane;
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  ChartEngine engine(pane, picture);
  EXPECT_EQ(engine.CastNatal(SampleBirth()), Status());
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
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

// Runs a program with its arguments (no shell between), its output thrown
// away; whether it ended with status 0.
bool RunProgram(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text of a flat OpenDocument text, each paragraph ending with "\n": a
// tab as "\t", a line break as "\n" (as a plain-text save writes it), runs
// of spaces written out, entities decoded, the rest of the markup left out.
std::string FodtText(const std::string& fodt) {
  std::vector<std::string> paragraphs;
  const std::size_t body = fodt.find("<office:text");
  if (body == std::string::npos) return "";
  std::string* open = nullptr;
  int depth = 0;  // inside a paragraph: its own tag counts 1
  for (std::size_t i = body; i < fodt.size();) {
    if (fodt[i] == '<') {
      const std::size_t end = fodt.find('>', i);
      if (end == std::string::npos) break;
      const std::string tag = fodt.substr(i + 1, end - i - 1);
      i = end + 1;
      const bool closing = tag.starts_with('/'), empty = tag.ends_with('/');
      const std::string name =
          tag.substr(closing ? 1 : 0, tag.find_first_of(" /", closing ? 1 : 0) - (closing ? 1 : 0));
      if (!open) {
        if (!closing && (name == "text:p" || name == "text:h")) {
          paragraphs.emplace_back();
          if (!empty) open = &paragraphs.back(), depth = 1;
        }
        continue;
      }
      if (name == "text:tab") *open += "\t";
      if (name == "text:line-break") *open += "\n";
      if (name == "text:s") {
        const std::size_t c = tag.find("text:c=\"");
        *open += std::string(c == std::string::npos ? 1 : std::stoul(tag.substr(c + 8)), ' ');
      }
      if (empty) continue;
      depth += closing ? -1 : 1;
      if (depth == 0) open = nullptr;
      continue;
    }
    const std::size_t end = std::min(fodt.find('<', i), fodt.size());
    if (open) {
      std::string piece = fodt.substr(i, end - i);
      for (auto [entity, plain] :
           {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        for (std::size_t at = 0; (at = piece.find(entity, at)) != std::string::npos; at += std::strlen(plain))
          piece.replace(at, std::strlen(entity), plain);
      *open += piece;
    }
    i = end;
  }
  std::string text;
  for (const std::string& p : paragraphs) text += p + "\n";
  return text;
}

// The lines of a plain text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(text.substr(from, at - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// One file, one conversion: the report followed by what a report pane may
// hold beyond it (characters GBK lacks, tabs, line breaks, other fonts and
// sizes), as LibreOffice reads it into its own flat document format, whose
// paragraphs give the text and whose text styles give the headings' colour
// and weight.
TEST(ReportDocument, LibreOfficeReadsTheSavedReport) {
  const std::string soffice = Soffice();
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed (scripts/deps.sh with SIDERO_LIBREOFFICE=1)";
  const std::string text = RealReport();
  RtfDocument d = ReportDocument(text);
  d.Append("正文\twith a tab\u2028and a line break; {braces} \\ 한국 😀 臺灣 € —— ①\n\n", DefaultReportFormat());
  d.Append("大号", {"黑体", 36, 0x123456, true, true, true});
  d.Append(" 中文 in an ASCII font", {"Arial", 21, Colors::kGreen, false, false, true});
  TempFolder folder;
  folder.Write("report.rtf", Rtf::Write(d));
  // A profile of its own, so that runs side by side do not share one.
  ASSERT_TRUE(RunProgram({soffice, "-env:UserInstallation=file://" + folder.Path() + "profile", "--headless",
                          "--convert-to", "fodt", "--outdir", folder.Path() + "out", folder.File("report.rtf")}));
  const std::string fodt = folder.Read("out/report.fodt");

  const std::vector<std::string> read = Lines(FodtText(fodt)), written = Lines(d.PlainText());
  EXPECT_EQ(read.size(), written.size());
  for (std::size_t i = 0; i < std::min(read.size(), written.size()); ++i)
    EXPECT_EQ(read[i], written[i]) << "paragraph " << i;
  for (std::string_view h : kReportSectionHeadings) EXPECT_EQ(SpanStyle(fodt, h), "#0000ff bold") << h;
  const ColorRef red = Legible(Colors::kRed, Palette::kReportBackground);
  char redText[16];
  std::snprintf(redText, sizeof redText, "#%02x%02x%02x normal", RedOf(red), GreenOf(red), BlueOf(red));
  for (std::string_view h : kReportStarHeadings) EXPECT_EQ(SpanStyle(fodt, h), redText) << h;
  EXPECT_EQ(SpanStyle(fodt, "大号"), "#563412 bold");
}

}  // namespace
