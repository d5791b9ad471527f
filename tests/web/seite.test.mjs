// The page against the desktop program: the same pixels as formkurve-export draws, the controls
// at their designed places, the construction's timing rules, the end and restart, the keyboard,
// and nothing loaded from anywhere.
import { test, expect } from '@playwright/test';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { PNG } from 'pngjs';
import { KONSTRUKTION_DAUER_MS, spielen } from './aktionen.mjs';
import {
  BREITE, HOEHE, SEITE, SEITE_URL, START, STEUERELEMENTE, beobachten, canvasBild, canvasPruefsumme,
  exportBild, oeffnen, pruefsumme, unterschied,
} from './hilfen.mjs';

async function gleichExport(page, zustand) {
  const d = unterschied(await canvasBild(page), exportBild(zustand));
  expect(d.anzahl, `differing pixels, first at ${d.erster}`).toBe(0);
}

test('start picture, title and focus; no error, no request', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  await gleichExport(page, START);
  expect(await page.locator('title').textContent()).toBe(
    '    PROGRAMM    FORMKURVE     Lehrprogramm Elektrotechnik    Version 07.01    Stand 06.09.15');
  await expect(page.locator('#B_kenn')).toBeFocused();
  await expect(page.locator('#CB_kenn option')).toHaveCount(16);
  await expect(page.locator('#CB_kenn')).toHaveValue('  1. Ursprungsgerade :     y = x');
  await expect(page.locator('#rg_x input').nth(0)).toBeChecked();
  expect(b.fehler).toEqual([]);
  expect(b.anfragen).toEqual([]);
});

// What the screen shows: the exporter's picture wherever no control stands over it; the
// label's element in particular must not hide the caption drawn in the picture.
test('the screen shows the picture unchanged around the controls', async ({ page }) => {
  await oeffnen(page);
  await page.click('#B_invertieren');
  const bild = await page.locator('#bild').boundingBox();
  const schirm = PNG.sync.read(await page.screenshot({ clip: bild }));
  const soll = exportBild({ ...START, invertiert: true });
  const controls = await page.evaluate(() => [...document.querySelectorAll(
    '#programm > button, #programm > select, #rg_x')].filter((e) => e.checkVisibility())
    .map((e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]));
  const unter = (x, y) => controls.some(([l, t, w, h]) => x >= l && x < l + w && y >= t && y < t + h);
  let abweichend = 0;
  let erster = null;
  for (let y = 0; y < HOEHE; ++y) {
    for (let x = 0; x < BREITE; ++x) {
      if (unter(x, y)) continue;
      const i = 4 * (y * BREITE + x);
      if (schirm.data.readUInt32LE(i) !== soll.readUInt32LE(i)) {
        if (abweichend++ === 0) erster = `(${x}, ${y})`;
      }
    }
  }
  expect(abweichend, `pixels on screen unlike the picture, first at ${erster}`).toBe(0);
});

// Each row: clicks from the start, and the state the exporter draws for it.
const faelle = [
  ['curve 3 with results', [['kurve', 3], ['koeff']]],
  ['curve 15, cosine, results (numeric stage)', [['kurve', 15], ['eingang', true], ['koeff']]],
  ['curve 9, cosine, x/y labelling, results', [['kurve', 9], ['eingang', true], ['xy'], ['koeff']]],
  ['curve 14 inverted with results', [['kurve', 14], ['invertieren'], ['koeff']]],
  ['monochrome', [['kurve', 6], ['invertieren'], ['sw'], ['koeff']]],
  ['monochrome, inverted back', [['invertieren'], ['sw'], ['invertieren']]],
  ['output hidden', [['kurve', 11], ['y']]],
  ['x/y labelling', [['kurve', 7], ['xy']]],
  ['finished construction', [['kurve', 5], ['eingang', true], ['konstruktion']]],
  ['construction, then results', [['kurve', 12], ['invertieren'], ['konstruktion'], ['koeff']]],
];

for (const [name, liste] of faelle) {
  test(`same pixels as the exporter: ${name}`, async ({ page }) => {
    const b = beobachten(page);
    await oeffnen(page);
    const z = await spielen(page, liste);
    await gleichExport(page, z);
    expect(b.fehler).toEqual([]);
  });
}

