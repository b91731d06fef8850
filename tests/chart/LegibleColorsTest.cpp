// Every text of the wheel, the legend and the report stands out from its
// background by 4.5 : 1 at least, whatever background the user chose.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "chart/Palette.h"
#include "chart/Report.h"

namespace {

TEST(Palette, ContrastAndTheNearestLegibleColour) {
  EXPECT_NEAR(ContrastRatio(Colors::kBlack, Colors::kWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Colors::kWhite, Colors::kWhite), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Colors::kBlue, Colors::kWhite), 8.59, 0.01);
  const struct {
    ColorRef color, background;
  } cases[] = {
      {0x00BBE4, Colors::kWhite},  // light amber on white
      {Colors::kRed, Palette::kReportBackground},
      {Colors::kBlack, 0x401010},  // black on dark blue
      {Colors::kBlue, Colors::kBlack},
      {0x808080, 0x7F7F7F},  // grey on grey
  };
  for (const auto& c : cases) {
    const ColorRef legible = Legible(c.color, c.background);
    EXPECT_GE(ContrastRatio(legible, c.background), 4.5) << std::hex << c.color << " on " << c.background;
    EXPECT_LT(ContrastRatio(legible, c.background), 4.8) << "no darker than needed";
  }
  // A colour that is legible already stays as it is.
  EXPECT_EQ(Legible(Colors::kBlue, Colors::kWhite), Colors::kBlue);
  EXPECT_EQ(Legible(Colors::kBlack, 0x80FFFF), Colors::kBlack);
  // Darkened, a colour keeps its hue: the amber stays more red than green,
  // more green than blue.
  const ColorRef amber = Legible(0x00BBE4, Colors::kWhite);
  EXPECT_GT(RedOf(amber), GreenOf(amber));
  EXPECT_GT(GreenOf(amber), BlueOf(amber));
}

class LegibleColors : public ChartTest {};

TEST_F(LegibleColors, EveryTextOfThePictureOnAnyBackground) {
  Longitudes l = QuietPositions();
  l[Mars] = 250;  // a square, a trine … so that every kind of text appears
  UsePositions(l);
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  ASSERT_TRUE(engine.CastTransit(TransitTime{2020, 1, 1, 12, 0, 8}));
  const ColorRef backgrounds[] = {Colors::kWhite,        0x80FFFF /* yellow */,    Palette::kReportBackground,
                                  0x70B0FF /* orange */, 0x401010 /* dark blue */, Colors::kBlack};
  for (ColorRef background : backgrounds) {
    Chart chart = engine.CurrentChart();
    chart.settings.bkcolor = background;
    for (const TransitChart* transit : {static_cast<const TransitChart*>(nullptr), &*engine.CurrentTransit()})
      for (bool degrees : {false, true}) {
        RecordingCanvas canvas;
        DrawChartPicture(chart, transit, canvas, kPictureWidth, kPictureHeight, WheelOptions{degrees, true});
        int texts = 0;
        for (const auto& op : canvas.OpsOf(RecordingCanvas::Kind::Text)) {
          EXPECT_EQ(op.brush, background) << op.text;
          EXPECT_GE(ContrastRatio(op.font.color, op.brush), 4.5)
              << "\"" << op.text << "\" " << std::hex << op.font.color << " on " << background;
          ++texts;
        }
        EXPECT_GT(texts, 80);
      }
  }
}

TEST_F(LegibleColors, TheReportsHeadingsOnWhiteAndOnThePanesBackground) {
  ASSERT_TRUE(engine.CastNatal(SampleBirth()));
  std::vector<ColorRef> colours;
  for (int p = 0; p < report.Length(); ++p)
    if (std::find(colours.begin(), colours.end(), report.ColorAt(p)) == colours.end())
      colours.push_back(report.ColorAt(p));
  EXPECT_EQ(colours.size(), 3u);  // the text, the star headings, the section headings
  for (ColorRef c : colours)
    for (ColorRef background : {Colors::kWhite, Palette::kReportBackground})
      EXPECT_GE(ContrastRatio(c, background), 4.5) << std::hex << c << " on " << background;
}

}  // namespace
