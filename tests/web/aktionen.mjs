// The user's actions on the page, each with what it does to the state the exporter can draw.
import { START } from './hilfen.mjs';

// Longer than the whole construction with its pauses (17 points, about 35 s).
export const KONSTRUKTION_DAUER_MS = 60_000;

export const aktionen = {
  // selectOption reports a choice even of the item already selected, as the window's list
  // does; the program redraws for it.
  kurve: {
    async tun(page, k) { await page.selectOption('#CB_kenn', { index: k - 1 }); },
    zustand: (z, k) => ({ ...z, kurve: k, ergebnisse: false, konstruktion: false }),
  },
  // A radio item already selected reports nothing when clicked again.
  eingang: {
    async tun(page, cos) { await page.check(`#rg_x input[value="${cos ? 1 : 0}"]`); },
    zustand: (z, cos) => (z.cos === cos ? z : { ...z, cos, ergebnisse: false, konstruktion: false }),
  },
  invertieren: {
    async tun(page) { await page.click('#B_invertieren'); },
    zustand: (z) => ({ ...z, invertiert: !z.invertiert, ergebnisse: false, konstruktion: false }),
  },
  sw: {
    moeglich: (z) => z.invertiert || !z.farbig, // the button shows only on white
    async tun(page) { await page.click('#B_sw'); },
    zustand: (z) => ({ ...z, farbig: !z.farbig, ergebnisse: false, konstruktion: false }),
  },
  y: {
    async tun(page) { await page.click('#B_y'); },
    zustand: (z) => ({ ...z, y: !z.y, ergebnisse: false, konstruktion: false }),
  },
  xy: {
    async tun(page) { await page.click('#B_xy'); },
    zustand: (z) => ({ ...z, xy: !z.xy, ergebnisse: false, konstruktion: false }),
  },
  koeff: {
    async tun(page) { await page.click('#B_kenn'); },
    zustand: (z) => ({ ...z, ergebnisse: true }),
  },
  // The drive typed into the panel's number fields (hundredths); the panel stops a value at
  // |B| + A = 1 and leaves the other as it is. The panel is closed afterwards.
  amplitude: {
    async tun(page, k) { await antrieb_tippen(page, '#amplitude', k); },
    zustand: (z, k) => antrieb(z, Math.min(Math.max(k, 5), 100 - Math.abs(z.b)), z.b),
  },
  offset: {
    async tun(page, k) { await antrieb_tippen(page, '#offset', k); },
    zustand: (z, k) => {
      const grenze = Math.min(95, 100 - z.a);
      return antrieb(z, z.a, Math.min(Math.max(k, -grenze), grenze));
    },
  },
  konstruktion: {
    async tun(page) {
      await page.click('#B_linien');
      await page.clock.runFor(KONSTRUKTION_DAUER_MS);
    },
    zustand: (z) => ({ ...z, konstruktion: true }),
  },
};

async function antrieb_tippen(page, feld, k) {
  if (await page.locator('#aussteuerung_tafel').isHidden()) await page.click('#B_aussteuerung');
  await page.fill(feld, (k / 100).toFixed(2));
  await page.press(feld, 'Tab');
  await page.keyboard.press('Escape');
  await page.locator('#aussteuerung_tafel').waitFor({ state: 'hidden' });
}

// A new drive redraws; results shown before are shown again for it.
function antrieb(z, a, b) {
  return a === z.a && b === z.b ? z : { ...z, a, b, konstruktion: false };
}

// Plays [name, argument] pairs from the start state; returns the state reached.
export async function spielen(page, liste) {
  let z = START;
  for (const [name, arg] of liste) {
    await aktionen[name].tun(page, arg);
    z = aktionen[name].zustand(z, arg);
  }
  return z;
}
