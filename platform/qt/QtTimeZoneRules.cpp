#include "platform/qt/QtTimeZoneRules.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

ZoneClockInfo InfoAt(const QTimeZone& zone, const QDateTime& moment) {
  ZoneClockInfo info;
  info.utcOffsetSeconds = zone.offsetFromUtc(moment);
  info.standardOffsetSeconds = zone.standardTimeOffset(moment);
  info.summerTime = zone.isDaylightTime(moment);
  return info;
}

QTimeZone ZoneNamed(std::string_view zoneId) {
  return QTimeZone(QByteArray(zoneId.data(), static_cast<qsizetype>(zoneId.size())));
}

}  // namespace

std::optional<ZoneClockInfo> QtTimeZoneRules::AtInstant(std::string_view zoneId, long long utcSeconds) const {
  const QTimeZone zone = ZoneNamed(zoneId);
  if (!zone.isValid()) return std::nullopt;
  const QDateTime moment = QDateTime::fromSecsSinceEpoch(utcSeconds, zone);
  if (!moment.isValid()) return std::nullopt;
  return InfoAt(zone, moment);
}

std::optional<ZoneClockInfo> QtTimeZoneRules::At(std::string_view zoneId, int year, int month, int day, int hour,
                                                 int minute) const {
  const QTimeZone zone = ZoneNamed(zoneId);
  const QDate date(year, month, day);
  const QTime time(hour, minute);
  if (!zone.isValid() || !date.isValid() || !time.isValid()) return std::nullopt;
  const QDateTime moment(date, time, zone);
  if (!moment.isValid()) return std::nullopt;
  return InfoAt(zone, moment);
}
