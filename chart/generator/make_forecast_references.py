#!/usr/bin/env python3
"""Writes the independent reference table of the forecasting tests.

The reference is the Swiss Ephemeris 2.10.03 as Debian packages it (the
programme `swetest` from package swetest, its ephemeris files for 1800-2400
from package swe-basic-data), run as a separate programme:

    apt-get install swetest swe-basic-data
    python3 chart/generator/make_forecast_references.py

It writes tests/chart/ReferenceForecasts.inc with
  - natal places: the ten bodies, the ascendant and the midheaven of nine
    births from 1900 to 2011 (Placidus houses), each from
        swetest -edir/usr/share/libswe/ephe -bD.M.Y -utH:M -houseLON,LAT,P -p0123456789 -fl -head
  - transit hits: every instant in one year per birth (1905 ... 2099) at
    which Jupiter, Saturn, Uranus, Neptune or Pluto stands at a natal place
    plus or minus an aspect's angle (0, 60, 90, 120, 180 degrees), and every
    station of those planets in the year: found from a day-by-day run
        swetest -edir/usr/share/libswe/ephe -bjJD -pP -fls -head -nN -s1
    and refined by Newton's method on single evaluations
        swetest -edir/usr/share/libswe/ephe -bjJD -pP -fls -head
    (a crossing until it moves by less than 1e-7 day); a station is where the
    apparent longitude stops: a zero of its rate over half a day,
        swetest -edir/usr/share/libswe/ephe -bjJD -pP -fL -head -n2 -s0.5
    (longitudes to 0.0001"; the speed swetest prints is not quite the rate of
    its own longitudes, by up to 0.02" a day for Pluto), found by the secant
    kept in its bracket until that is 1e-6 day wide;
  - solar and lunar returns: the instant after a birthday (or a month's
    start) at which the Sun (the Moon) stands at the natal longitude of the
    first table, refined the same way;
  - progressions: the ten bodies at the birth instant plus N days, N = the
    years from the birth to a date in tropical years of 365.242190 days, from
        swetest -edir/usr/share/libswe/ephe -bjJD -ut -p0123456789 -fl -head
Every instant is a Julian date in Terrestrial Time (the time of -bj) unless
marked UT. Every row or group carries its command line. Run by hand; the
output is committed, and neither the build nor the tests need swetest.
"""
import datetime
import math
import os
import re
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EPHE = "-edir/usr/share/libswe/ephe"
PLANETS = "0123456789"  # Sun, Moon, Mercury ... Pluto: the order of the program's bodies
SLOW = [5, 6, 7, 8, 9]   # Jupiter ... Pluto
ASPECTS = [0, 60, 90, 120, 180]
TROPICAL_YEAR = 365.242190

# China Standard Time clock readings of births, places (east longitude, north
# latitude), and the year of their transit list.
BIRTHS = [
    (1900, 3, 21, 6, 15, 116.4, 39.9, 1905), (1912, 7, 4, 23, 50, 121.47, 31.23, 1930),
    (1925, 11, 30, 12, 0, -74.0, 40.72, 1960), (1949, 10, 1, 15, 0, 116.4, 39.9, 1985),
    (1963, 9, 27, 2, 8, -43.2, -22.9, 2010), (1980, 12, 8, 22, 59, 2.35, 48.85, 2030),
    (1988, 7, 20, 14, 30, 121.47, 31.23, 2055), (1995, 4, 17, 8, 45, 126.63, 45.75, 2080),
    (2011, 3, 11, 13, 46, 141.0, 38.3, 2099),
]
# (birth, year) of the solar returns; (birth, year, month) of the lunar returns;
# (birth, date) of the progressions.
SOLAR_RETURNS = [(0, 1950), (1, 1913), (2, 2000), (3, 2049), (4, 2100), (5, 2025), (6, 2070), (7, 1996), (8, 2090)]
LUNAR_RETURNS = [(0, 1900, 5), (2, 1976, 2), (3, 2024, 12), (5, 2100, 12), (8, 2035, 7)]
PROGRESSIONS = [(0, (1930, 1, 1)), (1, (1992, 6, 30)), (3, (2025, 3, 1)), (5, (2045, 9, 9)), (8, (2100, 12, 31))]

