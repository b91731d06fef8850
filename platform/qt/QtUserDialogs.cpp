#include "platform/qt/QtUserDialogs.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtCanvas.h"

namespace {

QMessageBox::StandardButton ToQt(DialogButton button) {
  switch (button) {
    case DialogButton::Ok:
      return QMessageBox::Ok;
    case DialogButton::Cancel:
      return QMessageBox::Cancel;
    case DialogButton::Yes:
      return QMessageBox::Yes;
    case DialogButton::No:
      return QMessageBox::No;
    case DialogButton::Retry:
      return QMessageBox::Retry;
    case DialogButton::Abort:
      return QMessageBox::Abort;
    case DialogButton::Ignore:
      return QMessageBox::Ignore;
    case DialogButton::None:
      break;
  }
  return QMessageBox::NoButton;
}

DialogButton FromQt(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return DialogButton::Ok;
    case QMessageBox::Cancel:
      return DialogButton::Cancel;
    case QMessageBox::Yes:
      return DialogButton::Yes;
    case QMessageBox::No:
      return DialogButton::No;
    case QMessageBox::Retry:
      return DialogButton::Retry;
    case QMessageBox::Abort:
      return DialogButton::Abort;
    case QMessageBox::Ignore:
      return DialogButton::Ignore;
    default:
      return DialogButton::None;
  }
}

// The buttons' Chinese captions, with the keys that press them.
QString ButtonText(DialogButton button) {
  switch (button) {
    case DialogButton::Ok:
      return QString::fromUtf8("确定");
    case DialogButton::Cancel:
      return QString::fromUtf8("取消");
    case DialogButton::Yes:
      return QString::fromUtf8("是(&Y)");
    case DialogButton::No:
      return QString::fromUtf8("否(&N)");
    case DialogButton::Retry:
      return QString::fromUtf8("重试(&R)");
    case DialogButton::Abort:
      return QString::fromUtf8("中止(&A)");
    case DialogButton::Ignore:
      return QString::fromUtf8("忽略(&I)");
    case DialogButton::None:
      break;
  }
  return {};
}

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The colour swatch of the font dialog: a button showing the colour that
// opens the colour chooser.
class ColorButton : public QPushButton {
 public:
  ColorButton(QColor color, QWidget* parent) : QPushButton(parent), color_(color) {
    setMinimumWidth(64);
    Paint();
    QObject::connect(this, &QPushButton::clicked, this, [this] {
      const QColor chosen = QColorDialog::getColor(color_, this);
      if (chosen.isValid()) {
        color_ = chosen;
        Paint();
      }
    });
  }
  QColor Color() const { return color_; }

 private:
  void Paint() {
    QPixmap swatch(40, 14);
    swatch.fill(color_);
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
  }
  QColor color_;
};

}  // namespace

QString QtNameFilter(const FileFilter& filter) {
  QString masks = Q(filter.pattern);
  masks.replace(';', ' ');
  return Q(filter.description) + " (" + masks + ")";
}

DialogButton QtUserDialogs::ShowMessage(const Message& message, DialogButtons buttons, DialogButton defaultButton) {
  QMessageBox box(ToQt(message.icon), Q(message.caption), Q(message.text), QMessageBox::NoButton, owner_);
  const std::vector<DialogButton> offered = ButtonsOf(buttons);
  for (DialogButton b : offered) box.addButton(ToQt(b))->setText(ButtonText(b));
  box.setDefaultButton(ToQt(defaultButton != DialogButton::None ? defaultButton : offered.front()));
  // Closing the box counts as its cancelling button, or as None.
  const int pressed = box.exec();
  const DialogButton button = FromQt(pressed);
  if (button == DialogButton::None && offered.size() == 1) return offered.front();
  return button;
}

std::optional<std::string> QtUserDialogs::AskText(const std::string& title, const std::string& prompt,
                                                  const std::string& startValue) {
  QInputDialog dialog(owner_);
  dialog.setWindowTitle(Q(title));
  dialog.setLabelText(Q(prompt));
  dialog.setTextValue(Q(startValue));
  dialog.setOkButtonText(ButtonText(DialogButton::Ok));
  dialog.setCancelButtonText(ButtonText(DialogButton::Cancel));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

std::optional<FileChoice> QtUserDialogs::AskFile(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(owner_, Q(request.title), Q(request.folder));
  QStringList filters;
  for (const FileFilter& f : request.filters) filters << QtNameFilter(f);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 0 && request.filterIndex < filters.size())
      dialog.selectNameFilter(filters[request.filterIndex]);
  }
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (!request.defaultExtension.empty()) {
    QString suffix = Q(request.defaultExtension);
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
  }
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  FileChoice choice;
  choice.path = dialog.selectedFiles().front().toStdString();
  choice.filterIndex = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
  return choice;
}

