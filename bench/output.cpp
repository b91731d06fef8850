// Report and picture files: a whole report as RTF (written, read, through a
// QTextDocument), the wheel as SVG and PDF, and pictures as PNG (our writer
// beside the toolkit's, at its default level and at its fastest).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QTextDocument>
#include <cstdlib>

#include "chart/ChartEngine.h"
#include "chart/ReportDocument.h"
#include "platform/RichText.h"
#include "platform/Rtf.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPng.h"
#include "platform/qt/QtRtf.h"
#include "platform/qt/QtVectorPicture.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/SampleBirth.h"

namespace {

// A cast with the program's ephemeris and catalogue; the report is ~30 KB.
struct Cast {
  Cast() : picture(kPictureWidth, kPictureHeight), engine(report, picture) {
    if (!engine.CastNatal(SampleBirth())) std::abort();
  }
  MemoryRichText report;
  RecordingPicture picture;
  ChartEngine engine;
};

Cast& TheCast() {
  static Cast cast;
  return cast;
}

void BM_ReportToRtf(benchmark::State& state) {
  const std::string text = TheCast().report.Text();
  for (auto _ : state) benchmark::DoNotOptimize(Rtf::Write(ReportDocument(text)));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReportToRtf)->Unit(benchmark::kMillisecond);

void BM_ReadReportRtf(benchmark::State& state) {
  const std::string rtf = Rtf::Write(ReportDocument(TheCast().report.Text()));
  for (auto _ : state) {
    RtfReader reader;
    RtfDocument document;
    if (!reader.Read(rtf, RtfCharFormat{}, document)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(document.paragraphs.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rtf.size()));
}
BENCHMARK(BM_ReadReportRtf)->Unit(benchmark::kMillisecond);

void BM_ReportThroughTextDocument(benchmark::State& state) {
  EnsureGuiApplication();
  const RtfDocument report = ReportDocument(TheCast().report.Text());
  for (auto _ : state) {
    QTextDocument document;
    SetTextDocument(document, report);
    benchmark::DoNotOptimize(RtfFromTextDocument(document));
  }
}
BENCHMARK(BM_ReportThroughTextDocument)->Unit(benchmark::kMillisecond);

void BM_WheelAsVector(benchmark::State& state) {
  const auto format = static_cast<QtVectorPicture::Format>(state.range(0));
  for (auto _ : state) {
    QtVectorPicture picture(format, kPictureWidth, kPictureHeight);
    DrawChartPicture(TheCast().engine.CurrentChart(), nullptr, picture.GetCanvas(), kPictureWidth, kPictureHeight);
    state.counters["bytes"] = static_cast<double>(picture.Bytes().size());
  }
}
BENCHMARK(BM_WheelAsVector)
    ->Arg(static_cast<int>(QtVectorPicture::Format::Svg))
    ->Arg(static_cast<int>(QtVectorPicture::Format::Pdf))
    ->Unit(benchmark::kMillisecond);

// Arguments: the picture (0 the wheel, 537 x 445; 1 a sky of 1920 x 1080) and
// the writer (0 ours; 1 the toolkit's at its default level; 2 the toolkit's
// at zlib level 1, quality 80).
void BM_PictureAsPng(benchmark::State& state) {
  EnsureGuiApplication();
  static QImage wheel = [] {
    QtPicture picture(kPictureWidth, kPictureHeight);
    DrawChartPicture(TheCast().engine.CurrentChart(), nullptr, picture.GetCanvas(), kPictureWidth, kPictureHeight);
    return picture.Image();
  }();
  static QImage sky = [] {
    // A dark disc with a gradient, stars and lines, like the sky viewer's.
    QtPicture picture(1920, 1080);
    Canvas& canvas = picture.GetCanvas();
    canvas.SetPenColor(0x101510);
    canvas.SetBrushColor(0x101510);
    canvas.Rectangle(0, 0, 1920, 1080);
    canvas.GradientCircle(960, 540, 530, 0x200A05, 0xB89078, 0.8);
    canvas.SetPenWidth(0);
    for (int i = 0; i < 2500; ++i) {
      canvas.SetBrushColor(0xF0E0D0 - static_cast<ColorRef>(i % 7) * 0x101010);
      canvas.Circle(500 + (i * 7919) % 920, 60 + (i * 104729) % 960, 0.5 + (i % 5) * 0.4);
    }
    canvas.SetPenColor(0xC08060);
    canvas.SetPenWidth(1.0);
    for (int i = 0; i < 300; ++i) {
      const CanvasPoint line[] = {{500.0 + (i * 31) % 900, 80.0 + (i * 53) % 900},
                                  {520.0 + (i * 37) % 900, 90.0 + (i * 59) % 900}};
      canvas.Polyline(line);
    }
    return picture.Image();
  }();
  const QImage& image = state.range(0) == 0 ? wheel : sky;
  const int writer = static_cast<int>(state.range(1));
  for (auto _ : state) {
    QByteArray bytes;
    if (writer == 0) {
      bytes = PngBytes(image);
    } else {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG", writer == 1 ? -1 : 80);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
  }
}
BENCHMARK(BM_PictureAsPng)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
