#include "app/MainWindow.h"
#include "app/WidgetKit.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/BirthPanel.h"
#include "app/CalendarWindow.h"
#include "app/CaseTree.h"
#include "app/HelpFiles.h"
#include "app/ProgramLook.h"
#include "app/ReportPane.h"
#include "app/ShippedData.h"
#include "app/WheelView.h"
#include "app/dialogs/BloodTypeDialog.h"
#include "app/dialogs/CaseNoteDialog.h"
#include "app/dialogs/ChartSettingsDialog.h"
#include "app/dialogs/PlaceEditorDialog.h"
#include "app/dialogs/SaveCaseDialog.h"
#include "app/dialogs/TransitTimeDialog.h"
#include "chart/ChartEngine.h"
#include "chart/Report.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "platform/Rtf.h"
#include "platform/UserDialogs.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtPng.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtReportPdf.h"
#include "platform/qt/QtRichText.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtVectorPicture.h"
#include "store/CaseTreeModel.h"
#include "store/StoreTransfer.h"
#include "tools/OutputRules.h"

namespace {

// A section title as the list shows it: the report's heading without its
// closing "：".
QString SectionTitle(std::string_view heading) {
  constexpr std::string_view kColon = "：";
  if (heading.ends_with(kColon)) heading.remove_suffix(kColon.size());
  return Q(heading);
}

}  // namespace

MainWindow::MainWindow(UserDialogs& dialogs, const TimeZoneRules& zoneRules, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), zoneRules_(zoneRules) {
  setWindowTitle(Q(kProgramTitle));

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  caseTree_ = new CaseTree(central);
  pages_ = new QTabWidget(central);
  pages_->addTab(BuildChartPage(), Q("占星天宫图"));
  pages_->addTab(BuildReportPage(), Q("天宫图解说"));
  splitter_ = new QSplitter(Qt::Horizontal, central);
  splitter_->setHandleWidth(3);
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(caseTree_);
  splitter_->addWidget(pages_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  layout->addWidget(splitter_, 1);

  panel_ = new BirthPanel(*zoneBox_, dialogs_, zoneRules_, central);
  panel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  layout->addWidget(panel_, 0);
  setCentralWidget(central);

  statusText_ = new QLabel(this);
  statusBar()->addWidget(statusText_, 1);

  BuildMenus();

  // Widgets translate events: each goes to its command.
  connect(panel_, &BirthPanel::castRequested, this, &MainWindow::CastChart);
  connect(panel_, &BirthPanel::logoClicked, this, &MainWindow::OpenLogoPage);
  connect(transitButton_, &QPushButton::clicked, this, &MainWindow::CastTransitChart);
  connect(saveButton_, &QToolButton::clicked, this, &MainWindow::SaveChartAsCase);
  connect(sectionList_, &QListWidget::itemClicked, this, &MainWindow::JumpToSection);
  connect(reportPane_->selectionFontAction, &QAction::triggered, this, &MainWindow::SetSelectionFont);
  connect(reportPane_->importAction, &QAction::triggered, this, &MainWindow::ImportReport);
  connect(reportPane_->saveAsAction, &QAction::triggered, this, &MainWindow::SaveReportAs);
  connect(reportPane_->printAction, &QAction::triggered, this, &MainWindow::PrintReport);
  connect(reportPane_->exportPdfAction, &QAction::triggered, this, &MainWindow::ExportReportPdf);
  connect(caseTree_, &QTreeWidget::itemDoubleClicked, this, &MainWindow::OpenTreeNode);
  connect(caseTree_->Menu(), &QMenu::aboutToShow, this, &MainWindow::PrepareTreeMenu);
  connect(caseTree_->openCaseAction, &QAction::triggered, this, &MainWindow::OpenCase);
  connect(caseTree_->caseNoteAction, &QAction::triggered, this, &MainWindow::EditCaseNote);
  connect(caseTree_->renameCaseAction, &QAction::triggered, this, &MainWindow::RenameCase);
  connect(caseTree_->deleteCaseAction, &QAction::triggered, this, &MainWindow::DeleteCase);
  connect(caseTree_->addCategoryAction, &QAction::triggered, this, &MainWindow::AddCategory);
  connect(caseTree_->renameCategoryAction, &QAction::triggered, this, &MainWindow::RenameCategory);
  connect(caseTree_->deleteCategoryAction, &QAction::triggered, this, &MainWindow::DeleteCategory);
  connect(caseTree_->MoveMenu(), &QMenu::triggered, this, [this](QAction* item) { MoveCase(item->data().toInt()); });
  connect(caseTree_, &CaseTree::renameKeyPressed, this, [this] {
    if (SelectedCategory())
      RenameCategory();
    else
      RenameCase();
  });
  connect(caseTree_, &CaseTree::deleteKeyPressed, this, [this] {
    if (SelectedCategory())
      DeleteCategory();
    else
      DeleteCase();
  });

  // The report pane starts empty, the chart page in front.
  reportPane_->clear();
  pages_->setCurrentIndex(kChartPage);

  reportText_ = std::make_unique<QtRichText>(*reportPane_);
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::BuildChartPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* row = new QHBoxLayout;
  auto* zoneLabel = new QLabel(Q("时区"), page);
  zoneLabel->setStyleSheet("color: blue;");
  zoneBox_ = new QComboBox(page);
  zoneBox_->setMaxVisibleItems(24);
  transitButton_ = new QPushButton(Q("流年盘"), page);
  saveButton_ = new QToolButton(page);
  saveButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  saveButton_->setToolTip(Q("保存命例"));
  row->addWidget(zoneLabel);
  row->addWidget(zoneBox_);
  row->addWidget(transitButton_);
  row->addWidget(saveButton_);
  row->addStretch(1);
  layout->addLayout(row);

  wheelView_ = new WheelView(page);
  wheelView_->setContextMenuPolicy(Qt::CustomContextMenu);
  pictureMenu_ = new QMenu(wheelView_);
  connect(pictureMenu_->addAction(Q("复制")), &QAction::triggered, this, &MainWindow::CopyPicture);
  connect(pictureMenu_->addAction(Q("另存为...")), &QAction::triggered, this, &MainWindow::SavePictureAs);
  connect(pictureMenu_->addAction(Q("打印")), &QAction::triggered, this, &MainWindow::PrintPicture);
  connect(wheelView_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pictureMenu_->popup(wheelView_->mapToGlobal(at)); });
  layout->addWidget(wheelView_, 1);
  return page;
}

