// The report pane's pop-up menu (设置选中文字, 导入命稿文件, 另存为, 打印命稿,
// 导出PDF) and the report settings of 选项 ▸ 命稿设置.
#include <QMenu>
#include <QPageSize>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "OutputFixture.h"
#include "app/ReportPane.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/Rtf.h"
#include "tests/support/RecordingPrinter.h"
#include "tools/OutputRules.h"

namespace {

const Message kSaved{"已保存！", "Vardeno天文占星V3.3", MessageIcon::None};
const Message kDone{"设置完成", "Vardeno天文占星V3.3", MessageIcon::None};
const Message kOverwrite{"文件已存在，要覆盖吗？", "保存", MessageIcon::Warning};
constexpr ColorRef kHeadingBlue = 0xFF0000;

std::string Fixture(const std::string& name) {
  return FileIo::ReadAll(std::string(SIDERO_SOURCE_DIR) + "/tests/platform/data/" + name).Value();
}

RtfDocument ReadRtf(const std::string& bytes) {
  RtfDocument document;
  RtfReader reader;
  EXPECT_TRUE(reader.Read(bytes, RtfCharFormat{}, document)) << reader.LastError();
  return document;
}

// The run holding `text`, or nullptr.
const RtfRun* RunWith(const RtfDocument& document, const std::string& text) {
  for (const RtfParagraph& p : document.paragraphs)
    for (const RtfRun& r : p.runs)
      if (r.text.find(text) != std::string::npos) return &r;
  return nullptr;
}

class ReportOutputTest : public OutputTest {
 protected:
  ReportPane& Pane() { return *Parts().Report(); }
  // Selects the first `text` in the pane.
  void Select(const char* text) {
    QTextCursor found = Pane().document()->find(Q(text));
    ASSERT_FALSE(found.isNull()) << text;
    Pane().setTextCursor(found);
  }
};

}  // namespace

TEST_F(ReportOutputTest, SelectionFontDoesNothingWithoutASelection) {
  OpenAndCast();
  const QString before = Pane().toHtml();
  Pane().moveCursor(QTextCursor::End);
  Pane().selectionFontAction->trigger();
  EXPECT_TRUE(dialogs.History().empty());  // not even the font dialog
  EXPECT_EQ(Pane().toHtml(), before);
}

TEST_F(ReportOutputTest, SelectionFontStartsWithTheSelectionsFontAndAppliesTheChoice) {
  OpenAndCast();
  Select("星座分析：");
  FontChoice chosen;
  chosen.name = "黑体";
  chosen.points = 14;
  chosen.italic = true;
  chosen.underline = true;
  chosen.color = 0x008000;
  dialogs.AnswerFont(chosen);
  Outputs().SetSelectionFont();
  ASSERT_EQ(dialogs.History().size(), 1u);
  const FontChoice& start = dialogs.History()[0].font;
  EXPECT_EQ(start.name, "宋体");
  EXPECT_EQ(start.points, 10);
  EXPECT_TRUE(start.bold);
  EXPECT_EQ(start.color, kHeadingBlue);  // the heading's colour

  const RtfDocument content = Pane().Content();
  const RtfRun* heading = RunWith(content, "星座分析：");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text, "星座分析：");  // the selection only
  EXPECT_EQ(heading->format, (RtfCharFormat{"黑体", 28, 0x008000, false, true, true}));

  // Cancelled: unchanged.
  const QString before = Pane().toHtml();
  dialogs.CancelNext();
  Outputs().SetSelectionFont();
  EXPECT_EQ(Pane().toHtml(), before);
}

TEST_F(ReportOutputTest, ARichTextReportIsSavedAsRtfAndReadsBackUnchanged) {
  OpenAndCast();
  const RtfDocument content = Pane().Content();
  dialogs.AnswerFile({Out("张三"), kReportRtfEntry});
  Pane().saveAsAction->trigger();
  const FileDialogRequest& request = dialogs.History().front().file;
  EXPECT_EQ(request.filters, ParseFileFilters("Rtf格式|*.rtf|Txt格式|*.txt"));
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_FALSE(request.confirmOverwrite);  // asked about the file really written
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kSaved});

  const std::string saved = out.Read("张三.rtf");
  ASSERT_EQ(saved.rfind("{\\rtf1", 0), 0u);
  const RtfDocument back = ReadRtf(saved);
  EXPECT_EQ(back, content);
  // The headings as the pane shows them, and the font under its own name.
  const RtfRun* heading = RunWith(back, "星座分析：");
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(heading->format.bold);
  EXPECT_EQ(heading->format.color, kHeadingBlue);
  EXPECT_EQ(heading->format.font, "宋体");

  // Imported again, the pane shows the same.
  const QString text = Pane().toPlainText();
  dialogs.AnswerFile({Out("张三.rtf"), 0});
  Pane().importAction->trigger();
  EXPECT_EQ(Pane().toPlainText(), text);
  EXPECT_EQ(Pane().Content(), content);
  // "张三.RTF" is not doubled either.
  dialogs.AnswerFile({Out("张三.RTF"), kReportRtfEntry});
  dialogs.AnswerButton(DialogButton::Yes);  // on a folder that tells letter cases apart it does not exist
  Outputs().SaveReportAs();
  EXPECT_FALSE(std::filesystem::exists(Out("张三.RTF.rtf")));
  EXPECT_TRUE(std::filesystem::exists(Out("张三.RTF")));
}

