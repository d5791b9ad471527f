// The page's help panel ("?" beside the program area, or F1) and the results as an HTML table
// for a screen reader: the table holds exactly the panel's texts the exporter writes.
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { EXPORTER, SEITE_URL, beobachten, oeffnen } from './hilfen.mjs';

test('the help panel opens and closes by keyboard, with the curve shown', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page, `${SEITE_URL}#kurve=3`);
  const knopf = page.locator('#hilfeknopf');
  const hilfe = page.locator('#hilfe');
  await expect(hilfe).toBeHidden();
  await knopf.focus();
  await page.keyboard.press('Enter');
  await expect(hilfe).toBeVisible();
  await expect(hilfe).toBeFocused();
  await expect(knopf).toHaveAttribute('aria-expanded', 'true');
  const text = await hilfe.innerText();
  expect(text).toContain('3. Einweggleichrichtung');
  for (const s of ['Effektivwert', 'Gleichanteil', 'Klirrfaktor k', 'THD = √( Σ c[n]², n ≥ 2 ) / c[1]',
    'a[n], b[n]', 'S = U·I', 'Q1 = U1·I1·sin φ1', 'D = √( S² − P² − Q1² )', 'λ = P / S']) {
    expect(text).toContain(s);
  }
  await page.keyboard.press('Escape');
  await expect(hilfe).toBeHidden();
  await expect(knopf).toBeFocused();
  await expect(knopf).toHaveAttribute('aria-expanded', 'false');

  // F1 from anywhere, and the close button.
  await page.locator('#B_kenn').focus();
  await page.keyboard.press('F1');
  await expect(hilfe).toBeVisible();
  await page.locator('#hilfe_schliessen').click();
  await expect(hilfe).toBeHidden();
  expect(b.fehler).toEqual([]);
});

// The exporter's panel texts for the same state, as the rows the table must hold.
function panelZeilen(optionen) {
  const j = JSON.parse(execFileSync(EXPORTER, [...optionen, '--analysis', 'json'], { encoding: 'utf8' }));
  const p = j.panel;
  const e = j.labels === 'ui' ? ' A' : '';
  const z = [['n', `a[n]${e ? ' / A' : ''}`, `b[n]${e ? ' / A' : ''}`]];
  p.a.forEach((a, n) => z.push([String(n), a, n === 0 ? '' : p.b[n - 1]]));
  z.push(['Effektivwert', p.rms + e, ''], ['Gleichanteil', p.dc + e, '']);
  z.push(['Klirrfaktor', p.distortion === 'ENTFÄLLT' ? p.distortion : `${p.distortion.trim()}%`, '']);
  if ('S' in p) {
    z.push(['Scheinleistung S', `${p.S} VA`, ''], ['Wirkleistung P', `${p.P} W`, ''],
      ['Blindleistung Q', `${p.Q} var`, '']);
  }
  return z;
}

