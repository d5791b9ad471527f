// The page's downloads from the context menu: the picture as PNG, the analysis as JSON and CSV,
// each against the canvas and formkurve-export of the same state. Nothing is drawn by them and
// nothing is loaded from anywhere.
import { test, expect } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { PNG } from 'pngjs';
import { spielen } from './aktionen.mjs';
import {
  BREITE, HOEHE, SKALA, beobachten, canvasBild, canvasPruefsumme, dezimal, exportAnalyse,
  exportBild, oeffnen, SEITE_URL, unterschied,
} from './hilfen.mjs';

// Records the type of every Blob the page turns into an object URL.
async function blobTypenMitschreiben(page) {
  await page.addInitScript(() => {
    window.blobTypen = [];
    const original = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      window.blobTypen.push(blob.type);
      return original(blob);
    };
  });
}

// Chooses a menu entry by the right mouse button; gives the download's name, bytes and type.
async function herunterladen(page, id) {
  await page.click('#bild', { button: 'right', position: { x: 300, y: 600 } });
  await expect(page.locator('#menue')).toBeVisible();
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(`#${id}`)]);
  await expect(page.locator('#menue')).toBeHidden();
  const bytes = readFileSync(await download.path());
  const typ = await page.evaluate(() => window.blobTypen.at(-1));
  return { name: download.suggestedFilename(), bytes, typ };
}

const ZAHL = /-?\d\.\d{20}e[+-]\d+/g; // a number as the analysis writes it
const GRENZE = 10n ** (SKALA - 17n); // 1e-17

// The page's text against the exporter's: everything but the numbers byte for byte (structure,
// names, panel texts, row numbers), each number within 1e-17. Counts the number texts that
// differ at all and the largest difference.
function vergleichen(ist, soll, fall) {
  expect(ist.split(ZAHL), `${fall}: the text around the numbers`).toEqual(soll.split(ZAHL));
  const a = ist.match(ZAHL);
  const b = soll.match(ZAHL);
  expect(a.length, fall).toBe(b.length);
  let anders = 0;
  let groesste = 0n;
  for (let i = 0; i < b.length; ++i) {
    if (a[i] === b[i]) continue;
    ++anders;
    let d = dezimal(a[i]) - dezimal(b[i]);
    if (d < 0n) d = -d;
    if (d > groesste) groesste = d;
    expect(d <= GRENZE, `${fall}, number ${i}: ${a[i]} against ${b[i]}`).toBe(true);
  }
  return { zahlen: b.length, anders, groesste };
}

// Each row: clicks from the start. Covers both inputs, both labellings (x/y: no powers), the
// closed form and the numeric stage, and a curve without a fundamental (no thd_fundamental).
// The last column is the downloads' name.
const faelle = [
  ['curve 3, sine', [['kurve', 3]], 'formkurve_kurve3_sinus'],
  ['curve 4, sine (no fundamental)', [['kurve', 4]], 'formkurve_kurve4_sinus'],
  ['curve 9, sine (numeric stage)', [['kurve', 9]], 'formkurve_kurve9_sinus'],
  ['curve 15, cosine, x/y labelling', [['kurve', 15], ['eingang', true], ['xy']],
    'formkurve_kurve15_kosinus_xy'],
];

for (const [name, liste, basis] of faelle) {
  test(`values as JSON and CSV: ${name}`, async ({ page }) => {
    const b = beobachten(page);
    await blobTypenMitschreiben(page);
    await oeffnen(page);
    const z = await spielen(page, liste);
    const vorher = await canvasPruefsumme(page);

    const json = await herunterladen(page, 'A_werte_json');
    expect(json.name).toBe(`${basis}.json`);
    expect(json.typ).toBe('application/json');
    const jsonSoll = exportAnalyse(z.kurve, z.cos, { xy: z.xy });
    const jsonText = json.bytes.toString('utf8');
    expect(JSON.parse(jsonText).panel).toEqual(JSON.parse(jsonSoll).panel);
    const j = vergleichen(jsonText, jsonSoll, `${name} JSON`);

    const csv = await herunterladen(page, 'A_werte_csv');
    expect(csv.name).toBe(`${basis}.csv`);
    expect(csv.typ).toBe('text/csv;charset=utf-8');
    const csvText = csv.bytes.toString('utf8');
    const zeilen = csvText.trimEnd().split('\n');
    expect(zeilen[0]).toBe('n,a,b');
    // 201 coefficient rows n = 0 … 200 (b empty for n = 0), then the characteristic values.
    const koeff = zeilen.slice(1, 202);
    expect(koeff.map((r) => r.split(',')[0])).toEqual(Array.from({ length: 201 }, (_, n) => `${n}`));
    expect(koeff[0]).toMatch(/^0,[^,]+,$/);
    const kennwerte = zeilen.slice(202).map((r) => r.split(',')[0]);
    expect(kennwerte.slice(0, 2)).toEqual(['rms', 'dc']);
    // No distortion factor where the output has no fundamental (curve 4).
    expect(kennwerte.includes('distortion')).toBe(z.kurve !== 4);
    expect(kennwerte.includes('S')).toBe(!z.xy);
    const c = vergleichen(csvText, exportAnalyse(z.kurve, z.cos, { art: 'csv', xy: z.xy }),
      `${name} CSV`);

    expect(await canvasPruefsumme(page)).toBe(vorher);
    expect(b.fehler).toEqual([]);
    expect(b.anfragen).toEqual([]);
    const g = (x) => Number(x.groesste) / 1e60;
    console.log(`${name}: JSON ${j.anders} of ${j.zahlen} number texts differ from the ` +
      `exporter's (largest ${g(j)}), CSV ${c.anders} of ${c.zahlen} (largest ${g(c)}); ` +
      `bytes ${jsonText === jsonSoll ? 'identical' : 'not identical'}`);
  });
}

