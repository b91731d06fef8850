#include "app/YearField.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

#include "platform/NumberText.h"

YearField::YearField(int firstYear, int lastYear, QWidget* parent)
    : YearSpinBox(parent), firstYear_(firstYear), lastYear_(lastYear), lastGoodYear_(firstYear) {
  lineEdit()->setMaxLength(4);
  setKeyboardTracking(true);
  setAccelerated(true);
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    if (const std::optional<int> y = Year()) lastGoodYear_ = std::clamp(*y, firstYear_, lastYear_);
    emit textEdited();
  });
}

void YearField::SetYear(int year) { SetText(QString::number(year)); }

void YearField::SetText(const QString& text) {
  lineEdit()->setText(text);
  update();
}

QString YearField::Text() const { return lineEdit()->text(); }

std::optional<int> YearField::Year() const {
  const std::optional<long long> v = NumberText::IntegerOf(lineEdit()->text().toStdString());
  if (!v || *v < -100000 || *v > 100000) return std::nullopt;
  return static_cast<int>(*v);
}

void YearField::stepBy(int steps) {
  const int from = Year().value_or(lastGoodYear_);
  SetYear(std::clamp(from + steps, firstYear_, lastYear_));
  lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled YearField::stepEnabled() const {
  const std::optional<int> y = Year();
  StepEnabled enabled = StepNone;
  if (!y || *y != lastYear_) enabled |= StepUpEnabled;
  if (!y || *y != firstYear_) enabled |= StepDownEnabled;
  return enabled;
}

QValidator::State YearField::validate(QString&, int&) const {
  // Any text: the cast refuses what is no year, with its message.
  return QValidator::Acceptable;
}
