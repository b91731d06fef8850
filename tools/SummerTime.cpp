#include "tools/SummerTime.h"

#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "tools/PlaceChoice.h"

namespace {

constexpr std::string_view kXinjiang = "新疆";
constexpr std::string_view kXinjiangZone = "Asia/Urumqi";
// 新疆时间 when the database has no answer.
constexpr int kXinjiangHours = 6;
constexpr int kBeijingHours = 8;

// "UTC+9", or "夏令时UTC+10" for a summer clock.
std::string ClockName(const ClockInForce& clock) {
  return (clock.summerTime ? "夏令时" : "") + UtcOffsetSecondsText(clock.offsetSeconds);
}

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

std::string_view StateTimeZone(const BirthTimeState& state) {
  return state.timeZone.empty() ? ProvinceTimeZone(state.province) : std::string_view(state.timeZone);
}

UtcOffset ChosenOffset(const BirthTimeState& state) {
  return state.offset ? *state.offset : UtcOffset::OfHours(ZoneHours(state.zoneIndex));
}

namespace {

long long TodayFromClock() {
  const LocalDateTime now = Clock::Now();
  // The local clock read as UTC: hours off at most, which does not matter
  // for which standard time a place keeps today.
  return MinutesFromCivil(ClockReading{now.year, now.month, now.day, now.hour, now.minute}) * 60;
}

}  // namespace

BirthTimeAdvisor::BirthTimeAdvisor(const TimeZoneRules& rules, long long todayUtcSeconds)
    : rules_(rules), todayUtcSeconds_(todayUtcSeconds) {}

BirthTimeAdvisor::BirthTimeAdvisor(const TimeZoneRules& rules) : BirthTimeAdvisor(rules, TodayFromClock()) {}

bool BirthTimeAdvisor::ShowsSubtraction(const BirthTimeState& state) const {
  // Another city of the same region keeps the same clocks.
  return after_ && state.moment == after_->moment && ChosenOffset(state) == ChosenOffset(*after_) &&
         StateTimeZone(state) == StateTimeZone(*after_);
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

LocalTimeInZone BirthTimeAdvisor::ClocksAt(const BirthTimeState& state) const {
  const std::string_view zone = StateTimeZone(state);
  const std::optional<SolarDate> solar = ToSolar(state.moment);
  if (zone.empty() || !solar) return {};
  return ResolveLocalTime(rules_, zone,
                          ClockReading{solar->year, solar->month, solar->day, solar->hour, solar->minute});
}

std::optional<BirthTimeAdvisor::ClockFinding> BirthTimeAdvisor::FindClock(const BirthTimeState& state) const {
  const LocalTimeInZone t = ClocksAt(state);
  if (t.kind == LocalTimeKind::Unknown || t.clocks.empty()) return std::nullopt;
  const int chosen = ChosenOffset(state).Minutes() * 60;
  // Only when the panel shows the place's usual standard time or its
  // standard time of that day: any other zone was chosen knowingly.
  const std::optional<ClockInForce> today = ClockAtInstant(rules_, StateTimeZone(state), todayUtcSeconds_);
  bool standardChosen = today && today->standardOffsetSeconds == chosen;
  for (const ClockInForce& c : t.clocks) standardChosen = standardChosen || c.standardOffsetSeconds == chosen;
  if (!standardChosen) return std::nullopt;

  switch (t.kind) {
    case LocalTimeKind::Unique: {
      const ClockInForce& clock = t.clocks[0];
      if (clock.offsetSeconds == chosen) return std::nullopt;
      if (clock.summerTime && clock.standardOffsetSeconds == chosen && clock.offsetSeconds > chosen)
        return ClockFinding{TimeNoticeKind::SummerTime, clock, clock, clock.offsetSeconds - chosen};
      return ClockFinding{TimeNoticeKind::OtherClock, clock, clock, 0};
    }
    case LocalTimeKind::Ambiguous: {
      // Read as the later clock, the one chosen; the earlier one ran ahead.
      const ClockInForce &earlier = t.clocks[0], &later = t.clocks[1];
      if (later.offsetSeconds != chosen || earlier.offsetSeconds <= chosen) return std::nullopt;
      return ClockFinding{TimeNoticeKind::AmbiguousTime, earlier, later, earlier.offsetSeconds - chosen};
    }
    case LocalTimeKind::Skipped:
      return ClockFinding{TimeNoticeKind::SkippedTime, t.clocks[1], t.clocks[0], 0};
    case LocalTimeKind::Unknown:
      break;
  }
  return std::nullopt;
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
  if (ChosenOffset(state).Minutes() == hours * 60) return std::nullopt;
  return hours;
}

std::vector<TimeNotice> BirthTimeAdvisor::Notices(const BirthTimeState& state) const {
  std::vector<TimeNotice> notices;
  if (ShowsSubtraction(state)) {
    notices.push_back(
        {TimeNoticeKind::SummerTimeSubtracted, "已按标准时间：钟表时间减去了夏令时提前的时间", "恢复钟表时间"});
  } else if (const std::optional<ClockFinding> f = FindClock(state)) {
    const int minutes = f->subtractSeconds / 60;
    switch (f->kind) {
      case TimeNoticeKind::SummerTime:
        notices.push_back(
            {f->kind, "该时间处于夏令时，钟表比标准时间快" + DurationText(minutes), "减去" + DurationText(minutes)});
        break;
      case TimeNoticeKind::OtherClock:
        notices.push_back({f->kind,
                           "当时当地钟表用" + ClockName(f->clock) + "，不是所选的" + ChosenOffset(state).Text(),
                           "时区改为" + UtcOffsetSecondsText(f->clock.offsetSeconds)});
        break;
      case TimeNoticeKind::AmbiguousTime:
        notices.push_back({f->kind,
                           "该时间在夏令时结束那天出现了两次：先是" + ClockName(f->clock) + "，后是" +
                               ClockName(f->other) + "；现按后者计算",
                           "按夏令时减去" + DurationText(minutes)});
        break;
      case TimeNoticeKind::SkippedTime:
        notices.push_back(
            {f->kind,
             "当地钟表在这一天从" + ClockName(f->other) + "拨到" + ClockName(f->clock) + "，跳过了这个时间，它并不存在",
             ""});
        break;
      default:
        break;
    }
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
    case TimeNoticeKind::SummerTime:
    case TimeNoticeKind::AmbiguousTime: {
      const std::optional<ClockFinding> f = FindClock(state);
      const std::optional<SolarDate> solar = ToSolar(state.moment);
      if (!f || f->kind != kind || !solar) return state;
      const int minutes = f->subtractSeconds / 60;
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
      after.offset.reset();
      return after;
    }
    case TimeNoticeKind::OtherClock: {
      const std::optional<ClockFinding> f = FindClock(state);
      if (!f || f->kind != kind) return state;
      // The database's offset in whole minutes (a few early ones have seconds).
      const std::optional<UtcOffset> offset = UtcOffset::FromMinutes(f->clock.offsetSeconds / 60);
      if (!offset) return state;
      BirthTimeState after = state;
      after.zoneIndex = ZoneIndexOfHours(offset->NearestListHours());
      after.offset = offset->FitsZoneList() ? std::nullopt : offset;
      return after;
    }
    case TimeNoticeKind::SkippedTime:
      return state;
  }
  return state;
}
