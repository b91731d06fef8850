#include "platform/qt/QtFontNames.h"

#include <QFontDatabase>

#include "platform/Canvas.h"

namespace {

QStringList Installed(const QStringList& wanted) {
  QStringList found;
  const QStringList installed = QFontDatabase::families();
  for (const QString& f : wanted)
    if (installed.contains(f)) found << f;
  return found;
}

}  // namespace

QStringList SongFamilies() {
  static const QStringList families =
      Installed({"Noto Serif CJK SC", "Noto Sans CJK SC", "Noto Serif CJK", "AR PL UMing CN", "WenQuanYi Zen Hei"});
  return families;
}

QStringList HeiFamilies() {
  static const QStringList families =
      Installed({"Noto Sans CJK SC", "Noto Sans CJK", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Serif CJK SC"});
  return families;
}

QStringList SymbolFamilies() {
  static const QStringList families = Installed({"DejaVu Sans", "Noto Sans Symbols", "FreeSerif"});
  return families;
}

QStringList FamiliesForFontName(std::string_view name) {
  QStringList families{Q(name)};
  if (name == kSongFontName) {
    families << SongFamilies();
  } else if (name == kHeiFontName) {
    families << HeiFamilies();
  } else if (name == kSymbolFontName) {
    families << SymbolFamilies();
  }
  return families;
}

QStringList FontFamiliesFor(const std::string& name) {
  if (name == kSongFontName) return SongFamilies();
  if (name == kSymbolFontName) return SymbolFamilies();
  return QStringList{Q(name)} + SongFamilies();
}

std::string FontNameOfFamily(const QString& family) {
  const QStringList song = SongFamilies();
  if (!song.isEmpty() && family == song.front()) return std::string(kSongFontName);
  return family.toStdString();
}

QString ZodiacText(QString text) {
  // Wingdings codes of the zodiac: 0x5E Aries … 0x69 Pisces.
  for (QChar& c : text)
    if (c.unicode() >= 0x5E && c.unicode() <= 0x69) c = QChar(0x2648 + (c.unicode() - 0x5E));
  return text;
}
