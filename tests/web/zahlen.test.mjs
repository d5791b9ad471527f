// The page's numbers against the desktop program's: for every curve and both inputs the
// results panel's texts are the same, and every coefficient is within 1e-17 of the exporter's.
// The page computes in 128-bit long double, the desktop in 80-bit; the texts carry 21 digits,
// so the comparison is done in exact decimal arithmetic, not in JavaScript's doubles.
import { test, expect } from '@playwright/test';
import { SKALA, dezimal, exportAnalyse, oeffnen } from './hilfen.mjs';

// The number texts of a JSON object's list, as written (JSON.parse would round them).
function zahlen(json, feld) {
  const m = new RegExp(`"${feld}": \\[([^\\]]*)\\]`).exec(json);
  return m[1].split(',').map((s) => s.trim());
}

const GRENZE = 10n ** (SKALA - 17n); // 1e-17

test('all curves, both inputs: panel texts equal, coefficients within 1e-17', async ({ page }) => {
  await oeffnen(page);
  let groesste = 0n;
  for (let kurve = 1; kurve <= 15; ++kurve) {
    for (const cos of [false, true]) {
      await page.selectOption('#CB_kenn', { index: kurve - 1 });
      await page.check(`#rg_x input[value="${cos ? 1 : 0}"]`);
      const seite = await page.evaluate(() => window.formkurve.werte_text());
      const soll = exportAnalyse(kurve, cos);
      const fall = `curve ${kurve} ${cos ? 'cos' : 'sin'}`;
      expect(JSON.parse(seite).panel, fall).toEqual(JSON.parse(soll).panel);
      for (const feld of ['a', 'b']) {
        const ist = zahlen(seite, feld);
        const erwartet = zahlen(soll, feld);
        expect(ist.length, fall).toBe(201);
        for (let n = 0; n < ist.length; ++n) {
          if (erwartet[n] === 'null') {
            expect(ist[n], `${fall} ${feld}[${n}]`).toBe('null');
            continue;
          }
          let d = dezimal(ist[n]) - dezimal(erwartet[n]);
          if (d < 0n) d = -d;
          if (d > groesste) groesste = d;
          expect(d <= GRENZE, `${fall} ${feld}[${n}]: ${ist[n]} against ${erwartet[n]}`).toBe(true);
        }
      }
    }
  }
  console.log(`largest coefficient difference: ${Number(groesste) / 1e60}`);
});
