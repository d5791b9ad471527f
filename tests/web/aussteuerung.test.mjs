// The drive in the page: the panel of "Aussteuerung …" and its limits, the state in the
// address's fragment (opened: the exporter's picture for the same options; changed: the
// fragment follows), and bad fragments.
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import {
  EXPORTER, SEITE_URL, START, beobachten, exportBild, exporterBild, gleichDemBild, oeffnen,
  schlechterLink,
} from './hilfen.mjs';

// Fragment, the exporter's options for it, and the fragment the page keeps afterwards.
const links = [
  ['#kurve=7&eingang=cos&A=0.8&B=0.2&xy=1&invertiert=1&sw=1&ausgang=0&ergebnisse=1',
    ['--curve', '7', '--input', 'cos', '--amplitude', '0.8', '--offset', '0.2', '--xy', '--invert',
      '--mono', '--hide-output', '--results'],
    '#kurve=7&eingang=cos&A=0.8&B=0.2&xy=1&invertiert=1&sw=1&ausgang=0&ergebnisse=1'],
  ['#kurve=15&A=0.5&B=-0.3&ergebnisse=1',
    ['--curve', '15', '--amplitude', '0.5', '--offset', '-0.3', '--results'],
    '#kurve=15&A=0.5&B=-0.3&ergebnisse=1'],
  // The arcsine at the edge of its range; keys in another order, start values given.
  ['#B=0.95&A=0.05&kurve=8&ergebnisse=1&eingang=sin&xy=0',
    ['--curve', '8', '--input', 'sin', '--amplitude', '0.05', '--offset', '0.95', '--results'],
    '#kurve=8&A=0.05&B=0.95&ergebnisse=1'],
  // A value between the panel's steps is kept as it is.
  ['#kurve=5&A=0.333&B=-0.125', ['--curve', '5', '--amplitude', '0.333', '--offset', '-0.125'],
    '#kurve=5&A=0.333&B=-0.125'],
  ['#kurve=4&eingang=cos&ergebnisse=1', ['--curve', '4', '--input', 'cos', '--results'],
    '#kurve=4&eingang=cos&ergebnisse=1'],
];

for (const [fragment, optionen, danach] of links) {
  test(`a link opens the exporter's picture: ${fragment}`, async ({ page }) => {
    const b = beobachten(page);
    await oeffnen(page, SEITE_URL + fragment);
    await gleichDemBild(page, exporterBild(optionen));
    expect(new URL(page.url()).hash).toBe(danach);
    await expect(page.locator('#hinweis')).toBeHidden();
    expect(b.fehler).toEqual([]);
  });
}

// Each bad fragment: the start state and one notice naming the value.
const schlechte = [
  ['#kurve=16', 'kurve=16'],
  ['#A=1.2', 'A=1.2'],
  ['#A=0,8', 'A=0,8'],
  ['#A=0.8&B=0.3', 'A=0.8&B=0.3'],
  ['#B=0.2', 'B=0.2'],
  ['#sw=1', 'sw=1'],
  ['#eingang=tan', 'eingang=tan'],
  ['#farbe=rot', 'farbe=rot'],
  ['#xy=2', 'xy=2'],
  ['#A=1e-1', 'A=1e-1'],
  ['#kurve', 'kurve'],
];

// One bad part costs only itself: the good parts are taken, each bad one is named.
const teils_gut = [
  ['#kurve=7&foo=1', ['--curve', '7'], 'foo=1', '#kurve=7'],
  ['#kurve=3&kurve=4', ['--curve', '3'], 'kurve=4', '#kurve=3'],
  ['#xy=2&kurve=5&eingang=tan&ergebnisse=1', ['--curve', '5', '--results'], 'xy=2, eingang=tan',
    '#kurve=5&ergebnisse=1'],
  ['#kurve=9&A=0.8&B=0.3', ['--curve', '9'], 'A=0.8&B=0.3', '#kurve=9'],
];
for (const [fragment, optionen, genannt, danach] of teils_gut) {
  test(`a bad part costs only itself: ${fragment}`, async ({ page }) => {
    const b = beobachten(page);
    await oeffnen(page, SEITE_URL + fragment);
    await gleichDemBild(page, exporterBild(optionen));
    const h = page.locator('#hinweis');
    await expect(h).toBeVisible();
    await expect(h).toContainText(genannt);
    await expect(h).toContainText('Das Übrige des Links gilt.');
    expect(new URL(page.url()).hash).toBe(danach);
    expect(b.fehler).toEqual([]);
  });
}

test('the own curve chosen without its formula or table says what is missing', async ({ page }) => {
  await schlechterLink(page, '#kurve=16', 'kurve=16 (ohne formel= oder tabelle=)', exportBild(START));
});