test('the picture as PNG: the canvas\'s pixels and the exporter\'s', async ({ page }) => {
  const b = beobachten(page);
  await blobTypenMitschreiben(page);
  await oeffnen(page);
  for (const [name, liste, dateiname] of [
    ['curve 5, cosine, construction and results',
      [['kurve', 5], ['eingang', true], ['konstruktion'], ['koeff']],
      'formkurve_kurve5_kosinus_ergebnisse.png'],
    ['curve 12 inverted, x/y labelling, results', [['kurve', 12], ['invertieren'], ['xy'], ['koeff']],
      'formkurve_kurve12_sinus_invertiert_xy_ergebnisse.png'],
  ]) {
    await page.selectOption('#CB_kenn', { index: 0 }); // back to the start's curve
    await page.check('#rg_x input[value="0"]');
    const z = await spielen(page, liste);
    const datei = await herunterladen(page, 'A_bild_speichern');
    expect(datei.name, name).toBe(dateiname);
    expect(datei.typ, name).toBe('image/png');
    const png = PNG.sync.read(datei.bytes);
    expect([png.width, png.height], name).toEqual([BREITE, HOEHE]);
    const bild = Buffer.from(png.data);
    const gegenCanvas = unterschied(bild, await canvasBild(page));
    expect(gegenCanvas.anzahl, `${name}: against the canvas, first at ${gegenCanvas.erster}`).toBe(0);
    const gegenExport = unterschied(bild, exportBild(z));
    expect(gegenExport.anzahl, `${name}: against the exporter, first at ${gegenExport.erster}`).toBe(0);
  }
  expect(b.fehler).toEqual([]);
  expect(b.anfragen).toEqual([]);
});

test('the downloads from the keyboard: menu key, arrow keys, Enter', async ({ page }) => {
  await blobTypenMitschreiben(page);
  await oeffnen(page);
  await page.selectOption('#CB_kenn', { index: 6 });
  await page.focus('#B_kenn');
  await page.keyboard.press('ContextMenu');
  await expect(page.locator('#A_eingang_anhoeren')).toBeFocused();
  // Up from the first entry wraps to the last, past the separators.
  await page.keyboard.press('ArrowUp');
  await expect(page.locator('#A_link_kopieren')).toBeFocused();
  await page.keyboard.press('ArrowUp');
  await expect(page.locator('#A_werte_csv')).toBeFocused();
  await page.keyboard.press('ArrowUp');
  await expect(page.locator('#A_werte_json')).toBeFocused();
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  expect(download.suggestedFilename()).toBe('formkurve_kurve7_sinus.json');
  expect(JSON.parse(readFileSync(await download.path(), 'utf8')).curve).toBe(7);
  await expect(page.locator('#menue')).toBeHidden();
  await expect(page.locator('#B_kenn')).toBeFocused();
});

// The downloads' names tell the state: each part only where it differs from the start, in one
// order whatever the order of the clicks; a redraw takes the results away again.
test('download names for a table of states', async ({ page }) => {
  await blobTypenMitschreiben(page);
  await oeffnen(page);
  const faelle = [
    [[], 'formkurve_kurve1_sinus'],
    [[['kurve', 3], ['eingang', true], ['invertieren'], ['koeff']],
      'formkurve_kurve3_kosinus_invertiert_ergebnisse'],
    [[['koeff'], ['invertieren']], 'formkurve_kurve1_sinus_invertiert'],
    [[['invertieren'], ['sw']], 'formkurve_kurve1_sinus_invertiert_schwarzweiss'],
    [[['y'], ['xy'], ['kurve', 15]], 'formkurve_kurve15_sinus_xy_ohne_ausgang'],
    [[['koeff'], ['konstruktion']], 'formkurve_kurve1_sinus_ergebnisse'],
  ];
  for (const [i, [liste, soll]] of faelle.entries()) {
    await oeffnen(page, `${SEITE_URL}?zeile${i}`); // a fresh program for each row
    await spielen(page, liste);
    const datei = await herunterladen(page, 'A_werte_json');
    expect(datei.name, JSON.stringify(liste)).toBe(`${soll}.json`);
  }
});
