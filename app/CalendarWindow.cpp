#include "app/CalendarWindow.h"
#include "app/WidgetKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtMath>

#include "app/dialogs/DialogFrame.h"
#include "calendar/MonthGridDrawing.h"
#include "platform/Clock.h"
#include "platform/UserDialogs.h"

namespace {

using Change = PerpetualCalendar::Change;

// The window's light yellow, as the grid's background.
const QColor kBackground(0xFF, 0xFF, 0xC8);

// The glyphs of the three buttons, drawn at the screen's density: a triangle
// pointing left or right, and a clock face.
QIcon ArrowIcon(bool left, qreal ratio) {
  const int w = 18, h = 12;
  QPixmap pixmap(qCeil(w * ratio), qCeil(h * ratio));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1F, 0x3A, 0x93));
  const QPolygonF triangle = left ? QPolygonF({QPointF(4, h / 2.0), QPointF(14, 1), QPointF(14, h - 1)})
                                  : QPolygonF({QPointF(14, h / 2.0), QPointF(4, 1), QPointF(4, h - 1)});
  p.drawPolygon(triangle);
  return QIcon(pixmap);
}

QToolButton* GlyphButton(const QIcon& icon, std::string_view hint, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(icon);
  button->setToolTip(Q(hint));
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QFont PixelFont(QFont font, int pixels, bool bold) {
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

// A read-only box of text on white, as the term and pillar boxes are.
QLabel* Memo(QWidget* parent) {
  auto* memo = new QLabel(parent);
  memo->setFrameShape(QFrame::StyledPanel);
  memo->setFrameShadow(QFrame::Sunken);
  memo->setAutoFillBackground(true);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Window, Qt::white);
  memo->setPalette(palette);
  memo->setWordWrap(true);
  memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  memo->setMargin(2);
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return memo;
}

void SetItems(QComboBox* box, int count, std::string (*item)(int)) {
  for (int i = 0; i < count; ++i) box->addItem(QString::fromStdString(item(i)));
}

}  // namespace

// The picture.

CalendarPicture::CalendarPicture(QWidget* parent)
    : QWidget(parent), picture_(MonthGrid::kPictureWidth, MonthGrid::kPictureHeight, devicePixelRatioF()) {
  setFixedSize(MonthGrid::kPictureWidth, MonthGrid::kPictureHeight);
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CalendarPicture::sizeHint() const { return QSize(MonthGrid::kPictureWidth, MonthGrid::kPictureHeight); }

void CalendarPicture::Draw(const MonthGrid& grid) {
  grid_ = grid;
  DrawMonthGrid(grid, picture_.GetCanvas());
  update();
}

void CalendarPicture::paintEvent(QPaintEvent*) {
  // Drawn again for a screen of another density.
  const double ratio = std::max(1.0, devicePixelRatioF());
  if (std::abs(ratio - picture_.Scale()) > 1e-6) {
    picture_.SetScale(ratio);
    if (grid_) DrawMonthGrid(*grid_, picture_.GetCanvas());
  }
  QImage image = picture_.Image();
  image.setDevicePixelRatio(picture_.Scale());
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image);
}

void CalendarPicture::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) emit clicked(event->position().toPoint());
}

void CalendarPicture::mouseMoveEvent(QMouseEvent* event) {
  const QString hint = hintSource_ ? hintSource_(event->position().toPoint()) : QString();
  if (hint == hint_) return;
  hint_ = hint;
  // A hint on screen follows the mouse from day to day, and goes where there
  // is no day.
  if (!QToolTip::isVisible()) return;
  if (hint_.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPosition().toPoint(), hint_, this);
}

void CalendarPicture::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      emit keyPressed(event->key());
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool CalendarPicture::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    hint_ = hintSource_ ? hintSource_(help->pos()) : QString();
    if (hint_.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint_, this);
    return true;
  }
  return QWidget::event(event);
}

// The year field.

CalendarYearField::CalendarYearField(QWidget* parent) : YearSpinBox(parent) {
  lineEdit()->setMaxLength(4);
  setKeyboardTracking(true);
  connect(lineEdit(), &QLineEdit::textEdited, this, &CalendarYearField::edited);
}

QString CalendarYearField::Text() const { return lineEdit()->text(); }

