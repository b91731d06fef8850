// The desktop program's Qt adapters: the system's time-zone database, the
// picture at a screen's density, and the print settings.
#include <QPrinter>

#include "WindowFixture.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtUserDialogs.h"

TEST(QtTimeZoneRules, KnowsTheSummersOfChinaHongKongMacauAndTaiwan) {
  WindowApplication();
  QtTimeZoneRules rules;
  struct Case {
    const char* zone;
    int y, mo, d, h, mi;
    bool summer;
  };
  for (const Case& c : {
           Case{"Asia/Shanghai", 1988, 7, 1, 10, 0, true},
           Case{"Asia/Shanghai", 1986, 5, 4, 3, 0, true},  // the first day
           Case{"Asia/Shanghai", 1986, 5, 3, 12, 0, false},
           Case{"Asia/Shanghai", 1991, 9, 1, 12, 0, true},  // the last summer
           Case{"Asia/Shanghai", 1992, 7, 1, 12, 0, false},
           Case{"Asia/Shanghai", 1985, 7, 1, 10, 0, false},
           Case{"Asia/Hong_Kong", 1979, 7, 1, 12, 0, true},
           Case{"Asia/Hong_Kong", 1988, 7, 1, 12, 0, false},
           Case{"Asia/Taipei", 1974, 7, 1, 12, 0, true},
           Case{"Asia/Macau", 1975, 7, 1, 12, 0, true},
       }) {
    const std::optional<ZoneClockInfo> info = rules.At(c.zone, c.y, c.mo, c.d, c.h, c.mi);
    ASSERT_TRUE(info) << c.zone << " " << c.y;
    EXPECT_EQ(info->summerTime, c.summer) << c.zone << " " << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(info->standardOffsetSeconds, 8 * 3600) << c.zone << " " << c.y;
    EXPECT_EQ(info->utcOffsetSeconds, (c.summer ? 9 : 8) * 3600) << c.zone << " " << c.y;
  }
  EXPECT_EQ(rules.At("Asia/Urumqi", 1995, 7, 1, 10, 0)->standardOffsetSeconds, 6 * 3600);
  EXPECT_FALSE(rules.At("Nowhere/Atlantis", 1988, 7, 1, 10, 0));
  EXPECT_FALSE(rules.At("Asia/Shanghai", 1988, 2, 30, 10, 0));
}

TEST(QtPicture, IsDrawnAtTheScreensDensityWithTheSameLayout) {
  WindowApplication();
  for (double scale : {1.0, 1.5, 2.0}) {
    QtPicture picture(537, 445, scale);
    EXPECT_EQ(picture.Image().size(), QSize(std::lround(537 * scale), std::lround(445 * scale))) << scale;
    Canvas& canvas = picture.GetCanvas();
    canvas.SetBrushColor(Colors::kRed);
    canvas.SetPenColor(Colors::kRed);
    canvas.Rectangle(100, 100, 200, 200);
    // The same layout point, at the density's pixels.
    EXPECT_EQ(picture.Image().pixelColor(std::lround(150 * scale), std::lround(150 * scale)), QColor(Qt::red));
    EXPECT_EQ(picture.Image().pixelColor(std::lround(250 * scale), std::lround(150 * scale)), QColor(Qt::white));
  }
}

TEST(QtUserDialogs, PrintSettingsGoIntoAPrinterAndComeBack) {
  WindowApplication();
  PrintSettings settings;
  settings.outputFile = "/tmp/sidero-print-test.pdf";
  settings.paperName = "A4";
  settings.landscape = true;
  settings.color = false;
  settings.copies = 2;
  settings.fromPage = 2;
  settings.toPage = 3;
  settings.resolution = 300;
  QPrinter printer;
  ApplyPrintSettings(settings, printer);
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(PrintSettingsOf(printer), settings);
  EXPECT_EQ(QtNameFilter({"bmp格式", "*.bmp"}), Q("bmp格式 (*.bmp)"));
  EXPECT_EQ(QtNameFilter({"文本", "*.rtf;*.txt"}), Q("文本 (*.rtf *.txt)"));
}
