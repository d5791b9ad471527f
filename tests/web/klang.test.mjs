// The page's sounds: the AudioBuffer it plays holds the program's synthesis, the same samples
// as formkurve-export --wav writes (2 s at 220 Hz, 16-bit values scaled to ±1).
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { EXPORTER, START, beobachten, canvasPruefsumme, exportBild, oeffnen, pruefsumme } from './hilfen.mjs';

// The samples of a 16-bit mono WAV file (the RIFF chunks walked to "data").
function wavAbtastwerte(datei) {
  const b = readFileSync(datei);
  for (let pos = 12; pos + 8 <= b.length;) {
    const id = b.toString('ascii', pos, pos + 4);
    const laenge = b.readUInt32LE(pos + 4);
    if (id === 'data') {
      const werte = new Int16Array(laenge / 2);
      for (let i = 0; i < werte.length; ++i) werte[i] = b.readInt16LE(pos + 8 + 2 * i);
      return werte;
    }
    pos += 8 + laenge + (laenge & 1);
  }
  throw new Error(`${datei}: no data chunk`);
}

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

// Records every buffer the page starts playing, as 16-bit values.
async function mitschneiden(page) {
  await page.addInitScript(() => {
    window.gespielt = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.gespielt.push(Array.from(this.buffer.getChannelData(0), (v) => Math.round(v * 32768)));
      return start.apply(this, args);
    };
  });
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
    const soll = Array.from(exportKlang(kurve, cos));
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