test('bad links open the start state with one notice naming the value', async ({ page }) => {
  const b = beobachten(page);
  const start = exportBild(START);
  for (const [fragment, genannt] of schlechte) {
    await schlechterLink(page, fragment, genannt, start);
  }
  expect(b.fehler).toEqual([]);
});

// The panel from the keyboard: the value being moved stops at |B| + A = 1, the other stays;
// each step redraws; the fragment follows, and opening it again gives the same picture.
test('the drive panel: keyboard, limits, the fragment follows', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  await page.locator('#B_aussteuerung').focus();
  await page.keyboard.press('Enter');
  await expect(page.locator('#aussteuerung_tafel')).toBeVisible();
  await expect(page.locator('#amplitude_regler')).toBeFocused();
  // At A = 1 the offset cannot move.
  await page.locator('#offset_regler').focus();
  await page.keyboard.press('ArrowRight');
  await expect(page.locator('#offset')).toHaveValue('0.00');
  await page.locator('#amplitude_regler').focus();
  for (let i = 0; i < 20; ++i) await page.keyboard.press('ArrowLeft');
  await expect(page.locator('#amplitude')).toHaveValue('0.80');
  await page.locator('#offset_regler').focus();
  for (let i = 0; i < 30; ++i) await page.keyboard.press('ArrowRight');
  await expect(page.locator('#offset')).toHaveValue('0.20');
  await expect(page.locator('#offset_regler')).toHaveValue('20');
  await expect(page.locator('#amplitude')).toHaveValue('0.80');
  // A number typed beyond the limit stops there too.
  await page.locator('#amplitude').fill('0.95');
  await page.locator('#amplitude').press('Enter');
  await expect(page.locator('#amplitude')).toHaveValue('0.80');
  await page.locator('#offset').fill('-0.5');
  await page.locator('#offset').press('Enter');
  await expect(page.locator('#offset')).toHaveValue('-0.20');
  await page.locator('#offset').fill('0.2');
  await page.locator('#offset').press('Enter');
  await expect(page.locator('#rg_x span').first()).toHaveText('u = 0.20 V + 0.80 V · sin');
  await page.keyboard.press('Escape');
  await expect(page.locator('#aussteuerung_tafel')).toBeHidden();
  await expect(page.locator('#B_aussteuerung')).toBeFocused();
  await gleichDemBild(page, exporterBild(['--amplitude', '0.8', '--offset', '0.2']));
  await page.click('#B_kenn');
  await gleichDemBild(page, exporterBild(['--amplitude', '0.8', '--offset', '0.2', '--results']));
  expect(new URL(page.url()).hash).toBe('#A=0.8&B=0.2&ergebnisse=1');
  // A drag step with the results shown shows them again.
  await page.click('#B_aussteuerung');
  await page.locator('#amplitude_regler').fill('70');
  await gleichDemBild(page, exporterBild(['--amplitude', '0.7', '--offset', '0.2', '--results']));
  expect(new URL(page.url()).hash).toBe('#A=0.7&B=0.2&ergebnisse=1');
  // Back to the default: the original's picture and results, exactly.
  await page.click('#B_standard');
  await gleichDemBild(page, exportBild({ ...START, ergebnisse: true }));
  expect(new URL(page.url()).hash).toBe('#ergebnisse=1');
  // The link of a state opens that state.
  await page.click('#B_kenn');
  await page.click('#B_invertieren');
  await page.click('#B_aussteuerung');
  await page.locator('#amplitude').fill('0.5');
  await page.locator('#amplitude').press('Enter');
  const adresse = page.url();
  expect(new URL(adresse).hash).toBe('#A=0.5&invertiert=1');
  await gleichDemBild(page, exporterBild(['--amplitude', '0.5', '--invert']));
  const zweite = await page.context().newPage();
  await oeffnen(zweite, adresse);
  await gleichDemBild(zweite, exporterBild(['--amplitude', '0.5', '--invert']));
  expect(b.fehler).toEqual([]);
});

// The page's analysis at a drive, digit for digit the exporter's: the analysis takes its sines,
// cosines, arcsines and curve values from the four operations, which the page rounds as the
// x87 does, not from the C library, whose last bits differ between the platforms.
// Smooth curves in one piece, kinks and jumps crossed and touched, the arcsine at the edge of
// its range, both inputs.
const antriebe = [
  [1, 'sin', '0.5', '0.1'], [15, 'sin', '0.5', '-0.3'], [1, 'cos', '0.8', '0'],
  [7, 'cos', '0.8', '0.2'], [8, 'sin', '0.05', '0.95'], [2, 'sin', '0.5', '0.2'],
  [5, 'cos', '0.333', '-0.125'], [3, 'sin', '0.5', '0.5'], [9, 'sin', '0.7', '0.1'],
  [13, 'cos', '0.4', '-0.6'], [6, 'sin', '0.3', '0.5'], [11, 'cos', '0.99', '0.01'],
  [15, 'cos', '0.3', '0.7'], [8, 'cos', '0.5', '0.3'], [8, 'sin', '0.3', '-0.6'],
  [15, 'sin', '0.05', '0.5'], [9, 'cos', '0.2', '-0.5'],
];

