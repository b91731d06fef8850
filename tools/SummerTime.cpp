#include "tools/SummerTime.h"

#include "platform/CivilTime.h"
#include "tools/PlaceChoice.h"

namespace {

constexpr std::string_view kXinjiang = "新疆";
constexpr std::string_view kXinjiangZone = "Asia/Urumqi";
// 新疆时间 when the database has no answer.
constexpr int kXinjiangHours = 6;
constexpr int kBeijingHours = 8;

SolarDate MinutesEarlier(const SolarDate& date, int minutes) {
  const ClockReading r =
      ShiftedByMinutes(ClockReading{date.year, date.month, date.day, date.hour, date.minute}, -minutes);
  return SolarDate{static_cast<int16_t>(r.year), static_cast<int16_t>(r.month), static_cast<int16_t>(r.day),
                   static_cast<int16_t>(r.hour), static_cast<int16_t>(r.minute)};
}

// "1小时", "2小时", "30分钟", "1小时30分钟".
std::string DurationText(int minutes) {
  std::string text;
  if (minutes >= 60) text += std::to_string(minutes / 60) + "小时";
  if (minutes % 60) text += std::to_string(minutes % 60) + "分钟";
  return text;
}

bool IsProvince(int province, std::string_view name) {
  const auto& names = PlaceChoice::ProvinceNames();
  return province >= 0 && province < static_cast<int>(names.size()) && names[province] == name;
}

}  // namespace

std::string_view ProvinceTimeZone(int province) {
  const auto& names = PlaceChoice::ProvinceNames();
  if (province < 0 || province >= PlaceChoice::UnknownProvince()) return {};
  const std::string& name = names[province];
  if (name == "香港") return "Asia/Hong_Kong";
  if (name == "澳门") return "Asia/Macau";
  if (name == "台湾省") return "Asia/Taipei";
  return "Asia/Shanghai";
}

bool BirthTimeAdvisor::ShowsSubtraction(const BirthTimeState& state) const {
  // Another city of the same region keeps the same clocks.
  return after_ && state.moment == after_->moment && state.zoneIndex == after_->zoneIndex &&
         ProvinceTimeZone(state.province) == ProvinceTimeZone(after_->province);
}

std::optional<SolarDate> BirthTimeAdvisor::ToSolar(const PanelMoment& m) const {
  if (m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59) return std::nullopt;
  if (m.year < 1 || m.month < 1 || m.month > 12 || m.day < 1 || m.day > 31) return std::nullopt;
  if (m.lunar) {
    const LunarDate lunar{static_cast<int16_t>(m.year),   static_cast<int16_t>(m.month),
                          static_cast<int16_t>(m.day),    static_cast<int16_t>(m.hour),
                          static_cast<int16_t>(m.minute), static_cast<uint8_t>(m.leapMonth ? 1 : 0)};
    SolarDate solar{};
    std::string message;
    if (!calendar_.LunarToSolar(lunar, m.leapMonth, solar, message)) return std::nullopt;
    return solar;
  }
  const SolarDate solar{static_cast<int16_t>(m.year), static_cast<int16_t>(m.month), static_cast<int16_t>(m.day),
                        static_cast<int16_t>(m.hour), static_cast<int16_t>(m.minute)};
  if (!calendar_.IsValidSolarDate(solar)) return std::nullopt;
  return solar;
}

std::optional<PanelMoment> BirthTimeAdvisor::FromSolar(const SolarDate& date, bool lunar) const {
  PanelMoment m;
  m.hour = date.hour;
  m.minute = date.minute;
  if (!lunar) {
    m.year = date.year;
    m.month = date.month;
    m.day = date.day;
    return m;
  }
  const LunarDate l = calendar_.SolarToLunar(date);
  if (l.year == 0) return std::nullopt;
  m.lunar = true;
  m.year = l.year;
  m.month = l.month;
  m.day = l.day;
  m.leapMonth = l.leap != 0;
  return m;
}

