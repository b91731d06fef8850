#!/usr/bin/env node
// Writes tests/calendar/data/lunar_javascript_reference.tsv: an independent
// Chinese calendar for 1800-1899 and 2051-2200 to check the reckoned years
// against. The reference is the npm package lunar-javascript (MIT licence),
// run here once; the build and the tests never run it.
//
//   npm install --prefix /tmp/lunar lunar-javascript@1.7.7
//   NODE_PATH=/tmp/lunar/node_modules scripts/calendar_reference.js > tests/calendar/data/lunar_javascript_reference.tsv
//
// Lines:
//   M <lunar year> <month, negative for a leap month> <Gregorian date of its first day>
//   T <Gregorian year> <term: 立春 or 夏至> <moment, UTC+8, to the second>
'use strict';
const { LunarYear, Lunar } = require('lunar-javascript');
const version = require('lunar-javascript/package.json').version;

const pad = (n, w = 2) => String(n).padStart(w, '0');
const out = [];
out.push(`# lunar-javascript ${version} (MIT), written by scripts/calendar_reference.js`);
const ranges = [[1800, 1899], [2051, 2200]];
for (const [first, last] of ranges) {
  for (let year = first; year <= last; ++year) {
    for (const month of LunarYear.fromYear(year).getMonths()) {
      if (month.getYear() !== year) continue;
      const solar = Lunar.fromYmd(year, month.getMonth(), 1).getSolar();
      out.push(`M\t${year}\t${month.getMonth()}\t${solar.getYear()}-${pad(solar.getMonth())}-${pad(solar.getDay())}`);
    }
    const table = Lunar.fromYmd(year, 6, 1).getJieQiTable();
    for (const name of ['立春', '夏至']) {
      const s = table[name];
      out.push(`T\t${year}\t${name}\t${s.toYmdHms()}`);
    }
  }
}
process.stdout.write(out.join('\n') + '\n');