test('the page computes a drive as the exporter does', async ({ page }) => {
  const b = beobachten(page);
  for (const [kurve, eingang, A, B] of antriebe) {
    const fragment = `#kurve=${kurve}&eingang=${eingang}&A=${A}&B=${B}&ergebnisse=1`;
    await page.goto('about:blank');
    await oeffnen(page, SEITE_URL + fragment);
    const seite = JSON.parse(await page.evaluate(() => window.formkurve.werte_text()));
    const soll = JSON.parse(execFileSync(EXPORTER, ['--curve', String(kurve), '--input', eingang,
      '--amplitude', A, '--offset', B, '--analysis', 'json'], { encoding: 'utf8' }));
    expect(seite, fragment).toEqual(soll);
  }
  expect(b.fehler).toEqual([]);
});

// The shared table of step sequences, which the window's tests run through its widgets and the
// runner's tests on the program itself: the same steps through the page's sliders, its fields
// (typed, then Enter) and its button, with the same expected drive and reason.
const schritte = JSON.parse(readFileSync(new URL('../gemeinsam/aussteuerung_schritte.json', import.meta.url)));
const fragmentName = { '--amplitude': 'A', '--offset': 'B', '--formula': 'formel', '--curve': 'kurve' };

test('the table of drive steps, as in the window', async ({ page }) => {
  const b = beobachten(page);
  for (const folge of schritte.folgen) {
    const teile = [];
    for (let i = 0; i + 1 < folge.optionen.length; i += 2) {
      teile.push(`${fragmentName[folge.optionen[i]]}=${encodeURIComponent(folge.optionen[i + 1])}`);
    }
    if (folge.optionen.includes('--formula')) teile.unshift('kurve=16');
    await page.goto('about:blank');
    await oeffnen(page, SEITE_URL + (teile.length ? `#${teile.join('&')}` : ''));
    await page.click('#B_aussteuerung');
    let nr = 0;
    for (const s of folge.schritte) {
      const wo = `${folge.name}, step ${++nr}`;
      const id = s.wert === 'A' ? 'amplitude' : 'offset';
      if (s.standard) {
        await page.click('#B_standard');
      } else if ('regler' in s) {
        await page.locator(`#${id}_regler`).fill(String(s.regler));
      } else {
        await page.locator(`#${id}`).fill(s.feld);
        await page.locator(`#${id}`).press('Enter');
      }
      const [a, bb] = s.soll;
      await expect(page.locator('#amplitude_regler'), wo).toHaveValue(String(a));
      await expect(page.locator('#offset_regler'), wo).toHaveValue(String(bb));
      await expect(page.locator('#amplitude'), wo).toHaveValue((a / 100).toFixed(2));
      await expect(page.locator('#offset'), wo).toHaveValue((bb / 100).toFixed(2));
      await expect(page.locator('#aussteuerung_meldung'), wo).toHaveText(s.grund);
      await expect(page.locator('#aussteuerung_meldung'), wo).toBeVisible({ visible: s.grund !== '' });
    }
  }
  expect(b.fehler).toEqual([]);
});

// The sliders' ends come from the program; a comma typed in a German browser is read as in
// any other.
test('the sliders take their ends from the program; a comma in a German browser', async ({ browser }) => {
  const kontext = await browser.newContext({ locale: 'de-DE' });
  const page = await kontext.newPage();
  const b = beobachten(page);
  await oeffnen(page);
  await page.click('#B_aussteuerung');
  for (const [id, min, max] of [['#amplitude_regler', '5', '100'], ['#offset_regler', '-95', '95']]) {
    await expect(page.locator(id)).toHaveAttribute('min', min);
    await expect(page.locator(id)).toHaveAttribute('max', max);
  }
  await page.locator('#amplitude').fill('0,8');
  await page.locator('#amplitude').press('Enter');
  await page.locator('#offset').fill('0,2');
  await page.locator('#offset').press('Enter');
  await expect(page.locator('#offset')).toHaveValue('0.20');
  await gleichDemBild(page, exporterBild(['--amplitude', '0.8', '--offset', '0.2']));
  // Not a number: nothing changes, and the panel says so.
  await page.locator('#offset').fill('0,2x');
  await page.locator('#offset').press('Enter');
  await expect(page.locator('#offset')).toHaveValue('0.20');
  await expect(page.locator('#aussteuerung_meldung')).toHaveText('Keine Zahl: Ziffern mit Punkt oder Komma');
  expect(b.fehler).toEqual([]);
  await kontext.close();
});
