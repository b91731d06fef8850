// The output commands: the wheel's pop-up menu (copy, save as a picture
// file, print), the report pane's (the selection's font, importing, saving
// and printing the report, the PDF of the wheel and the report) and the
// report settings of "命稿设置".
//
// Every file is written whole in one step (a temporary file, then a rename);
// a file that exists is replaced only when the user agrees, asked about the
// name really written (its type's extension added). The clipboard and the
// printer are ports, so that tests read what was copied and printed.
#pragma once

#include <QObject>
#include <string>
#include <string_view>

#include "platform/UserDialogs.h"

class ChartCommands;
class Clipboard;
class Printer;
class QImage;
class ReportPane;
struct PrintJob;

class OutputCommands : public QObject {
  Q_OBJECT

 public:
  // The picture is the one `chart` draws; the report is `report`'s. Everything
  // given must outlive the commands; `owner` owns them as a QObject.
  OutputCommands(UserDialogs& dialogs, Clipboard& clipboard, Printer& printer, ReportPane& report,
                 const ChartCommands& chart, QObject& owner);

 public slots:
  // The wheel's pop-up menu.
  void CopyPicture();
  void SavePictureAs();
  void PrintPicture();
  // The report pane's pop-up menu (its editing commands are the editor's).
  void SetSelectionFont();
  void ImportReport();
  void SaveReportAs();
  void PrintReport();
  void ExportReportPdf();  // 导出PDF
  // 命稿设置: 默认, 字体设置, 背景色设置.
  void ResetReportSettings();
  void ChooseReportFont();
  void ChooseReportBackground();

 private:
  // The question, the print dialog, the preview, then the job; `failed` when
  // the preview or the printer fails.
  void RunPrintJob(const Message& question, const PrintJob& job, const Message& failed);
  // The picture drawn `scale` times sharper than on a plain screen.
  QImage PictureImage(double scale) const;
  // Whether `path` may be written: true when it does not exist or the user
  // agrees to replace it.
  bool MayWrite(const std::string& path);
  // Writes `bytes` to `path` in one step; shows why when it cannot.
  bool WriteFile(const std::string& path, std::string_view bytes);

  UserDialogs& dialogs_;
  Clipboard& clipboard_;
  Printer& printer_;
  ReportPane& report_;
  const ChartCommands& chart_;
  PrintSettings printSettings_;  // the print dialog's last choice
};
