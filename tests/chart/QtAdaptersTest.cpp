// The Qt adapters of the drawing and report-pane ports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTextEdit>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPng.h"
#include "platform/qt/QtRichText.h"
#include "tests/support/OffscreenApplication.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(QtCanvas, SongTextIsMeasuredLikeTheWindowsFace) {
  OffscreenApplication();
  QtPicture picture(100, 50);
  Canvas& canvas = picture.GetCanvas();
  canvas.SetFont(CanvasFont{"宋体", 9, Colors::kBlack, false});
  EXPECT_EQ(canvas.TextHeight("字"), 12);
  EXPECT_EQ(canvas.TextWidth("字"), 12);
  EXPECT_EQ(canvas.TextWidth("字字字"), 36);
  canvas.SetFont(CanvasFont{"宋体", 11, Colors::kRed, false});
  EXPECT_EQ(canvas.TextHeight("字"), 15);
  canvas.SetFont(CanvasFont{"Wingdings", 16, Colors::kRed, false});
  EXPECT_EQ(canvas.TextHeight("a"), 21);
  EXPECT_GT(canvas.TextWidth("a"), 8);
}

TEST(QtCanvas, WingdingsSignCodesBecomeZodiacCharacters) {
  OffscreenApplication();
  QtPicture picture(10, 10);
  auto& canvas = static_cast<QtCanvas&>(picture.GetCanvas());
  canvas.SetFont(CanvasFont{"Wingdings", 10, Colors::kBlack, false});
  EXPECT_EQ(canvas.Displayed("^"), QString(QChar(0x2648)));
  EXPECT_EQ(canvas.Displayed("i"), QString(QChar(0x2653)));
  EXPECT_EQ(canvas.Displayed("a"), QString(QChar(0x264B)));
  canvas.SetFont(CanvasFont{"宋体", 10, Colors::kBlack, false});
  EXPECT_EQ(canvas.Displayed("^"), QString("^"));
}

TEST(QtCanvas, DrawsInWindowsColoursAndOpaqueText) {
  OffscreenApplication();
  QtPicture picture(60, 40);
  Canvas& canvas = picture.GetCanvas();
  canvas.SetBrushColor(0x00BBE4);  // amber: red E4, green BB
  canvas.SetPenColor(Colors::kBlue);
  canvas.Rectangle(0, 0, 60, 40);
  canvas.SetBrushColor(Colors::kWhite);
  canvas.SetFont(CanvasFont{"宋体", 9, Colors::kRed, false});
  canvas.TextOut(30, 10, "字");
  const QImage& image = picture.Image();
  EXPECT_EQ(image.pixelColor(10, 20), QColor(0xE4, 0xBB, 0x00));
  EXPECT_EQ(image.pixelColor(0, 20), QColor(0, 0, 255));  // the border
  // The text box is painted in the brush colour, the character in red.
  EXPECT_EQ(image.pixelColor(30, 10), QColor(255, 255, 255));
  bool red = false;
  for (int x = 30; x < 42; ++x)
    for (int y = 10; y < 22; ++y)
      if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 100) red = true;
  EXPECT_TRUE(red);
}

TEST(QtPicture, TheCanvasOutlivesALookAtTheImage) {
  OffscreenApplication();
  QtPicture picture(20, 20);
  Canvas& canvas = picture.GetCanvas();
  canvas.SetPenColor(Colors::kRed);
  canvas.Line(0, 5, 19, 5);
  EXPECT_EQ(picture.Image().pixelColor(10, 5), QColor(255, 0, 0));
  // The engine keeps drawing on the same canvas after the window showed it.
  canvas.Line(0, 15, 19, 15);
  EXPECT_EQ(picture.Image().pixelColor(10, 15), QColor(255, 0, 0));
  EXPECT_EQ(&picture.GetCanvas(), &canvas);
}

