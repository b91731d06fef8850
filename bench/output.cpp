// Report and picture files: a whole report as RTF (written, read, through a
// QTextDocument) and the wheel as SVG and PDF.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QTextDocument>

#include "chart/ChartEngine.h"
#include "chart/ReportDocument.h"
#include "platform/RichText.h"
#include "platform/Rtf.h"
#include "platform/qt/QtCanvas.h"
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

}  // namespace
