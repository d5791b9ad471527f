// The own characteristic in the page: the curve selector's sixteenth item opens the panel
// "Eigene Kennlinie"; a formula is checked as it is typed, a table as it is loaded; an accepted
// curve gives the exporter's picture and analysis (--formula, --table), is kept in the browser
// and in the address's fragment; a drive the curve cannot take is refused.
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  EXPORTER, SEITE_URL, START, beobachten, canvasPruefsumme, exportBild, exporterBild,
  gleichDemBild, mitschneiden, oeffnen, schlechterLink, wavAbtastwerte,
} from './hilfen.mjs';

const ordner = mkdtempSync(join(tmpdir(), 'fk-eigene-'));
test.afterAll(() => rmSync(ordner, { recursive: true, force: true }));

// A measured-looking diode: exponential above 0.4, with a header and a comment, decimal commas.
const DIODE = [
  '# Diode, gemessen',
  'U;I',
  '-1,0;-0,01',
  '-0,5;-0,005',
  '0,0;0',
  '0,3;0,002',
  '0,45;0,03',
  '0,55;0,18',
  '0,62;0,45',
  '0,68;0,8',
  '1,0;0,95',
  '',
].join('\n');

// The table file as the exporter reads it, named `name`.
function tabellenDatei(name, inhalt) {
  const datei = join(ordner, name);
  writeFileSync(datei, inhalt);
  return datei;
}

async function panelOeffnen(page) {
  await page.locator('#CB_kenn').selectOption({ index: 15 });
  await expect(page.locator('#eigene_tafel')).toBeVisible();
  await expect(page.locator('#formel')).toBeFocused();
}

// Sets the drive through the drive panel's number fields.
async function aussteuern(page, a, b) {
  await page.locator('#B_aussteuerung').click();
  await page.locator('#amplitude').fill(a);
  await page.locator('#amplitude').press('Enter');
  await page.locator('#offset').fill(b);
  await page.locator('#offset').press('Enter');
  await page.locator('#B_tafel_schliessen').click();
}

test('the sixteenth item opens the panel; errors as you type name their place; cancel changes nothing', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  await expect(page.locator('#CB_kenn option')).toHaveCount(16);
  await expect(page.locator('#CB_kenn option').nth(15)).toHaveAttribute('value', ' 16. Eigene Kennlinie');
  const vorher = await canvasPruefsumme(page);
  await panelOeffnen(page);
  await expect(page.locator('#eigene_tafel')).toHaveAttribute('aria-labelledby', 'eigene_titel');
  await expect(page.locator('#formel')).toHaveAttribute('maxlength', '500');
  await expect(page.locator('#kennlinie_ok')).toBeDisabled();

  // Typed one key at a time: each state's message and whether OK may be pressed. The message
  // comes from the program's formula reader, with its place counted from 1.
  const meldung = page.locator('#eigene_meldung');
  const feld = page.locator('#formel');
  const faelle = [
    ['sin(', /^Zeichen 5: /, false],
    ['sin(x', /^Zeichen 6: /, false],
    ['sin(x)', /gültig/, true],
    ['sin(x)+', /^Zeichen 8: /, false],
    ['sinn(x)', /^Zeichen 1: .*sinn/, false],
    ['max(x)', /^Zeichen 1: /, false],
    ['0,5*x#', /^Zeichen 6: /, false],
    // Read, but not finite in the driven band [−1, 1]: the first x where it fails.
    ['sqrt(x)', /^Zeichen 1: bei x = −1/, false],
    ['ln(x+2)', /gültig/, true],
  ];
  for (const [formel, soll, gueltig] of faelle) {
    await feld.fill('');
    await feld.pressSequentially(formel);
    await expect(meldung, formel).toHaveText(soll);
    if (gueltig) await expect(page.locator('#kennlinie_ok'), formel).toBeEnabled();
    else await expect(page.locator('#kennlinie_ok'), formel).toBeDisabled();
    await expect(feld, formel).toHaveAttribute('aria-invalid', gueltig ? 'false' : 'true');
  }
  // Enter with an invalid formula puts the caret at its error and keeps the panel open.
  await feld.fill('1+2*(x-');
  await feld.press('Home');
  await feld.press('Enter');
  await expect(page.locator('#eigene_tafel')).toBeVisible();
  expect(await feld.evaluate((e) => [e.selectionStart, e.selectionEnd])).toEqual([7, 7]);
  await expect(meldung).toHaveText(/^Zeichen 8: /);

  // Cancel (Esc): the selector shows curve 1 again, the picture is untouched.
  await feld.fill('tanh(3*x)');
  await feld.press('Escape');
  await expect(page.locator('#eigene_tafel')).toBeHidden();
  await expect(page.locator('#CB_kenn')).toHaveJSProperty('selectedIndex', 0);
  await expect(page.locator('#CB_kenn')).toBeFocused();
  expect(await canvasPruefsumme(page)).toBe(vorher);
  expect(new URL(page.url()).hash).toBe('');
  // The same with the button.
  await panelOeffnen(page);
  await page.locator('#kennlinie_abbrechen').click();
  await expect(page.locator('#eigene_tafel')).toBeHidden();
  expect(await canvasPruefsumme(page)).toBe(vorher);
  expect(b.fehler).toEqual([]);
});

