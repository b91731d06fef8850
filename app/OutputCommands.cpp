#include "app/OutputCommands.h"

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "app/ChartCommands.h"
#include "app/ProgramLook.h"
#include "app/ReportPane.h"
#include "chart/ChartEngine.h"
#include "platform/Clipboard.h"
#include "platform/FileIo.h"
#include "platform/Printer.h"
#include "platform/Rtf.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtPng.h"
#include "platform/qt/QtReportPdf.h"
#include "platform/qt/QtVectorPicture.h"
#include "tools/OutputRules.h"

namespace {

// A message in a plain box, captioned with the program's title.
Message PlainMessage(std::string text) { return Message{std::move(text), kProgramTitle, MessageIcon::None}; }

constexpr const char* kSaved = "已保存！";
constexpr const char* kSettingsDone = "设置完成";

// An image as the bytes of a file of `format` ("BMP", "JPG", "PNG").
QByteArray ImageFileBytes(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, quality)) return {};
  return bytes;
}

std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

OutputCommands::OutputCommands(UserDialogs& dialogs, Clipboard& clipboard, Printer& printer, ReportPane& report,
                               const ChartCommands& chart, QObject& owner)
    : QObject(&owner), dialogs_(dialogs), clipboard_(clipboard), printer_(printer), report_(report), chart_(chart) {
  setObjectName("outputCommands");
}

QImage OutputCommands::PictureImage(double scale) const {
  QtPicture picture(kPictureWidth, kPictureHeight, scale);
  chart_.DrawPicture(picture.GetCanvas(), kPictureWidth, kPictureHeight);
  QImage image = picture.Image();
  return image;
}

bool OutputCommands::MayWrite(const std::string& path) {
  if (!FileIo::Exists(path)) return true;
  return dialogs_.ShowMessage(Message{"文件已存在，要覆盖吗？", "保存", MessageIcon::Warning}, DialogButtons::YesNo) ==
         DialogButton::Yes;
}

bool OutputCommands::WriteFile(const std::string& path, std::string_view bytes) {
  const Status written = FileIo::WriteAtomically(path, bytes);
  if (!written) dialogs_.Show(Message{written.Message(), "保存", MessageIcon::Error});
  return written.IsOk();
}

void OutputCommands::CopyPicture() { clipboard_.SetBitmap(BitmapOf(PictureImage(1))); }

void OutputCommands::SavePictureAs() {
  FileDialogRequest request;
  request.title = "另存为Bmp图片";
  request.filters = PictureFileFilters();
  request.filterIndex = 0;
  request.defaultExtension = "";
  // The type's extension is added below, and the question about replacing a
  // file is asked about the file really written, not the name as typed.
  request.confirmOverwrite = false;
  const std::optional<FileChoice> choice = dialogs_.AskSaveFile(request);
  if (!choice) return;
  const PictureFileType& type = PictureFileTypeAt(choice->filterIndex);
  const std::string path = WithExtension(choice->path, type.extension);
  if (!MayWrite(path)) return;

  QByteArray bytes;
  switch (type.kind) {
    case PictureFileKind::Bmp:
      bytes = ImageFileBytes(PictureImage(1), "BMP");
      break;
    case PictureFileKind::Jpeg:
      bytes = ImageFileBytes(PictureImage(1), "JPG", kJpegQuality);
      break;
    case PictureFileKind::Png:
      bytes = PngBytes(PictureImage(type.scale));
      break;
    case PictureFileKind::Svg:
    case PictureFileKind::Pdf: {
      const bool named = chart_.ShowsChart();
      QtVectorPicture picture(
          type.kind == PictureFileKind::Svg ? QtVectorPicture::Format::Svg : QtVectorPicture::Format::Pdf,
          kPictureWidth, kPictureHeight, named ? chart_.Engine().Birth().name : std::string());
      chart_.DrawPicture(picture.GetCanvas(), kPictureWidth, kPictureHeight);
      bytes = picture.Bytes();
      break;
    }
  }
  if (bytes.isEmpty()) {
    dialogs_.Show(Message{"无法生成图片文件“" + path + "”", "保存", MessageIcon::Error});
    return;
  }
  if (!WriteFile(path, View(bytes))) return;
  dialogs_.Show(PlainMessage(kSaved));
}

// The question, the print dialog, the preview, then the job; `failed` when
// the preview or the printer fails.
void OutputCommands::RunPrintJob(const Message& question, const PrintJob& job, const Message& failed) {
  if (dialogs_.ShowMessage(question, DialogButtons::YesNo) != DialogButton::Yes) return;
  const std::optional<PrintSettings> settings = dialogs_.AskPrint(printSettings_);
  if (!settings) return;
  printSettings_ = *settings;
  const PreviewAnswer answer = printer_.Preview(*settings, job);
  if (answer == PreviewAnswer::Cancel) return;
  if (answer == PreviewAnswer::Failed || !printer_.Print(*settings, job)) dialogs_.Show(failed);
}

