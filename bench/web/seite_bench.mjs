// Speed of the page in headless Chromium (a benchmark, not a test):
//   node bench/web/seite_bench.mjs [runs]
// - first picture: from navigation (file://) until the first picture is on the canvas
// - the coefficient button on curve 15 (numeric stage) and on curve 1 (closed form), click to
//   pixels
// - a redraw cycle (the output trace button), click to pixels
// - a drag step of the drive's amplitude slider on curve 15 with the results shown, at
//   B = 0.2 (redraw, the true output's analysis and the results), input event to pixels
// "click to pixels" is the click handler with the canvas written (synchronous), and in
// brackets until the next frame has been painted.
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const wurzel = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(join(wurzel, 'tests/web/package.json'));
const { chromium } = require('@playwright/test');

const seite = pathToFileURL(process.env.FK_SEITE || join(wurzel, 'build/web/formkurve.html')).href;
const laeufe = Number(process.argv[2] || 21);

function median(werte) {
  const s = [...werte].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}
const ms = (x) => `${x.toFixed(1)} ms`;
function bericht(name, werte) {
  const s = [...werte].sort((a, b) => a - b);
  console.log(`${name}: median ${ms(median(s))}, range ${ms(s[0])} … ${ms(s[s.length - 1])}`);
}

// Clicks `id` in the page: handler time (pixels on the canvas) and time to the next frame.
async function klicken(page, id) {
  return page.evaluate((id) => new Promise((fertig) => {
    const el = document.getElementById(id);
    const t0 = performance.now();
    el.click();
    const t1 = performance.now();
    requestAnimationFrame(() => setTimeout(() => fertig([t1 - t0, performance.now() - t0]), 0));
  }), id);
}

const browser = await chromium.launch({
  executablePath: process.env.FK_CHROMIUM || '/usr/bin/chromium',
});
try {
  const erstes = [];
  const marken = {};
  for (let i = 0; i < laeufe; ++i) {
    const ctx = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await ctx.newPage();
    await page.goto(seite);
    await page.locator('#bild[data-ready]').waitFor();
    const m = await page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType('mark').map((e) => [e.name, e.startTime])));
    erstes.push(m['formkurve-erstes-bild']);
    for (const [name, t] of Object.entries(m)) (marken[name] ??= []).push(t);
    await ctx.close();
  }
  bericht('first picture after navigation', erstes);
  for (const [name, werte] of Object.entries(marken)) bericht(`  ${name}`, werte);

  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto(seite);
  await page.locator('#bild[data-ready]').waitFor();
  await page.selectOption('#CB_kenn', { index: 14 });
  const koeff = [];
  const koeff_frame = [];
  for (let i = 0; i < laeufe + 2; ++i) {
    const [t, f] = await klicken(page, 'B_kenn');
    if (i >= 2) { koeff.push(t); koeff_frame.push(f); } // two warm-up clicks
  }
  bericht('coefficient button, curve 15, click to pixels', koeff);
  bericht('  … to the next painted frame', koeff_frame);
  await page.selectOption('#CB_kenn', { index: 0 });
  const koeff1 = [];
  for (let i = 0; i < laeufe + 2; ++i) {
    const [t] = await klicken(page, 'B_kenn');
    if (i >= 2) koeff1.push(t);
  }
  bericht('coefficient button, curve 1 (closed form), click to pixels', koeff1);
  const neu = [];
  const neu_frame = [];
  for (let i = 0; i < laeufe + 2; ++i) {
    const [t, f] = await klicken(page, 'B_y');
    if (i >= 2) { neu.push(t); neu_frame.push(f); }
  }
  bericht('redraw cycle (output trace button), click to pixels', neu);
  bericht('  … to the next painted frame', neu_frame);

  await page.goto(`${seite}#kurve=15&A=0.6&B=0.2&ergebnisse=1`);
  await page.locator('#bild[data-ready]').waitFor();
  await page.click('#B_aussteuerung');
  const zug = [];
  const zug_frame = [];
  for (let i = 0; i < laeufe + 2; ++i) {
    // One slider step, as a drag gives it: 0.60, 0.61, … and back.
    const a = 60 + (i % 20 < 10 ? i % 10 : 10 - (i % 10));
    const [t, f] = await page.evaluate((a) => new Promise((fertig) => {
      const regler = document.getElementById('amplitude_regler');
      const t0 = performance.now();
      regler.value = String(a);
      regler.dispatchEvent(new Event('input', { bubbles: true }));
      const t1 = performance.now();
      requestAnimationFrame(() => setTimeout(() => fertig([t1 - t0, performance.now() - t0]), 0));
    }), a);
    if (i >= 2) { zug.push(t); zug_frame.push(f); }
  }
  bericht('drag step of the drive, curve 15, results shown, input to pixels', zug);
  bericht('  … to the next painted frame', zug_frame);
} finally {
  await browser.close();
}