test('controls at their designed places, with their texts', async ({ page }) => {
  await oeffnen(page);
  const bild = await page.locator('#bild').boundingBox();
  expect([bild.width, bild.height]).toEqual([BREITE, HOEHE]);
  // B_sw is hidden at the start (black background): it is shown by inverting, below.
  const versteckt = ['B_sw'];
  const messen = async (e) => {
    const el = page.locator(`#${e.id}`);
    if (e.art !== 'auswahl' && e.art !== 'gruppe') {
      expect(await el.textContent(), e.id).toBe(e.text);
    }
    expect((await el.getAttribute('aria-label')) ?? '', e.id).toBe(e.name);
    const r = await el.boundingBox();
    const [l, t, w, h] = e.ort;
    const ist = [r.x - bild.x, r.y - bild.y, r.height];
    expect(ist, e.id).toEqual([l, t, h]);
    if (w > 0) expect(r.width, e.id).toBe(w);
  };
  for (const e of STEUERELEMENTE) {
    if (!versteckt.includes(e.id)) await messen(e);
  }
  await expect(page.locator('#B_sw')).toBeHidden();
  await page.click('#B_invertieren');
  await expect(page.locator('#B_sw')).toBeVisible();
  await messen(STEUERELEMENTE.find((e) => e.id === 'B_sw'));
  // The elements stand in the table's order, which is the tab order.
  const ids = await page.evaluate(() =>
    [...document.querySelectorAll('#programm > [id]')].map((e) => e.id));
  expect(ids.filter((id) => STEUERELEMENTE.some((e) => e.id === id)))
    .toEqual(STEUERELEMENTE.map((e) => e.id));
  const schrift = await page.locator('#B_kenn').evaluate((e) => getComputedStyle(e).font);
  expect(schrift).toContain('11px Arial, "Liberation Sans"');
  expect(await page.locator('#rg_x span').allTextContents()).toEqual(
    ['u ( t ) = 1 V · sin ( w1 · t )', 'u ( t ) = 1 V · cos ( w1 · t )']);
});

test('the elements follow the controls\' state', async ({ page }) => {
  await oeffnen(page);
  const farben = (sel) => page.locator(sel).evaluate((e) => {
    const s = getComputedStyle(e);
    return [s.backgroundColor, s.color];
  });
  expect(await farben('#CB_kenn')).toEqual(['rgb(0, 0, 0)', 'rgb(255, 255, 255)']);
  expect(await farben('#rg_x')).toEqual(['rgb(0, 0, 0)', 'rgb(255, 255, 255)']);
  await page.click('#B_invertieren');
  expect(await farben('#CB_kenn')).toEqual(['rgb(255, 255, 255)', 'rgb(0, 0, 0)']);
  await page.click('#B_xy');
  expect(await page.locator('#rg_x span').allTextContents()).toEqual(
    ['x ( t ) = sin ( w1 · t )', 'x ( t ) = cos ( w1 · t )']);
  // Monochrome keeps B_sw visible so that colour can come back; back on black it hides.
  await page.click('#B_sw');
  await page.click('#B_invertieren');
  await expect(page.locator('#B_sw')).toBeVisible();
  await page.click('#B_sw');
  await expect(page.locator('#B_sw')).toBeHidden();
  await gleichExport(page, { ...START, xy: true });
});

test('a redraw stops the construction and leaves no stroke', async ({ page }) => {
  await oeffnen(page);
  await page.selectOption('#CB_kenn', { index: 2 });
  await page.click('#B_linien');
  await page.clock.runFor(5000);
  const mitten = unterschied(await canvasBild(page), exportBild({ ...START, kurve: 3 }));
  expect(mitten.anzahl, 'the construction had begun').toBeGreaterThan(0);
  await page.click('#B_y');
  await page.clock.runFor(KONSTRUKTION_DAUER_MS);
  await gleichExport(page, { ...START, kurve: 3, y: false });
});

