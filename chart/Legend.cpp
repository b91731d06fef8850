// The legend beside the wheel: title, place and times, house cusps, the
// person and the angles, the body list and, in a natal chart, the aspect
// grid; in a transit chart, in the grid's place, the transit's moment, its
// bodies and their aspects to the natal planets.
#include <cmath>
#include <cstdio>
#include <string>

#include "chart/ChartSummary.h"
#include "chart/Houses.h"
#include "chart/Palette.h"
#include "chart/TransitAspects.h"
#include "chart/WheelPainter.h"
#include "tools/DegMin.h"

namespace {

std::string Format(const char* format, int a, int b) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// Degrees and minutes of an angle of 0° or more, both cut to whole numbers.
std::string DegMin(double v) {
  const int deg = static_cast<int>(v);
  const int min = static_cast<int>((v - deg) * 60.0);
  return Format("%02d:%02d", deg, min);
}

// Degrees and minutes of a geographic coordinate, both two digits at least;
// the degrees keep the sign (a coordinate under a degree shows "00", and the
// label before it says east or west).
std::string CoordinateDegMin(double v) {
  const DegMinParts parts = DegMinPartsOf(v);
  const long long degrees = parts.negative ? -parts.degrees : parts.degrees;
  return Format("%02d:%02d", static_cast<int>(degrees), static_cast<int>(parts.minutes));
}

}  // namespace

