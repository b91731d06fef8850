#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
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
#include <cstdio>

#include "app/BirthPanel.h"
#include "app/CalendarWindow.h"
#include "app/CaseTree.h"
#include "app/CaseTreeCommands.h"
#include "app/ChartCommands.h"
#include "app/HelpFiles.h"
#include "app/OutputCommands.h"
#include "app/ProgramLook.h"
#include "app/ReportPane.h"
#include "app/ShippedData.h"
#include "app/WheelView.h"
#include "app/WidgetKit.h"
#include "app/dialogs/BloodTypeDialog.h"
#include "app/dialogs/ChartSettingsDialog.h"
#include "app/dialogs/PlaceEditorDialog.h"
#include "chart/Report.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/UserDialogs.h"
#include "platform/qt/QtRichText.h"

namespace {

// A section title as the list shows it: the report's heading without its
// closing "：".
QString SectionTitle(std::string_view heading) {
  constexpr std::string_view kColon = "：";
  if (heading.ends_with(kColon)) heading.remove_suffix(kColon.size());
  return Q(heading);
}

}  // namespace

MainWindow::MainWindow(const DesktopPorts& ports, QWidget* parent)
    : QMainWindow(parent), dialogs_(ports.dialogs), shell_(ports.shell) {
  setWindowTitle(Q(kProgramTitle));

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  caseTree_ = new CaseTree(central);
  caseTree_->setObjectName("caseTree");
  pages_ = new QTabWidget(central);
  pages_->setObjectName("pages");
  const ChartPage chartPage = BuildChartPage();
  pages_->addTab(chartPage.page, Q("占星天宫图"));
  pages_->addTab(BuildReportPage(), Q("天宫图解说"));
  splitter_ = new QSplitter(Qt::Horizontal, central);
  splitter_->setObjectName("splitter");
  splitter_->setHandleWidth(3);
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(caseTree_);
  splitter_->addWidget(pages_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  layout->addWidget(splitter_, 1);

  panel_ = new BirthPanel(*chartPage.zoneBox, dialogs_, ports.zoneRules, central);
  panel_->setObjectName("birthPanel");
  panel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  layout->addWidget(panel_, 0);
  setCentralWidget(central);

  statusText_ = new QLabel(this);
  statusText_->setObjectName("statusText");
  statusBar()->addWidget(statusText_, 1);

  // The report pane starts empty, the chart page in front.
  reportPane_->clear();
  pages_->setCurrentIndex(kChartPage);
  reportText_ = std::make_unique<QtRichText>(*reportPane_);

  // The data folder first: the place table, the settings and the store live
  // there.
  const ProgramFolder::DataFolderSetup data = ProgramFolder::PrepareDataFolder({{"dili.ini", ShippedPlaceTable()}});
  statusText_->setText(Q(data.message));
  dataFolder_ = ProgramFolder::DataPath();
  settingsIni_ = std::make_unique<IniFile>(dataFolder_ + "zxinit.ini");

  panel_->FillLists(dataFolder_ + "dili.ini");
  FillSectionList();
  wheelView_->DrawBlank();

  chart_ = std::make_unique<ChartCommands>(dataFolder_ + "set.ini", dialogs_, *panel_, *wheelView_, *pages_,
                                           *reportText_, *this);
  cases_ = std::make_unique<CaseTreeCommands>(dataFolder_, dialogs_, *caseTree_, *panel_, *chart_, *statusText_, *this);
  output_ = std::make_unique<OutputCommands>(dialogs_, ports.clipboard, ports.printer, *reportPane_, *chart_, *this);

  const LocalDateTime now = WithinPanelYears(Clock::Now());
  panel_->ShowMoment(now);
  chart_->StartTransitAt(now);
  panel_->SelectStartChoices();
  cases_->BuildCaseTree();

  BuildMenus();

  // Widgets translate events: each goes to its command.
  connect(panel_, &BirthPanel::castRequested, chart_.get(), &ChartCommands::CastChart);
  connect(panel_, &BirthPanel::logoClicked, this, &MainWindow::OpenLogoPage);
  connect(transitButton_, &QPushButton::clicked, chart_.get(), &ChartCommands::CastTransitChart);
  connect(saveButton_, &QToolButton::clicked, cases_.get(), &CaseTreeCommands::SaveChartAsCase);
  connect(sectionList_, &QListWidget::itemClicked, this, &MainWindow::JumpToSection);

  OutputCommands* output = output_.get();
  connect(pictureMenu_->addAction(Q("复制")), &QAction::triggered, output, &OutputCommands::CopyPicture);
  connect(pictureMenu_->addAction(Q("另存为...")), &QAction::triggered, output, &OutputCommands::SavePictureAs);
  connect(pictureMenu_->addAction(Q("打印")), &QAction::triggered, output, &OutputCommands::PrintPicture);
  connect(wheelView_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pictureMenu_->popup(wheelView_->mapToGlobal(at)); });
  connect(reportPane_->selectionFontAction, &QAction::triggered, output, &OutputCommands::SetSelectionFont);
  connect(reportPane_->importAction, &QAction::triggered, output, &OutputCommands::ImportReport);
  connect(reportPane_->saveAsAction, &QAction::triggered, output, &OutputCommands::SaveReportAs);
  connect(reportPane_->printAction, &QAction::triggered, output, &OutputCommands::PrintReport);
  connect(reportPane_->exportPdfAction, &QAction::triggered, output, &OutputCommands::ExportReportPdf);

  CaseTreeCommands* cases = cases_.get();
  connect(caseTree_, &QTreeWidget::itemDoubleClicked, cases, &CaseTreeCommands::OpenTreeNode);
  connect(caseTree_->Menu(), &QMenu::aboutToShow, cases, &CaseTreeCommands::PrepareTreeMenu);
  connect(caseTree_->openCaseAction, &QAction::triggered, cases, &CaseTreeCommands::OpenCase);
  connect(caseTree_->caseNoteAction, &QAction::triggered, cases, &CaseTreeCommands::EditCaseNote);
  connect(caseTree_->renameCaseAction, &QAction::triggered, cases, &CaseTreeCommands::RenameCase);
  connect(caseTree_->deleteCaseAction, &QAction::triggered, cases, &CaseTreeCommands::DeleteCase);
  connect(caseTree_->addCategoryAction, &QAction::triggered, cases, &CaseTreeCommands::AddCategory);
  connect(caseTree_->renameCategoryAction, &QAction::triggered, cases, &CaseTreeCommands::RenameCategory);
  connect(caseTree_->deleteCategoryAction, &QAction::triggered, cases, &CaseTreeCommands::DeleteCategory);
  connect(caseTree_->MoveMenu(), &QMenu::triggered, cases,
          [cases](QAction* item) { cases->MoveCase(item->data().toInt()); });
  connect(caseTree_, &CaseTree::renameKeyPressed, cases, &CaseTreeCommands::RenameSelected);
  connect(caseTree_, &CaseTree::deleteKeyPressed, cases, &CaseTreeCommands::DeleteSelected);
}