TEST_F(ReportOutputTest, ATextSaveAnsweredNoLeavesThePaneInRichTextMode) {
  OpenAndCast();
  out.Write("t.txt", "old");
  dialogs.AnswerFile({Out("t"), 1});
  dialogs.AnswerButton(DialogButton::No);
  Outputs().SaveReportAs();
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kOverwrite});
  EXPECT_EQ(dialogs.History().back().buttons, DialogButtons::YesNo);
  EXPECT_EQ(out.Read("t.txt"), "old");
  EXPECT_FALSE(Pane().PlainTextMode());
  // The next save as RTF writes rich text.
  dialogs.Clear();
  dialogs.AnswerFile({Out("r"), kReportRtfEntry});
  Outputs().SaveReportAs();
  EXPECT_EQ(out.Read("r.rtf").rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kSaved});
}

TEST_F(ReportOutputTest, ATextReportIsGbkOrUtf8WithAByteOrderMark) {
  OpenAndCast();
  dialogs.AnswerFile({Out("t.TXT"), 1});
  Outputs().SaveReportAs();
  EXPECT_FALSE(std::filesystem::exists(Out("t.TXT.txt")));
  const std::string gbk = out.Read("t.TXT");
  EXPECT_EQ(gbk, TextReportBytes(Pane().Content().PlainText()));
  EXPECT_EQ(gbk.find("\xEF\xBB\xBF"), std::string::npos);
  EXPECT_NE(gbk.find("\xD0\xC7\xD7\xF9\xB7\xD6\xCE\xF6\xA3\xBA\r\n"), std::string::npos);  // 星座分析： in GBK
  EXPECT_FALSE(Pane().PlainTextMode());

  // A character GBK lacks: UTF-8 with its mark, every character kept.
  QTextCursor end(Pane().document());
  end.movePosition(QTextCursor::End);
  end.insertText(Q("𠀀"));
  dialogs.AnswerFile({Out("u"), 1});
  Outputs().SaveReportAs();
  const std::string utf8 = out.Read("u.txt");
  EXPECT_EQ(utf8.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(utf8.find("𠀀"), std::string::npos);
  EXPECT_NE(utf8.find("星座分析：\r\n"), std::string::npos);
}

TEST_F(ReportOutputTest, ImportLoadsRichTextAndPlainTextFiles) {
  OpenAndCast();
  out.Write("richedit.rtf", Fixture("richedit_gbk.rtf"));
  dialogs.AnswerFile({Out("richedit.rtf"), 0});
  Outputs().ImportReport();
  const FileDialogRequest& request = dialogs.History().front().file;
  EXPECT_EQ(request.filters, ParseFileFilters("All.rtf|*.rtf|All.txt|*.txt"));
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_TRUE(request.mustExist);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(Pane().Content().PlainText(), Fixture("richedit_gbk.txt"));
  const RtfRun* heading = RunWith(Pane().Content(), "星座分析:");
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(heading->format.bold);
  EXPECT_EQ(heading->format.color, kHeadingBlue);

  // A GBK text file, in the pane's font and size, black.
  Pane().SetReportFont("宋体", 12);
  out.Write("plain.txt", "\xCC\xAB\xD1\xF4\r\n\xD4\xC2\xC1\xC1\r\n");  // 太阳, 月亮
  dialogs.AnswerFile({Out("plain.txt"), 1});
  Outputs().ImportReport();
  EXPECT_EQ(Pane().toPlainText(), Q("太阳\n月亮"));
  EXPECT_EQ(Pane().Content().paragraphs[0].runs[0].format, (RtfCharFormat{"宋体", 24, Colors::kBlack}));
}

TEST_F(ReportOutputTest, ADamagedFileLoadsWhatCanBeReadOrIsRefusedAndThePaneKeepsItsText) {
  OpenAndCast();
  struct Case {
    const char* what;
    std::string bytes;
    const char* shown;  // nullptr: refused
  };
  const std::string deep = "{\\rtf1 " + std::string(5000, '{') + "x" + std::string(5000, '}') + "}";
  const Case cases[] = {
      {"unbalanced braces", "{\\rtf1\\ansi\\ansicpg936 {\\b \xCC\xAB\xD1\xF4}}}}} \\par after", "太阳"},
      {"cut short", "{\\rtf1\\ansi\\ansicpg936 \\'cc\\'ab\\'d1\\'f4\\par \\'d4", "太阳\n"},
      {"a 2 GB \\bin", "{\\rtf1 ok\\bin2000000000 xyz}", "ok"},
      {"invalid \\' pairs", "{\\rtf1\\ansi\\ansicpg936 a\\'zzb\\'c}", "a"},
      {"nesting deeper than any writer", deep, nullptr},
      {"a binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), nullptr},
  };
  for (const Case& c : cases) {
    OpenAndCast();
    const QString before = Pane().toHtml();
    out.Write("bad.rtf", c.bytes);
    dialogs.Clear();
    dialogs.AnswerFile({Out("bad.rtf"), 0});
    Outputs().ImportReport();
    if (c.shown) {
      EXPECT_TRUE(dialogs.Messages().empty()) << c.what;
      EXPECT_TRUE(Pane().toPlainText().startsWith(Q(c.shown))) << c.what << ": " << Pane().toPlainText().toStdString();
    } else {
      EXPECT_EQ(dialogs.Messages(), std::vector<Message>{ImportFailedMessage()}) << c.what;
      EXPECT_EQ(Pane().toHtml(), before) << c.what;
    }
  }
  // A file gone before it is read.
  const QString before = Pane().toHtml();
  dialogs.Clear();
  dialogs.AnswerFile({Out("gone.rtf"), 0});
  Outputs().ImportReport();
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{ImportFailedMessage()});
  EXPECT_EQ(Pane().toHtml(), before);
}

TEST_F(ReportOutputTest, PrintReportAsksPreviewsAndPrintsThePanesContent) {
  OpenAndCast();
  const Message question{"确定要打印了吗？", "打印", MessageIcon::Information};
  dialogs.AnswerButton(DialogButton::No);
  Pane().printAction->trigger();
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{question});
  EXPECT_EQ(dialogs.History().size(), 1u);

  PrintSettings settings;
  settings.printerName = "Office";
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerPrint(settings);
  Outputs().PrintReport();
  ASSERT_EQ(printer.Printed().size(), 1u);
  EXPECT_EQ(printer.Previewed().size(), 1u);
  EXPECT_EQ(printer.Printed()[0].title, "");
  EXPECT_EQ(printer.Printed()[0].documentText, Pane().Content().PlainText());
  EXPECT_FALSE(printer.Printed()[0].pictureArea);

  const Message failed{"打印错误，请检查打印设备！", "打印错误", MessageIcon::Error};
  for (bool inPreview : {true, false}) {
    RecordingPrinter broken;
    if (inPreview) broken.AnswerPreview(PreviewAnswer::Failed);
    broken.FailWith("offline");
    UsePrinter(broken);
    dialogs.Clear();
    dialogs.AnswerButton(DialogButton::Yes);
    dialogs.AnswerPrint(settings);
    Outputs().PrintReport();
    EXPECT_EQ(dialogs.Messages().back(), failed) << inPreview;
    UsePrinter(printer);
  }
}