test('the panel from the keyboard: tab order, Enter accepts, typing reaches the field while a construction runs', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  await page.locator('#B_linien').click();
  await page.clock.runFor(500);
  await expect(page.locator('#konstruktion_hinweis')).toBeVisible();
  await page.locator('#CB_kenn').focus();
  await page.keyboard.press('End');
  await expect(page.locator('#eigene_tafel')).toBeVisible();
  await expect(page.locator('#formel')).toBeFocused();
  // Space and the arrows belong to the field here, not to the construction.
  await page.keyboard.type('x + 0,2');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('1');
  await expect(page.locator('#formel')).toHaveValue('x + 01,2');
  await expect(page.locator('#konstruktion_hinweis')).toBeVisible();
  await page.locator('#formel').fill('x + 0,2');
  for (const id of ['tabelle_laden', 'kennlinie_ok', 'kennlinie_abbrechen']) {
    await page.keyboard.press('Tab');
    await expect(page.locator(`#${id}`)).toBeFocused();
  }
  await expect(page.locator('#tabelle_laden')).toHaveText('Tabelle laden …');
  await page.locator('#formel').focus();
  await page.keyboard.press('Enter');
  await expect(page.locator('#eigene_tafel')).toBeHidden();
  await expect(page.locator('#konstruktion_hinweis')).toBeHidden();
  await expect(page.locator('#CB_kenn')).toBeFocused();
  await gleichDemBild(page, exporterBild(['--formula', 'x + 0,2']));
  expect(b.fehler).toEqual([]);
});

// Each row: the drive (or null), the input, the curve (formula or table file), whether the
// results are shown, and the fragment the page then keeps.
const faelle = [
  ['a formula with kinks at a drive, with results', ['0.8', '0.1'], 'sin',
    { formel: 'max(x;0)+0,5*x^2' }, true,
    '#kurve=16&A=0.8&B=0.1&formel=max(x%3B0)%2B0%2C5*x%5E2&ergebnisse=1'],
  ['a smooth formula, cosine input', null, 'cos', { formel: 'tanh(3*x)' }, false,
    '#kurve=16&eingang=cos&formel=tanh(3*x)'],
  ['a table with results', ['0.5', '0.3'], 'sin', { tabelle: 'diode.txt', inhalt: DIODE }, true,
    '#kurve=16&A=0.5&B=0.3&tabname=diode.txt&tabelle=-1,-0.01;-0.5,-0.005;0,0;0.3,0.002;0.45,0.03;0.55,0.18;0.62,0.45;0.68,0.8;1,0.95&ergebnisse=1'],
];