MainWindow::~MainWindow() = default;

MainWindow::ChartPage MainWindow::BuildChartPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* row = new QHBoxLayout;
  auto* zoneLabel = new QLabel(Q("时区"), page);
  zoneLabel->setStyleSheet("color: blue;");
  auto* zoneBox = new QComboBox(page);
  zoneBox->setObjectName("zoneBox");
  zoneBox->setMaxVisibleItems(24);
  transitButton_ = new QPushButton(Q("流年盘"), page);
  transitButton_->setObjectName("transitButton");
  saveButton_ = new QToolButton(page);
  saveButton_->setObjectName("saveButton");
  saveButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  saveButton_->setToolTip(Q("保存命例"));
  row->addWidget(zoneLabel);
  row->addWidget(zoneBox);
  row->addWidget(transitButton_);
  row->addWidget(saveButton_);
  row->addStretch(1);
  layout->addLayout(row);

  wheelView_ = new WheelView(page);
  wheelView_->setObjectName("wheelView");
  wheelView_->setContextMenuPolicy(Qt::CustomContextMenu);
  pictureMenu_ = new QMenu(wheelView_);
  pictureMenu_->setObjectName("pictureMenu");
  layout->addWidget(wheelView_, 1);
  return ChartPage{page, zoneBox};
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
  sectionList_->setObjectName("sectionList");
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
  reportPane_->setObjectName("reportPane");
  layout->addWidget(reportPane_, 1);
  return page;
}