std::optional<FileChoice> QtUserDialogs::AskOpenFile(const FileDialogRequest& request) {
  return AskFile(request, false);
}

std::optional<FileChoice> QtUserDialogs::AskSaveFile(const FileDialogRequest& request) {
  return AskFile(request, true);
}

std::optional<std::string> QtUserDialogs::AskFolder(const std::string& caption, const std::string& startFolder) {
  const QString folder =
      QFileDialog::getExistingDirectory(owner_, Q(caption), Q(startFolder), QFileDialog::ShowDirsOnly);
  if (folder.isEmpty()) return std::nullopt;
  std::string path = folder.toStdString();
  if (path.back() != '/') path += '/';
  return path;
}

std::optional<FontChoice> QtUserDialogs::AskFont(const FontChoice& start) {
  // The toolkit's font dialog has no colour; it is embedded with a colour
  // swatch below it, as a font dialog for text needs one.
  QDialog dialog(owner_);
  dialog.setWindowTitle(QString::fromUtf8("字体"));
  auto* fonts = new QFontDialog(&dialog);
  fonts->setWindowFlags(Qt::Widget);
  fonts->setOption(QFontDialog::NoButtons);
  QFont font;
  font.setFamilies(FontFamiliesFor(start.name));
  font.setPointSizeF(start.points > 0 ? start.points : 10);
  font.setBold(start.bold);
  font.setItalic(start.italic);
  font.setUnderline(start.underline);
  font.setStrikeOut(start.strikeOut);
  fonts->setCurrentFont(font);
  auto* color = new ColorButton(ToQColor(start.color), &dialog);
  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(new QLabel(QString::fromUtf8("颜色:"), &dialog));
  colorRow->addWidget(color);
  colorRow->addStretch();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(fonts);
  layout->addLayout(colorRow);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = fonts->currentFont();
  FontChoice choice;
  choice.name = FontNameOfFamily(chosen.family());
  choice.points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : start.points;
  choice.bold = chosen.bold();
  choice.italic = chosen.italic();
  choice.underline = chosen.underline();
  choice.strikeOut = chosen.strikeOut();
  choice.color = FromQColor(color->Color());
  return choice;
}

std::optional<ColorRef> QtUserDialogs::AskColor(ColorRef start) {
  const QColor chosen = QColorDialog::getColor(ToQColor(start), owner_);
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

std::optional<PrintSettings> QtUserDialogs::AskPrint(const PrintSettings& start) {
  QPrinter printer(QPrinter::HighResolution);
  ApplyPrintSettings(start, printer);
  QPrintDialog dialog(&printer, owner_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return PrintSettingsOf(printer);
}

void ApplyPrintSettings(const PrintSettings& s, QPrinter& printer) {
  if (!s.printerName.empty()) printer.setPrinterName(Q(s.printerName));
  if (!s.outputFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(s.outputFile));
  }
  if (!s.paperName.empty()) {
    for (int id = 0; id < QPageSize::LastPageSize; ++id) {
      const auto pageId = static_cast<QPageSize::PageSizeId>(id);
      if (QPageSize::name(pageId) == Q(s.paperName)) {
        printer.setPageSize(QPageSize(pageId));
        break;
      }
    }
  }
  printer.setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setColorMode(s.color ? QPrinter::Color : QPrinter::GrayScale);
  printer.setCopyCount(std::max(1, s.copies));
  if (s.fromPage > 0 && s.toPage >= s.fromPage) {
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(s.fromPage, s.toPage);
  }
  if (s.resolution > 0) printer.setResolution(s.resolution);
}

PrintSettings PrintSettingsOf(const QPrinter& printer) {
  PrintSettings s;
  s.printerName = printer.printerName().toStdString();
  if (printer.outputFormat() == QPrinter::PdfFormat) s.outputFile = printer.outputFileName().toStdString();
  s.paperName = printer.pageLayout().pageSize().name().toStdString();
  s.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  s.color = printer.colorMode() == QPrinter::Color;
  s.copies = printer.copyCount();
  if (printer.printRange() == QPrinter::PageRange) {
    s.fromPage = printer.fromPage();
    s.toPage = printer.toPage();
  }
  s.resolution = printer.resolution();
  return s;
}

QtUserDialogs::Owner::operator QWidget*() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return window;
}
