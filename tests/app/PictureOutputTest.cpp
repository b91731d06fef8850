// The wheel's pop-up menu: 复制, 另存为... (BMP, JPEG, PNG at three sizes, SVG,
// PDF) and 打印 with its preview, each file read back by what opens it.
#include <QClipboard>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSvgRenderer>

#include "OutputFixture.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtPrinter.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingPrinter.h"
#include "tools/OutputRules.h"

namespace {

const Message kSaved{"已保存！", "Vardeno天文占星V3.3", MessageIcon::None};
const Message kOverwrite{"文件已存在，要覆盖吗？", "保存", MessageIcon::Warning};

// The entry of the picture dialog's type list with `kind` and `scale`.
int EntryOf(PictureFileKind kind, int scale = 1) {
  for (int i = 0; i < static_cast<int>(kPictureFileTypes.size()); ++i)
    if (kPictureFileTypes[i].kind == kind && kPictureFileTypes[i].scale == scale) return i;
  return -1;
}

}  // namespace

TEST_F(OutputTest, CopyPutsTheWheelOnTheClipboard) {
  OpenAndCast();
  Parts().PictureMenu()->actions().at(0)->trigger();  // 复制
  ASSERT_EQ(clipboard.Bitmaps().size(), 1u);
  EXPECT_EQ(clipboard.Bitmaps()[0], BitmapOf(Wheel()));
  EXPECT_EQ(clipboard.Bitmaps()[0].width, 537);
  EXPECT_EQ(clipboard.Bitmaps()[0].height, 445);
  EXPECT_TRUE(dialogs.History().empty());

  // The toolkit's clipboard takes it as an image.
  QtClipboard system;
  ASSERT_TRUE(system.SetBitmap(clipboard.Bitmaps()[0]));
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            Wheel().convertToFormat(QImage::Format_RGB32));
}

TEST_F(OutputTest, SaveAsAppendsTheTypesExtensionOnlyWhenTheNameLacksIt) {
  OpenAndCast();
  struct Case {
    const char* typed;
    PictureFileKind kind;
    const char* written;
  };
  for (const Case& c : {
           Case{"a.bmp", PictureFileKind::Bmp, "a.bmp"},
           Case{"B.BMP", PictureFileKind::Bmp, "B.BMP"},
           Case{"c", PictureFileKind::Bmp, "c.bmp"},
           Case{"d", PictureFileKind::Jpeg, "d.jpg"},
           Case{"e.bmp", PictureFileKind::Jpeg, "e.bmp.jpg"},
       }) {
    dialogs.Clear();
    dialogs.AnswerFile({Out(c.typed), EntryOf(c.kind)});
    Outputs().SavePictureAs();
    EXPECT_TRUE(std::filesystem::exists(Out(c.written))) << c.typed;
    EXPECT_FALSE(std::filesystem::exists(Out(std::string(c.written) + ".bmp"))) << c.typed;
    EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kSaved}) << c.typed;
  }
  // The dialog: its title, the types, nothing added by itself, and no
  // question of its own about the name as typed.
  const FileDialogRequest& request = dialogs.History().front().file;
  EXPECT_EQ(request.title, "另存为Bmp图片");
  EXPECT_EQ(request.filters, PictureFileFilters());
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_FALSE(request.confirmOverwrite);
  std::filesystem::remove_all(out.Path());
  std::filesystem::create_directories(out.Path());
}

