// A year field with up and down arrows that step from the year typed in it.
//
// The text is the user's: it may hold anything up to four characters, and a
// text that is no year is refused by whoever reads it (the cast says which
// years it takes). The arrows, the arrow keys and the mouse wheel step from
// the typed year within the field's range; from a text that is no year they
// step from the last year the field held.
#pragma once

#include <optional>

#include "app/WidgetKit.h"

class YearField : public YearSpinBox {
  Q_OBJECT

 public:
  YearField(int firstYear, int lastYear, QWidget* parent = nullptr);

  void SetYear(int year);
  // The typed year, nullopt when the text is not an integer.
  std::optional<int> Year() const;
  QString Text() const;
  void SetText(const QString& text);

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 signals:
  void textEdited();

 protected:
  StepEnabled stepEnabled() const override;

 private:
  int firstYear_;
  int lastYear_;
  int lastGoodYear_;  // where the arrows start from a text that is no year
};
