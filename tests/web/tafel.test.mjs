// The drive panel's place and its moves, and the small picture of a table read.
import { test, expect } from '@playwright/test';
import { beobachten, exporterBild, gleichDemBild, oeffnen } from './hilfen.mjs';

function schneiden(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function kasten(page, sel) {
  return page.locator(sel).boundingBox();
}

// With room beside the picture (a laptop, a projector, a phone held upright) the panel opens
// there: it covers nothing of the picture nor its buttons, stays in the window, and the
// picture keeps its scale (it only moves aside) and its pixels. Closed, the picture is back.
for (const [breite, hoehe] of [[1366, 768], [1920, 1080], [390, 844]]) {
  test(`the drive panel beside the picture at ${breite} x ${hoehe}`, async ({ page }) => {
    const b = beobachten(page);
    await page.setViewportSize({ width: breite, height: hoehe });
    await oeffnen(page);
    await page.click('#B_kenn');
    const vorher = await kasten(page, '#bild');
    await page.click('#B_aussteuerung');
    await expect(page.locator('#aussteuerung_tafel')).toBeVisible();
    const tafel = await kasten(page, '#aussteuerung_tafel');
    const bild = await kasten(page, '#bild');
    expect(bild.width).toBeCloseTo(vorher.width, 3);
    expect(bild.height).toBeCloseTo(vorher.height, 3);
    for (const sel of ['#bild', '#menueknopf', '#hilfeknopf']) {
      expect(schneiden(tafel, await kasten(page, sel)), sel).toBe(false);
    }
    expect(tafel.x).toBeGreaterThanOrEqual(0);
    expect(tafel.y).toBeGreaterThanOrEqual(0);
    expect(tafel.x + tafel.width).toBeLessThanOrEqual(breite);
    expect(tafel.y + tafel.height).toBeLessThanOrEqual(hoehe);
    expect(await page.locator('#aussteuerung_tafel').getAttribute('data-lage'))
      .toBe(breite > hoehe ? 'rechts' : 'unten');
    // A step still redraws the picture, which the panel now leaves in view.
    await page.locator('#amplitude').fill('0,8');
    await page.locator('#amplitude').press('Enter');
    await gleichDemBild(page, exporterBild(['--amplitude', '0.8', '--results']));
    await page.click('#B_tafel_schliessen');
    await expect(page.locator('#aussteuerung_tafel')).toBeHidden();
    expect(await kasten(page, '#bild')).toEqual(vorher);
    expect(b.fehler).toEqual([]);
  });
}

// Where the window leaves no room the panel goes over the picture, inside the window; its
// title moves it by mouse and by the arrow keys, it stays inside the window however far it
// is dragged, and it opens again where it was left.
test('the drive panel is moved by its title, and stays in the window', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  await page.click('#B_aussteuerung');
  const fenster = page.viewportSize();
  const t0 = await kasten(page, '#aussteuerung_tafel');
  expect(await page.locator('#aussteuerung_tafel').getAttribute('data-lage')).toBe('im_bild');
  expect(t0.x).toBeGreaterThanOrEqual(0);
  expect(t0.y).toBeGreaterThanOrEqual(0);
  expect(t0.x + t0.width).toBeLessThanOrEqual(fenster.width);
  expect(t0.y + t0.height).toBeLessThanOrEqual(fenster.height);
  // Not over the button that opened it, nor over the a[n] chart's title where it was before.
  expect(schneiden(t0, await kasten(page, '#B_aussteuerung'))).toBe(false);

  const kopf = await kasten(page, '#aussteuerung_kopf');
  const x = kopf.x + 20;
  const y = kopf.y + kopf.height / 2;
  const dx = t0.x > 200 ? -150 : 150;
  const dy = t0.y > 200 ? -120 : 120;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2);
  await page.mouse.move(x + dx, y + dy);
  await page.mouse.up();
  const t1 = await kasten(page, '#aussteuerung_tafel');
  expect(t1.x).toBeCloseTo(t0.x + dx, 0);
  expect(t1.y).toBeCloseTo(t0.y + dy, 0);

  await page.locator('#aussteuerung_kopf').focus();
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Shift+ArrowUp');
  const t2 = await kasten(page, '#aussteuerung_tafel');
  expect(t2.x).toBeCloseTo(t1.x + 10, 0);
  expect(t2.y).toBeCloseTo(t1.y - 50, 0);

  await page.mouse.move(t2.x + 20, t2.y + 5);
  await page.mouse.down();
  await page.mouse.move(5000, 5000);
  await page.mouse.up();
  const t3 = await kasten(page, '#aussteuerung_tafel');
  // At the window's corner (within the pixel its size is rounded up to).
  for (const [ende, fensterende] of [[t3.x + t3.width, fenster.width], [t3.y + t3.height, fenster.height]]) {
    expect(ende).toBeLessThanOrEqual(fensterende);
    expect(ende).toBeGreaterThan(fensterende - 1);
  }

  await page.keyboard.press('Escape');
  await expect(page.locator('#aussteuerung_tafel')).toBeHidden();
  await page.click('#B_aussteuerung');
  expect(await kasten(page, '#aussteuerung_tafel')).toEqual(t3);
  // The sliders still work from the moved panel.
  await page.locator('#amplitude_regler').focus();
  await page.keyboard.press('ArrowLeft');
  await expect(page.locator('#amplitude')).toHaveValue('0.99');
  expect(b.fehler).toEqual([]);
});