void CalendarYearField::SetText(const QString& text) {
  if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void CalendarYearField::SetPosition(int position) {
  position_ = position;
  update();
}

void CalendarYearField::stepBy(int steps) {
  emit stepped(steps);
  lineEdit()->selectAll();
}

QValidator::State CalendarYearField::validate(QString&, int&) const {
  // Any text: Enter refuses what is not a year of the calendar.
  return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled CalendarYearField::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (position_ < PerpetualCalendar::kLastYearPosition) enabled |= StepUpEnabled;
  if (position_ > 0) enabled |= StepDownEnabled;
  return enabled;
}

void CalendarYearField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit enterPressed();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

// The window.

CalendarWindow::CalendarWindow(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(dialogs),
      calendar_(Clock::Now()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Q(CalendarWindowTexts::kCaption));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);
  setAutoFillBackground(true);

  animalLabel = new QLabel(this);
  animalLabel->setFont(PixelFont(font(), 16, true));
  SetTextColor(animalLabel, QColor(0x00, 0x00, 0x80));
  titleLabel = new QLabel(this);
  titleLabel->setFont(PixelFont(font(), 16, true));
  previousButton = GlyphButton(ArrowIcon(true, devicePixelRatioF()), CalendarWindowTexts::kPreviousMonthHint, this);
  nextButton = GlyphButton(ArrowIcon(false, devicePixelRatioF()), CalendarWindowTexts::kNextMonthHint, this);
  nowButton = GlyphButton(ClockIcon(devicePixelRatioF()), CalendarWindowTexts::kNowHint, this);
  nowButton->setAutoRaise(true);

  picture = new CalendarPicture(this);
  picture->SetHintSource([this](QPoint at) { return HintAt(at); });

  const QFont listFont = PixelFont(font(), 13, true);
  yearField = new CalendarYearField(this);
  yearField->setFont(listFont);
  monthBox = new QComboBox(this);
  SetItems(monthBox, 12, CalendarWindowTexts::MonthItem);
  dayBox = new QComboBox(this);
  SetItems(dayBox, 31, CalendarWindowTexts::DayItem);
  hourBox = new QComboBox(this);
  SetItems(hourBox, 24, CalendarWindowTexts::HourItem);
  minuteBox = new QComboBox(this);
  SetItems(minuteBox, 60, CalendarWindowTexts::MinuteItem);
  minuteBox->setMaxVisibleItems(15);
  for (QComboBox* box : {monthBox, dayBox, hourBox, minuteBox}) box->setFont(listFont);
  for (QLabel*& memo : termMemos) {
    memo = Memo(this);
    SetTextColor(memo, Qt::red);
  }
  byTermsBox = new QCheckBox(Q(CalendarWindowTexts::kByTerms), this);
  pillarsMemo = Memo(this);
  pillarsMemo->setFont(PixelFont(font(), 15, false));
  SetTextColor(pillarsMemo, Qt::blue);

  // The right column is as wide as its widest list; the boxes of text wrap
  // within it.
  int column = yearField->sizeHint().width();
  for (QComboBox* box : {monthBox, dayBox, hourBox, minuteBox}) column = std::max(column, box->sizeHint().width());
  column = std::max(column, byTermsBox->sizeHint().width());
  for (QWidget* w : std::initializer_list<QWidget*>{yearField, monthBox, dayBox, hourBox, minuteBox, termMemos[0],
                                                    termMemos[1], byTermsBox, pillarsMemo})
    w->setFixedWidth(column);
  // Two lines for a term and its moment, four for the pillars.
  for (QLabel* memo : termMemos)
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 2 + 2 * (memo->frameWidth() + memo->margin()) + 2);
  pillarsMemo->setFixedHeight(pillarsMemo->fontMetrics().lineSpacing() * 4 +
                              2 * (pillarsMemo->frameWidth() + pillarsMemo->margin()) + 2);

  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  top->addSpacing(96);
  top->addWidget(animalLabel);
  top->addSpacing(24);
  top->addWidget(titleLabel);
  top->addStretch(1);
  top->addWidget(previousButton);
  top->addWidget(nextButton);
  top->addWidget(nowButton);

  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  for (QWidget* w : std::initializer_list<QWidget*>{yearField, monthBox, dayBox, hourBox, minuteBox})
    right->addWidget(w);
  right->addSpacing(6);
  right->addWidget(termMemos[0]);
  right->addWidget(termMemos[1]);
  right->addWidget(byTermsBox);
  right->addWidget(pillarsMemo);
  right->addStretch(1);

  auto* body = new QHBoxLayout;
  body->setSpacing(6);
  body->addWidget(picture, 0, Qt::AlignTop);
  body->addLayout(right);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 6, 4);
  layout->setSpacing(4);
  layout->addLayout(top);
  layout->addLayout(body);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Widgets translate events: each goes to the calendar.
  connect(previousButton, &QToolButton::clicked, this, [this] { Apply(calendar_.PreviousMonth()); });
  connect(nextButton, &QToolButton::clicked, this, [this] { Apply(calendar_.NextMonth()); });
  connect(nowButton, &QToolButton::clicked, this, [this] { Apply(calendar_.GoToNow(Clock::Now())); });
  connect(yearField, &CalendarYearField::edited, this,
          [this](const QString& text) { calendar_.SetYearText(text.toStdString()); });
  connect(yearField, &CalendarYearField::enterPressed, this, [this] { Apply(calendar_.PressEnterInYear()); });
  connect(yearField, &CalendarYearField::stepped, this, [this](int steps) { Apply(calendar_.StepYear(steps)); });
  connect(monthBox, &QComboBox::activated, this, [this](int i) { Apply(calendar_.SelectMonth(i)); });
  connect(dayBox, &QComboBox::activated, this, [this](int i) { Apply(calendar_.SelectDay(i)); });
  connect(hourBox, &QComboBox::activated, this, [this](int i) { Apply(calendar_.SelectHour(i)); });
  connect(minuteBox, &QComboBox::activated, this, [this](int i) { Apply(calendar_.SelectMinute(i)); });
  connect(byTermsBox, &QCheckBox::clicked, this, [this](bool on) { Apply(calendar_.SetByTerms(on)); });
  connect(picture, &CalendarPicture::clicked, this,
          [this](QPoint at) { Apply(calendar_.ClickPicture(at.x(), at.y())); });
  connect(picture, &CalendarPicture::keyPressed, this, [this](int key) { HandleKey(key); });

  ShowControls();
  ShowMonth();
  picture->setFocus(Qt::OtherFocusReason);
  CentreOnScreen(*this);
}