void MainWindow::BuildMenus() {
  CaseTreeCommands* cases = cases_.get();
  OutputCommands* output = output_.get();
  QMenu* file = menuBar()->addMenu(Q("文件(&F)"));
  connect(file->addAction(Q("保存命例")), &QAction::triggered, cases, &CaseTreeCommands::SaveChartAsCase);
  file->addSeparator();
  connect(file->addAction(Q("导入数据文件")), &QAction::triggered, cases, &CaseTreeCommands::ImportDataFiles);
  connect(file->addAction(Q("导出数据文件")), &QAction::triggered, cases, &CaseTreeCommands::ExportDataFiles);
  connect(file->addAction(Q("清除数据文件")), &QAction::triggered, cases, &CaseTreeCommands::ClearDataFiles);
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
  connect(report->addAction(Q("默认")), &QAction::triggered, output, &OutputCommands::ResetReportSettings);
  connect(report->addAction(Q("字体设置")), &QAction::triggered, output, &OutputCommands::ChooseReportFont);
  connect(report->addAction(Q("背景色设置")), &QAction::triggered, output, &OutputCommands::ChooseReportBackground);
  connect(options->addAction(Q("排盘设置")), &QAction::triggered, this, &MainWindow::OpenChartSettings);

  QMenu* help = menuBar()->addMenu(Q("帮助(&H)"));
  connect(help->addAction(Q("软件帮助")), &QAction::triggered, this, &MainWindow::OpenHelp);
}

void MainWindow::FillSectionList() {
  sectionList_->clear();
  for (std::string_view heading : kReportSectionHeadings) sectionList_->addItem(SectionTitle(heading));
  sectionList_->setCurrentRow(-1);
  // Columns of one width, the widest title's and a gap; two rows high,
  // inside the frame with a pixel to spare above and below.
  constexpr int kTitleGap = 12, kRowSlack = 2;
  int columnWidth = 0;
  for (int i = 0; i < sectionList_->count(); ++i)
    columnWidth = std::max(columnWidth, sectionList_->fontMetrics().horizontalAdvance(sectionList_->item(i)->text()));
  const int rowHeight = sectionList_->sizeHintForRow(0);
  sectionList_->setGridSize(QSize(columnWidth + kTitleGap, rowHeight));
  sectionList_->setFixedHeight(2 * rowHeight + 2 * sectionList_->frameWidth() + kRowSlack);
}

void MainWindow::Open() {
  const WindowSettings settings = ReadWindowSettings(*settingsIni_);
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
  if (opened_) {
    if (const Status written = WriteWindowSettings(*settingsIni_, CurrentSettings()); !written)
      std::fprintf(stderr, "sidero: %s\n", written.Message().c_str());
  }
  event->accept();
}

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

// The tools, the chart settings, the help and the logo.

void MainWindow::OpenSkyViewer() {
  // The sky viewer is a program of its own beside this one; without it the
  // command does nothing.
  const std::string program = ProgramFolder::Path() + "sidero-sky";
  if (FileIo::Exists(program)) shell_.StartDetached(program, {});
}

void MainWindow::OpenBloodTypeTest() {
  BloodTypeDialog dialog(this);
  dialog.exec();
}

void MainWindow::OpenPlaceEditor() {
  // The panel reads the table again at its next province choice.
  PlaceEditorDialog dialog(dataFolder_ + "dili.ini", dialogs_, this);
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
  // The next cast reads the settings; the chart on screen stays.
  ChartSettingsDialog dialog(dataFolder_ + "set.ini", dialogs_, this);
  dialog.exec();
}

void MainWindow::OpenHelp() {
  // Without the help there is nothing to open, and nothing to say.
  const std::optional<std::string> page = FindHelpPage("index.html");
  if (page && !shell_.OpenWithDesktop(*page)) dialogs_.Show(Message{"请重试一次", "重试", MessageIcon::Information});
}

void MainWindow::OpenLogoPage() {
  // The About page of the help; failures pass silently.
  if (const std::optional<std::string> page = FindHelpPage("about.html")) shell_.OpenWithDesktop(*page);
}