calls = 0


def swetest(args):
    global calls
    calls += 1
    command = ["swetest", EPHE] + args + ["-head"]
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    return " ".join(command), [[float(w) for w in line.split()] for line in out.splitlines() if line.strip()]


def at(jd, planet):
    """Longitude and speed of one planet at a TT Julian date."""
    command, rows = swetest(["-bj%.9f" % jd, "-p%d" % planet, "-fls"])
    return command, rows[0][0], rows[0][1]


def degrees(line):
    """ddd°mm'ss.ssss as decimal degrees."""
    d, m, sec = re.match(r"\s*(\d+)\u00b0\s*(\d+)'\s*([\d.]+)", line).groups()
    return int(d) + int(m) / 60.0 + float(sec) / 3600.0


def central_speed(jd, planet):
    """The speed from the longitudes (to 0.0001") a quarter day either side:
    the rate of the apparent longitude itself, which a station stops."""
    command = ["swetest", EPHE, "-bj%.9f" % (jd - 0.25), "-p%d" % planet, "-fL", "-n2", "-s0.5", "-head"]
    global calls
    calls += 1
    out = [line for line in subprocess.run(command, capture_output=True, text=True, check=True).stdout.splitlines()
           if line.strip()]
    return " ".join(command), ((degrees(out[1]) - degrees(out[0]) + 180.0) % 360.0 - 180.0) / 0.5


def wrap(d):
    return (d + 180.0) % 360.0 - 180.0


def universal_day(year, month, day, hour, minute):
    """Date and time in UT of a China Standard Time reading."""
    t = datetime.datetime(year, month, day, hour, minute) - datetime.timedelta(hours=8)
    return t


def julian_day(t):
    """Julian date of a datetime (its own time scale)."""
    return 2440587.5 + (t - datetime.datetime(1970, 1, 1)).total_seconds() / 86400.0


def natal_places():
    rows, places = [], []
    for year, month, day, hour, minute, lon, lat, list_year in BIRTHS:
        t = universal_day(year, month, day, hour, minute)
        command, lines = swetest(["-b%d.%d.%d" % (t.day, t.month, t.year), "-ut%d:%02d" % (t.hour, t.minute),
                                  "-house%.4f,%.4f,P" % (lon, lat), "-p" + PLANETS, "-fl"])
        # Ten bodies, then the twelve cusps, then the ascendant and the midheaven.
        values = [r[0] for r in lines]
        place = values[:10] + [values[22], values[23]]
        places.append(place)
        rows.append("// %s\n{{%d, %d, %d, %d, %d}, %.4f, %.4f, %d, {%s}}," %
                    (command, year, month, day, hour, minute, lon, lat, list_year,
                     ", ".join("%.7f" % v for v in place)))
    return places, rows


def crossing(planet, target, jd):
    """Newton's method on single evaluations from `jd`."""
    for _ in range(30):
        command, lon, speed = at(jd, planet)
        step = wrap(lon - target) / speed
        jd -= step
        if abs(step) < 1e-7:
            return command, jd, speed
    raise RuntimeError("no convergence")


def station(planet, lo, hi):
    """The secant (Illinois) on the speed, kept in [lo, hi], until the bracket
    is 1e-6 day wide."""
    _, slo = central_speed(lo, planet)
    _, shi = central_speed(hi, planet)
    assert (slo > 0) != (shi > 0)
    direct_before = slo > 0
    side = 0
    command = ""
    while hi - lo > 1e-6:
        mid = (lo * shi - hi * slo) / (shi - slo)
        if not lo < mid < hi:
            mid = (lo + hi) / 2
        command, s = central_speed(mid, planet)
        if s == 0:
            return command, mid, direct_before
        if (s > 0) == (slo > 0):
            lo, slo = mid, s
            if side == -1:
                shi /= 2
            side = -1
        else:
            hi, shi = mid, s
            if side == 1:
                slo /= 2
            side = 1
    return command, (lo + hi) / 2, direct_before