void OutputCommands::PrintPicture() {
  PrintJob job;
  job.drawPicture = [this](Canvas& canvas, int width, int height) { chart_.DrawPicture(canvas, width, height); };
  job.pictureWidth = kPictureWidth;
  job.pictureHeight = kPictureHeight;
  job.pictureArea = [](int pageWidth, int) { return PicturePrintArea(pageWidth); };
  RunPrintJob(Message{"准备开始打印吗?", "打印", MessageIcon::Information}, job,
              Message{"请检查打印机能否正常工作！", "打印错误", MessageIcon::Error});
}

void OutputCommands::SetSelectionFont() {
  const std::optional<FontChoice> start = report_.SelectionFont();
  if (!start) return;
  const std::optional<FontChoice> chosen = dialogs_.AskFont(*start);
  if (!chosen) return;
  report_.SetSelectionFont(*chosen);
}

void OutputCommands::ImportReport() {
  FileDialogRequest request;
  request.filters = ParseFileFilters(kReportImportFilter);
  request.filterIndex = 0;
  request.mustExist = true;
  const std::optional<FileChoice> choice = dialogs_.AskOpenFile(request);
  if (!choice) return;
  // The pane changes only when the whole file has been read.
  const Result<std::string> bytes = FileIo::ReadAll(choice->path);
  RtfDocument document;
  RtfReader reader;
  if (!bytes || !reader.Load(*bytes, report_.DefaultFormat(), document)) {
    dialogs_.Show(ImportFailedMessage());
    return;
  }
  report_.ShowDocument(document);
}

void OutputCommands::SaveReportAs() {
  FileDialogRequest request;
  request.filters = ParseFileFilters(kReportSaveFilter);
  request.filterIndex = 0;
  request.defaultExtension = "";
  request.confirmOverwrite = false;  // asked below, about the file really written
  const std::optional<FileChoice> choice = dialogs_.AskSaveFile(request);
  if (!choice) return;
  // The pane writes plain text for this save only.
  const bool asText = choice->filterIndex != kReportRtfEntry;
  if (asText) report_.SetPlainTextMode(true);
  const std::string path = WithExtension(choice->path, ReportExtension(choice->filterIndex));
  if (MayWrite(path) && WriteFile(path, report_.FileBytes())) dialogs_.Show(PlainMessage(kSaved));
  if (asText) report_.SetPlainTextMode(false);
}

void OutputCommands::PrintReport() {
  PrintJob job;
  job.title = "";
  job.document = report_.Content();
  RunPrintJob(Message{"确定要打印了吗？", "打印", MessageIcon::Information}, job,
              Message{"打印错误，请检查打印设备！", "打印错误", MessageIcon::Error});
}

void OutputCommands::ExportReportPdf() {
  const bool hasChart = chart_.ShowsChart();
  if (!hasChart && report_.document()->isEmpty()) {
    dialogs_.Show(Message{"请先排一个本命盘。", "提示", MessageIcon::Information});
    return;
  }
  FileDialogRequest request;
  request.title = "导出PDF";
  request.filters = ParseFileFilters(kPdfFilter);
  request.confirmOverwrite = false;  // asked below, about the file really written
  const std::optional<FileChoice> choice = dialogs_.AskSaveFile(request);
  if (!choice) return;
  const std::string path = WithExtension(choice->path, ".pdf");
  if (!MayWrite(path)) return;
  ReportPdf pdf;
  if (hasChart) {
    pdf.drawPicture = [this](Canvas& canvas, int width, int height) { chart_.DrawPicture(canvas, width, height); };
    pdf.pictureWidth = kPictureWidth;
    pdf.pictureHeight = kPictureHeight;
    pdf.title = chart_.Engine().Birth().name;
  }
  pdf.report = report_.document();
  std::string error;
  if (!WriteReportPdf(path, pdf, error)) {
    dialogs_.Show(Message{error, "保存", MessageIcon::Error});
    return;
  }
  dialogs_.Show(PlainMessage(kSaved));
}

void OutputCommands::ResetReportSettings() {
  report_.SetReportFont("宋体", 10);
  report_.SetBackground(12635344);
  dialogs_.Show(PlainMessage(kSettingsDone));
}

void OutputCommands::ChooseReportFont() {
  FontChoice start;
  start.name = report_.FontName();
  start.points = report_.FontPoints();
  const std::optional<FontChoice> chosen = dialogs_.AskFont(start);
  if (!chosen) return;
  // Only the name and the size: the pane's text keeps its colours and styles.
  const int points = static_cast<int>(std::lround(std::clamp(chosen->points, 1.0, 200.0)));
  report_.SetReportFont(chosen->name.empty() ? report_.FontName() : chosen->name, points);
  dialogs_.Show(PlainMessage(kSettingsDone));
}

void OutputCommands::ChooseReportBackground() {
  const std::optional<ColorRef> chosen = dialogs_.AskColor(report_.Background());
  if (!chosen) return;
  // The colour only: a colour value's high byte is not part of it.
  report_.SetBackground(*chosen & 0xFFFFFF);
  dialogs_.Show(PlainMessage(kSettingsDone));
}
