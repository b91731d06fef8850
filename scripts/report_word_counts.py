#!/usr/bin/python3
"""Counts the words that recur within one report, over 24 reports (the twelve
Sun signs, a man's and a woman's chart each), to find words an editor would
vary.

Each report is cast with sidero-cli, its headings are removed, and the rest is
segmented with jieba (Debian: apt-get install python3-jieba). Function words
(pronouns, adverbs, conjunctions, prepositions, particles, numerals, measure
words), the names of signs, planets and houses and the plain topic words of
the report's sections are not counted; neither are single characters.

    scripts/report_word_counts.py [--cli build/sidero-cli] [--limit 10] [--top 5]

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
# A birth date in the middle of each sign, Aries first; noon in Beijing.
DATES = ["1991-4-5", "1991-5-5", "1991-6-5", "1991-7-7", "1991-8-7", "1991-9-7",
         "1991-10-7", "1991-11-7", "1991-12-7", "1991-1-5", "1991-2-5", "1991-3-5"]
BODIES = ["太阳", "月亮", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星"]
HOUSES = ["命宫", "财帛宫", "兄弟宫", "田宅宫", "子女宫", "健康宫", "夫妻宫", "疾厄宫", "迁移宫",
          "事业宫", "福德宫", "玄秘宫"]
NUMERALS = ["一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"]

# Part-of-speech tags of jieba's tag set that mark function words.
FUNCTION_TAGS = ("r", "d", "c", "p", "u", "m", "q", "f", "y", "e", "o", "x", "w", "t")
# Words that carry the grammar more than the meaning and that jieba tags as
# verbs, nouns or adjectives.
LIGHT_WORDS = set("""
时候 觉得 能够 需要 成为 变得 得到 进行 出现 知道 这种 那种 一些 所有 东西 地方 事情 方面 方式 之间 之中 之外 之后
比如 例如 其实 甚至 只是 不过 而是 还有 容易 可能 应该 愿意 喜欢 能让 让你 使你 给你 带着 带来 来说 看来 对于 有时 有些
对方 别人 身边 生活 人生 不会 最好 事情 时间 问题 自我 内心 心里 特质 星座 行星 相位 宫位 星盘 上升 世代 本命
""".split())
# The plain topic words of the report's sections.
TOPIC_WORDS = set("""
工作 事业 职业 朋友 感情 关系 爱情 恋爱 婚姻 伴侣 家庭 家人 金钱 投资 赚钱 老板 同事 性格 个性 血型 月相 思考
恋人 对象 结婚 另一半 配对 缘分 性爱 男生 女生 男人 女人 指数 财富 理财 信用 正义感 性感 暴力 抑郁 健忘 桃花
""".split())


def Names():
    names = set(BODIES) | set(HOUSES) | {"上升点", "天顶", "天底", "下降点"}
    for s in SIGNS:
        names |= {s, s + "座"}
    for n in NUMERALS:
        names.add("第" + n + "宫")
    return names


def Report(cli, date, female, path):
    args = [cli, "cast", "--date", date, "--time", "12:00", "--lon", "116:24", "--lat", "39:54",
            "--report", path]
    if female:
        args.append("--female")
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    with open(path, encoding="utf-8") as f:
        return f.read()


def Count(text, skip):
    # Headings: 【…】, the section headings ending in ":", the star headings.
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
    skip = Names() | LIGHT_WORDS | TOPIC_WORDS
    worst = (0, "", "")
    over = 0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "report.txt")
        for s, date in enumerate(DATES):
            for female in (False, True):
                counts = Count(Report(options.cli, date, female, path), skip)
                label = SIGNS[s] + ("女" if female else "男")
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
