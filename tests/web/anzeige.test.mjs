// The page on screens of every size: the program area fills the window, whole device-pixel
// scales show the picture crisp, any other scale keeps every digit; the construction steps on
// its keys; the menu button, tooltips and pressed states.
import { test, expect } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { PNG } from 'pngjs';
import {
  BREITE, HOEHE, SEITE_URL, START, canvasPruefsumme, exportBild, oeffnen, pruefsumme,
} from './hilfen.mjs';

// Where the program area, the menu button and the scale stand in a window of this size.
async function lage(browser, viewport, dpr, weiter) {
  const ctx = await browser.newContext({ viewport, deviceScaleFactor: dpr });
  const page = await ctx.newPage();
  await page.goto(SEITE_URL);
  await page.locator('#bild[data-ready]').waitFor();
  if (weiter) await weiter(page);
  const bild = await page.locator('#bild').boundingBox();
  const knopf = await page.locator('#menueknopf').boundingBox();
  const skala = await page.locator('#huelle').getAttribute('data-skala');
  return { ctx, page, bild, knopf, skala };
}

// The largest area that fits, beside the menu button, inside the window, whole device-pixel
// scales crisp and only those.
test('the program area fills the window at every size', async ({ browser }) => {
  const faelle = [
    // viewport, device pixel ratio, crisp (a whole number of device pixels per pixel)
    [{ width: 1920, height: 1080 }, 1, false], // projector
    [{ width: 3840, height: 2160 }, 1, false], // 4K
    [{ width: 1920, height: 1080 }, 2, false], // 4K at 200 %
    [{ width: 1366, height: 768 }, 1, false], // laptop
    [{ width: 1050, height: 713 }, 1, true], // 1:1 with the button beside it
    [{ width: 1050, height: 713 }, 2, true],
    [{ width: 2060, height: 1426 }, 1, true], // 2:1
    [{ width: 390, height: 844 }, 3, false], // phone upright: the button below
    [{ width: 844, height: 390 }, 3, false], // phone across
  ];
  for (const [viewport, dpr, scharf] of faelle) {
    const fall = `${viewport.width}x${viewport.height} @${dpr}`;
    const { ctx, page, bild, knopf, skala } = await lage(browser, viewport, dpr);
    expect(bild.height / bild.width, fall).toBeCloseTo(HOEHE / BREITE, 2);
    const innen = (r) => r.x >= -0.01 && r.y >= -0.01 && r.x + r.width <= viewport.width + 0.01 &&
      r.y + r.height <= viewport.height + 0.01;
    expect(innen(bild) && innen(knopf), `${fall}: inside the window`).toBe(true);
    const ueberlappt = knopf.x < bild.x + bild.width && bild.x < knopf.x + knopf.width &&
      knopf.y < bild.y + bild.height && bild.y < knopf.y + knopf.height;
    expect(ueberlappt, `${fall}: the button beside the area`).toBe(false);
    // The largest: with the button at its side the area meets the window's other two sides or
    // fills its width or height to within a device pixel and the button.
    const rest_x = viewport.width - bild.width - (knopf.x >= bild.x + bild.width ? knopf.width : 0);
    const rest_y = viewport.height - bild.height - (knopf.y >= bild.y + bild.height ? knopf.height : 0);
    expect(Math.min(rest_x, rest_y), `${fall}: fills the window (${rest_x}, ${rest_y})`)
      .toBeLessThan(8 + 1 / dpr + 0.01);
    expect(skala.startsWith('ganz'), `${fall}: ${skala}`).toBe(scharf);
    expect(await page.locator('#anzeige').isHidden(), `${fall}: the smoothed picture`).toBe(scharf);
    await ctx.close();
  }
  const { ctx, bild } = await lage(browser, { width: 1920, height: 1080 }, 1);
  expect(bild.width).toBeGreaterThanOrEqual(1.4 * BREITE);
  await ctx.close();
});

// The browser's zoom changes the window's size in CSS pixels and the device pixel ratio; the
// area follows a change of size at once, and the controls scale with the picture.
test('the area follows the window and the controls scale with it', async ({ browser }) => {
  const { ctx, page, bild } = await lage(browser, { width: 1920, height: 1080 }, 1);
  await page.setViewportSize({ width: 1280, height: 720 });
  // The resize event reaches the page a frame after the viewport changed.
  await expect
    .poll(async () => (await page.locator('#bild').boundingBox()).width)
    .toBeLessThan(bild.width * 0.75);
  const klein = await page.locator('#bild').boundingBox();
  const kenn = await page.locator('#B_kenn').boundingBox();
  const s = klein.width / BREITE;
  expect((kenn.x - klein.x) / s).toBeCloseTo(670, 0);
  expect(kenn.width / s).toBeCloseTo(160, 0);
  await page.click('#B_invertieren'); // the scaled controls still take clicks
  expect(await canvasPruefsumme(page)).toBe(pruefsumme(exportBild({ ...START, invertiert: true })));
  await ctx.close();
});

