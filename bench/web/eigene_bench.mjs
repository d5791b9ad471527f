// Speed of the own characteristic in the page, headless Chromium (a benchmark, not a test):
//   node bench/web/eigene_bench.mjs [runs]
// - checking a formula as it is typed: the formula field's input event (the program reads the
//   formula and checks it on the driven band, the panel shows the message), for a 500-character
//   formula with kinks and for a short one
// - the analysis of an own characteristic with kinks, 201 orders: the coefficient button on
//   max(x;0)+abs(x-0,3)+0,2*x^2 at A = 0.8, B = 0.1, click to pixels (the analysis, the results
//   panel and the bar charts drawn)
// - the check of the costliest formulas of 500 characters (as tests/gemeinsam/schwere_formeln.h
//   makes them), each within the allowance of work: about 250 ms in the page
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const wurzel = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(join(wurzel, 'tests/web/package.json'));
const { chromium } = require('@playwright/test');

const seite = pathToFileURL(process.env.FK_SEITE || join(wurzel, 'build/web/formkurve.html')).href;
const laeufe = Number(process.argv[2] || 51);

function bericht(name, werte) {
  const s = [...werte].sort((a, b) => a - b);
  const ms = (x) => `${x.toFixed(2)} ms`;
  console.log(`${name}: median ${ms(s[Math.floor(s.length / 2)])}, range ${ms(s[0])} … ${ms(s[s.length - 1])}`);
}

// A formula of exactly 500 characters: smooth terms and kinks at different places.
function lange_formel() {
  let f = 'x';
  for (let k = 0; ; ++k) {
    const term = k % 3 === 0 ? `+0,1*abs(x-0,${k % 10}${k % 7})`
      : k % 3 === 1 ? `+0,2*tanh(${k % 9 + 1}*x)` : `+max(x;0,${k % 9})`;
    if (f.length + term.length > 498) break;
    f += term;
  }
  return `${f}+${'1'.padStart(499 - f.length, '0')}`;
}

function wiederholt(glied, fuge, laenge = 500) {
  let s = glied;
  while (s.length + fuge.length + glied.length <= laenge) s += fuge + glied;
  return s;
}
function verschachtelt(vorne, hinten, tiefe) {
  let s = 'x';
  for (let i = 0; i < tiefe; ++i) s = vorne + s + hinten;
  return s;
}
const schwere_formeln = [
  verschachtelt('tan(cos(9e3*', '))', 35),
  verschachtelt('acos(cos(9*', '))', 30),
  verschachtelt('cos(9e3*', ')', 40),
  wiederholt('log(2+sin(77*x))', '+'),
  wiederholt('acos(0.9*sin(30*x))', '+'),
  wiederholt('abs(sin(99*x))', '+'),
  wiederholt('atan(3e2*x)', '+'),
  `min(${wiederholt('atan(9*x-2)', ';', 495)})`,
  wiederholt('tanh(200*x-0.3)', '+'),
  wiederholt('exp(-(x/0.01)^2)', '+'),
];

const browser = await chromium.launch({
  executablePath: process.env.FK_CHROMIUM || '/usr/bin/chromium',
});
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  const formel = 'max(x;0)+abs(x-0,3)+0,2*x^2';
  await page.goto(`${seite}#kurve=16&A=0.8&B=0.1&formel=${encodeURIComponent(formel)}`);
  await page.locator('#bild[data-ready]').waitFor();

  // The coefficient button, click to pixels.
  const knopf = [];
  for (let i = 0; i < laeufe; ++i) {
    knopf.push(await page.evaluate(() => {
      const t0 = performance.now();
      document.getElementById('B_kenn').click();
      return performance.now() - t0;
    }));
  }
  bericht(`coefficient button, ${formel}, A = 0.8, B = 0.1`, knopf);
  // Typing: the input event of the formula field.
  await page.locator('#CB_kenn').selectOption({ index: 15 });
  const typen = [['500 characters', lange_formel(), laeufe], ['short', 'tanh(3*x)', laeufe]];
  for (const f of schwere_formeln) typen.push([`costly ${f.slice(0, 24)}…`, f, 5]);
  for (const [name, f, n] of typen) {
    const zeiten = [];
    for (let i = 0; i < n; ++i) {
      zeiten.push(await page.evaluate((f) => {
        const feld = document.getElementById('formel');
        feld.value = f;
        const t0 = performance.now();
        feld.dispatchEvent(new Event('input'));
        return performance.now() - t0;
      }, f));
    }
    const meldung = await page.locator('#eigene_meldung').textContent();
    bericht(`checking a formula as typed, ${name} (${f.length} characters; "${meldung}")`, zeiten);
  }
} finally {
  await browser.close();
}
