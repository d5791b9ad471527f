// "Link zu diesem Bild kopieren": the address with the state's fragment goes to the clipboard,
// from the context menu and from the menu button's menu, with a short notice; where the browser
// refuses the clipboard or has none, the notice says so and shows the address to copy by hand.
import { test, expect } from '@playwright/test';
import { readFileSync } from 'node:fs';
import {
  SEITE_URL, START, beobachten, exportBild, exporterBild, gleichDemBild, oeffnen, schlechterLink,
} from './hilfen.mjs';

const FRAGMENT = '#kurve=7&eingang=cos&A=0.8&B=0.2&ergebnisse=1&db=1';

async function zwischenablage(page) {
  return page.evaluate(() => navigator.clipboard.readText());
}

test('the link goes to the clipboard from both menus, with the state shown', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const b = beobachten(page);
  await oeffnen(page, SEITE_URL + FRAGMENT);
  const hinweis = page.locator('#hinweis');

  await page.click('#bild', { button: 'right', position: { x: 300, y: 600 } });
  await page.click('#A_link_kopieren');
  await expect(page.locator('#menue')).toBeHidden();
  await expect(hinweis).toHaveText('Link kopiert');
  expect(new URL(page.url()).hash).toBe(FRAGMENT);
  expect(await zwischenablage(page)).toBe(page.url());
  // The notice goes by itself.
  await page.clock.runFor(3100);
  await expect(hinweis).toBeHidden();

  // Another state (the linear view), through the menu button.
  await page.evaluate(() => navigator.clipboard.writeText(''));
  await page.click('#B_db');
  await page.click('#menueknopf');
  await page.click('#A_link_kopieren');
  await expect(hinweis).toHaveText('Link kopiert');
  const adresse = await zwischenablage(page);
  expect(adresse).toBe(page.url());
  expect(new URL(adresse).hash).toBe('#kurve=7&eingang=cos&A=0.8&B=0.2&ergebnisse=1');
  // The link opens the same state.
  const neu = await context.newPage();
  await oeffnen(neu, adresse);
  await expect(neu.locator('#B_db')).toHaveAttribute('aria-pressed', 'false');
  expect(new URL(neu.url()).hash).toBe(new URL(adresse).hash);
  expect(b.fehler).toEqual([]);
});

for (const [fall, ersatz] of [
  ['the clipboard refuses', () => {
    Object.defineProperty(Clipboard.prototype, 'writeText', {
      value: () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError')),
    });
  }],
  ['the page has no clipboard', () => {
    Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined });
  }],
]) {
  test(`${fall}: the notice says so and shows the address, selected`, async ({ page }) => {
    await page.addInitScript(ersatz);
    const b = beobachten(page);
    await oeffnen(page, SEITE_URL + FRAGMENT);
    await page.click('#menueknopf');
    await page.click('#A_link_kopieren');
    const hinweis = page.locator('#hinweis');
    await expect(hinweis).toContainText('Der Link konnte nicht kopiert werden');
    const feld = page.locator('#hinweis_link');
    await expect(feld).toBeFocused();
    await expect(feld).toHaveValue(page.url());
    expect(new URL(await feld.inputValue()).hash).toBe(FRAGMENT);
    expect(await feld.evaluate((f) => [f.readOnly, f.selectionStart, f.selectionEnd, f.value.length]))
      .toEqual([true, 0, page.url().length, page.url().length]);
    // It stays while one copies (a click in the field, time passing); Escape closes it.
    await feld.click();
    await page.clock.runFor(10_000);
    await expect(hinweis).toBeVisible();
    await feld.press('Escape');
    await expect(hinweis).toBeHidden();
    await expect(page.locator('#B_kenn')).toBeFocused();
    expect(b.fehler).toEqual([]);
  });
}

test('Back and Forward step through what was shown; a link opened in the same tab is followed', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page);
  const kurve3 = exporterBild(['--curve', '3']);
  await page.locator('#CB_kenn').selectOption({ index: 2 });
  await page.clock.runFor(1000);
  await page.locator('#CB_kenn').selectOption({ index: 6 });
  await page.clock.runFor(1000);
  expect(new URL(page.url()).hash).toBe('#kurve=7');

  // (The curve selector shows when the program has started again in the address's state.)
  const kenn = page.locator('#CB_kenn');
  await page.goBack();
  await expect(kenn).toHaveValue(/^\s*3\./);
  expect(new URL(page.url()).hash).toBe('#kurve=3');
  await gleichDemBild(page, kurve3);
  await page.goBack();
  await expect(kenn).toHaveValue(/^\s*1\./);
  expect(new URL(page.url()).hash).toBe('');
  await gleichDemBild(page, exportBild(START));
  await page.goForward();
  await expect(kenn).toHaveValue(/^\s*3\./);
  await gleichDemBild(page, kurve3);

  // A second link opened in the same tab shows its state, not the old picture.
  await page.evaluate(() => { window.location.hash = '#kurve=9&eingang=cos&ergebnisse=1'; });
  await expect(kenn).toHaveValue(/^\s*9\./);
  await gleichDemBild(page, exporterBild(['--curve', '9', '--input', 'cos', '--results']));
  expect(b.fehler).toEqual([]);
});

// Every state option of the program's one table, as the exporter and the window take it too: a
// link with its good value opens that state, the exporter's picture for the same options, and
// keeps the link as written; its bad value is named in the notice and costs only itself.
const optionen_faelle = JSON.parse(readFileSync(
  new URL('../gemeinsam/zustandsoptionen_faelle.json', import.meta.url))).optionen;
test('each state option: a good value opens its state, a bad one is named', async ({ page }) => {
  const b = beobachten(page);
  const start = exportBild(START);
  for (const fall of optionen_faelle) {
    if (!fall.fragment) continue;
    const argumente = [...(fall.dazu ?? []), fall.option, fall.gut ?? ''].filter((a) => a !== '');
    await oeffnen(page, `${SEITE_URL}?${encodeURIComponent(fall.option)}#${fall.fragment}`);
    await gleichDemBild(page, exporterBild(argumente));
    await expect(page.locator('#hinweis')).toBeHidden();
    expect(new URL(page.url()).hash, fall.option).toBe('#' + fall.fragment);
    if (fall.schlecht) {
      const schluessel = fall.fragment.split('&').at(-1).split('=')[0];
      await schlechterLink(page, `#${schluessel}=${encodeURIComponent(fall.schlecht)}`,
        `${schluessel}=${fall.schlecht}`, start);
    }
  }
  expect(b.fehler).toEqual([]);
});