// Luminance 0..1 of RGBA pixels.
function helligkeit(rgba, n) {
  const l = new Float64Array(n);
  for (let i = 0; i < n; ++i) {
    l[i] = (0.299 * rgba[4 * i] + 0.587 * rgba[4 * i + 1] + 0.114 * rgba[4 * i + 2]) / 255;
  }
  return l;
}

// The picture's luminance made smaller by area averaging (each target pixel the mean of the
// source area it covers): the good filter the screen is held to.
function flaechenmittel(l, w, h, zw, zh) {
  const aus = new Float64Array(zw * zh);
  const fx = w / zw;
  const fy = h / zh;
  for (let y = 0; y < zh; ++y) {
    const y0 = y * fy;
    const y1 = y0 + fy;
    for (let x = 0; x < zw; ++x) {
      const x0 = x * fx;
      const x1 = x0 + fx;
      let summe = 0;
      for (let sy = Math.floor(y0); sy < Math.min(h, Math.ceil(y1)); ++sy) {
        const gy = Math.min(y1, sy + 1) - Math.max(y0, sy);
        for (let sx = Math.floor(x0); sx < Math.min(w, Math.ceil(x1)); ++sx) {
          summe += gy * (Math.min(x1, sx + 1) - Math.max(x0, sx)) * l[sy * w + sx];
        }
      }
      aus[y * zw + x] = summe / (fx * fy);
    }
  }
  return aus;
}

// The picture made smaller by dropping pixels (nearest neighbour): what must fail.
function naechster_nachbar(l, w, h, zw, zh) {
  const aus = new Float64Array(zw * zh);
  for (let y = 0; y < zh; ++y) {
    const sy = Math.min(h - 1, Math.floor(((y + 0.5) * h) / zh));
    for (let x = 0; x < zw; ++x) aus[y * zw + x] = l[sy * w + Math.min(w - 1, Math.floor(((x + 0.5) * w) / zw))];
  }
  return aus;
}

// The measure of kept digits. The results' texts stand light on black. Over every strip of
// three screen pixels, one column wide (a stroke of a digit standing up) or one row high (a
// minus sign, a bar of an "8"), the ink the screen shows is held to the ink of the well
// filtered picture: where that has at least half a pixel's worth of ink, the screen must keep at
// least a quarter of it. A dropped pixel column or row leaves a strip with no ink at all; a
// smoothing filter only moves ink within a pixel or two and keeps most of it. Gives the strips
// failing and the smallest ratio.
function ziffern_verglichen(ist, soll, zw, rechtecke) {
  let fehler = 0;
  let kleinste = Infinity;
  let geprueft = 0;
  const orte = [];
  const pruefen = (punkte) => {
    let i = 0;
    let s = 0;
    for (const p of punkte) { i += ist[p]; s += soll[p]; }
    if (s < 0.5) return;
    ++geprueft;
    kleinste = Math.min(kleinste, i / s);
    if (i < 0.25 * s) {
      if (fehler++ < 3) orte.push(`(${punkte[0] % zw}, ${Math.floor(punkte[0] / zw)}): ${i.toFixed(2)} of ${s.toFixed(2)}`);
    }
  };
  for (const [x0, y0, x1, y1] of rechtecke) {
    for (let y = y0; y + 3 <= y1; ++y) {
      for (let x = x0; x + 3 <= x1; ++x) {
        pruefen([y * zw + x, (y + 1) * zw + x, (y + 2) * zw + x]);
        pruefen([y * zw + x, y * zw + x + 1, y * zw + x + 2]);
      }
    }
  }
  return { fehler, kleinste, geprueft, orte };
}