QWidget* MainWindow::BuildReportPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* row = new QHBoxLayout;
  auto* hint = new QLabel(Q("点击选择主题"), page);
  hint->setStyleSheet("color: green;");
  row->addWidget(hint);

  // The section titles side by side, on two lines: the reading of the chart
  // has too many sections for one.
  sectionList_ = new QListWidget(page);
  sectionList_->setFlow(QListView::LeftToRight);
  sectionList_->setWrapping(true);
  sectionList_->setResizeMode(QListView::Adjust);
  sectionList_->setUniformItemSizes(true);
  sectionList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sectionList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sectionList_->viewport()->setCursor(Qt::PointingHandCursor);
  sectionList_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  row->addWidget(sectionList_, 1);
  layout->addLayout(row);

  reportPane_ = new ReportPane(page);
  layout->addWidget(reportPane_, 1);
  return page;
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(Q("文件(&F)"));
  connect(file->addAction(Q("保存命例")), &QAction::triggered, this, &MainWindow::SaveChartAsCase);
  file->addSeparator();
  connect(file->addAction(Q("导入数据文件")), &QAction::triggered, this, &MainWindow::ImportDataFiles);
  connect(file->addAction(Q("导出数据文件")), &QAction::triggered, this, &MainWindow::ExportDataFiles);
  connect(file->addAction(Q("清除数据文件")), &QAction::triggered, this, &MainWindow::ClearDataFiles);
  file->addSeparator();
  connect(file->addAction(Q("退出程序")), &QAction::triggered, this, &QWidget::close);

  QMenu* tools = menuBar()->addMenu(Q("辅助工具(&T)"));
  connect(tools->addAction(Q("星空观测器")), &QAction::triggered, this, &MainWindow::OpenSkyViewer);
  connect(tools->addAction(Q("血型测试")), &QAction::triggered, this, &MainWindow::OpenBloodTypeTest);
  tools->addSeparator();
  connect(tools->addAction(Q("经纬度设置")), &QAction::triggered, this, &MainWindow::OpenPlaceEditor);
  connect(tools->addAction(Q("万年历")), &QAction::triggered, this, &MainWindow::OpenCalendar);

  QMenu* options = menuBar()->addMenu(Q("选项(&O)"));
  QMenu* report = options->addMenu(Q("命稿设置"));
  connect(report->addAction(Q("默认")), &QAction::triggered, this, &MainWindow::ResetReportSettings);
  connect(report->addAction(Q("字体设置")), &QAction::triggered, this, &MainWindow::ChooseReportFont);
  connect(report->addAction(Q("背景色设置")), &QAction::triggered, this, &MainWindow::ChooseReportBackground);
  connect(options->addAction(Q("排盘设置")), &QAction::triggered, this, &MainWindow::OpenChartSettings);

  QMenu* help = menuBar()->addMenu(Q("帮助(&H)"));
  connect(help->addAction(Q("软件帮助")), &QAction::triggered, this, &MainWindow::OpenHelp);
}