for (const [name, drive, eingang, kurve, ergebnisse, fragment] of faelle) {
  test(`accepted: the exporter's picture, and the fragment opens it again: ${name}`, async ({ page, context }) => {
    const b = beobachten(page);
    await oeffnen(page);
    const o = ['--input', eingang];
    if (eingang === 'cos') await page.locator('#rg_x input[value="1"]').check();
    if (drive) {
      await aussteuern(page, drive[0], drive[1]);
      o.push('--amplitude', drive[0], '--offset', drive[1]);
    }
    await panelOeffnen(page);
    if (kurve.formel) {
      await page.locator('#formel').fill(kurve.formel);
      o.push('--formula', kurve.formel);
    } else {
      await page.locator('#tabelle_datei').setInputFiles({
        name: kurve.tabelle, mimeType: 'text/plain', buffer: Buffer.from(kurve.inhalt),
      });
      await expect(page.locator('#eigene_meldung')).toContainText(`Tabelle „${kurve.tabelle}“: `);
      await expect(page.locator('#eigene_meldung')).toContainText(' Punkte, x von ');
      await expect(page.locator('#kennlinie_ok')).toBeFocused();
      o.push('--table', tabellenDatei(kurve.tabelle, kurve.inhalt));
    }
    await page.locator('#kennlinie_ok').click();
    await expect(page.locator('#eigene_tafel')).toBeHidden();
    if (ergebnisse) {
      await page.locator('#B_kenn').click();
      o.push('--results');
    }
    const soll = exporterBild(o);
    await gleichDemBild(page, soll);
    await expect(page.locator('#CB_kenn')).toHaveJSProperty('selectedIndex', 15);
    const eintrag = await page.locator('#CB_kenn option').nth(15).getAttribute('value');
    expect(eintrag).toContain(kurve.formel ?? kurve.tabelle);
    expect(new URL(page.url()).hash).toBe(fragment);

    // The fragment alone, in a browser that keeps nothing of this one.
    const neu = await context.browser().newPage();
    await oeffnen(neu, SEITE_URL + fragment);
    await gleichDemBild(neu, soll);
    await expect(neu.locator('#hinweis')).toBeHidden();
    expect(new URL(neu.url()).hash).toBe(fragment);
    // Its panel opens with the link's curve.
    await panelOeffnen(neu);
    await expect(neu.locator('#formel')).toHaveValue(kurve.formel ?? '');
    await expect(neu.locator('#kennlinie_ok')).toBeEnabled();
    await neu.close();
    expect(b.fehler).toEqual([]);
  });
}

test('table errors name the line; a file over 1 MB is refused before it is read', async ({ page }) => {
  await oeffnen(page);
  await panelOeffnen(page);
  const datei = page.locator('#tabelle_datei');
  const meldung = page.locator('#eigene_meldung');
  for (const [inhalt, soll] of [
    ['x y\n0 1\n0,5 2\n0,5 3\n', /^Tabelle „t\.txt“: Zeile 4: /],
    ['0;1\n1;zwei\n', /^Tabelle „t\.txt“: Zeile 2: /],
    ['0;1\n', /^Tabelle „t\.txt“: /],
    // a NUL is part of the text, named as the exporter and the window name it
    ['0;0.5\0\n1;1\n', 'Tabelle „t.txt“: Zeile 1: y „0.5\\x00“ ist keine Zahl'],
  ]) {
    await datei.setInputFiles({ name: 't.txt', mimeType: 'text/plain', buffer: Buffer.from(inhalt) });
    await expect(meldung).toHaveText(soll);
    await expect(page.locator('#kennlinie_ok')).toBeDisabled();
  }
  // UTF-16 with its byte order mark, as a spreadsheet may save it: read like the exporter does.
  const utf16 = Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from('x;y\r\n-1;0\r\n0;0,5\r\n1;1\r\n', 'utf16le')]);
  await datei.setInputFiles({ name: 'u.txt', mimeType: 'text/plain', buffer: utf16 });
  // What was understood, as the window says it.
  await expect(meldung).toHaveText('Tabelle „u.txt“: 3 Punkte, x von −1 bis 1, y von 0 bis 1; '
    + 'Kopfzeile „x;y“ übersprungen; Dezimalkomma.');
  await expect(page.locator('#kennlinie_ok')).toBeEnabled();
  await datei.setInputFiles({
    name: 'gross.txt', mimeType: 'text/plain', buffer: Buffer.alloc(1024 * 1024 + 1, '0'),
  });
  await expect(meldung).toHaveText('Die Datei „gross.txt“ ist größer als 1 MB.');
  await expect(page.locator('#kennlinie_ok')).toBeDisabled();
});

