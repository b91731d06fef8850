// The perpetual calendar (万年历): a small window that stays on top of the
// others and shows one Gregorian month of 1900–2050 — the grid with the lunar
// dates and the month's two solar terms, the terms' moments, the four pillars
// and the animal of the chosen moment. Every rule is PerpetualCalendar's; the
// window hands it the events and shows what it answers.
//
// Beyond the buttons and lists: a click on a day chooses it, PageUp and
// PageDown turn the month, the arrow keys move the chosen day, and the mouse
// resting on a day shows its full lunar date, its day pillar and its
// festival.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "app/WidgetKit.h"
#include "calendar/PerpetualCalendar.h"
#include "platform/qt/QtCanvas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class UserDialogs;
class CalendarPicture;
class CalendarYearField;

class CalendarWindow : public QWidget {
  Q_OBJECT

 public:
  // Opens on the current date and time (Clock). Messages go through
  // `dialogs`, which must outlive the window. The window deletes itself when
  // closed.
  explicit CalendarWindow(UserDialogs& dialogs, QWidget* parent = nullptr);
  ~CalendarWindow() override;

  const PerpetualCalendar& Model() const { return calendar_; }
  // The month picture as drawn (device pixels at the screen's density).
  QImage PictureImage() const;
  // The hint for a point of the picture (layout pixels): "" off the days.
  QString HintAt(QPoint at) const;

  QLabel* animalLabel;
  QLabel* titleLabel;
  QToolButton* previousButton;
  QToolButton* nextButton;
  QToolButton* nowButton;
  CalendarPicture* picture;
  CalendarYearField* yearField;
  QComboBox* monthBox;
  QComboBox* dayBox;
  QComboBox* hourBox;
  QComboBox* minuteBox;
  std::array<QLabel*, 2> termMemos;
  QCheckBox* byTermsBox;
  QLabel* pillarsMemo;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Shows the outcome of an event: the message of a refusal, the month
  // drawn again, and the controls as the model holds them.
  void Apply(PerpetualCalendar::Change change);
  void ShowControls();
  void ShowMonth();
  // PageUp, PageDown and the arrow keys; false for any other key.
  bool HandleKey(int key);

  UserDialogs& dialogs_;
  PerpetualCalendar calendar_;
};

// The month grid's picture: drawn through the Canvas port at the screen's
// density, a hand cursor, left clicks and the day hints.
class CalendarPicture : public QWidget {
  Q_OBJECT

 public:
  explicit CalendarPicture(QWidget* parent = nullptr);

  void Draw(const MonthGrid& grid);
  const QImage& Image() { return picture_.Image(); }
  void SetHintSource(std::function<QString(QPoint)> source) { hintSource_ = std::move(source); }

  QSize sizeHint() const override;

 signals:
  void clicked(QPoint at);
  void keyPressed(int key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QtPicture picture_;
  std::optional<MonthGrid> grid_;  // what the picture shows, for a new density
  std::function<QString(QPoint)> hintSource_;
  QString hint_;
};

// The year field: typed text, Enter, and arrows that step the calendar's
// year position (not the typed text) within 1900–2050.
class CalendarYearField : public YearSpinBox {
  Q_OBJECT

 public:
  explicit CalendarYearField(QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);
  // Where the arrows stand: 0–150 for 1900–2050.
  void SetPosition(int position);

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 signals:
  void stepped(int steps);
  void edited(const QString& text);
  void enterPressed();

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int position_ = 0;
};