// At 1280 × 610 and at 125 % zoom the picture is made smaller by a fractional factor; a
// screenshot of the results (curve 3, cosine: minus signs, "0.3183", "39.9%") keeps every
// digit against the exporter's picture area-averaged to the same size. The same measure fails
// the picture made smaller by dropping pixels, as the page once showed it.
test('smaller than 1:1, every digit of the results kept', async ({ browser }) => {
  const z = { ...START, kurve: 3, cos: true, ergebnisse: true };
  const png = exportBild(z);
  const l = helligkeit(png, BREITE * HOEHE);
  for (const [viewport, dpr] of [[{ width: 1280, height: 610 }, 1], [{ width: 1093, height: 491 }, 1.25]]) {
    const fall = `${viewport.width}x${viewport.height} @${dpr}`;
    const { ctx, page, skala } = await lage(browser, viewport, dpr, async (p) => {
      await p.selectOption('#CB_kenn', { index: 2 });
      await p.check('#rg_x input[value="1"]');
      await p.click('#B_kenn');
    });
    expect(skala, fall).toMatch(/^glatt 0\./);
    expect(await canvasPruefsumme(page), `${fall}: the canvas keeps its own pixels`).toBe(pruefsumme(png));
    await page.locator('#B_kenn').blur();
    const schirm = PNG.sync.read(await page.screenshot({ clip: await page.locator('#bild').boundingBox() }));
    const [zw, zh] = [schirm.width, schirm.height];
    const ist = helligkeit(schirm.data, zw * zh);
    // Held to the size the picture is drawn at (the screenshot may end a row short of it).
    const [aw, ah] = await page.locator('#anzeige').evaluate((a) => [a.width, a.height]);
    expect(aw, fall).toBe(zw);
    const soll = flaechenmittel(l, BREITE, HOEHE, zw, ah);
    // The panel of characteristic values and the coefficients' table, clear of the controls.
    const f = zw / BREITE;
    const rechtecke = [[672, 52, 845, 232], [848, 20, 1005, 345]].map(
      ([x0, y0, x1, y1]) => [Math.ceil(x0 * f), Math.ceil(y0 * f), Math.floor(x1 * f), Math.floor(y1 * f)]);
    const gut = ziffern_verglichen(ist, soll, zw, rechtecke);
    const nn = ziffern_verglichen(naechster_nachbar(l, BREITE, HOEHE, zw, ah), soll, zw, rechtecke);
    console.log(`${fall}: ${zw}x${zh} device pixels; ${gut.geprueft} strips, smallest ratio ` +
      `${gut.kleinste.toFixed(3)}, ${gut.fehler} failing; dropping pixels: ${nn.fehler} failing ` +
      `(smallest ${nn.kleinste.toFixed(3)})${gut.orte.length ? `; first failing ${gut.orte.join(', ')}` : ''}`);
    expect(gut.geprueft, fall).toBeGreaterThan(1000);
    expect(gut.fehler, `${fall}: strips whose ink is lost`).toBe(0);
    expect(nn.fehler, `${fall}: the measure sees dropped pixels`).toBeGreaterThan(0);
    await ctx.close();
  }
});

// Space holds the canvas, the right arrow adds exactly one point, the left arrow takes it
// back, Escape ends the construction; the hint shows while it runs, with buttons for touch.
test('the construction\'s keys, on the page\'s clock', async ({ page }) => {
  await oeffnen(page);
  const start = await canvasPruefsumme(page);
  await page.click('#B_linien');
  const hinweis = page.locator('#konstruktion_hinweis');
  await expect(hinweis).toBeVisible();
  await expect(hinweis).toHaveAttribute('data-pausiert', 'nein');
  await page.keyboard.press('Space');
  await expect(hinweis).toHaveAttribute('data-pausiert', 'ja');
  const angehalten = await canvasPruefsumme(page);
  expect(angehalten).not.toBe(start);
  await page.clock.runFor(10_000);
  expect(await canvasPruefsumme(page)).toBe(angehalten);

  // One point: its strokes from the input through the curve to the output. The exporter
  // draws every point; the picture after the right arrow lies between.
  await page.keyboard.press('ArrowRight');
  const punkt1 = await canvasPruefsumme(page);
  expect(punkt1).not.toBe(angehalten);
  await page.clock.runFor(10_000);
  expect(await canvasPruefsumme(page)).toBe(punkt1);
  await page.keyboard.press('ArrowRight');
  const punkt2 = await canvasPruefsumme(page);
  expect(punkt2).not.toBe(punkt1);
  await page.keyboard.press('ArrowLeft');
  expect(await canvasPruefsumme(page)).toBe(punkt1);
  await page.locator('#K_zurueck').click(); // the touch button does the same
  expect(await canvasPruefsumme(page)).toBe(start);
  await page.locator('#K_vor').click();
  expect(await canvasPruefsumme(page)).toBe(punkt1);
  // Seventeen points make the whole construction, as the exporter draws it: one point a key,
  // so sixteen are not yet all of it.
  const ganz = pruefsumme(exportBild({ ...START, konstruktion: true }));
  for (let i = 1; i < 16; ++i) await page.keyboard.press('ArrowRight');
  expect(await canvasPruefsumme(page)).not.toBe(ganz);
  await page.keyboard.press('ArrowRight');
  expect(await canvasPruefsumme(page)).toBe(ganz);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Space'); // goes on: point 17 again, then the end
  await page.clock.runFor(60_000);
  await expect(hinweis).toBeHidden();
  expect(await canvasPruefsumme(page)).toBe(pruefsumme(exportBild({ ...START, konstruktion: true })));

  // Escape ends it and keeps what is drawn; Space then clicks the focused button again.
  await page.click('#B_invertieren');
  await page.click('#B_linien');
  await page.clock.runFor(2_000);
  await page.keyboard.press('Escape');
  await expect(hinweis).toBeHidden();
  const beendet = await canvasPruefsumme(page);
  await page.clock.runFor(60_000);
  expect(await canvasPruefsumme(page)).toBe(beendet);
  await page.focus('#B_kenn');
  await page.keyboard.press('Space');
  expect(await canvasPruefsumme(page)).not.toBe(beendet);

  // While it runs, Space on a focused button clicks nothing, and a redraw still ends it.
  await page.click('#B_linien');
  await page.focus('#B_invertieren');
  const vor_taste = await canvasPruefsumme(page);
  await page.keyboard.press('Space');
  expect(await canvasPruefsumme(page)).toBe(vor_taste);
  await page.click('#B_linien'); // a second click does nothing
  expect(await canvasPruefsumme(page)).toBe(vor_taste);
  await page.click('#B_y');
  await expect(hinweis).toBeHidden();
  await page.keyboard.press('ArrowRight');
  await page.clock.runFor(60_000);
  expect(await canvasPruefsumme(page)).toBe(
    pruefsumme(exportBild({ ...START, invertiert: true, y: false })));
});

