#include "app/WidgetKit.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QtMath>

#include "platform/Gbk.h"

QPixmap BlankPixmap(int size, qreal devicePixelRatio) {
  QPixmap pixmap(qCeil(size * devicePixelRatio), qCeil(size * devicePixelRatio));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QIcon ClockIcon(qreal ratio, int size) {
  QPixmap pixmap = BlankPixmap(size, ratio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x1F, 0x3A, 0x93), 1.3));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
  p.drawLine(QPointF(size / 2.0, size / 2.0), QPointF(size / 2.0, 4));
  p.drawLine(QPointF(size / 2.0, size / 2.0), QPointF(size - 4.5, size / 2.0));
  return QIcon(pixmap);
}

QValidator::State GbkLengthValidator::validate(QString& input, int&) const {
  const std::optional<std::size_t> n = Gbk::ByteLength(S(input));
  return !n || *n <= bytes_ ? Acceptable : Invalid;
}

QSize YearSpinBox::sizeHint() const {
  ensurePolished();
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("20500")) + 4, lineEdit()->sizeHint().height());
  return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}