test('a table kept without its name is offered as "Tabelle", not "undefined"', async ({ page }) => {
  await oeffnen(page);
  await page.evaluate(() => localStorage.setItem('formkurve.eigene_kennlinie',
    JSON.stringify({ art: 'tabelle', text: '-1;0\n1;1\n' })));
  await oeffnen(page, `${SEITE_URL}?ohne_namen`);
  await panelOeffnen(page);
  await expect(page.locator('#eigene_meldung'))
    .toHaveText('Tabelle: 2 Punkte, x von −1 bis 1, y von 0 bis 1.');
  await expect(page.locator('#kennlinie_ok')).toBeEnabled();
  await page.evaluate(() => localStorage.clear());
});

test('the last accepted curve is offered again after a reload, not applied', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  await panelOeffnen(page);
  await page.locator('#formel').fill('x-x^3/3');
  await page.locator('#formel').press('Enter');
  await expect(page.locator('#eigene_tafel')).toBeHidden();
  await gleichDemBild(page, exporterBild(['--formula', 'x-x^3/3']));

  // (A query string makes each of these a new load, not a jump within the page.)
  await oeffnen(page, `${SEITE_URL}?neu`);
  await gleichDemBild(page, exportBild(START));
  await expect(page.locator('#CB_kenn option').nth(15)).toHaveAttribute('value', ' 16. Eigene Kennlinie');
  await panelOeffnen(page);
  await expect(page.locator('#formel')).toHaveValue('x-x^3/3');
  await expect(page.locator('#kennlinie_ok')).toBeEnabled();
  await page.locator('#kennlinie_ok').click();
  await gleichDemBild(page, exporterBild(['--formula', 'x-x^3/3']));

  // A table too large for the link: the fragment names it only, and this browser, which kept
  // it, opens it again; another notices that it is missing.
  const zeilen = ['x;y'];
  for (let i = 0; i <= 400; ++i) zeilen.push(`${(i / 200 - 1).toFixed(4)};${Math.tanh(2 * (i / 200 - 1)).toFixed(9)}`);
  const gross = `${zeilen.join('\n')}\n`;
  await panelOeffnen(page);
  await page.locator('#tabelle_datei').setInputFiles({ name: 'tanh.csv', mimeType: 'text/csv', buffer: Buffer.from(gross) });
  await page.locator('#kennlinie_ok').click();
  await expect(page.locator('#eigene_tafel')).toBeHidden();
  const soll = exporterBild(['--table', tabellenDatei('tanh.csv', gross)]);
  await gleichDemBild(page, soll);
  const fragment = new URL(page.url()).hash;
  expect(fragment).toBe('#kurve=16&tabname=tanh.csv');
  await oeffnen(page, `${SEITE_URL}?wieder${fragment}`);
  await gleichDemBild(page, soll);
  await expect(page.locator('#hinweis')).toBeHidden();
  await page.evaluate(() => localStorage.clear());
  await oeffnen(page, `${SEITE_URL}?anders${fragment}`);
  await gleichDemBild(page, exportBild(START));
  await expect(page.locator('#hinweis')).toContainText('tanh.csv');
  expect(b.fehler).toEqual([]);
});