async function tabelle(page) {
  return page.$$eval('#ergebnis_zeilen tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
}

test('the results table for a screen reader equals the panel; a short line announces them', async ({ page }) => {
  await oeffnen(page, `${SEITE_URL}#kurve=4&xy=1`);
  // The table is read on demand, not re-read on every change; the announcement is short.
  expect(await page.locator('#ergebnisse_vorlesen').getAttribute('aria-live')).toBeNull();
  const ansage = page.locator('#ergebnis_ansage');
  await expect(ansage).toHaveAttribute('aria-live', 'polite');
  await expect(ansage).toHaveText('');
  await expect(page.locator('#ergebnis_tabelle')).toBeHidden();
  await page.click('#B_kenn');
  expect(await tabelle(page)).toEqual(panelZeilen(['--curve', '4', '--xy']));
  await expect(ansage).toHaveText('Ergebnisse für Kurve 4, A = 1, B = 0: k = entfällt (keine Grundschwingung).');
  // A new curve (the labelling stays x/y) takes the results away; the coefficient button
  // brings the new ones.
  await page.selectOption('#CB_kenn', { index: 2 });
  expect(await tabelle(page)).toEqual([]);
  await page.click('#B_kenn');
  expect(await tabelle(page)).toEqual(panelZeilen(['--curve', '3', '--xy']));
});

// The dB view: the rows after the coefficient table are the dB panel's texts. Held to the
// exporter twice: the texts appear in its operation log of --results --db in the same order
// (left of the coefficient table, above the buttons), and the values are its --analysis json
// numbers formatted here.
function exporter(optionen, art) {
  return execFileSync(EXPORTER, [...optionen, ...art], { encoding: 'utf8' });
}

function gezeichneteTexte(optionen) {
  const texte = [];
  for (const zeile of exporter(optionen, ['--results', '--db', '--ops', '-']).split('\n')) {
    const m = /^text (\d+) (\d+) \S+ "(.*)"$/.exec(zeile);
    if (m && Number(m[1]) >= 670 && Number(m[1]) < 850 && Number(m[2]) < 236) {
      texte.push(m[3].replace(/\\(.)/g, '$1'));
    }
  }
  return texte;
}

// The rows' texts in the order the panel draws them: a power's label and value are one text.
// The table writes two labels out that the picture, short of room, abbreviates.
const abgekuerzt = {
  'Grundschwingungs-Blindleistung Q1 =': 'Blindleistung  Q1 =',
  'Verzerrungsleistung D =': 'Verzerrungsl.    D =',
};
function alsGezeichnet(zeilen) {
  return zeilen.flatMap((z) => {
    if (z.length === 1) return z;
    const [ganz, wert, db] = z;
    const name = abgekuerzt[ganz] ?? ganz;
    if (name.endsWith('=')) return [`${name} ${wert}`];
    return db ? [name, wert, db] : [name, wert];
  });
}

// Four decimals in a field of 6; a ratio's % and dB read back as numbers.
const wert = (x) => Number(x).toFixed(4).padStart(6);
function dbZeilenPruefen(zeilen, j) {
  const e = j.labels === 'ui' ? ' A' : '';
  const name = (z) => z[0];
  expect(zeilen.map(name).slice(0, 5)).toEqual(
    [`Kennwerte von  ${e ? 'i' : 'y'} ( t )`, 'Effektivwert :', 'Gleichanteil :', 'Klirrfaktor  k :', 'THD :']);
  expect(zeilen[1].slice(1)).toEqual([wert(j.rms) + e, '']);
  expect(zeilen[2].slice(1)).toEqual([wert(j.dc) + e, '']);
  if (j.thd_fundamental === null) {
    expect(zeilen[3].slice(1)).toEqual(['ENTFÄLLT', '']);
    expect(zeilen[4].slice(1)).toEqual(['—', '']);
  } else {
    for (const [z, x] of [[zeilen[3], j.distortion], [zeilen[4], j.thd_fundamental]]) {
      expect(z[1]).toMatch(/%$/);
      expect(Math.abs(parseFloat(z[1]) - 100 * x), z[1]).toBeLessThanOrEqual(0.05 + 1e-9);
      expect(z[2]).toMatch(/^-?\d+\.\d dB$/);
      expect(Math.abs(parseFloat(z[2]) - 20 * Math.log10(x)), z[2]).toBeLessThanOrEqual(0.05 + 1e-9);
    }
  }
  if (j.labels === 'xy') {
    expect(zeilen.length).toBe(5);
    return;
  }
  const p = j.power;
  expect(zeilen.slice(5)).toEqual([
    [Number(j.offset) !== 0 ? 'Leistungen ( U, I mit Gleichanteil )' : 'Umgesetzte Leistungen'],
    ['Scheinleistung S =', `${wert(p.S)} VA`, ''],
    ['Wirkleistung     P =', `${wert(p.P)} W`, ''],
    // the labels written out where the text table has room for them
    ['Grundschwingungs-Blindleistung Q1 =', `${wert(p.Q1)} var`, ''],
    ['Verzerrungsleistung D =', `${wert(p.D)} var`, ''],
    ['Leistungsfaktor λ =', p.lambda === null ? '—' : wert(p.lambda), ''],
  ]);
}

// The dB panel's rows, without the spectrum's numbers that follow them.
function nurTafel(zeilen) {
  const ende = zeilen.findIndex((z) => z.length === 1 && z[0].startsWith('Betrag c[n]'));
  return ende < 0 ? zeilen : zeilen.slice(0, ende);
}

// The spectrum's rows after their definition: n, 20·lg c[n] and φ[n] in degrees, each held to
// the exporter's coefficients; "—" where c[n] is at most 1e-12 (no bar).
function spektrumPruefen(zeilen, j) {
  expect(zeilen[0][0]).toMatch(/^Betrag c\[n\] = /);
  expect(zeilen.length).toBe(22);
  for (let n = 0; n <= 20; ++n) {
    const [nr, betrag, phase] = zeilen[n + 1];
    expect(nr).toBe(String(n));
    const a = j.a[n];
    const b = n === 0 ? 0 : j.b[n];
    const c = Math.hypot(a, b);
    if (c <= 1e-12) {
      expect(betrag, `n = ${n}`).toBe('—');
      continue;
    }
    expect(Math.abs(parseFloat(betrag) - 20 * Math.log10(c)), `n = ${n}: ${betrag}`).toBeLessThanOrEqual(0.05 + 1e-9);
    if (n > 0) {
      const grad = (Math.atan2(a, b) * 180) / Math.PI;
      expect(Math.abs(parseFloat(phase) - grad), `n = ${n}: ${phase}`).toBeLessThanOrEqual(0.05 + 1e-9);
    }
  }
}

test('in the dB view the table holds the dB panel\'s texts', async ({ context }) => {
  for (const [fragment, optionen] of [
    ['#kurve=3&ergebnisse=1&db=1', ['--curve', '3']],
    ['#kurve=7&eingang=cos&A=0.8&B=0.2&ergebnisse=1&db=1',
      ['--curve', '7', '--input', 'cos', '--amplitude', '0.8', '--offset', '0.2']],
    ['#kurve=4&ergebnisse=1&db=1', ['--curve', '4']],
    ['#kurve=10&A=0.2&B=0.01&xy=1&ergebnisse=1&db=1',
      ['--curve', '10', '--amplitude', '0.2', '--offset', '0.01', '--xy']],
  ]) {
    const page = await context.newPage(); // a new fragment alone would not reload the page
    const b = beobachten(page);
    await oeffnen(page, SEITE_URL + fragment);
    const zeilen = await tabelle(page);
    const linear = panelZeilen(optionen);
    expect(zeilen.slice(0, 22), fragment).toEqual(linear.slice(0, 22));
    const db = nurTafel(zeilen.slice(22));
    expect(alsGezeichnet(db), fragment).toEqual(gezeichneteTexte(optionen));
    const j = JSON.parse(exporter(optionen, ['--analysis', 'json']));
    dbZeilenPruefen(db, j);
    spektrumPruefen(zeilen.slice(22 + db.length), j);
    // A heading is one header cell over the row.
    expect(await page.$$eval('#ergebnis_zeilen tr:nth-child(23) > *',
      (z) => z.map((c) => [c.tagName, c.colSpan]))).toEqual([['TH', 3]]);
    expect(b.fehler).toEqual([]);
    await page.close();
  }
});

test('the dB button changes the table, and the live region gets the new one', async ({ page }) => {
  await oeffnen(page, `${SEITE_URL}#kurve=7&eingang=cos&A=0.8&B=0.2&ergebnisse=1`);
  const optionen = ['--curve', '7', '--input', 'cos', '--amplitude', '0.8', '--offset', '0.2'];
  const region = page.locator('#ergebnisse_vorlesen');
  const ansage = page.locator('#ergebnis_ansage');
  expect(await tabelle(page)).toEqual(panelZeilen(optionen));
  const linearText = await region.textContent();
  const j = JSON.parse(exporter(optionen, ['--analysis', 'json']));
  const kennwerte = `k = ${(100 * j.distortion).toFixed(1)}%, THD = ${(100 * j.thd_fundamental).toFixed(1)}%`;
  await expect(ansage).toHaveText(`Ergebnisse für Kurve 7, A = 0.8, B = 0.2: ${kennwerte}.`);

  await page.click('#B_db');
  const db = await tabelle(page);
  expect(alsGezeichnet(nurTafel(db.slice(22)))).toEqual(gezeichneteTexte(optionen));
  await expect(ansage).toHaveText(`Ergebnisse für Kurve 7, A = 0.8, B = 0.2: ${kennwerte}, dB-Ansicht.`);
  const dbText = await region.textContent();
  expect(dbText).not.toBe(linearText);
  expect(dbText).toContain('THD :');
  expect(dbText).toContain('Leistungen ( U, I mit Gleichanteil )');
  expect(await page.locator('#ergebnis_tabelle').getAttribute('hidden')).toBeNull();

  await page.click('#B_db');
  expect(await tabelle(page)).toEqual(panelZeilen(optionen));
  expect(await region.textContent()).toBe(linearText);
  // Without results the table empties; the dB view chosen then shows nothing until the
  // coefficient button brings the results in it.
  await page.selectOption('#CB_kenn', { index: 2 });
  expect(await tabelle(page)).toEqual([]);
  await page.click('#B_db');
  expect(await tabelle(page)).toEqual([]);
  await page.click('#B_kenn');
  expect(alsGezeichnet(nurTafel((await tabelle(page)).slice(22)))).toEqual(
    gezeichneteTexte(['--curve', '3', '--input', 'cos', '--amplitude', '0.8', '--offset', '0.2']));
});
