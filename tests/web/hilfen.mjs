// What the page's tests share: where the page and the exporter are, the exporter's pictures
// and analyses, the canvas's pixels, and watching a page for errors and requests.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import { expect } from '@playwright/test';

const wurzel = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const SEITE = process.env.FK_SEITE || join(wurzel, 'build/web/formkurve.html');
export const SEITE_URL = pathToFileURL(SEITE).href;
export const EXPORTER =
  process.env.FK_EXPORTER || join(wurzel, 'build/default/src/export/formkurve-export');
// The controls' table the page was built from.
export const STEUERELEMENTE = Object.freeze(
  JSON.parse(readFileSync(join(wurzel, 'src/app/steuerelemente.json'), 'utf8')).steuerelemente);
export const BREITE = 1010;
export const HOEHE = 713;

// A state of the program as the exporter's options describe it.
//   kurve 1..15, cos, xy, invertiert, farbig, y (output trace shown), ergebnisse, konstruktion,
//   a and b the drive's amplitude and offset in hundredths
export const START = Object.freeze({
  kurve: 1, cos: false, xy: false, invertiert: false, farbig: true, y: true,
  ergebnisse: false, konstruktion: false, a: 100, b: 0,
});

export function optionen(z) {
  const o = ['--curve', String(z.kurve), '--input', z.cos ? 'cos' : 'sin'];
  if ((z.a ?? 100) !== 100 || (z.b ?? 0) !== 0) {
    o.push('--amplitude', (z.a / 100).toFixed(2), '--offset', (z.b / 100).toFixed(2));
  }
  if (z.xy) o.push('--xy');
  // Black on white looks the same whichever background the inverted flag would choose.
  if (!z.farbig) o.push('--invert', '--mono');
  else if (z.invertiert) o.push('--invert');
  if (!z.y) o.push('--hide-output');
  if (z.ergebnisse) o.push('--results');
  if (z.konstruktion) o.push('--construction');
  return o;
}

const ordner = mkdtempSync(join(tmpdir(), 'fk-seite-'));
process.on('exit', () => rmSync(ordner, { recursive: true, force: true }));
const bilder = new Map();

// The exporter's picture for its options, as RGBA bytes (cached per option list).
export function exporterBild(o) {
  const schluessel = o.join(' ');
  if (!bilder.has(schluessel)) {
    const datei = join(ordner, `${bilder.size}.png`);
    execFileSync(EXPORTER, [...o, '--png', datei]);
    const png = PNG.sync.read(readFileSync(datei));
    if (png.width !== BREITE || png.height !== HOEHE) throw new Error(`${datei}: size`);
    bilder.set(schluessel, Buffer.from(png.data));
  }
  return bilder.get(schluessel);
}

// The exporter's picture of a state.
export function exportBild(z) {
  return exporterBild(optionen(z));
}

// The canvas holds exactly the picture `soll`.
export async function gleichDemBild(page, soll) {
  const d = unterschied(await canvasBild(page), soll);
  expect(d.anzahl, `differing pixels, first at ${d.erster}`).toBe(0);
}

// The exporter's analysis (art 'json' or 'csv') of a curve and input, with or without the x/y
// labelling, as text.
export function exportAnalyse(kurve, cos, { art = 'json', xy = false } = {}) {
  const o = ['--curve', String(kurve), '--input', cos ? 'cos' : 'sin', '--analysis', art];
  if (xy) o.push('--xy');
  return execFileSync(EXPORTER, o, { encoding: 'utf8' });
}

// Numbers as the analysis writes them (21 significant digits) are compared in exact decimal
// arithmetic, not in JavaScript's doubles: values as integers in units of 1e-60.
export const SKALA = 60n;

// "d.ddddde±XX" → the value times 10^60, exactly.
export function dezimal(text) {
  const m = /^(-?)(\d)\.(\d+)e([+-]\d+)$/.exec(text);
  if (!m) throw new Error(`not a number text: ${text}`);
  const ziffern = BigInt(m[2] + m[3]);
  const exponent = BigInt(m[4]) - BigInt(m[3].length) + SKALA;
  const betrag = exponent >= 0n ? ziffern * 10n ** exponent : ziffern / 10n ** -exponent;
  return m[1] ? -betrag : betrag;
}