test('a bad own curve in the fragment opens the start state with one notice naming it', async ({ page }) => {
  const b = beobachten(page);
  const start = exportBild(START);
  for (const [fragment, genannt] of [
    ['#kurve=16&formel=sin(x', 'formel=sin(x'],
    ['#kurve=16&formel=sqrt(x)', 'formel=sqrt(x)'],
    ['#kurve=16&A=0.5&B=-0.4&formel=ln(x%2B0%2C5)', 'formel=ln(x+0,5)'],
    ['#kurve=16&tabname=t.txt&tabelle=0,1;0,2', 'tabelle=0,1;0,2'],
    ['#kurve=16&tabelle=0,1;1,2', 'tabelle=0,1;1,2'],
    ['#kurve=16&tabname=t.txt&tabelle=0,1;1,x', 'tabelle=0,1;1,x'],
    // a NUL does not end the formula early (it would be y = x)
    ['#kurve=16&formel=x%00%2B1', 'formel=x'],
  ]) {
    await schlechterLink(page, fragment, genannt, start);
  }
  // A formula beside a curve of the fifteen: the curve is taken, the formula named.
  await oeffnen(page, `${SEITE_URL}?anders#kurve=3&formel=x`);
  await gleichDemBild(page, exporterBild(['--curve', '3']));
  await expect(page.locator('#hinweis')).toContainText('formel=x');
  // A table too long for a notice is named by its start and its length.
  const punkte = Array.from({ length: 2000 }, (_, i) => `${i},${i % 7}`).join(';');
  await oeffnen(page, `${SEITE_URL}?lang#kurve=16&tabname=t.txt&tabelle=${punkte};1,x`);
  const h = page.locator('#hinweis');
  await expect(h).toContainText('Zeichen)');
  expect((await h.textContent()).length).toBeLessThan(400);
  expect(b.fehler).toEqual([]);
});

test('the drive panel refuses a drive the own curve cannot take, and says why', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page, `${SEITE_URL}#kurve=16&A=0.5&formel=sqrt(x%2B0%2C5)&ergebnisse=1`);
  const soll = exporterBild(['--formula', 'sqrt(x+0,5)', '--amplitude', '0.5', '--offset', '0', '--results']);
  await gleichDemBild(page, soll);
  await page.locator('#B_aussteuerung').click();
  const regler = page.locator('#amplitude_regler');
  await expect(regler).toBeFocused();
  await regler.press('ArrowRight');
  await expect(regler).toHaveValue('50');
  await expect(page.locator('#amplitude')).toHaveValue('0.50');
  await expect(page.locator('#aussteuerung_meldung')).toHaveText(/^Nicht aussteuerbar bei x = −0.51: /);
  await gleichDemBild(page, soll);
  expect(new URL(page.url()).hash).toBe('#kurve=16&A=0.5&formel=sqrt(x%2B0%2C5)&ergebnisse=1');
  // The other way is open: the message goes, the picture follows.
  await regler.press('ArrowLeft');
  await expect(page.locator('#aussteuerung_meldung')).toHaveText('');
  await gleichDemBild(page, exporterBild(['--formula', 'sqrt(x+0,5)', '--amplitude', '0.49', '--offset', '0', '--results']));
  // A formula the current drive cannot take is not accepted in the first place.
  await page.locator('#B_tafel_schliessen').click();
  await page.locator('#CB_kenn').focus();
  await page.keyboard.press('Enter');
  await expect(page.locator('#eigene_tafel')).toBeVisible();
  await expect(page.locator('#formel')).toHaveValue('sqrt(x+0,5)');
  await page.locator('#formel').fill('sqrt(x+0,4)');
  await expect(page.locator('#eigene_meldung')).toHaveText(/^Zeichen 1: bei x = −0.49: /);
  await expect(page.locator('#kennlinie_ok')).toBeDisabled();
  await page.locator('#formel').press('Escape');
  await expect(page.locator('#eigene_tafel')).toBeHidden();
  // The menu's entry opens it too, with the curve shown.
  await page.locator('#menueknopf').click();
  await page.locator('#A_eigene_kennlinie').click();
  await expect(page.locator('#menue')).toBeHidden();
  await expect(page.locator('#eigene_tafel')).toBeVisible();
  await expect(page.locator('#formel')).toHaveValue('sqrt(x+0,5)');
  await expect(page.locator('#formel')).toBeFocused();
  expect(b.fehler).toEqual([]);
});

