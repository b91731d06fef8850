#!/usr/bin/python3
"""Counts the words that recur within one report, over 28 reports (24 births
chosen to cover every Sun sign, both sexes, the four blood types, places from
哈尔滨 to 乌鲁木齐 and 海口, and charts with stellia, patterns and planets on
the angles, and the four births of the report review), to find words an
editor would vary.

Each report is cast with sidero-cli, with its points (--points: the section
凯龙与虚点 read too), its headings are removed, and the rest is
segmented with jieba (Debian: apt-get install python3-jieba). Only function
words are not counted: words jieba tags as pronouns, adverbs, conjunctions,
prepositions, particles, numerals, measure words, locatives, interjections,
onomatopoeia, time words or punctuation; and the names the report states facts
with (the signs, planets, points, houses and angles, and 星座, 行星, 相位, 宫位, 星盘,
上升), which no editor can vary. Single characters are not counted either.

    scripts/report_word_counts.py [--cli build/sidero-cli] [--limit 10] [--top 3]

Prints, for each report, its words seen more than --limit times (or its --top
most frequent words), and at the end the worst figure over all reports. Exits
with 1 when some word exceeds the limit. Not run by the build.
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

import jieba
import jieba.posseg

SIGNS = ["白羊", "金牛", "双子", "巨蟹", "狮子", "处女", "天秤", "天蝎", "射手", "摩羯", "水瓶", "双鱼"]
BODIES = ["太阳", "月亮", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星", "升交点", "降交点",
          "北交点", "南交点", "凯龙", "凯龙星", "莉莉丝", "黑月", "福点"]
HOUSES = ["命宫", "财帛宫", "兄弟宫", "田宅宫", "子女宫", "健康宫", "夫妻宫", "疾厄宫", "迁移宫",
          "事业宫", "福德宫", "玄秘宫"]
NUMERALS = ["一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"]
TERMS = ["星座", "行星", "相位", "宫位", "星盘", "上升", "上升点", "下降点", "天顶", "天底"]

# name, sex (F/M), date, time, longitude, latitude, blood type
BIRTHS = [
    ("刘一鸣", "M", "1984-4-2", "6:15", "116:24", "39:54", "A"),      # 北京, Aries
    ("何晓静", "F", "1979-5-11", "13:40", "121:28", "31:14", "B"),    # 上海, Taurus
    ("孙浩然", "M", "1993-6-3", "22:05", "113:16", "23:08", "O"),     # 广州, Gemini
    ("周婉清", "F", "1968-7-9", "4:50", "104:04", "30:40", "AB"),     # 成都, Cancer
    ("吴志强", "M", "1958-8-5", "11:20", "126:38", "45:45", "O"),     # 哈尔滨, Leo
    ("郑雨欣", "F", "2001-9-1", "17:30", "108:56", "34:16", "A"),     # 西安, Virgo
    ("王浩宇", "M", "1997-10-12", "9:10", "114:18", "30:35", "B"),    # 武汉, Libra
    ("冯静怡", "F", "1972-11-8", "20:45", "118:47", "32:03", "O"),    # 南京, Scorpio
    ("陈嘉豪", "M", "1989-12-4", "2:30", "110:21", "20:02", "AB"),    # 海口, Sagittarius
    ("杨慧敏", "F", "1962-2-4", "10:00", "116:24", "39:54", "A"),     # 北京, the 1962 stellium in Aquarius
    ("黄俊杰", "M", "1996-2-10", "15:25", "87:37", "43:49", "B"),     # 乌鲁木齐, Aquarius
    ("林诗涵", "F", "2004-3-8", "7:55", "120:09", "30:16", "O"),      # 杭州, Pisces
    ("赵立新", "M", "1950-1-15", "23:20", "117:12", "39:08", "A"),    # 天津, Capricorn, late 子 hour
    ("钱美玲", "F", "1986-8-20", "0:40", "102:43", "25:02", "B"),     # 昆明, Leo
    ("许文博", "M", "2010-5-30", "18:00", "91:07", "29:39", "O"),     # 拉萨, Gemini
    ("马晓燕", "F", "1975-12-22", "12:12", "106:33", "29:34", "AB"),  # 重庆, Capricorn ingress
    ("朱明哲", "M", "1966-3-26", "8:40", "113:39", "34:45", "A"),     # 郑州, Aries
    ("韩雪", "F", "1991-7-27", "21:15", "123:25", "41:48", "B"),      # 沈阳, Leo
    ("曹宇航", "M", "2000-1-1", "0:05", "114:10", "22:18", "O"),      # 香港, Capricorn
    ("邓佳琪", "F", "1982-10-30", "16:50", "119:18", "26:05", "A"),   # 福州, Scorpio
    ("彭建军", "M", "1970-6-21", "5:05", "112:59", "28:12", "AB"),    # 长沙, solstice
    ("蒋欣然", "F", "1994-4-25", "19:35", "103:50", "36:03", "O"),    # 兰州, Taurus
    ("唐宏伟", "M", "1955-9-28", "14:00", "117:00", "36:40", "B"),    # 济南, Libra
    ("苏婷", "F", "2008-11-17", "3:20", "108:20", "22:49", "A"),      # 南宁, Scorpio
    # The report review's four births.
    ("林晓梅", "F", "1962-8-14", "23:40", "104:04", "30:40", "B"),
    ("赵建国", "M", "1975-11-23", "5:36", "126:38", "45:45", "O"),
    ("陈思雨", "F", "1990-1-10", "14:25", "113:16", "23:08", "A"),
    ("王子轩", "M", "2008-6-18", "21:50", "87:37", "43:49", "AB"),
]

# Part-of-speech tags of jieba's tag set that mark function words.
FUNCTION_TAGS = ("r", "d", "c", "p", "u", "m", "q", "f", "y", "e", "o", "x", "w", "t")


def Names():
    names = set(BODIES) | set(HOUSES) | set(TERMS)
    for s in SIGNS:
        names |= {s, s + "座"}
    for n in NUMERALS:
        names.add("第" + n + "宫")
    return names


def Report(cli, birth, path):
    name, sex, date, time, lon, lat, blood = birth
    args = [cli, "cast", "--name", name, "--date", date, "--time", time, "--lon", lon, "--lat", lat,
            "--blood", blood, "--points", "--report", path]
    if sex == "F":
        args.append("--female")
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    with open(path, encoding="utf-8") as f:
        return f.read()


def Count(text, skip):
    # Headings: 【…】, the section headings ending in "：", the star headings.
    text = re.sub(r"【[^】]*】", "\n", text)
    text = re.sub(r"^.*[:：]$", "", text, flags=re.M)
    text = re.sub(r"★(性格特征|职业财富|婚姻爱情|指数分析)", "", text)
    text = re.sub(r"[★☆]+（\d+分）", "", text)
    counts = collections.Counter()
    for word in jieba.posseg.cut(text):
        w, tag = word.word, word.flag
        if len(w) < 2 or not re.match(r"[\u4e00-\u9fff]", w):
            continue
        if tag.startswith(FUNCTION_TAGS) or w in skip:
            continue
        counts[w] += 1
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/sidero-cli")
    parser.add_argument("--limit", type=int, default=10)
    parser.add_argument("--top", type=int, default=3)
    options = parser.parse_args()
    jieba.setLogLevel(60)
    skip = Names()
    # The names are words of their own: "第十宫（事业宫）" holds no 事业.
    for name in skip:
        jieba.add_word(name)
    worst = (0, "", "")
    over = 0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "report.txt")
        for birth in BIRTHS:
            counts = Count(Report(options.cli, birth, path), skip)
            label = birth[0] + ("女" if birth[1] == "F" else "男") + " " + birth[2]
            top = counts.most_common()
            shown = [(w, n) for w, n in top if n > options.limit] or top[: options.top]
            over += sum(1 for _, n in top if n > options.limit)
            print(label, " ".join(f"{w}{n}" for w, n in shown))
            if top and top[0][1] > worst[0]:
                worst = (top[0][1], top[0][0], label)
    print(f"worst: {worst[1]} {worst[0]} times ({worst[2]}); words over {options.limit}: {over}")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