int BirthTimeAdvisor::SummerTimeMinutes(const BirthTimeState& state) const {
  const std::string_view zone = ProvinceTimeZone(state.province);
  const std::optional<SolarDate> solar = ToSolar(state.moment);
  if (zone.empty() || !solar) return 0;
  const std::optional<ZoneClockInfo> info =
      rules_.At(zone, solar->year, solar->month, solar->day, solar->hour, solar->minute);
  if (!info || !info->summerTime) return 0;
  // Only when the zone list shows the region's standard time: with the
  // summer-time zone chosen (东九区 for Beijing summer time) all is said.
  if (info->standardOffsetSeconds != ZoneHours(state.zoneIndex) * 3600) return 0;
  const int ahead = info->utcOffsetSeconds - info->standardOffsetSeconds;
  return ahead > 0 ? ahead / 60 : 0;
}

std::optional<int> BirthTimeAdvisor::XinjiangHours(const BirthTimeState& state) const {
  if (!IsProvince(state.province, kXinjiang)) return std::nullopt;
  int hours = kXinjiangHours;
  if (const std::optional<SolarDate> solar = ToSolar(state.moment)) {
    const std::optional<ZoneClockInfo> info =
        rules_.At(kXinjiangZone, solar->year, solar->month, solar->day, solar->hour, solar->minute);
    if (info && info->standardOffsetSeconds % 3600 == 0 && info->standardOffsetSeconds > 0 &&
        info->standardOffsetSeconds < 12 * 3600)
      hours = info->standardOffsetSeconds / 3600;
  }
  if (ZoneHours(state.zoneIndex) == hours) return std::nullopt;
  return hours;
}

std::vector<TimeNotice> BirthTimeAdvisor::Notices(const BirthTimeState& state) const {
  std::vector<TimeNotice> notices;
  if (ShowsSubtraction(state)) {
    notices.push_back(
        {TimeNoticeKind::SummerTimeSubtracted, "已按标准时间：钟表时间减去了夏令时提前的时间", "恢复钟表时间"});
  } else if (const int minutes = SummerTimeMinutes(state); minutes > 0) {
    notices.push_back({TimeNoticeKind::SummerTime, "该时间处于夏令时，钟表比标准时间快" + DurationText(minutes),
                       "减去" + DurationText(minutes)});
  }
  if (const std::optional<int> hours = XinjiangHours(state)) {
    const std::string zone = ZoneName(*hours);
    notices.push_back(
        {TimeNoticeKind::XinjiangTime,
         "新疆许多钟表用新疆时间（" + zone + "），比北京时间晚" + DurationText((kBeijingHours - *hours) * 60),
         "时区改为" + zone});
  }
  return notices;
}

BirthTimeState BirthTimeAdvisor::Apply(TimeNoticeKind kind, const BirthTimeState& state) {
  switch (kind) {
    case TimeNoticeKind::SummerTime: {
      const int minutes = SummerTimeMinutes(state);
      const std::optional<SolarDate> solar = ToSolar(state.moment);
      if (minutes <= 0 || !solar) return state;
      const std::optional<PanelMoment> earlier = FromSolar(MinutesEarlier(*solar, minutes), state.moment.lunar);
      if (!earlier) return state;
      BirthTimeState after = state;
      after.moment = *earlier;
      before_ = state;
      after_ = after;
      return after;
    }
    case TimeNoticeKind::SummerTimeSubtracted: {
      if (!ShowsSubtraction(state) || !before_) return state;
      const BirthTimeState restored = *before_;
      before_.reset();
      after_.reset();
      return restored;
    }
    case TimeNoticeKind::XinjiangTime: {
      const std::optional<int> hours = XinjiangHours(state);
      if (!hours) return state;
      BirthTimeState after = state;
      after.zoneIndex = *hours;  // east zones: the index is the hours
      return after;
    }
  }
  return state;
}