void MainWindow::Open() {
  // The data folder first: the place table, the settings and the store live
  // there.
  dataFolder_ = ProgramFolder::PrepareDataFolder({{"dili.ini", ShippedPlaceTable()}});
  statusText_->setText(Q(dataFolder_.message));
  const std::string data = ProgramFolder::DataPath();

  panel_->FillLists(data + "dili.ini");
  sectionList_->clear();
  for (std::string_view heading : kReportSectionHeadings) sectionList_->addItem(SectionTitle(heading));
  sectionList_->setCurrentRow(-1);
  // Columns of one width, the widest title's.
  int columnWidth = 0;
  for (int i = 0; i < sectionList_->count(); ++i)
    columnWidth = std::max(columnWidth, sectionList_->fontMetrics().horizontalAdvance(sectionList_->item(i)->text()));
  const int rowHeight = sectionList_->sizeHintForRow(0);
  sectionList_->setGridSize(QSize(columnWidth + 12, rowHeight));
  sectionList_->setFixedHeight(2 * rowHeight + 2 * sectionList_->frameWidth() + 2);

  const LocalDateTime now = WithinPanelYears(Clock::Now());
  panel_->ShowMoment(now);
  transit_ = TransitTime{static_cast<std::int16_t>(now.year),   static_cast<std::int16_t>(now.month),
                         static_cast<std::int16_t>(now.day),    static_cast<std::int16_t>(now.hour),
                         static_cast<std::int16_t>(now.minute), 8};
  panel_->SelectStartChoices();

  settingsIni_ = std::make_unique<IniFile>(data + "zxinit.ini");
  const WindowSettings settings = ReadWindowSettings(*settingsIni_);

  wheelView_->DrawBlank();
  caseStore_ = std::make_unique<CaseStore>(data);
  BuildCaseTree();
  engine_ = std::make_unique<ChartEngine>(*reportText_, wheelView_->Picture());
  wheelView_->SetHintSource(
      [this](const WheelGeometry& geometry, int x, int y) { return engine_->HoverHint(geometry, x, y); });
  wheelView_->SetDrawing(
      [this](Canvas& canvas) { return DrawPicture(canvas, kPictureWidth, kPictureHeight, WheelUse::View); });

  opened_ = true;
  ApplySettings(settings);
  // A new birth starts with the name.
  panel_->nameEdit->setFocus(Qt::OtherFocusReason);
  panel_->nameEdit->selectAll();
}

void MainWindow::ApplySettings(const WindowSettings& s) {
  reportPane_->SetReportFont(s.fontName, s.fontSize);
  reportPane_->SetBackground(s.background);
  // The normal placement is restored first, so that un-maximising returns to
  // it. The window is never smaller than its controls need with the tree at
  // its width (the wheel alone is 537 pixels wide).
  const int treeRoom = std::max(0, s.treeWidth - caseTree_->minimumSizeHint().width());
  const QSize least = minimumSizeHint() + QSize(treeRoom, 0);
  move(s.left, s.top);
  resize(std::max(s.width, least.width()), std::max(s.height, least.height()));
  // A window left minimised opens normally: a program that starts hidden
  // looks as if it had not started.
  if (s.state == WindowSettings::kMaximised)
    showMaximized();
  else
    show();
  const int total = splitter_->sizes().value(0) + splitter_->sizes().value(1);
  splitter_->setSizes({s.treeWidth, std::max(0, total - s.treeWidth)});
}

WindowSettings MainWindow::CurrentSettings() const {
  WindowSettings s;
  s.state = isMaximized()   ? WindowSettings::kMaximised
            : isMinimized() ? WindowSettings::kMinimised
                            : WindowSettings::kNormal;
  s.left = pos().x();
  s.top = pos().y();
  s.width = width();
  s.height = height();
  s.treeWidth = caseTree_->width();
  s.fontName = reportPane_->FontName();
  s.fontSize = reportPane_->FontPoints();
  s.background = reportPane_->Background();
  return s;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (opened_ && settingsIni_) {
    std::string error;
    if (!WriteWindowSettings(*settingsIni_, CurrentSettings(), error))
      std::fprintf(stderr, "sidero: %s\n", error.c_str());
  }
  event->accept();
}

void MainWindow::CastChart() {
  chartCast_ = false;
  BirthData birth;
  BirthEntryRefusal refusal;
  if (!CheckBirthEntry(panel_->Input(), birth, refusal)) {
    dialogs_.Show(refusal.message);
    panel_->FocusField(refusal.focus);
    return;
  }
  birth_ = birth;
  caseRecord_ = CaseRecordOf(birth_);
  if (!engine_->CastNatal(birth_)) {
    dialogs_.Show(Message{engine_->ErrorText(), "错误", MessageIcon::Error});
    return;
  }
  transit_.zone = static_cast<std::uint8_t>(birth_.zone);
  pages_->setCurrentIndex(kChartPage);
  chartCast_ = true;
  wheelView_->update();
}

void MainWindow::LoadCaseIntoPanel(const CaseRecord& record) { panel_->LoadCase(record); }