// The construction's end comes at the same moment whether or not its button was clicked
// again meanwhile; the results drawn during it stay under the rest of it.
test('second click does nothing; results draw during the construction', async ({ page }) => {
  async function dauer(waehrenddessen) {
    await oeffnen(page);
    const soll = pruefsumme(
      exportBild({ ...START, kurve: 8, konstruktion: true, ergebnisse: true }));
    await page.selectOption('#CB_kenn', { index: 7 });
    await page.click('#B_linien');
    await page.clock.runFor(3000);
    await waehrenddessen();
    for (let t = 3000; t <= KONSTRUKTION_DAUER_MS; t += 250) {
      if (await canvasPruefsumme(page) === soll) return t;
      await page.clock.runFor(250);
    }
    return Infinity;
  }
  const einmal = await dauer(() => page.click('#B_kenn'));
  const zweimal = await dauer(async () => {
    await page.click('#B_kenn');
    await page.click('#B_linien');
  });
  expect(einmal).toBeGreaterThan(3000); // still running at the second click
  expect(einmal).toBeLessThan(KONSTRUKTION_DAUER_MS);
  expect(zweimal).toBe(einmal);
});

test('"Programm beenden" ends the program; it starts again in the state it left', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  await page.locator('#CB_kenn').selectOption({ index: 4 });
  await page.click('#B_invertieren');
  await page.click('#B_kenn');
  await page.click('#B_linien');
  await page.click('#Bende');
  await expect(page.locator('#programm')).toBeHidden();
  await expect(page.locator('#ende')).toBeVisible();
  await expect(page.locator('#ende')).toContainText('Das Programm ist beendet.');
  await page.clock.runFor(KONSTRUKTION_DAUER_MS); // the construction's timer is gone too
  await page.click('#neustart');
  await expect(page.locator('#programm')).toBeVisible();
  await expect(page.locator('#B_kenn')).toBeFocused();
  // Curve, switches and results as they were; the construction is not part of the state.
  await gleichExport(page, { ...START, kurve: 5, invertiert: true, ergebnisse: true });
  expect(b.fehler).toEqual([]);
});

// After the first picture the page runs its analysis a few times in idle time, on a program of
// its own (the clock's jump in oeffnen runs all of it). The program shown keeps its curve,
// input and results, the picture and the address stay, and the next click answers for the
// state shown.
test('warming the code in idle time leaves the state shown alone', async ({ page }) => {
  const b = beobachten(page);
  const fragment = '#kurve=7&eingang=cos&ergebnisse=1';
  await oeffnen(page, `${SEITE_URL}${fragment}`);
  expect(await page.evaluate(() => window.formkurve.aufgewaermt())).toBe(true);
  const z = { ...START, kurve: 7, cos: true, ergebnisse: true };
  await gleichExport(page, z);
  expect(new URL(page.url()).hash).toBe(fragment);
  await page.click('#B_y');
  await page.click('#B_kenn');
  await gleichExport(page, { ...z, y: false });
  expect(new URL(page.url()).hash).toBe("#kurve=7&eingang=cos&ausgang=0&ergebnisse=1");
  expect(b.fehler).toEqual([]);
});

test('keyboard: tab order, Enter and Space, arrow keys', async ({ page }) => {
  await oeffnen(page);
  const reihe = [];
  for (let i = 0; i < 8; ++i) {
    reihe.push(await page.evaluate(() => document.activeElement.id || document.activeElement.name));
    await page.keyboard.press('Tab');
  }
  // B_sw is hidden on the black background and so not in the order.
  expect(reihe).toEqual(['B_kenn', 'CB_kenn', 'rg_x', 'Bende', 'B_invertieren', 'B_xy',
    'B_linien', 'B_y']);

  await page.focus('#CB_kenn');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowDown'); // the cosine item
  await gleichExport(page, { ...START, kurve: 3, cos: true });
  await page.focus('#B_kenn');
  await page.keyboard.press('Enter');
  await gleichExport(page, { ...START, kurve: 3, cos: true, ergebnisse: true });
  await page.focus('#B_invertieren');
  await page.keyboard.press('Space');
  await gleichExport(page, { ...START, kurve: 3, cos: true, invertiert: true });
});

test('from a static web host as from disk', async ({ page }) => {
  const html = readFileSync(SEITE);
  const server = createServer((req, res) => {
    res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    res.end(html);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  try {
    const url = `http://127.0.0.1:${server.address().port}/formkurve.html`;
    const b = beobachten(page);
    await page.goto(url);
    await page.locator('#bild[data-ready]').waitFor();
    await gleichExport(page, START);
    expect(b.fehler).toEqual([]);
    expect(b.anfragen.filter((u) => u !== url)).toEqual([]);
  } finally {
    server.close();
  }
});
