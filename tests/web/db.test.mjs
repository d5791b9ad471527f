// The dB view in the page: the picture equals formkurve-export --results --db for the same
// state, by clicks and by the fragment's db=1; the button works from the keyboard and shows
// its pressed state; the fragment follows.
import { test, expect } from '@playwright/test';
import { SEITE_URL, beobachten, canvasBild, exporterBild, gleichDemBild, oeffnen, unterschied } from './hilfen.mjs';

// Fragment and the exporter's options: closed forms with and without the x/y labelling, a
// clipped and a small, biased drive (the THD takes every order up to 200).
const links = [
  ['#kurve=3&ergebnisse=1&db=1', ['--curve', '3', '--results', '--db']],
  ['#kurve=4&eingang=cos&xy=1&invertiert=1&ergebnisse=1&db=1',
    ['--curve', '4', '--input', 'cos', '--xy', '--invert', '--results', '--db']],
  ['#kurve=7&eingang=cos&A=0.8&B=0.2&ergebnisse=1&db=1',
    ['--curve', '7', '--input', 'cos', '--amplitude', '0.8', '--offset', '0.2', '--results', '--db']],
  ['#kurve=15&A=0.05&B=0.5&ergebnisse=1&db=1',
    ['--curve', '15', '--amplitude', '0.05', '--offset', '0.5', '--results', '--db']],
];

for (const [fragment, optionen] of links) {
  test(`dB view from a link equals the exporter's --results --db: ${fragment}`, async ({ page }) => {
    const b = beobachten(page);
    await oeffnen(page, SEITE_URL + fragment);
    await gleichDemBild(page, exporterBild(optionen));
    expect(new URL(page.url()).hash).toBe(fragment);
    await expect(page.locator('#B_db')).toHaveAttribute('aria-pressed', 'true');
    await expect(page.locator('#hinweis')).toBeHidden();
    expect(b.fehler).toEqual([]);
  });
}

test('the dB button by keyboard: pressed state, picture and fragment follow', async ({ page }) => {
  const b = beobachten(page);
  await oeffnen(page, `${SEITE_URL}#kurve=3`);
  const db = page.locator('#B_db');
  await expect(db).toHaveAttribute('aria-pressed', 'false');
  await expect(db).toHaveAttribute('title', 'Spektrum in dB mit Phase');

  // Without results the picture stays; the view is remembered.
  const vorher = await canvasBild(page);
  await db.focus();
  await page.keyboard.press('Space');
  await expect(db).toHaveAttribute('aria-pressed', 'true');
  expect(unterschied(await canvasBild(page), vorher).anzahl).toBe(0);
  expect(new URL(page.url()).hash).toBe('#kurve=3&db=1');

  await page.locator('#B_kenn').focus();
  await page.keyboard.press('Enter');
  await gleichDemBild(page, exporterBild(['--curve', '3', '--results', '--db']));

  // Back to the linear view, with the results drawn again.
  await db.focus();
  await page.keyboard.press('Space');
  await expect(db).toHaveAttribute('aria-pressed', 'false');
  await gleichDemBild(page, exporterBild(['--curve', '3', '--results']));
  expect(new URL(page.url()).hash).toBe('#kurve=3&ergebnisse=1');
  expect(b.fehler).toEqual([]);
});