test('the menu button opens the menu on a touch screen', async ({ browser }) => {
  const ctx = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  const page = await ctx.newPage();
  await page.goto(SEITE_URL);
  await page.locator('#bild[data-ready]').waitFor();
  const knopf = page.locator('#menueknopf');
  const r = await knopf.boundingBox();
  expect(Math.min(r.width, r.height)).toBeGreaterThanOrEqual(32);
  await expect(knopf).toHaveAttribute('aria-expanded', 'false');
  await knopf.tap();
  const menue = page.locator('#menue');
  await expect(menue).toBeVisible();
  await expect(knopf).toHaveAttribute('aria-expanded', 'true');
  await expect(menue.locator('button')).toHaveText([
    'Eingang anhören', 'Ausgang anhören', 'Eigene Kennlinie …', 'Bild speichern (PNG)', 'Werte speichern (JSON)',
    'Werte speichern (CSV)', 'Link zu diesem Bild kopieren']);
  // Inside the program area, where a finger can reach its entries.
  const m = await menue.boundingBox();
  const bild = await page.locator('#bild').boundingBox();
  expect(m.x >= bild.x - 0.5 && m.x + m.width <= bild.x + bild.width + 0.5).toBe(true);
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.locator('#A_werte_csv').tap()]);
  expect(download.suggestedFilename()).toBe('formkurve_kurve1_sinus.csv');
  await expect(menue).toBeHidden();
  await knopf.tap();
  await expect(menue).toBeVisible();
  await page.locator('#bild').tap({ position: { x: 50, y: 150 } }); // elsewhere: it closes
  await expect(menue).toBeHidden();
  await ctx.close();
});

test('tooltips and pressed states of the two small buttons', async ({ page }) => {
  await oeffnen(page);
  await expect(page.locator('#B_y')).toHaveAttribute('title', 'Ausgang ein/aus');
  await expect(page.locator('#B_sw')).toHaveAttribute('title', 'Schwarzweiß');
  await expect(page.locator('#B_y')).toHaveAttribute('aria-pressed', 'true');
  await page.click('#B_y');
  await expect(page.locator('#B_y')).toHaveAttribute('aria-pressed', 'false');
  await page.click('#B_invertieren');
  await expect(page.locator('#B_sw')).toHaveAttribute('aria-pressed', 'false');
  const grund = (id) => page.locator(id).evaluate((e) => getComputedStyle(e).backgroundColor);
  const los = await grund('#B_sw');
  await page.click('#B_sw');
  await expect(page.locator('#B_sw')).toHaveAttribute('aria-pressed', 'true');
  expect(await grund('#B_sw')).not.toBe(los); // visibly pressed
  expect(await page.locator('#B_kenn').getAttribute('aria-pressed')).toBeNull();
  expect(await page.locator('#B_kenn').getAttribute('title')).toBeNull();
});
