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

test('the results table for a screen reader equals the panel, in a live region', async ({ page }) => {
  await oeffnen(page, `${SEITE_URL}#kurve=4&xy=1`);
  await expect(page.locator('#ergebnisse_vorlesen')).toHaveAttribute('aria-live', 'polite');
  await expect(page.locator('#ergebnis_tabelle')).toBeHidden();
  await page.click('#B_kenn');
  expect(await tabelle(page)).toEqual(panelZeilen(['--curve', '4', '--xy']));
  // A new curve (the labelling stays x/y) takes the results away; the coefficient button
  // brings the new ones.
  await page.selectOption('#CB_kenn', { index: 2 });
  expect(await tabelle(page)).toEqual([]);
  await page.click('#B_kenn');
  expect(await tabelle(page)).toEqual(panelZeilen(['--curve', '3', '--xy']));
});