void WheelPainter::DrawLegend() {
  // Title and chart kind.
  SetFont(kSongFontName, 11, Colors::kRed);
  int y = 2;
  canvas_.TextOut(2, y, "Vardeno天文占星");
  y += 2 * g_.charHeight;
  canvas_.TextOut(2, y, IsTransit() ? "流年盘" : "本命盘");

  // Place and times, level with the bottom of the wheel.
  SetFont(kSongFontName, 9, Colors::kBlack);
  const int bottom = static_cast<int>(g_.cy + WheelRings::kSignOuter * g_.width);
  y = bottom;
  canvas_.TextOut(2, y, "时区:" + ZoneName(chart_.Birth().zone));
  y += g_.charHeight + 6;
  canvas_.TextOut(2, y,
                  std::string(chart_.Birth().longitude >= 0 ? "东经:" : "西经:") +
                      CoordinateDegMin(chart_.Birth().longitude) + " ");
  y += g_.charHeight + 6;
  canvas_.TextOut(
      2, y, std::string(chart_.Birth().latitude >= 0 ? "北纬:" : "南纬:") + CoordinateDegMin(chart_.Birth().latitude));
  y += 2 * g_.charHeight;
  canvas_.TextOut(2, y,
                  "公历:" + std::to_string(chart_.times.solarDate.year) + "年" +
                      std::to_string(chart_.times.solarDate.month) + "月" + std::to_string(chart_.times.solarDate.day) +
                      "日" + std::to_string(chart_.times.solarDate.hour) + "时" +
                      std::to_string(chart_.times.solarDate.minute) + "分");
  y += g_.charHeight + 3;
  const ChineseCalendar calendar;
  std::string lunar = "农历:" + calendar.ChineseNumeralText(chart_.times.lunarDate.year) + "年";
  std::string month =
      chart_.times.lunarDate.month == 1 ? "正月" : calendar.ChineseNumeralText(chart_.times.lunarDate.month) + "月";
  if (chart_.times.lunarDate.leap) month = "闰" + month;
  std::string day = calendar.ChineseNumeralText(chart_.times.lunarDate.day) + "日";
  if (chart_.times.lunarDate.day >= 1 && chart_.times.lunarDate.day <= 10) day = "初" + day;
  lunar +=
      month + day + std::string(ChineseCalendar::BranchNames[DoubleHourBranch(chart_.times.lunarDate.hour)]) + "时";
  canvas_.TextOut(2, y, lunar);

  // House cusps below the wheel, three houses a line.
  SetFont(kSongFontName, 9, Colors::kBlue);
  y = bottom;
  for (int u = 0; u < 4; ++u) {
    std::string line;
    for (int i = 3 * u; i < 3 * u + 3; ++i) {
      const double cusp = chart_.cusps[i];
      const int sign = std::min(11, static_cast<int>(cusp / 30.0));
      line += Format("%02d-", i + 1, 0) + std::string(SignNames[sign]) + DegMin(cusp - 30.0 * sign) + " ";
    }
    canvas_.TextOut(g_.cx - 100, y, line);
    y += g_.charHeight + 3;
  }

  // The person, the Sun, the ascendant and the midheaven.
  SetFont(kSongFontName, 9, Colors::kRed);
  const int personX = static_cast<int>(g_.cx + 0.22f * g_.width + 10);
  y = 4;
  canvas_.TextOut(personX, y, "姓名:" + chart_.Birth().name + "。  " + (chart_.Birth().male ? "男命" : "女命"));
  const struct {
    const char* label;
    const BodyPosition* point;
  } angles[] = {{"太阳星座:", &chart_.bodies[Sun]}, {"生辰星座:", &chart_.ascendant}, {"中天星座:", &chart_.midheaven}};
  for (const auto& a : angles) {
    y += g_.charHeight + 3;
    canvas_.TextOut(personX, y,
                    std::string(a.label) + std::string(SignNames[a.point->sign]) + DegMin(a.point->degInSign) +
                        ",主宰:" + std::string(BodyNames[SignRulers[a.point->sign]]));
  }
  // Under the angles, in the free line above the body list: the chosen house
  // system has no cusps at this latitude, and the houses are equal houses.
  if (chart_.housesFellBack)
    canvas_.TextOut(
        personX, y + g_.charHeight + 3,
        "极圈内无" + std::string(HouseSystemNames[static_cast<int>(chart_.chosenHouseSystem)]) + "宫位，改用等宫制");

  // Every body: sign and degrees (逆 after them while retrograde, in the
  // room of the two spaces, so the columns stay), house and degrees past its
  // cusp.
  SetFont(kSongFontName, 9, Colors::kBlue);
  const int listX = static_cast<int>(g_.cx + 0.35f * g_.width + 10);
  y += 3 * g_.charHeight + 3;
  for (int k = 0; k < kBodyCount; ++k) {
    const BodyPosition& b = chart_.bodies[k];
    canvas_.TextOut(listX, y,
                    std::string(BodyShortNames[k]) + " " + std::string(SignNames[b.sign]) + DegMin(b.degInSign) +
                        (b.retrograde ? "逆" : "  ") + Format("%02d宫", b.house + 1, 0) + DegMin(b.degInHouse));
    y += g_.charHeight + 3;
  }
  listBottom_ = y;

  if (IsTransit()) return;

  // The aspect grid: planets in the header row and column, aspects in red.
  const int x0 = static_cast<int>(g_.cx + 0.25f * g_.width + 3);
  const int y0 = y + 10;
  const int cw = (g_.width - 2 - x0) / 11;
  const int ch = (g_.height - 2 - y0) / 11;
  canvas_.SetPenColor(LinePen(Colors::kBlack));
  auto cellText = [&](int row, int column, std::string_view text) {
    canvas_.TextOut(x0 + column * cw + (cw - g_.charWidth) / 2, y0 + row * ch + (ch - g_.charHeight) / 2, text);
  };
  for (int u = 0; u <= 11; ++u) {
    canvas_.Line(x0, y0 + u * ch, x0 + 11 * cw, y0 + u * ch);
    canvas_.Line(x0 + u * cw, y0, x0 + u * cw, y0 + 11 * ch);
    if (u > 0 && u < 11) {
      cellText(u, 0, BodyShortNames[u - 1]);
      cellText(0, u, BodyShortNames[u - 1]);
    }
  }
  // The chart's own aspects, each pair in its row and in its column.
  SetFontColor(Colors::kRed);
  for (const AspectPair& p : chart_.aspects) {
    if (p.first >= kPlanetCount || p.second >= kPlanetCount) continue;
    cellText(p.first + 1, p.second + 1, AspectGridNames[p.aspect]);
    cellText(p.second + 1, p.first + 1, AspectGridNames[p.aspect]);
  }
}