def transits(places):
    hit_rows, station_rows = [], []
    for b, birth in enumerate(BIRTHS):
        year = birth[7]
        start = julian_day(datetime.datetime(year, 1, 1))
        days = (datetime.date(year + 1, 1, 1) - datetime.date(year, 1, 1)).days
        targets = []
        for p, natal in enumerate(places[b]):
            for k, angle in enumerate(ASPECTS):
                targets.append(((natal + angle) % 360.0, p, k))
                if 0 < angle < 180:
                    targets.append(((natal - angle) % 360.0, p, k))
        for planet in SLOW:
            command, run = swetest(["-bj%.1f" % start, "-p%d" % planet, "-fls", "-n%d" % (days + 1), "-s1"])
            station_rows.append("// %s" % command)
            for i in range(days):
                (l0, s0), (l1, s1) = run[i], run[i + 1]
                if (s0 > 0) != (s1 > 0):
                    # A day either side: the printed speed's zero may stand a
                    # little apart from the longitudes' own.
                    c, jd, direct_before = station(planet, start + i - 1, start + i + 2)
                    station_rows.append("// %s\n{%d, %d, %.7f, %s}," %
                                        (c, b, planet, jd, "true" if direct_before else "false"))
                for target, p, k in targets:
                    d0, d1 = wrap(l0 - target), wrap(l1 - target)
                    if abs(d1 - d0) < 90 and ((d0 < 0 <= d1) or (d1 < 0 <= d0)):
                        c, jd, speed = crossing(planet, target, start + i + (-d0 / (d1 - d0)))
                        if start <= jd < start + days:
                            hit_rows.append("// %s\n{%d, %d, %d, %d, %.7f, %.7f}," % (c, b, planet, p, k, jd, speed))
    return hit_rows, station_rows


def returns(places):
    rows = []
    for b, year in SOLAR_RETURNS:
        y, m, d, hh, mm = BIRTHS[b][:5]
        d = min(d, 28) if m == 2 else d
        guess = julian_day(universal_day(year, m, d, hh, mm))
        command, jd, _ = crossing(0, places[b][0], guess)
        rows.append("// %s\n{%d, 0, %d, 0, %.7f, %.9f}," % (command, b, year, places[b][0], jd))
    for b, year, month in LUNAR_RETURNS:
        start = julian_day(datetime.datetime(year, month, 1) - datetime.timedelta(hours=8))
        _, lon, _ = at(start, 1)
        command, jd, _ = crossing(1, places[b][1], start + ((places[b][1] - lon) % 360.0) / 13.176358)
        if jd < start:
            command, jd, _ = crossing(1, places[b][1], jd + 27.321582)
        rows.append("// %s\n{%d, 1, %d, %d, %.7f, %.9f}," % (command, b, year, month, places[b][1], jd))
    return rows


def progressions():
    rows = []
    for b, (year, month, day) in PROGRESSIONS:
        birth = universal_day(*BIRTHS[b][:5])
        # The date's midnight in China Standard Time, as the program's
        # `progress --to` takes it with --zone 8.
        target = datetime.datetime(year, month, day) - datetime.timedelta(hours=8)
        jd = julian_day(birth) + (julian_day(target) - julian_day(birth)) / TROPICAL_YEAR
        command, lines = swetest(["-bj%.9f" % jd, "-ut", "-p" + PLANETS, "-fl"])
        rows.append("// %s\n{%d, {%d, %d, %d}, {%s}}," %
                    (command, b, year, month, day, ", ".join("%.7f" % r[0] for r in lines)))
    return rows


def main():
    places, natal_rows = natal_places()
    hit_rows, station_rows = transits(places)
    return_rows = returns(places)
    progression_rows = progressions()
    text = ("// Generated by chart/generator/make_forecast_references.py with swetest 2.10.03 (%d runs); do not edit.\n"
            "// clang-format off\n"
            "// Each table is read with its FORECAST_ name defined (tests/chart/ReferenceForecasts.h).\n" % calls)
    for name, rows in (("FORECAST_NATAL_PLACES", natal_rows), ("FORECAST_TRANSIT_HITS", hit_rows),
                       ("FORECAST_STATIONS", station_rows), ("FORECAST_RETURNS", return_rows),
                       ("FORECAST_PROGRESSIONS", progression_rows)):
        text += "#ifdef %s\n%s\n#endif\n" % (name, "\n".join(rows))
    with open(os.path.join(ROOT, "tests/chart/ReferenceForecasts.inc"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