// The canvas's pixels as RGBA bytes.
export async function canvasBild(page) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('bild');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    }
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

// A checksum of RGBA pixels (FNV-1a over the 32-bit words), the same in Node and in the page,
// so a picture need not cross over to be compared.
export function pruefsumme(rgba) {
  const w = new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length / 4);
  let h = 0x811c9dc5;
  for (let i = 0; i < w.length; ++i) h = Math.imul(h ^ w[i], 0x01000193) >>> 0;
  return h;
}

export async function canvasPruefsumme(page) {
  return page.evaluate(() => {
    const c = document.getElementById('bild');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const w = new Uint32Array(d.buffer, d.byteOffset, d.length / 4);
    let h = 0x811c9dc5;
    for (let i = 0; i < w.length; ++i) h = Math.imul(h ^ w[i], 0x01000193) >>> 0;
    return h;
  });
}

// How two RGBA pictures differ: the number of differing pixels and the first of them.
export function unterschied(ist, soll) {
  if (ist.length !== soll.length) return { anzahl: -1, erster: 'sizes differ' };
  let anzahl = 0;
  let erster = null;
  for (let i = 0; i < soll.length; i += 4) {
    if (ist.readUInt32LE(i) !== soll.readUInt32LE(i)) {
      if (anzahl++ === 0) {
        const p = i / 4;
        erster = `(${p % BREITE}, ${Math.floor(p / BREITE)}): ` +
          `${ist.subarray(i, i + 4).toString('hex')} instead of ${soll.subarray(i, i + 4).toString('hex')}`;
      }
    }
  }
  return { anzahl, erster };
}

// Collects console errors, uncaught exceptions and every request but the page's own.
export function beobachten(page) {
  const b = { fehler: [], anfragen: [] };
  page.on('console', (m) => { if (m.type() === 'error') b.fehler.push(m.text()); });
  page.on('pageerror', (e) => b.fehler.push(String(e)));
  page.on('request', (r) => { if (r.url() !== page.url() && r.url() !== SEITE_URL) b.anfragen.push(r.url()); });
  return b;
}

// Opens the page with the clock under the test's control, and waits for the first picture.
// The clock then stands still: only page.clock.runFor moves the construction on.
const UHR_START = Date.parse('2026-09-06T08:00:00Z');
export async function oeffnen(page, url = SEITE_URL) {
  await page.clock.install({ time: UHR_START });
  await page.goto(url);
  await page.locator('#bild[data-ready]').waitFor();
  await page.clock.pauseAt(UHR_START + 60_000);
}

// The samples of a 16-bit mono WAV file (the RIFF chunks walked to "data").
export function wavAbtastwerte(datei) {
  const b = readFileSync(datei);
  for (let pos = 12; pos + 8 <= b.length;) {
    const laenge = b.readUInt32LE(pos + 4);
    if (b.toString('ascii', pos, pos + 4) === 'data') {
      return Array.from({ length: laenge / 2 }, (_, i) => b.readInt16LE(pos + 8 + 2 * i));
    }
    pos += 8 + laenge + (laenge & 1);
  }
  throw new Error(`${datei}: no data chunk`);
}

// Records every buffer the page starts playing, as 16-bit values, in window.gespielt.
export async function mitschneiden(page) {
  await page.addInitScript(() => {
    window.gespielt = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.gespielt.push(Array.from(this.buffer.getChannelData(0), (v) => Math.round(v * 32768)));
      return start.apply(this, args);
    };
  });
}

// Opens the page with a bad link: the start picture `start` (RGBA), one notice naming
// `genannt`, and the fragment taken off the address.
export async function schlechterLink(page, fragment, genannt, start) {
  await oeffnen(page, `${SEITE_URL}?${encodeURIComponent(fragment)}${fragment}`);
  await gleichDemBild(page, start);
  const h = page.locator('#hinweis');
  await expect(h, fragment).toBeVisible();
  await expect(h, fragment).toContainText(genannt);
  expect(new URL(page.url()).hash, fragment).toBe('');
}
