#include "app/ProgramLook.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QTranslator>
#include <QtMath>

#include "app/WidgetKit.h"
#include "platform/Canvas.h"
#include "platform/qt/QtCanvas.h"

QFont ProgramFont() {
  QFont font;
  font.setFamilies(FontFamiliesFor(std::string(kSongFontName)));
  font.setPixelSize(12);
  return font;
}

void ApplyProgramLook() {
  const QString title = QString::fromUtf8(kProgramTitle);
  QApplication::setApplicationName(title);
  QApplication::setFont(ProgramFont());
  // The toolkit's own dialogs (files, colours, fonts, printing) in Chinese,
  // when the system has the toolkit's translations.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(ProgramLogo(size, 1));
  QApplication::setWindowIcon(icon);
}

QPixmap ProgramLogo(int size, qreal devicePixelRatio) {
  // A small horoscope wheel: the sign ring with its twelve divisions around
  // a red sun.
  QPixmap pixmap = BlankPixmap(size, devicePixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(size / 2.0, size / 2.0);
  const double outer = size * 0.46, inner = size * 0.33, sun = size * 0.13;
  p.setPen(QPen(QColor(0x1F, 0x3A, 0x93), std::max(1.0, size / 32.0)));
  p.setBrush(QColor(0xFF, 0xF4, 0xD6));
  p.drawEllipse(c, outer, outer);
  p.setBrush(Qt::white);
  p.drawEllipse(c, inner, inner);
  for (int k = 0; k < 12; ++k) {
    const double a = k * M_PI / 6;
    p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * inner, c + QPointF(std::cos(a), std::sin(a)) * outer);
  }
  p.setPen(QPen(QColor(0xC0, 0x20, 0x20), std::max(1.0, size / 32.0)));
  p.setBrush(QColor(0xE8, 0x40, 0x30));
  p.drawEllipse(c, sun, sun);
  return pixmap;
}
