// The report pane's text as RTF runs and back (offscreen).
#include "platform/qt/QtRtf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "chart/Report.h"
#include "chart/ReportDocument.h"
#include "platform/qt/QtRichText.h"
#include "tests/support/OffscreenApplication.h"

namespace {

constexpr ColorRef kBlue = 0xFF0000, kRed = 0x0000FF;

RtfDocument Sample() {
  RtfDocument d;
  const RtfCharFormat plain{"宋体", 20, Colors::kBlack, false, false, false};
  d.Append("星座分析:\n", {"宋体", 20, kBlue, true, false, false});
  d.Append("★性格特征", {"宋体", 20, kRed, false, false, false});
  d.Append("\n正文\twith a tab\u2028and a line break 😀\n\n", plain);
  d.Append("大号", {"黑体", 36, 0x123456, true, true, true});
  d.Append(" half points ", {"Times New Roman", 21, Colors::kBlack, false, true, false});
  d.Append("\n", plain);
  return d;
}

TEST(QtRtf, ADocumentMadeFromRunsGivesTheSameRuns) {
  OffscreenApplication();
  QTextDocument document;
  SetTextDocument(document, Sample());
  EXPECT_EQ(document.blockCount(), 6);
  // (Qt's plain text shows the line break as a line end.)
  EXPECT_EQ(document.toPlainText(),
            QString::fromUtf8("星座分析:\n★性格特征\n正文\twith a tab\nand a line break 😀\n\n大号 half points \n"));
  EXPECT_EQ(RtfFromTextDocument(document), Sample());
  // The pane shows 宋体 in an installed face but keeps its name.
  QTextCursor cursor(&document);
  cursor.setPosition(1);
  EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().first(), QString::fromUtf8("宋体"));
  EXPECT_GE(cursor.charFormat().fontFamilies().toStringList().size(), 2);
}

TEST(QtRtf, FormatsNotSetTakeTheDocumentsFont) {
  OffscreenApplication();
  QTextDocument document;
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSizeF(10.5);
  document.setDefaultFont(font);
  QTextCursor cursor(&document);
  cursor.insertText("plain ");
  QTextCharFormat format;
  format.setForeground(QColor(0, 0, 255));
  format.setFontWeight(QFont::Bold);
  cursor.insertText("blue", format);
  cursor.insertBlock();
  QTextCharFormat underlined;
  underlined.setFontUnderline(true);
  underlined.setFontPointSize(14);
  cursor.insertText("under", underlined);
  RtfDocument expected;
  expected.Append("plain ", {"宋体", 21, Colors::kBlack, false, false, false});
  expected.Append("blue", {"宋体", 21, kBlue, true, false, false});
  expected.Append("\nunder", {"宋体", 28, Colors::kBlack, false, false, true});
  EXPECT_EQ(RtfFromTextDocument(document), expected);
  EXPECT_TRUE(RtfFromTextDocument(QTextDocument()).paragraphs.empty());
}

TEST(QtRtf, ASelectionAcrossParagraphs) {
  OffscreenApplication();
  QTextDocument document;
  SetTextDocument(document, Sample());
  QTextCursor cursor(&document);
  cursor.setPosition(2);
  cursor.setPosition(8, QTextCursor::KeepAnchor);  // "分析:\n★性"
  RtfDocument expected;
  expected.Append("分析:", {"宋体", 20, kBlue, true, false, false});
  expected.Append("\n★性", {"宋体", 20, kRed, false, false, false});
  EXPECT_EQ(RtfFromSelection(cursor), expected);
  cursor.clearSelection();
  EXPECT_TRUE(RtfFromSelection(cursor).paragraphs.empty());
  // Inserting a document joins its first paragraph to the one at the cursor.
  cursor.setPosition(2);
  InsertRtf(cursor, expected);
  EXPECT_TRUE(document.toPlainText().startsWith(QString::fromUtf8("星座分析:\n★性分析:\n★性")));
}

// The report shown by the Qt pane, saved as RTF and loaded into a fresh
// document, is the same text with the same formats, and the same as the
// report shown in a pane in memory.
TEST(QtRtf, TheReportPaneSavedAndLoadedIsUnchanged) {
  OffscreenApplication();
  QTextEdit edit;
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(10);
  edit.setFont(font);
  QtRichText pane(edit);
  const std::string text = "星座分析:\n★性格特征\n【基本特质】你是一个好奇心很强的人。\n\n血型评说:\nA型人\n";
  ShowReport(pane, text);
  const RtfDocument shown = RtfFromTextDocument(*edit.document());
  EXPECT_EQ(shown, ReportDocument(text));

  RtfReader reader;
  RtfDocument read;
  ASSERT_TRUE(reader.Load(Rtf::Write(shown), RtfCharFormat{}, read)) << reader.LastError();
  QTextDocument loaded;
  loaded.setDefaultFont(font);
  SetTextDocument(loaded, read);
  EXPECT_EQ(loaded.toPlainText(), edit.toPlainText());
  EXPECT_EQ(RtfFromTextDocument(loaded), shown);
}

}  // namespace
