// The coefficient button in a freshly opened page, headless Chromium (a benchmark, not a
// test):
//   node bench/web/erster_klick_bench.mjs [runs] [pause in ms]
// Each run opens the page in a new tab, waits for the first picture, then as long as a person
// would before choosing (the pause, 1000 ms unless given), chooses curve 15 and, 300 ms later,
// clicks the coefficient button nine times, 20 ms apart, each click timed from the click to
// the pixels on the canvas (the click handler, synchronous). Then twenty more clicks give the
// warm figure. Also printed: when the page's warming in idle time ended (the mark
// formkurve-aufgewaermt, if the page has it), after the first picture.
// Prints the median and range over all runs of the first click, of the first nine clicks and
// of the warm clicks. FK_SEITE names the page to measure (two pages: measure them by turns).
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const wurzel = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(join(wurzel, 'tests/web/package.json'));
const { chromium } = require('@playwright/test');

const seite = pathToFileURL(process.env.FK_SEITE || join(wurzel, 'build/web/formkurve.html')).href;
const laeufe = Number(process.argv[2] || 11);
const pause = Number(process.argv[3] ?? 1000);

function bericht(name, werte) {
  const s = [...werte].sort((a, b) => a - b);
  const ms = (x) => `${x.toFixed(1)} ms`;
  console.log(`${name}: median ${ms(s[Math.floor(s.length / 2)])}, range ${ms(s[0])} … ` +
    `${ms(s[s.length - 1])} (${s.length} clicks)`);
}

// Clicks the coefficient button `n` times, each in a task of its own as a person's clicks
// are; the handler's time of each.
async function klicks(page, n) {
  return page.evaluate((n) => new Promise((fertig) => {
    const knopf = document.getElementById('B_kenn');
    const zeiten = [];
    const eins = () => {
      const t0 = performance.now();
      knopf.click();
      zeiten.push(performance.now() - t0);
      if (zeiten.length < n) setTimeout(eins, 20);
      else fertig(zeiten);
    };
    eins();
  }), n);
}

const browser = await chromium.launch({
  executablePath: process.env.FK_CHROMIUM || '/usr/bin/chromium',
});
try {
  const erster = [];
  const neun = [];
  const warm = [];
  const gewaermt = [];
  for (let i = 0; i < laeufe; ++i) {
    const ctx = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await ctx.newPage();
    await page.goto(seite);
    await page.locator('#bild[data-ready]').waitFor();
    await page.waitForTimeout(pause);
    await page.selectOption('#CB_kenn', { index: 14 });
    await page.waitForTimeout(300);
    const zeiten = await klicks(page, 9);
    erster.push(zeiten[0]);
    neun.push(...zeiten);
    warm.push(...(await klicks(page, 20)));
    const m = await page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType('mark').map((e) => [e.name, e.startTime])));
    if ('formkurve-aufgewaermt' in m) {
      gewaermt.push(m['formkurve-aufgewaermt'] - m['formkurve-erstes-bild']);
    }
    await ctx.close();
  }
  console.log(`${laeufe} fresh pages, curve 15, ${pause} ms after the first picture:`);
  bericht('first click', erster);
  bericht('first nine clicks', neun);
  bericht('twenty clicks after them (warm)', warm);
  if (gewaermt.length > 0) {
    const s = gewaermt.sort((a, b) => a - b);
    console.log(`warming ended after the first picture: median ${s[s.length >> 1].toFixed(0)} ms, ` +
      `range ${s[0].toFixed(0)} … ${s[s.length - 1].toFixed(0)} ms`);
  }
} finally {
  await browser.close();
}