void MainWindow::JumpToSection(QListWidgetItem* item) {
  const int row = item ? sectionList_->row(item) : -1;
  if (row < 0 || row >= static_cast<int>(kReportSectionHeadings.size())) return;
  // The heading as the report writes it, its ":" included.
  const int at = reportText_->Find(kReportSectionHeadings[row], 0);
  if (at < 0) return;
  // By way of the end, so that the pane scrolls up to the heading and shows
  // it at the top.
  reportPane_->setFocus(Qt::OtherFocusReason);
  reportText_->SetCaret(reportText_->Length());
  reportText_->SetCaret(at);
}

void MainWindow::CastTransitChart() {
  if (!chartCast_) {
    dialogs_.Show(Message{"请先排一个本命盘。", "提示", MessageIcon::Information});
    return;
  }
  TransitTimeDialog dialog(transit_, dialogs_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  transit_ = dialog.Moment();
  if (!engine_->CastTransit(transit_)) {
    dialogs_.Show(Message{engine_->ErrorText(), "错误", MessageIcon::Error});
    return;
  }
  wheelView_->update();
}

// The tools, the chart settings, the help and the logo.

Shell& MainWindow::TheShell() {
  if (shell_) return *shell_;
  if (!desktopShell_) desktopShell_ = std::make_unique<QtShell>();
  return *desktopShell_;
}

CalendarWindow* MainWindow::Calendar() const { return calendar_; }

void MainWindow::OpenSkyViewer() {
  // The sky viewer is a program of its own beside this one; without it the
  // command does nothing.
  const std::string program = ProgramFolder::Path() + "sidero-sky";
  if (FileIo::Exists(program)) TheShell().StartDetached(program, {});
}

void MainWindow::OpenBloodTypeTest() {
  BloodTypeDialog dialog(this);
  dialog.exec();
}

void MainWindow::OpenPlaceEditor() {
  // The panel reads the table again at its next province choice.
  PlaceEditorDialog dialog(ProgramFolder::DataPath() + "dili.ini", dialogs_, this);
  dialog.exec();
}

void MainWindow::OpenCalendar() {
  // One calendar at a time: a second use brings the open one to the front.
  if (!calendar_) calendar_ = new CalendarWindow(dialogs_, this);
  calendar_->show();
  calendar_->raise();
  calendar_->activateWindow();
}

void MainWindow::OpenChartSettings() {
  // The engine reads the settings at its next cast; the chart on screen stays.
  ChartSettingsDialog dialog(ProgramFolder::DataPath() + "set.ini", dialogs_, this);
  dialog.exec();
}

void MainWindow::OpenHelp() {
  // Without the help there is nothing to open, and nothing to say.
  const std::optional<std::string> page = FindHelpPage("index.html");
  if (page && !TheShell().OpenWithDesktop(*page))
    dialogs_.Show(Message{"请重试一次", "重试", MessageIcon::Information});
}

void MainWindow::OpenLogoPage() {
  // The About page of the help; failures pass silently.
  if (const std::optional<std::string> page = FindHelpPage("about.html")) TheShell().OpenWithDesktop(*page);
}

// The output commands: the wheel's and the report pane's pop-up menus and the
// report settings.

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

Clipboard& MainWindow::TheClipboard() {
  if (!clipboard_) {
    systemClipboard_ = std::make_unique<QtClipboard>();
    clipboard_ = systemClipboard_.get();
  }
  return *clipboard_;
}

Printer& MainWindow::ThePrinter() {
  if (!printer_) {
    systemPrinter_ = std::make_unique<QtPrinter>(this);
    printer_ = systemPrinter_.get();
  }
  return *printer_;
}

WheelGeometry MainWindow::DrawPicture(Canvas& canvas, int width, int height, WheelUse use) {
  if (!engine_ || engine_->Mode() == ChartMode::None) {
    canvas.SetPenColor(Colors::kBlack);
    canvas.SetBrushColor(Colors::kWhite);
    canvas.Rectangle(0, 0, width, height);
    return WheelGeometry{};
  }
  const TransitChart* transit =
      engine_->Mode() == ChartMode::Transit && engine_->CurrentTransit() ? &*engine_->CurrentTransit() : nullptr;
  const Chart& chart = engine_->CurrentChart();
  return DrawChartPicture(chart, transit, canvas, width, height, WheelOptionsFor(chart.settings, use));
}

QImage MainWindow::PictureImage(double scale) {
  QtPicture picture(kPictureWidth, kPictureHeight, scale);
  DrawPicture(picture.GetCanvas(), kPictureWidth, kPictureHeight);
  QImage image = picture.Image();
  return image;
}

bool MainWindow::MayWrite(const std::string& path) {
  if (!FileIo::Exists(path)) return true;
  return dialogs_.ShowMessage(Message{"文件已存在，要覆盖吗？", "保存", MessageIcon::Warning}, DialogButtons::YesNo) ==
         DialogButton::Yes;
}

bool MainWindow::WriteFile(const std::string& path, std::string_view bytes) {
  std::string reason;
  if (FileIo::WriteAtomically(path, bytes, &reason)) return true;
  dialogs_.Show(Message{reason.empty() ? "无法写入文件“" + path + "”" : reason, "保存", MessageIcon::Error});
  return false;
}

void MainWindow::CopyPicture() { TheClipboard().SetBitmap(BitmapOf(PictureImage(1))); }

void MainWindow::SavePictureAs() {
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
      const bool named = engine_ && engine_->Mode() != ChartMode::None;
      QtVectorPicture picture(
          type.kind == PictureFileKind::Svg ? QtVectorPicture::Format::Svg : QtVectorPicture::Format::Pdf,
          kPictureWidth, kPictureHeight, named ? engine_->Birth().name : std::string());
      DrawPicture(picture.GetCanvas(), kPictureWidth, kPictureHeight);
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
void MainWindow::RunPrintJob(const Message& question, const PrintJob& job, const Message& failed) {
  if (dialogs_.ShowMessage(question, DialogButtons::YesNo) != DialogButton::Yes) return;
  const std::optional<PrintSettings> settings = dialogs_.AskPrint(printSettings_);
  if (!settings) return;
  printSettings_ = *settings;
  const PreviewAnswer answer = ThePrinter().Preview(*settings, job);
  if (answer == PreviewAnswer::Cancel) return;
  if (answer == PreviewAnswer::Failed || !ThePrinter().Print(*settings, job)) dialogs_.Show(failed);
}

void MainWindow::PrintPicture() {
  PrintJob job;
  job.drawPicture = [this](Canvas& canvas, int width, int height) { DrawPicture(canvas, width, height); };
  job.pictureWidth = kPictureWidth;
  job.pictureHeight = kPictureHeight;
  job.pictureArea = [](int pageWidth, int) { return PicturePrintArea(pageWidth); };
  RunPrintJob(Message{"准备开始打印吗?", "打印", MessageIcon::Information}, job,
              Message{"请检查打印机能否正常工作！", "打印错误", MessageIcon::Error});
}

void MainWindow::SetSelectionFont() {
  const std::optional<FontChoice> start = reportPane_->SelectionFont();
  if (!start) return;
  const std::optional<FontChoice> chosen = dialogs_.AskFont(*start);
  if (!chosen) return;
  reportPane_->SetSelectionFont(*chosen);
}

void MainWindow::ImportReport() {
  FileDialogRequest request;
  request.filters = ParseFileFilters(kReportImportFilter);
  request.filterIndex = 0;
  request.mustExist = true;
  const std::optional<FileChoice> choice = dialogs_.AskOpenFile(request);
  if (!choice) return;
  // The pane changes only when the whole file has been read.
  std::string bytes;
  RtfDocument document;
  RtfReader reader;
  if (FileIo::ReadAll(choice->path, bytes) != FileIo::ReadResult::Ok ||
      !reader.Load(bytes, reportPane_->DefaultFormat(), document)) {
    dialogs_.Show(ImportFailedMessage());
    return;
  }
  reportPane_->ShowDocument(document);
}

void MainWindow::SaveReportAs() {
  FileDialogRequest request;
  request.filters = ParseFileFilters(kReportSaveFilter);
  request.filterIndex = 0;
  request.defaultExtension = "";
  request.confirmOverwrite = false;  // asked below, about the file really written
  const std::optional<FileChoice> choice = dialogs_.AskSaveFile(request);
  if (!choice) return;
  // The pane writes plain text for this save only.
  const bool asText = choice->filterIndex != kReportRtfEntry;
  if (asText) reportPane_->SetPlainTextMode(true);
  const std::string path = WithExtension(choice->path, ReportExtension(choice->filterIndex));
  if (MayWrite(path) && WriteFile(path, reportPane_->FileBytes())) dialogs_.Show(PlainMessage(kSaved));
  if (asText) reportPane_->SetPlainTextMode(false);
}

void MainWindow::PrintReport() {
  PrintJob job;
  job.title = "";
  job.document = reportPane_->Content();
  RunPrintJob(Message{"确定要打印了吗？", "打印", MessageIcon::Information}, job,
              Message{"打印错误，请检查打印设备！", "打印错误", MessageIcon::Error});
}

void MainWindow::ExportReportPdf() {
  const bool hasChart = engine_ && engine_->Mode() != ChartMode::None;
  if (!hasChart && reportPane_->document()->isEmpty()) {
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
    pdf.drawPicture = [this](Canvas& canvas, int width, int height) { DrawPicture(canvas, width, height); };
    pdf.pictureWidth = kPictureWidth;
    pdf.pictureHeight = kPictureHeight;
    pdf.title = engine_->Birth().name;
  }
  pdf.report = reportPane_->document();
  std::string error;
  if (!WriteReportPdf(path, pdf, error)) {
    dialogs_.Show(Message{error, "保存", MessageIcon::Error});
    return;
  }
  dialogs_.Show(PlainMessage(kSaved));
}

void MainWindow::ResetReportSettings() {
  reportPane_->SetReportFont("宋体", 10);
  reportPane_->SetBackground(12635344);
  dialogs_.Show(PlainMessage(kSettingsDone));
}

void MainWindow::ChooseReportFont() {
  FontChoice start;
  start.name = reportPane_->FontName();
  start.points = reportPane_->FontPoints();
  const std::optional<FontChoice> chosen = dialogs_.AskFont(start);
  if (!chosen) return;
  // Only the name and the size: the pane's text keeps its colours and styles.
  const int points = static_cast<int>(std::lround(std::clamp(chosen->points, 1.0, 200.0)));
  reportPane_->SetReportFont(chosen->name.empty() ? reportPane_->FontName() : chosen->name, points);
  dialogs_.Show(PlainMessage(kSettingsDone));
}

void MainWindow::ChooseReportBackground() {
  const std::optional<ColorRef> chosen = dialogs_.AskColor(reportPane_->Background());
  if (!chosen) return;
  reportPane_->SetBackground(*chosen & 0xFFFFFF);
  dialogs_.Show(PlainMessage(kSettingsDone));
}

// The case tree, saving a chart as a case, and moving the whole store.

void MainWindow::BuildCaseTree() {
  caseTree_->ResetRoot();
  int fileCount = 0;
  std::string error;
  if (!caseStore_->Select(-1) || !CaseTreeModel::ReadFileList(*caseStore_, fileCount, error))
    statusText_->setText(Q(error.empty() ? caseStore_->LastError() : error));
  caseTree_->ShowFiles(fileCount);
  currentFile_ = -1;
  ShowFileCases();
}

void MainWindow::ShowFileCases() {
  std::vector<CaseCategory> categories;
  std::string error;
  // A store that cannot be read shows no categories and says why below.
  if (!CaseTreeModel::ReadFileCases(*caseStore_, currentFile_, categories, error)) statusText_->setText(Q(error));
  caseTree_->ShowCategories(categories);
}

bool MainWindow::SelectedCase(QTreeWidgetItem*& node, std::string& category, std::string& name) const {
  node = caseTree_->currentItem();
  if (!node || CaseTree::KindOf(node) != CaseTree::NodeKind::Case) return false;
  category = CaseTree::TextOf(node->parent());
  name = CaseTree::TextOf(node);
  return true;
}

QTreeWidgetItem* MainWindow::SelectedCategory() const {
  QTreeWidgetItem* node = caseTree_->currentItem();
  return node && CaseTree::KindOf(node) == CaseTree::NodeKind::Category ? node : nullptr;
}

void MainWindow::OpenTreeNode() {
  QTreeWidgetItem* node = caseTree_->currentItem();
  if (!node) return;
  if (CaseTree::KindOf(node) == CaseTree::NodeKind::Case) {
    OpenCase();
  } else if (CaseTree::KindOf(node) == CaseTree::NodeKind::File) {
    currentFile_ = caseTree_->FileListNode()->indexOfChild(node);
    ShowFileCases();
  }
}

void MainWindow::PrepareTreeMenu() {
  QTreeWidgetItem* node = caseTree_->currentItem();
  if (!node) return;
  caseTree_->ApplyMenu(CaseTreeModel::MenuFor(CaseTree::KindOf(node)));
  if (CaseTree::KindOf(node) != CaseTree::NodeKind::Case) return;
  std::vector<std::string> categories;
  for (int i = 0; i < caseTree_->RecordsNode()->childCount(); ++i)
    categories.push_back(CaseTree::TextOf(caseTree_->RecordsNode()->child(i)));
  caseTree_->SetMoveTargets(CaseTreeModel::MoveTargets(categories, CaseTree::TextOf(node->parent())));
}

void MainWindow::OpenCase() {
  QTreeWidgetItem* node = nullptr;
  std::string category, name;
  if (!SelectedCase(node, category, name)) return;
  CaseRecord record;
  if (!caseStore_->ReadCase(category, name, record)) {
    dialogs_.Show(CaseTreeModel::ReadFailed());
    return;
  }
  LoadCaseIntoPanel(record);
  CastChart();
}

void MainWindow::EditCaseNote() {
  QTreeWidgetItem* node = nullptr;
  std::string category, name;
  if (!SelectedCase(node, category, name)) return;
  CaseRecord record;
  if (!caseStore_->ReadCase(category, name, record)) {
    dialogs_.Show(CaseTreeModel::ReadFailed());
    return;
  }
  CaseNoteDialog dialog(record.note, dialogs_, this);
  dialog.exec();
  if (!dialog.Saved()) return;
  // The case is rewritten in its place: it is never missing on the way.
  record.note = dialog.Note();
  if (!caseStore_->ReplaceCase(category, name, record)) {
    dialogs_.Show(CaseTreeModel::StoreFailure(caseStore_->LastError()));
    return;
  }
  dialogs_.Show(CaseTreeModel::NoteSaved());
}

void MainWindow::RenameCase() {
  QTreeWidgetItem* node = nullptr;
  std::string category, name;
  if (!SelectedCase(node, category, name)) return;
  const auto& p = CaseTreeModel::kRenameCasePrompt;
  const CaseTreeModel::NameCheck check = CaseTreeModel::CheckCaseName(dialogs_.AskText(p.title, p.prompt, name));
  if (check.verdict == CaseTreeModel::NameCheck::Verdict::Ignore) return;
  if (check.verdict == CaseTreeModel::NameCheck::Verdict::Refuse) {
    dialogs_.Show(check.refusal);
    return;
  }
  if (!caseStore_->RenameCase(category, name, check.name)) {
    dialogs_.Show(caseStore_->CaseExists(category, check.name) ? CaseTreeModel::CaseNameTaken()
                                                               : CaseTreeModel::StoreFailure(caseStore_->LastError()));
    return;
  }
  node->setText(0, Q(check.name));
}

void MainWindow::DeleteCase() {
  QTreeWidgetItem* node = nullptr;
  std::string category, name;
  if (!SelectedCase(node, category, name)) return;
  if (dialogs_.ShowMessage(CaseTreeModel::DeleteCaseQuestion(category, name), DialogButtons::YesNo, DialogButton::No) !=
      DialogButton::Yes)
    return;
  // A case already gone leaves the tree too; one the store could not delete
  // stays, with the reason.
  if (!caseStore_->DeleteCase(category, name) && !caseStore_->LastError().empty()) {
    dialogs_.Show(CaseTreeModel::StoreFailure(caseStore_->LastError()));
    return;
  }
  delete node;
}

void MainWindow::MoveCase(int category) {
  QTreeWidgetItem* node = nullptr;
  std::string from, name;
  QTreeWidgetItem* target = caseTree_->RecordsNode()->child(category);
  if (!SelectedCase(node, from, name) || !target) return;
  const std::string to = CaseTree::TextOf(target);
  if (!caseStore_->MoveCase(from, name, to)) {
    if (caseStore_->CaseExists(to, name))
      dialogs_.Show(CaseTreeModel::MoveRefused(to));
    else if (!caseStore_->LastError().empty())
      dialogs_.Show(CaseTreeModel::StoreFailure(caseStore_->LastError()));
    else
      dialogs_.Show(CaseTreeModel::ReadFailed());
    return;
  }
  delete node;
  caseTree_->AddCaseNode(target, name);
}

void MainWindow::AddCategory() {
  if (!caseTree_->currentItem()) return;
  const auto& p = CaseTreeModel::kAddCategoryPrompt;
  const CaseTreeModel::NameCheck check = CaseTreeModel::CheckCategoryName(dialogs_.AskText(p.title, p.prompt, ""));
  if (check.verdict == CaseTreeModel::NameCheck::Verdict::Ignore) return;
  if (check.verdict == CaseTreeModel::NameCheck::Verdict::Refuse) {
    dialogs_.Show(check.refusal);
    return;
  }
  if (!caseStore_->AddCategory(check.name)) {
    std::vector<std::string> categories;
    const bool refused = caseStore_->FindCategory(check.name) >= 0 ||
                         (caseStore_->ListCategories(categories) && categories.size() >= CaseStore::kMaxCategories);
    dialogs_.Show(refused ? CaseTreeModel::CategoryRefused() : CaseTreeModel::StoreFailure(caseStore_->LastError()));
    return;
  }
  caseTree_->AddCategoryNode(check.name);
}

void MainWindow::RenameCategory() {
  QTreeWidgetItem* node = SelectedCategory();
  if (!node) return;
  const std::string name = CaseTree::TextOf(node);
  const auto& p = CaseTreeModel::kRenameCategoryPrompt;
  const CaseTreeModel::NameCheck check = CaseTreeModel::CheckCategoryName(dialogs_.AskText(p.title, p.prompt, name));
  if (check.verdict == CaseTreeModel::NameCheck::Verdict::Ignore) return;
  if (check.verdict == CaseTreeModel::NameCheck::Verdict::Refuse) {
    dialogs_.Show(check.refusal);
    return;
  }
  if (!caseStore_->RenameCategory(name, check.name)) {
    dialogs_.Show(caseStore_->FindCategory(check.name) >= 0 ? CaseTreeModel::CategoryNameTaken()
                                                            : CaseTreeModel::StoreFailure(caseStore_->LastError()));
    return;
  }
  node->setText(0, Q(check.name));
}

void MainWindow::DeleteCategory() {
  QTreeWidgetItem* node = SelectedCategory();
  if (!node) return;
  const std::string name = CaseTree::TextOf(node);
  if (dialogs_.ShowMessage(CaseTreeModel::DeleteCategoryQuestion(name), DialogButtons::YesNo, DialogButton::No) !=
      DialogButton::Yes)
    return;
  if (!caseStore_->DeleteCategory(name) && !caseStore_->LastError().empty()) {
    dialogs_.Show(CaseTreeModel::StoreFailure(caseStore_->LastError()));
    return;
  }
  delete node;
}

void MainWindow::SaveChartAsCase() {
  if (!chartCast_) {
    dialogs_.Show(CaseTreeModel::NeedCast());
    return;
  }
  std::vector<std::string> categories;
  if (!caseStore_->ListCategories(categories) && !caseStore_->LastError().empty()) {
    dialogs_.Show(CaseTreeModel::StoreFailure(caseStore_->LastError()));
    return;
  }
  SaveCaseDialog dialog(categories, dialogs_, this);
  if (!dialog.Ask()) return;
  StoreChartAsCase(dialog.Category(), dialog.Note());
}

void MainWindow::StoreChartAsCase(const std::string& category, const std::string& note) {
  using Result = CaseStore::AddResult;
  CaseRecord record = caseRecord_;
  record.note = note;
  const std::string name = caseRecord_.name;
  // Set by the store only when the case went to (or was found in) a file
  // other than the one the tree shows.
  constexpr int kSameFile = -2;
  int file = kSameFile;
  switch (caseStore_->AddCase(category, name, record, file)) {
    case Result::Added:
      if (QTreeWidgetItem* node = caseTree_->FindCategory(category)) {
        node->setExpanded(true);
        caseTree_->ShowNode(caseTree_->AddCaseNode(node, name));
      }
      return;
    case Result::Duplicate: {
      // Found in the file that takes over from a full one, the case is
      // overwritten there and the tree shows that file, as the store does.
      const bool elsewhere = file != kSameFile;
      if (dialogs_.ShowMessage(CaseTreeModel::OverwriteQuestion(), DialogButtons::YesNo) != DialogButton::Yes) {
        if (elsewhere) caseStore_->Select(currentFile_);
        return;
      }
      if (!caseStore_->ReplaceCase(category, name, record)) {
        dialogs_.Show(CaseTreeModel::StoreFailure(caseStore_->LastError()));
        if (elsewhere) caseStore_->Select(currentFile_);
        return;
      }
      if (elsewhere) {
        currentFile_ = file;
        ShowFileCases();
      }
      caseTree_->ShowNode(caseTree_->FindCase(category, name));
      return;
    }
    case Result::AddedToNewFile:
      caseTree_->AddFileNode();
      [[fallthrough]];
    case Result::AddedToOtherFile:
      currentFile_ = file;
      ShowFileCases();
      caseTree_->ShowNode(caseTree_->FindCase(category, name));
      return;
    case Result::CategoryRefused:
      dialogs_.Show(CaseTreeModel::FullFileRefused());
      caseStore_->Select(currentFile_);
      return;
    case Result::Failed:
      dialogs_.Show(CaseTreeModel::StoreFailure(caseStore_->LastError()));
      // The tree shows again what the file holds.
      ShowFileCases();
      return;
  }
}

void MainWindow::ImportDataFiles() {
  if (dialogs_.ShowMessage(StoreTransfer::ImportQuestion(), DialogButtons::YesNo, DialogButton::No) !=
      DialogButton::Yes)
    return;
  const std::optional<std::string> folder = dialogs_.AskFolder(StoreTransfer::kImportFolderCaption, "");
  if (!folder) return;
  const StoreTransfer::Outcome outcome = StoreTransfer::Import(*folder, ProgramFolder::DataPath());
  dialogs_.Show(outcome.message);
  // The open store and the tree no longer match the disk: the program ends.
  if (outcome.ok) close();
}

void MainWindow::ExportDataFiles() {
  const std::optional<std::string> folder = dialogs_.AskFolder(StoreTransfer::kExportFolderCaption, "");
  if (!folder) return;
  const std::string data = ProgramFolder::DataPath();
  if (StoreTransfer::IsSameFolder(*folder, data)) {
    dialogs_.Show(StoreTransfer::SameFolderRefused());
    return;
  }
  if (StoreTransfer::HasIndex(*folder) &&
      dialogs_.ShowMessage(StoreTransfer::ReplaceIndexQuestion(), DialogButtons::YesNo) != DialogButton::Yes)
    return;
  dialogs_.Show(StoreTransfer::Export(data, *folder).message);
}

void MainWindow::ClearDataFiles() {
  for (const Message& question : {StoreTransfer::ClearQuestion(), StoreTransfer::ClearConfirmation()})
    if (dialogs_.ShowMessage(question, DialogButtons::YesNo, DialogButton::No) != DialogButton::Yes) return;
  std::string backup;
  if (!caseStore_->ClearAll(CaseStore::Removal::MoveToBackup, &backup)) {
    dialogs_.Show(CaseTreeModel::StoreFailure("清除没有完成,数据文件没有改变。\n" + caseStore_->LastError()));
    return;
  }
  dialogs_.Show(StoreTransfer::Cleared(backup));
  close();
}
