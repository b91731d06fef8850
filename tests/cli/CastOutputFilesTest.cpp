// sidero-cli cast's report and picture files: RTF or text by the report's
// name, SVG and PDF pictures beside the raster ones.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Rtf.h"
#include "tests/cli/RunCli.h"

namespace {

const std::vector<std::string> kBirth = {"cast", "--name", "张三",   "--date", "1985-6-15", "--time",
                                         "8:30", "--lon",  "116:24", "--lat",  "39:54"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CastOutputFiles, TheReportIsRtfByItsNameAndTextOtherwise) {
  TempFolder folder;
  const CliResult r = RunCli(With(kBirth, {"--report", folder.File("report.txt")}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = folder.Read("report.txt");
  ASSERT_EQ(text.rfind("星盘概要：\n", 0), 0u);
  for (const char* name : {"report.rtf", "REPORT2.RTF"}) {
    const CliResult rtf = RunCli(With(kBirth, {"--report", folder.File(name)}));
    ASSERT_EQ(rtf.status, 0) << rtf.err;
    const std::string bytes = folder.Read(name);
    ASSERT_TRUE(Rtf::IsRtf(bytes)) << name;
    RtfReader reader;
    RtfDocument document;
    ASSERT_TRUE(reader.Read(bytes, RtfCharFormat{}, document)) << reader.LastError();
    EXPECT_EQ(document.PlainText(), text) << name;
    ASSERT_FALSE(document.paragraphs.empty());
    EXPECT_EQ(document.paragraphs[0].runs[0].format,
              (RtfCharFormat{"宋体", 20, Colors::kBlue, true, false, false}));  // "星盘概要：" as on screen
  }
  // A report that cannot be written is an error.
  const CliResult bad = RunCli(With(kBirth, {"--report", folder.File("missing/report.rtf")}));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("无法写入命稿文件"), std::string::npos) << bad.err;
}

TEST(CastOutputFiles, PicturesAsSvgAndPdf) {
  TempFolder folder;
  const CliResult r = RunCli(With(kBirth, {"--transit", "2020-1-1 10:00", "--picture", folder.File("wheel.svg")}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = folder.Read("wheel.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<title>张三</title>"), std::string::npos);
  const CliResult p = RunCli(With(kBirth, {"--picture", folder.File("wheel.PDF")}));
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(folder.Read("wheel.PDF").rfind("%PDF-", 0), 0u);
  const CliResult bad = RunCli(With(kBirth, {"--picture", folder.File("missing/wheel.svg")}));
  EXPECT_EQ(bad.status, 1);
  EXPECT_FALSE(bad.err.empty());
  // A format it does not write is refused before anything is cast.
  const CliResult gif = RunCli(With(kBirth, {"--picture", folder.File("wheel.gif")}));
  EXPECT_EQ(gif.status, 2);
  EXPECT_EQ(gif.out, "");
  EXPECT_NE(gif.err.find(".svg or .pdf"), std::string::npos) << gif.err;
}

TEST(CastOutputFiles, ASizeInPixels) {
  TempFolder folder;
  // The vector picture is shown that wide, the raster one is that wide.
  const CliResult svg = RunCli(With(kBirth, {"--picture", folder.File("wheel.svg"), "--size", "1600"}));
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_NE(folder.Read("wheel.svg").find("width=\"1600\" height=\"1326\" viewBox=\"0 0 537 445\""), std::string::npos);
  const CliResult png = RunCli(With(kBirth, {"--picture", folder.File("wheel.png"), "--size", "800"}));
  ASSERT_EQ(png.status, 0) << png.err;
  const std::string bytes = folder.Read("wheel.png");
  ASSERT_GT(bytes.size(), 24u);
  auto big = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(big(16), 800u);  // the PNG header's width and height
  EXPECT_EQ(big(20), 663u);
  // Widths out of range, and --scale beside it, are refused before anything is cast.
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {"--size", "99"}, {"--size", "4297"}, {"--size", "wide"}, {"--size", "800", "--scale", "2"}}) {
    const CliResult r = RunCli(With(With(kBirth, {"--picture", folder.File("x.png")}), wrong));
    EXPECT_EQ(r.status, 2) << wrong[1];
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("x.png")));
}

}  // namespace
