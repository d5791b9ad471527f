// A seeded run of random actions in the page. After each one the canvas must equal the
// exporter's picture of the state reached, and the elements must show that state. A failure
// is shrunk to its shortest action list, which the message prints with the way to replay it:
//   FK_WEB_SEED=N FK_WEB_AKTIONEN=N   another run;   FK_WEB_LISTE="kurve:3 koeff"   one list
import { test, expect } from '@playwright/test';
import { aktionen } from './aktionen.mjs';
import { START, exportBild, oeffnen, pruefsumme } from './hilfen.mjs';

const SEED = Number(process.env.FK_WEB_SEED ?? 20260906);
const ANZAHL = Number(process.env.FK_WEB_AKTIONEN ?? 300);

function zufallszahlen(seed) { // mulberry32
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Besides the actions of aktionen.mjs: a construction stopped after `ms` by a redraw.
const alle = {
  ...aktionen,
  abbruch: {
    async tun(page, [ms, name, arg]) {
      await page.click('#B_linien');
      await page.clock.runFor(ms);
      await aktionen[name].tun(page, arg);
    },
    zustand: (z, [, name, arg]) => aktionen[name].zustand(z, arg),
    moeglich: (z, [, name]) => !aktionen[name].moeglich || aktionen[name].moeglich(z),
  },
};

function ziehen(r, z) {
  const ganz = (n) => Math.floor(r() * n);
  for (;;) {
    const wahl = ganz(23);
    let a;
    if (wahl < 4) a = ['kurve', 1 + ganz(15)];
    else if (wahl < 6) a = ['eingang', r() < 0.5];
    else if (wahl < 8) a = ['invertieren'];
    else if (wahl < 10) a = ['sw'];
    else if (wahl < 11) a = ['y'];
    else if (wahl < 12) a = ['xy'];
    else if (wahl < 16) a = ['koeff'];
    else if (wahl < 18) a = ['konstruktion'];
    else if (wahl < 20) a = ['abbruch', [ganz(12000), ...[['invertieren'], ['y'], ['xy'], ['kurve', 1 + ganz(15)]][ganz(4)]]];
    else if (wahl < 22) a = ['amplitude', 5 + ganz(96)];
    else a = ['offset', ganz(191) - 95];
    if (moeglich(z, a)) return a;
  }
}

function moeglich(z, [name, arg]) {
  const m = alle[name].moeglich;
  return !m || m(z, arg);
}

function text(liste) {
  return liste.map(([n, a]) => (a === undefined ? n : `${n}:${Array.isArray(a) ? a.join(',') : a}`)).join(' ');
}

function lesen(s) {
  const wert = (w) => (w === 'true' ? true : w === 'false' ? false : /^-?\d+$/.test(w) ? Number(w) : w);
  return s.trim().split(/\s+/).map((t) => {
    const [n, a] = t.split(':');
    if (a === undefined) return [n];
    const teile = a.split(',').map(wert);
    return [n, n === 'abbruch' ? teile : teile[0]];
  });
}

// Plays the list on a fresh page; returns the first failing check, or null.
async function pruefen(page, liste) {
  await oeffnen(page);
  let z = START;
  for (let i = 0; i < liste.length; ++i) {
    const [name, arg] = liste[i];
    if (!moeglich(z, liste[i])) return null; // not playable: no failure
    await alle[name].tun(page, arg);
    z = alle[name].zustand(z, arg);
    const ist = await page.evaluate(() => {
      const c = document.getElementById('bild');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const w = new Uint32Array(d.buffer, d.byteOffset, d.length / 4);
      let h = 0x811c9dc5;
      for (let k = 0; k < w.length; ++k) h = Math.imul(h ^ w[k], 0x01000193) >>> 0;
      return {
        summe: h,
        kenn: document.getElementById('CB_kenn').selectedIndex,
        cos: document.querySelector('#rg_x input[value="1"]').checked,
        sw: getComputedStyle(document.getElementById('B_sw')).visibility === 'visible',
      };
    });
    const soll = { summe: pruefsumme(exportBild(z)), kenn: z.kurve - 1, cos: z.cos,
      sw: z.invertiert || !z.farbig };
    for (const k of Object.keys(soll)) {
      if (ist[k] !== soll[k]) return `after action ${i + 1} (${text([liste[i]])}): ${k} ${ist[k]} instead of ${soll[k]}`;
    }
  }
  return null;
}

// Drops ever smaller runs of actions while the list still fails.
async function kuerzen(page, liste) {
  let kurz = liste;
  for (let stueck = Math.ceil(kurz.length / 2); stueck >= 1; stueck = Math.floor(stueck / 2)) {
    for (let i = 0; i + stueck <= kurz.length;) {
      const versuch = [...kurz.slice(0, i), ...kurz.slice(i + stueck)];
      if (await pruefen(page, versuch)) kurz = versuch;
      else i += stueck;
    }
  }
  return kurz;
}

test(`random actions (seed ${SEED}, ${ANZAHL} actions) match the exporter's pictures`, async ({ page }) => {
  let liste;
  if (process.env.FK_WEB_LISTE) {
    liste = lesen(process.env.FK_WEB_LISTE);
  } else {
    const r = zufallszahlen(SEED);
    liste = [];
    let z = START;
    for (let i = 0; i < ANZAHL; ++i) {
      const a = ziehen(r, z);
      liste.push(a);
      z = alle[a[0]].zustand(z, a[1]);
    }
  }
  const fehler = await pruefen(page, liste);
  if (fehler) {
    const kurz = await kuerzen(page, liste);
    expect(fehler, `seed ${SEED}; shortest failing list (${kurz.length} actions, ` +
      `${await pruefen(page, kurz)}):\n  FK_WEB_LISTE="${text(kurz)}"`).toBeNull();
  }
});

test('the shrinking finds the one action a planted fault needs', async ({ page }) => {
  // A fault only in the test's own model: "y" is said to leave the output trace shown. The
  // list fails once y is played, and nothing else in it matters.
  const y = aktionen.y.zustand;
  aktionen.y.zustand = (z) => ({ ...z, ergebnisse: false, konstruktion: false });
  try {
    const liste = lesen('kurve:4 koeff invertieren y xy koeff');
    expect(await pruefen(page, liste)).not.toBeNull();
    expect(text(await kuerzen(page, liste))).toBe('y');
  } finally {
    aktionen.y.zustand = y;
  }
});