TEST_F(ReportOutputTest, TheReportRunsOverPagesOfAPdfPrinter) {
  OpenAndCast();
  AnsweredPreviewPrinter pdfPrinter;
  UsePrinter(pdfPrinter);
  PrintSettings settings;
  settings.outputFile = Out("report.pdf");
  settings.paperName = "A4";
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerPrint(settings);
  Outputs().PrintReport();
  EXPECT_EQ(dialogs.Messages().size(), 1u);  // the question only
  EXPECT_GT(pdfPrinter.pages, 3);            // a long report
  Keep(pdfPrinter.look, "report-print-preview");
  // A file that cannot be written is a printer that does not work.
  settings.outputFile = Out("no/such/folder/report.pdf");
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerPrint(settings);
  Outputs().PrintReport();
  EXPECT_EQ(dialogs.Messages().back(), (Message{"打印错误，请检查打印设备！", "打印错误", MessageIcon::Error}));
  ASSERT_EQ(out.Read("report.pdf").rfind("%PDF-", 0), 0u);
  if (!Have("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string text = Output("pdftotext -enc UTF-8 " + Quoted(Out("report.pdf")) + " -");
  // (The PDF writer names some characters by their Kangxi radical, 血 among
  // them; these headings have none.)
  EXPECT_NE(text.find("星盘概要："), std::string::npos);
  EXPECT_NE(text.find("星座分析："), std::string::npos);
  EXPECT_NE(Output("pdfinfo " + Quoted(Out("report.pdf"))).find("Pages:"), std::string::npos);
  Keep(RenderPdf(Out("report.pdf"), 60), "report-print-page");
}

TEST_F(ReportOutputTest, ExportPdfWritesTheWheelAndTheReport) {
  OpenWindow();
  UsePrinter(printer);
  // Nothing to export before a chart.
  Pane().exportPdfAction->trigger();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<Message>{(Message{"请先排一个本命盘。", "提示", MessageIcon::Information})});

  OpenAndCast();
  dialogs.Clear();
  dialogs.AnswerFile({Out("张三"), 0});
  Pane().exportPdfAction->trigger();
  EXPECT_EQ(dialogs.History().front().file.title, "导出PDF");
  EXPECT_EQ(dialogs.History().front().file.filters, ParseFileFilters("pdf格式|*.pdf"));
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kSaved});
  ASSERT_EQ(out.Read("张三.pdf").rfind("%PDF-", 0), 0u);
  // Asked before it is replaced.
  dialogs.Clear();
  dialogs.AnswerFile({Out("张三.pdf"), 0});
  dialogs.AnswerButton(DialogButton::No);
  Outputs().ExportReportPdf();
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kOverwrite});
  if (!Have("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  // The first page: the wheel at the top, the report below it.
  const QImage page = RenderPdf(Out("张三.pdf"), 96);
  Keep(page, "export-pdf-page1");
  ASSERT_FALSE(page.isNull());
  const QRect ink = InkBox(page);
  EXPECT_LT(ink.top(), page.height() / 8);
  EXPECT_GT(ink.bottom(), page.height() * 3 / 4);
}

TEST_F(ReportOutputTest, ReportSettingsChangeThePaneAtOnceAndReachTheSettingsFile) {
  MainWindow& w = OpenAndCast();
  FontChoice font;
  font.name = "黑体";
  font.points = 14;
  font.bold = true;  // only the name and the size are taken
  dialogs.AnswerFont(font);
  Outputs().ChooseReportFont();
  EXPECT_EQ(dialogs.History()[0].font.name, "宋体");
  EXPECT_EQ(dialogs.History()[0].font.points, 10);
  EXPECT_EQ(Pane().FontName(), "黑体");
  EXPECT_EQ(Pane().FontPoints(), 14);
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kDone});
  // The report shown takes the new size at once, its headings keep their colour.
  const RtfRun* heading = RunWith(Pane().Content(), "星座分析：");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->format.halfPoints, 28);
  EXPECT_EQ(heading->format.font, "黑体");
  EXPECT_FALSE(Pane().font().bold());
  EXPECT_EQ(heading->format.color, kHeadingBlue);

  dialogs.Clear();
  dialogs.AnswerColor(0xFFFFFF);
  Outputs().ChooseReportBackground();
  EXPECT_EQ(dialogs.History()[0].color, 0xC0CCD0u);
  EXPECT_EQ(Pane().Background(), 0xFFFFFFu);
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kDone});

  // Cancelled dialogs change nothing and say nothing.
  dialogs.Clear();
  dialogs.CancelNext();
  Outputs().ChooseReportFont();
  dialogs.CancelNext();
  Outputs().ChooseReportBackground();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(Pane().FontName(), "黑体");
  EXPECT_EQ(Pane().Background(), 0xFFFFFFu);

  w.close();
  IniFile ini(programFolder + "skydat/zxinit.ini");
  EXPECT_EQ(ReadWindowSettings(ini).fontName, "黑体");
  EXPECT_EQ(ReadWindowSettings(ini).fontSize, 14);
  EXPECT_EQ(ReadWindowSettings(ini).background, 0xFFFFFFu);

  // 默认 puts the defaults back.
  dialogs.Clear();
  Outputs().ResetReportSettings();
  EXPECT_EQ(Pane().FontName(), "宋体");
  EXPECT_EQ(Pane().FontPoints(), 10);
  EXPECT_EQ(Pane().Background(), 12635344u);
  EXPECT_EQ(RunWith(Pane().Content(), "星座分析：")->format.halfPoints, 20);
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kDone});
}
