// The page's sounds: the AudioBuffer it plays holds the program's synthesis, the same samples
// as formkurve-export --wav writes (2 s at 220 Hz, 16-bit values scaled to ±1).
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  EXPORTER, SEITE_URL, START, beobachten, canvasPruefsumme, exportBild, mitschneiden, oeffnen,
  pruefsumme, wavAbtastwerte,
} from './hilfen.mjs';

function exportKlang(kurve, cos, weitere = []) {
  const ordner = mkdtempSync(join(tmpdir(), 'fk-klang-'));
  try {
    const datei = join(ordner, 'k.wav');
    execFileSync(EXPORTER,
      ['--curve', String(kurve), '--input', cos ? 'cos' : 'sin', ...weitere, '--wav', datei]);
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

// The input A·sin or A·cos of the sound's rules, written out here: 220 Hz, 2 s, y = 1 is 16384,
// a raised-cosine fade over the first and last 441 samples.
function eingangSoll(amplitude, cos) {
  const n = 88200;
  return Array.from({ length: n }, (_, k) => {
    const rand = Math.min(k, n - 1 - k);
    const blende = rand >= 441 ? 1 : 0.5 * (1 - Math.cos((Math.PI * rand) / 441));
    const phase = (2 * Math.PI * ((220 * k) % 44100)) / 44100;
    return Math.round(amplitude * (cos ? Math.cos(phase) : Math.sin(phase)) * 16384 * blende);
  });
}

function groessteAbweichung(ist, soll) {
  expect(ist.length).toBe(soll.length);
  return ist.reduce((d, v, i) => Math.max(d, Math.abs(v - soll[i])), 0);
}

test('at a drive both sounds follow it: the exporter\'s output, the input 0.8·sin or 0.8·cos',
  async ({ page }) => {
    const b = beobachten(page);
    await mitschneiden(page);
    await oeffnen(page, `${SEITE_URL}#kurve=7&A=0.8&B=0.2`);
    for (const cos of [false, true]) {
      await page.check(`#rg_x input[value="${cos ? 1 : 0}"]`);
      const ausgang = await spielen(page, 'A_ausgang_anhoeren');
      const soll = exportKlang(7, cos, ['--amplitude', '0.8', '--offset', '0.2']);
      expect(ausgang.length).toBe(88200);
      expect(ausgang, cos ? 'cos' : 'sin').toEqual(soll);
      const eingang = await spielen(page, 'A_eingang_anhoeren');
      expect(groessteAbweichung(eingang, eingangSoll(0.8, cos)), cos ? 'cos' : 'sin')
        .toBeLessThanOrEqual(1);
    }
    expect(b.fehler).toEqual([]);
  });