TEST(QtPicture, SavesByExtensionAndRefusesOthers) {
  OffscreenApplication();
  TempFolder folder;
  QtPicture picture(40, 30, 2);
  picture.GetCanvas().Line(0, 0, 39, 29);
  std::string error;
  for (const char* name : {"a.png", "b.bmp", "c.jpg", "d.JPEG"}) {
    ASSERT_TRUE(picture.Save(folder.File(name), error)) << name << ": " << error;
    QImage back(QString::fromStdString(folder.File(name)));
    EXPECT_EQ(back.width(), 80) << name;
    EXPECT_EQ(back.height(), 60) << name;
    if (std::string(name) == "a.png") {
      EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture.Image()) << name;
    }
  }
  // PNG is written with zlib's fastest level: the stream's header says so
  // (FLEVEL, the top two bits of its second byte, 0 for the fastest).
  const std::string png = folder.Read("a.png");
  const std::size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(png[idat + 5]) >> 6, 0);
  EXPECT_FALSE(picture.Save(folder.File("e.gif"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(picture.Save(folder.File("no-extension"), error));
  EXPECT_FALSE(picture.Save(folder.File("missing/f.png"), error));
}

// Our own PNG writer: what it writes reads back pixel for pixel, opaque or
// with translucent pixels, with the picture's resolution.
TEST(QtPng, ReadsBackPixelForPixel) {
  OffscreenApplication();
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    SCOPED_TRACE(static_cast<int>(format));
    QImage image(37, 21, format);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        image.setPixelColor(x, y, QColor(x * 7, y * 12, (x * y) % 256, format == QImage::Format_RGB32 ? 255 : 9 * x));
    image.setDotsPerMeterX(7559);
    image.setDotsPerMeterY(7559);
    const QByteArray bytes = PngBytes(image);
    QImage back;
    ASSERT_TRUE(back.loadFromData(bytes, "PNG"));
    EXPECT_EQ(back.dotsPerMeterX(), 7559);
    EXPECT_EQ(back.hasAlphaChannel(), format != QImage::Format_RGB32);
    const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
    const QImage got = back.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) differing += expected.pixel(x, y) != got.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
  EXPECT_TRUE(PngBytes(QImage()).isEmpty());
}

TEST(QtRichText, FindsSelectsAndColoursByCharacter) {
  OffscreenApplication();
  QTextEdit edit;
  QtRichText pane(edit);
  pane.SetDefaultAttributes(Colors::kBlack, false);
  pane.SetText("星座分析:\n★性格特征 abc ★性格特征");
  EXPECT_EQ(pane.Length(), 21);
  EXPECT_EQ(pane.Find("★性格特征", 0), 6);
  EXPECT_EQ(pane.Find("★性格特征", 7), 16);
  EXPECT_EQ(pane.Find("ABC", 0), -1);  // case matters
  EXPECT_EQ(pane.Find("abc", 0), 12);
  EXPECT_EQ(pane.Find("星座", 30), -1);
  pane.Select(6, 5);
  pane.SetSelectionColor(Colors::kRed);
  pane.SetSelectionBold(true);
  pane.SetCaret(0);
  QTextCursor c(edit.document());
  c.setPosition(8);
  c.setPosition(9, QTextCursor::KeepAnchor);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  c.setPosition(13);
  c.setPosition(14, QTextCursor::KeepAnchor);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 0));
  EXPECT_EQ(edit.textCursor().position(), 0);
  EXPECT_FALSE(edit.textCursor().hasSelection());
  EXPECT_EQ(pane.Text(), "星座分析:\n★性格特征 abc ★性格特征");
  pane.Clear();
  EXPECT_EQ(pane.Length(), 0);
}

TEST(MemoryRichText, CountsCharactersNotBytes) {
  MemoryRichText pane;
  pane.SetDefaultAttributes(Colors::kBlue, true);
  pane.SetText("行星入12宫:\n●太阳入");
  EXPECT_EQ(pane.Length(), 12);
  EXPECT_EQ(pane.Find("●", 0), 8);
  EXPECT_EQ(pane.Find("12宫", 3), 3);
  EXPECT_EQ(pane.Find("12宫", 4), -1);
  EXPECT_EQ(pane.ColorAt(11), Colors::kBlue);
  EXPECT_TRUE(pane.BoldAt(11));
  pane.Select(9, 100);
  EXPECT_EQ(pane.SelectionLength(), 3);
  pane.SetSelectionColor(Colors::kRed);
  EXPECT_EQ(pane.Substring(9, 3), "太阳入");
  EXPECT_EQ(pane.ColorAt(8), Colors::kBlue);
  EXPECT_EQ(pane.ColorAt(9), Colors::kRed);
}

}  // namespace