CalendarWindow::~CalendarWindow() = default;

QImage CalendarWindow::PictureImage() const { return picture->Image(); }

QString CalendarWindow::HintAt(QPoint at) const {
  const MonthGrid& grid = calendar_.Grid();
  const std::optional<int> day = grid.DayAt(at.x(), at.y());
  return day ? Q(grid.Hint(*day)) : QString();
}

void CalendarWindow::Apply(Change change) {
  if (change == Change::Refused) dialogs_.Show(calendar_.LastMessage());
  if (change == Change::Redrawn) ShowMonth();
  ShowControls();
}

void CalendarWindow::ShowControls() {
  yearField->SetText(Q(calendar_.YearText()));
  yearField->SetPosition(calendar_.YearPosition());
  monthBox->setCurrentIndex(calendar_.MonthIndex());
  dayBox->setCurrentIndex(calendar_.DayIndex());
  hourBox->setCurrentIndex(calendar_.HourIndex());
  minuteBox->setCurrentIndex(calendar_.MinuteIndex());
  byTermsBox->setChecked(calendar_.ByTerms());
}

void CalendarWindow::ShowMonth() {
  const MonthGrid& grid = calendar_.Grid();
  picture->Draw(grid);
  animalLabel->setText(Q(grid.animalText));
  titleLabel->setText(Q(grid.title));
  for (std::size_t i = 0; i < termMemos.size(); ++i) termMemos[i]->setText(Q(grid.termMemos[i]));
  pillarsMemo->setText(Q(grid.pillarsText));
}

bool CalendarWindow::HandleKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
      Apply(calendar_.PageUp());
      return true;
    case Qt::Key_PageDown:
      Apply(calendar_.PageDown());
      return true;
    case Qt::Key_Left:
      Apply(calendar_.MoveDay(-1));
      return true;
    case Qt::Key_Right:
      Apply(calendar_.MoveDay(+1));
      return true;
    case Qt::Key_Up:
      Apply(calendar_.MoveDay(-7));
      return true;
    case Qt::Key_Down:
      Apply(calendar_.MoveDay(+7));
      return true;
    default:
      return false;
  }
}

void CalendarWindow::keyPressEvent(QKeyEvent* event) {
  // PageUp and PageDown turn the month from anywhere in the window that does
  // not use them itself; the arrow keys belong to the picture.
  if ((event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) && HandleKey(event->key())) return;
  QWidget::keyPressEvent(event);
}