// The small picture's pixels: the magenta curve's columns and, per column, its rows.
async function vorschau(page) {
  return page.evaluate(() => {
    const c = document.getElementById('tabelle_vorschau');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const spalten = new Map();
    for (let y = 0; y < c.height; ++y) {
      for (let x = 0; x < c.width; ++x) {
        const i = 4 * (y * c.width + x);
        if (d[i] === 255 && d[i + 1] === 0 && d[i + 2] === 255) {
          const s = spalten.get(x) ?? [y, y];
          spalten.set(x, [Math.min(s[0], y), Math.max(s[1], y)]);
        }
      }
    }
    const xs = [...spalten.keys()].sort((a, b) => a - b);
    return { breite: c.width, hoehe: c.height, xs, spalten: Object.fromEntries(spalten) };
  });
}

async function tabelle(page, name, inhalt) {
  await page.locator('#tabelle_datei').setInputFiles({
    name, mimeType: 'text/plain', buffer: Buffer.from(inhalt),
  });
}

// A table read shows its curve before OK: a rising diode from the frame's bottom left to its
// top right, then a falling table the other way; a table refused and a formula typed hide it.
test('the own curve panel shows a small picture of a table read', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  await page.locator('#CB_kenn').selectOption({ index: 15 });
  await expect(page.locator('#eigene_tafel')).toBeVisible();
  const leinwand = page.locator('#tabelle_vorschau');
  await expect(leinwand).toBeHidden();

  await tabelle(page, 'diode.csv', 'U;I\n-1,0;0\n0,5;0,0002\n0,6;0,0051\n0,7;0,1\n0,8;3,2\n');
  await expect(page.locator('#eigene_meldung')).toContainText('5 Punkte');
  await expect(leinwand).toBeVisible();
  const steigend = await vorschau(page);
  expect([steigend.breite, steigend.hoehe]).toEqual([240, 140]);
  expect(steigend.xs.length).toBeGreaterThan(150);
  const links = steigend.spalten[steigend.xs[0]];
  const rechts = steigend.spalten[steigend.xs.at(-1)];
  expect(links[1]).toBeGreaterThan(rechts[0] + 80); // from low at the left to high at the right

  await tabelle(page, 'fallend.txt', '-2 1\n0 0.5\n3 -4\n');
  await expect(page.locator('#eigene_meldung')).toContainText('3 Punkte');
  const fallend = await vorschau(page);
  expect(fallend.spalten[fallend.xs[0]][0])
    .toBeLessThan(fallend.spalten[fallend.xs.at(-1)][1] - 80);

  await tabelle(page, 'falsch.csv', 'x;y\n0;0\n1;1\n0,5;2\n');
  await expect(page.locator('#eigene_meldung')).toContainText('Zeile 4');
  await expect(leinwand).toBeHidden();
  await tabelle(page, 'diode.csv', 'U;I\n-1,0;0\n0,5;0,0002\n0,6;0,0051\n0,7;0,1\n0,8;3,2\n');
  await expect(leinwand).toBeVisible();
  await page.locator('#formel').fill('tanh(3*x)');
  await expect(page.locator('#eigene_meldung')).toHaveText('Die Formel ist gültig.');
  await expect(leinwand).toBeHidden();
  expect(b.fehler).toEqual([]);
});
