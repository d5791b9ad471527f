// The page's sounds: the AudioBuffer it plays holds the program's synthesis, the same samples
// as formkurve-export --wav writes (2 s at 220 Hz, 16-bit values scaled to ±1).
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  EXPORTER, START, beobachten, canvasPruefsumme, exportBild, mitschneiden, oeffnen, pruefsumme,
  wavAbtastwerte,
} from './hilfen.mjs';

function exportKlang(kurve, cos) {
  const ordner = mkdtempSync(join(tmpdir(), 'fk-klang-'));
  try {
    const datei = join(ordner, 'k.wav');
    execFileSync(EXPORTER, ['--curve', String(kurve), '--input', cos ? 'cos' : 'sin', '--wav', datei]);
    return wavAbtastwerte(datei);
  } finally {
    rmSync(ordner, { recursive: true, force: true });
  }
}

async function spielen(page, id) {
  await page.click('#bild', { button: 'right', position: { x: 500, y: 500 } });
  await expect(page.locator('#menue')).toBeVisible();
  await page.click(`#${id}`);
  await expect(page.locator('#menue')).toBeHidden();
  return page.evaluate(() => window.gespielt.at(-1));
}

test('"Ausgang anhören" plays the synthesis of the current curve and input', async ({ page }) => {
  const b = beobachten(page);
  await mitschneiden(page);
  await oeffnen(page);
  for (const [kurve, cos] of [[5, false], [15, true], [8, false]]) {
    await page.selectOption('#CB_kenn', { index: kurve - 1 });
    await page.check(`#rg_x input[value="${cos ? 1 : 0}"]`);
    const ist = await spielen(page, 'A_ausgang_anhoeren');
    const soll = exportKlang(kurve, cos);
    expect(ist.length, `curve ${kurve}`).toBe(88200);
    expect(ist, `curve ${kurve} ${cos ? 'cos' : 'sin'}`).toEqual(soll);
  }
  // Nothing is drawn.
  expect(await canvasPruefsumme(page)).toBe(pruefsumme(exportBild({ ...START, kurve: 8 })));
  expect(b.fehler).toEqual([]);
});

test('"Eingang anhören" plays the input; the menu works from the keyboard', async ({ page }) => {
  await mitschneiden(page);
  await oeffnen(page);
  // The input sine is curve 1's output: the same sound within one step of rounding.
  const ist = await spielen(page, 'A_eingang_anhoeren');
  const soll = exportKlang(1, false);
  expect(ist.length).toBe(soll.length);
  expect(Math.max(...ist.map((v, i) => Math.abs(v - soll[i])))).toBeLessThanOrEqual(1);
  expect(Math.max(...ist)).toBeGreaterThan(16000);

  await page.focus('#B_kenn');
  await page.keyboard.press('ContextMenu');
  await expect(page.locator('#A_eingang_anhoeren')).toBeFocused();
  await page.keyboard.press('ArrowDown');
  await expect(page.locator('#A_ausgang_anhoeren')).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(page.locator('#menue')).toBeHidden();
  await expect(page.locator('#B_kenn')).toBeFocused();
});