TEST_F(OutputTest, TheQuestionAboutReplacingIsAboutTheFileReallyWritten) {
  OpenAndCast();
  out.Write("a.bmp", "old");
  // "a" with the BMP entry writes a.bmp, which exists: asked, kept on no.
  dialogs.AnswerFile({Out("a"), EntryOf(PictureFileKind::Bmp)});
  dialogs.AnswerButton(DialogButton::No);
  Outputs().SavePictureAs();
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{kOverwrite});
  EXPECT_EQ(dialogs.History().back().buttons, DialogButtons::YesNo);
  EXPECT_EQ(out.Read("a.bmp"), "old");
  EXPECT_FALSE(std::filesystem::exists(Out("a.bmp.bmp")));
  // Replaced on yes.
  dialogs.Clear();
  dialogs.AnswerFile({Out("a.bmp"), EntryOf(PictureFileKind::Bmp)});
  dialogs.AnswerButton(DialogButton::Yes);
  Outputs().SavePictureAs();
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{kOverwrite, kSaved}));
  EXPECT_EQ(out.Read("a.bmp").substr(0, 2), "BM");
  // Cancelling the dialog writes nothing and says nothing.
  dialogs.Clear();
  dialogs.CancelNext();
  Outputs().SavePictureAs();
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(OutputTest, BitmapJpegAndPngFilesOpenAsTheWheel) {
  OpenAndCast();
  const QImage wheel = Wheel();
  struct Case {
    PictureFileKind kind;
    int scale;
    const char* name;
    const char* fileSays;  // what `file` calls it
  };
  for (const Case& c : {
           Case{PictureFileKind::Bmp, 1, "w.bmp", "PC bitmap"},
           Case{PictureFileKind::Jpeg, 1, "w.jpg", "JPEG image data"},
           Case{PictureFileKind::Png, 1, "w1.png", "PNG image data, 537 x 445"},
           Case{PictureFileKind::Png, 2, "w2.png", "PNG image data, 1074 x 890"},
           Case{PictureFileKind::Png, 4, "w4.png", "PNG image data, 2148 x 1780"},
       }) {
    dialogs.AnswerFile({Out(c.name), EntryOf(c.kind, c.scale)});
    Outputs().SavePictureAs();
    const QImage back(QString::fromStdString(Out(c.name)));
    ASSERT_FALSE(back.isNull()) << c.name;
    EXPECT_EQ(back.size(), QSize(537 * c.scale, 445 * c.scale)) << c.name;
    if (c.kind == PictureFileKind::Jpeg)
      EXPECT_LT(Difference(wheel, back), 3.0) << c.name;
    else if (c.scale == 1)
      EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), wheel.convertToFormat(QImage::Format_RGB32)) << c.name;
    else
      EXPECT_LT(Difference(wheel, back), 5.0) << c.name;  // the same drawing, sharper
    if (Have("file")) {
      EXPECT_NE(Output("file -b " + Quoted(Out(c.name))).find(c.fileSays), std::string::npos) << c.name;
    }
  }
  // The measure tells a blank picture, and one moved by a tenth, from the wheel.
  QImage blank(wheel.size(), QImage::Format_RGB32);
  blank.fill(Qt::white);
  EXPECT_GT(Difference(wheel, blank), 12.0);
  EXPECT_GT(Difference(wheel, wheel.copy(54, 0, 537, 445)), 20.0);
}

TEST_F(OutputTest, SvgAndPdfFilesShowTheWheelAsShapes) {
  OpenAndCast();
  const QImage wheel = Wheel();
  dialogs.AnswerFile({Out("w.svg"), EntryOf(PictureFileKind::Svg)});
  Outputs().SavePictureAs();
  if (Have("rsvg-convert") && !qgetenv("SIDERO_GRAB_DIR").isEmpty())
    std::system(("rsvg-convert -z 2 -o '" + qgetenv("SIDERO_GRAB_DIR").toStdString() + "/wheel-svg.png' " +
                 Quoted(Out("w.svg")))
                    .c_str());
  QSvgRenderer svg(QString::fromStdString(Out("w.svg")));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(0, 0, 537, 445));
  QImage drawn(537, 445, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    QPainter painter(&drawn);
    svg.render(&painter);
  }
  EXPECT_LT(Difference(wheel, drawn), 5.0);
  EXPECT_NE(out.Read("w.svg").find("<title>张三</title>"), std::string::npos);

  dialogs.AnswerFile({Out("w"), EntryOf(PictureFileKind::Pdf)});
  Outputs().SavePictureAs();
  EXPECT_EQ(out.Read("w.pdf").rfind("%PDF-", 0), 0u);
  if (!Have("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  const QImage page = RenderPdf(Out("w.pdf"), 96);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), 537, 2);
  EXPECT_NEAR(page.height(), 445, 2);
  EXPECT_LT(Difference(wheel, page.copy(0, 0, 537, 445)), 5.0);
}

TEST_F(OutputTest, PrintAsksShowsThePrintDialogPreviewsAndPlacesTheWheel) {
  OpenAndCast();
  const Message question{"准备开始打印吗?", "打印", MessageIcon::Information};
  // No: nothing more.
  dialogs.AnswerButton(DialogButton::No);
  Outputs().PrintPicture();
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{question});
  EXPECT_EQ(dialogs.History().back().buttons, DialogButtons::YesNo);
  EXPECT_EQ(dialogs.History().size(), 1u);
  // Yes, then the print dialog cancelled.
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.CancelNext();
  Outputs().PrintPicture();
  ASSERT_EQ(dialogs.History().size(), 2u);
  EXPECT_EQ(dialogs.History()[1].kind, ScriptedDialogs::Kind::Print);
  EXPECT_TRUE(printer.Previewed().empty());

  // On a page 4800 printer pixels wide the wheel goes from (8, 30) to (4792, 4000).
  PrintSettings settings;
  settings.printerName = "Office";
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerPrint(settings);
  printer.SetPage(4800, 6600);
  Outputs().PrintPicture();
  ASSERT_EQ(printer.Previewed().size(), 1u);
  ASSERT_EQ(printer.Printed().size(), 1u);
  EXPECT_EQ(printer.Printed()[0].settings, settings);
  EXPECT_EQ(printer.Printed()[0].pictureArea, (PageRect{8, 30, 4792, 4000}));
  EXPECT_EQ(printer.Printed()[0], printer.Previewed()[0]);
  // The chart is what is drawn there.
  bool signs = false;
  for (const RecordingCanvas::Op& op : printer.PictureOps()) signs = signs || op.font.name == kSymbolFontName;
  EXPECT_TRUE(signs);
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{question});
  // The next print dialog starts with the printer chosen.
  dialogs.Clear();
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.CancelNext();
  Outputs().PrintPicture();
  EXPECT_EQ(dialogs.History()[1].print, settings);

  // The preview cancelled: nothing printed, nothing said.
  dialogs.Clear();
  printer.AnswerPreview(PreviewAnswer::Cancel);
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerPrint(settings);
  Outputs().PrintPicture();
  EXPECT_EQ(printer.Printed().size(), 1u);
  EXPECT_EQ(dialogs.Messages(), std::vector<Message>{question});
}

