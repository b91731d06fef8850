// Small pieces the windows share: the clock face of the "现在时间" buttons, an
// edit's limit in GBK bytes (the length cases and the place table keep), and
// the width of a year field.
#pragma once

#include <QAbstractSpinBox>
#include <QIcon>
#include <QValidator>
#include <cstddef>

#include "platform/qt/QtText.h"

// A transparent square `size` logical pixels wide, sharp at
// `devicePixelRatio`, to paint an icon on.
QPixmap BlankPixmap(int size, qreal devicePixelRatio);

// A clock face `size` logical pixels wide, sharp at `devicePixelRatio`.
QIcon ClockIcon(qreal devicePixelRatio, int size = 16);

// Refuses typing that would make the text longer than `bytes` GBK bytes.
// Characters GBK lacks are let through: the command that stores the text
// names them in its refusal.
class GbkLengthValidator : public QValidator {
 public:
  GbkLengthValidator(std::size_t bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
  State validate(QString& input, int& position) const override;

 private:
  std::size_t bytes_;
};

// A spin box that holds a year as the user types it: wide enough for five
// digits and never narrower, whatever the font.
class YearSpinBox : public QAbstractSpinBox {
  Q_OBJECT

 public:
  using QAbstractSpinBox::QAbstractSpinBox;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
};