int WheelPainter::DrawColumns(const std::vector<Run>& entries, int x, int y, int right, int bottom) {
  const int lineHeight = canvas_.TextHeight("字") + 2;
  const int gap = canvas_.TextWidth("字") / 2;
  if (entries.empty()) return y;
  // The most columns whose widest entries fit side by side.
  int columns = 1;
  std::vector<int> widths;
  for (int c = 3; c >= 1; --c) {
    widths.assign(c, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) widths[i % c] = std::max(widths[i % c], RunWidth(entries[i]));
    int total = (c - 1) * gap;
    for (int w : widths) total += w;
    if (total <= right - x || c == 1) {
      columns = c;
      break;
    }
  }
  const int lines = std::max(1, (bottom - y) / lineHeight);
  const std::size_t room = static_cast<std::size_t>(lines) * columns;
  const bool cut = entries.size() > room;
  const std::size_t shown = cut ? room - 1 : entries.size();
  int column = 0, cx = x;
  for (std::size_t i = 0; i <= shown; ++i) {
    if (i == shown) {
      if (!cut) break;
      TextRun(cx, y, {{"另有" + std::to_string(entries.size() - shown) + "个", Colors::kBlack}});
    } else {
      TextRun(cx, y, entries[i]);
    }
    if (++column == columns) {
      column = 0;
      cx = x;
      y += lineHeight;
    } else {
      cx += widths[column - 1] + gap;
    }
  }
  return column == 0 ? y : y + lineHeight;
}

void WheelPainter::DrawTransitLegend() {
  // In the aspect grid's place: the transit's moment, where its bodies
  // stand, and the aspects they make to the natal planets, tightest first.
  const TransitTime& m = transit_->moment;
  SetFont(kSongFontName, 9, Palette::kTransit);
  const int x0 = static_cast<int>(g_.cx + 0.26f * g_.width);
  const int right = g_.width - 2, bottom = g_.height - 2;
  int y = listBottom_ + 10;
  canvas_.TextOut(x0, y, "流年盘(内圈):");
  y += g_.charHeight + 3;
  const std::string line = "公历:" + std::to_string(m.year) + "-" + std::to_string(m.month) + "-" +
                           std::to_string(m.day) + " " + std::to_string(m.hour) + ":" + std::to_string(m.minute) +
                           "  时区:" + ZoneName(transit_->zoneHours);
  canvas_.TextOut(x0, y, line);
  y += g_.charHeight + 3;

  SetFont(kSongFontName, 8, Palette::kTransit);
  std::vector<Run> places;
  for (int k = 0; k < kBodyCount; ++k) {
    const double lon = transit_->longitudes[k];
    const int sign = SignOf(lon);
    places.push_back({{std::string(BodyShortNames[k]) + ":" + std::string(SignNames[sign]) + DegMin(lon - 30.0 * sign) +
                           (transit_->retrograde[k] ? "逆" : ""),
                       Palette::kTransit}});
  }
  y = DrawColumns(places, x0, y, right, bottom) + 3;

  std::vector<Run> aspects;
  for (const TransitAspect& a : FindTransitAspects(*transit_, chart_)) {
    const bool easy = a.aspect == 1 || a.aspect == 3;
    aspects.push_back({{std::string(BodyShortNames[a.transitBody]), Palette::kTransit},
                       {std::string(AspectGridNames[a.aspect]), a.aspect == 0 ? Colors::kBlack
                                                                : easy        ? Palette::kEasyAspect
                                                                              : Palette::kHardAspect},
                       {std::string(BodyShortNames[a.natalBody]), Palette::kPlanet},
                       {DegreesMinutes(a.orb), Colors::kBlack}});
  }
  if (aspects.empty()) aspects.push_back({{"流年与本命无相位", Colors::kBlack}});
  DrawColumns(aspects, x0, y, right, bottom);
}