TEST_F(OutputTest, APrinterThatFailsIsReported) {
  OpenAndCast();
  const Message failed{"请检查打印机能否正常工作！", "打印错误", MessageIcon::Error};
  for (bool inPreview : {true, false}) {
    RecordingPrinter broken;
    if (inPreview) broken.AnswerPreview(PreviewAnswer::Failed);
    broken.FailWith("no paper");
    UsePrinter(broken);
    dialogs.Clear();
    dialogs.AnswerButton(DialogButton::Yes);
    dialogs.AnswerPrint(PrintSettings{});
    Outputs().PrintPicture();
    EXPECT_EQ(dialogs.Messages().back(), failed) << inPreview;
    EXPECT_TRUE(broken.Printed().empty());
    UsePrinter(printer);
  }
}

TEST_F(OutputTest, OnAPdfPrinterTheWheelLandsInTheRectangle) {
  OpenAndCast();
  AnsweredPreviewPrinter pdfPrinter;
  UsePrinter(pdfPrinter);
  // 8 × 10 inches at 600 dpi, no margins: 4800 printer pixels wide.
  PrintSettings settings;
  settings.outputFile = Out("print.pdf");
  settings.paperName = QPageSize::name(QPageSize::Imperial8x10).toStdString();
  settings.resolution = 600;
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerPrint(settings);
  Outputs().PrintPicture();
  EXPECT_EQ(dialogs.Messages().size(), 1u);  // the question only
  EXPECT_EQ(pdfPrinter.pages, 1);
  Keep(pdfPrinter.look, "print-preview");
  EXPECT_EQ(pdfPrinter.LastJob().pageWidth, 4800);
  EXPECT_EQ(pdfPrinter.LastJob().pageHeight, 6000);
  EXPECT_EQ(pdfPrinter.LastJob().pictureArea, (PageRect{8, 30, 4792, 4000}));
  ASSERT_EQ(out.Read("print.pdf").rfind("%PDF-", 0), 0u);

  if (!Have("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  // At 150 dpi a printer pixel is a quarter pixel: the wheel's frame runs
  // from (2, 7.5) to (1198, 1000).
  const QImage page = RenderPdf(Out("print.pdf"), 150);
  Keep(page, "print-page");
  ASSERT_EQ(page.size(), QSize(1200, 1500));
  const QRect ink = InkBox(page);
  EXPECT_NEAR(ink.left(), 2, 1.5);
  EXPECT_NEAR(ink.top(), 7.5, 1.5);
  EXPECT_NEAR(ink.right(), 1198 - 1, 1.5);
  EXPECT_NEAR(ink.bottom(), 1000 - 1, 1.5);
  // And it is the wheel, stretched.
  const QImage placed = page.copy(2, 8, 1196, 992);
  EXPECT_LT(Difference(Wheel().scaled(1196, 992), placed), 6.0);
}

TEST_F(OutputTest, APrinterThatCannotWriteItsFileIsReported) {
  OpenAndCast();
  AnsweredPreviewPrinter pdfPrinter;
  UsePrinter(pdfPrinter);
  PrintSettings settings;
  settings.outputFile = Out("no/such/folder/print.pdf");
  dialogs.AnswerButton(DialogButton::Yes);
  dialogs.AnswerPrint(settings);
  Outputs().PrintPicture();
  EXPECT_EQ(dialogs.Messages().back(), (Message{"请检查打印机能否正常工作！", "打印错误", MessageIcon::Error}));
}