// The page's number texts against the exporter's: the text around the numbers byte for byte,
// each number within 1e-17 (the page computes in its own long double).
// The page rounds long double as the desktop does and a formula's functions are computed from
// the four operations, so the files are the exporter's digit for digit.
test('the downloads of an own curve are the exporter\'s --analysis json and csv', async ({ page }) => {
  const b = beobachten(page);
  const datei = tabellenDatei('diode.txt', DIODE);
  for (const [fragment, kurve] of [
    ['#kurve=16&eingang=cos&A=0.7&B=-0.2&formel=max(x%3B0)%2Babs(x-0%2C3)%2B0%2C2*x%5E2', ['--formula', 'max(x;0)+abs(x-0,3)+0,2*x^2']],
    ['#kurve=16&A=0.8&B=0.1&formel=tanh(3*x)%2B0%2C1*exp(-x%5E2)*sin(5*x)-atan(x)%5E3%2Fcosh(x)', ['--formula', 'tanh(3*x)+0,1*exp(-x^2)*sin(5*x)-atan(x)^3/cosh(x)']],
    ['#kurve=16&A=0.5&B=0.3&tabname=diode.txt&tabelle=-1,-0.01;-0.5,-0.005;0,0;0.3,0.002;0.45,0.03;0.55,0.18;0.62,0.45;0.68,0.8;1,0.95', ['--table', datei]],
  ]) {
    await oeffnen(page, `${SEITE_URL}?${encodeURIComponent(fragment)}${fragment}`);
    const z = new URL(SEITE_URL + fragment).hash.includes('eingang=cos') ? 'cos' : 'sin';
    const [a, bb] = fragment.match(/A=([\d.]+)&B=(-?[\d.]+)/).slice(1);
    const o = [...kurve, '--input', z, '--amplitude', a, '--offset', bb];
    for (const art of ['json', 'csv']) {
      await page.click('#bild', { button: 'right', position: { x: 300, y: 600 } });
      const [download] = await Promise.all([page.waitForEvent('download'), page.click(`#A_werte_${art}`)]);
      const ist = readFileSync(await download.path(), 'utf8');
      const soll = execFileSync(EXPORTER, [...o, '--analysis', art], { encoding: 'utf8' });
      expect(download.suggestedFilename()).toMatch(new RegExp(`^formkurve_kurve16_${z === 'cos' ? 'kosinus' : 'sinus'}.*\\.${art}$`));
      expect(ist).toBe(soll);
    }
  }
  expect(b.fehler).toEqual([]);
});

test('"Ausgang anhören" plays the own curve\'s output, as the exporter\'s --wav', async ({ page }) => {
  const b = beobachten(page);
  await mitschneiden(page);
  await oeffnen(page, `${SEITE_URL}#kurve=16&A=0.6&B=0.2&formel=max(x%3B0)`);
  await page.click('#bild', { button: 'right', position: { x: 500, y: 500 } });
  await page.click('#A_ausgang_anhoeren');
  const gespielt = await page.evaluate(() => window.gespielt.at(-1));
  const wav = join(ordner, 'k.wav');
  execFileSync(EXPORTER, ['--formula', 'max(x;0)', '--amplitude', '0.6', '--offset', '0.2', '--wav', wav]);
  const soll = wavAbtastwerte(wav);
  expect(gespielt.length).toBe(soll.length);
  expect(gespielt).toEqual(soll);
  expect(b.fehler).toEqual([]);
});
