// The keyboard reaches everything: in each state of the page (the start, the results, the drive
// panel, the own-curve panel, the menu, the help, the construction running), Tab goes round
// every control that can be seen and used, and each one shows that it has the focus (its
// pixels differ focused and not).
import { test, expect } from '@playwright/test';
import { oeffnen } from './hilfen.mjs';

// The controls a person can see and use now, in document order.
async function sichtbareBedienelemente(page) {
  return page.evaluate(() => [...document.querySelectorAll('button,input,select,a[href],[tabindex]')]
    .filter((e) => e.tabIndex >= 0 && !e.disabled && e.type !== 'file' && !e.closest('[inert]')
      && e.checkVisibility({ opacityProperty: true, visibilityProperty: true })
      && e.getBoundingClientRect().width > 0)
    .map((e) => (e.type === 'radio' ? e.name : e.id)));
}

// The ids Tab visits, once round (leaving the page to the browser's own bar and back).
async function tabRunde(page, hoechstens = 100) {
  const reihe = [];
  for (let i = 0; i < hoechstens; ++i) {
    await page.keyboard.press('Tab');
    const id = await page.evaluate(() => {
      const e = document.activeElement;
      return e === document.body || e === null ? '' : (e.type === 'radio' ? e.name : e.id);
    });
    if (id === '') continue;
    if (reihe.includes(id)) break;
    reihe.push(id);
  }
  return reihe;
}

// Whether the focus on `id` can be seen: its box (and 4 px around) focused by the keyboard
// against the same box with the focus elsewhere.
async function fokusSichtbar(page, id) {
  const radio = page.locator(`input[type=radio][name="${id}"]:checked`);
  const e = (await radio.count()) > 0 ? radio : page.locator(`[id="${id}"]`);
  const box = await e.boundingBox();
  const clip = { x: Math.max(0, box.x - 4), y: Math.max(0, box.y - 4),
    width: box.width + 8, height: box.height + 8 };
  await e.evaluate((el) => el.blur());
  const ohne = await page.screenshot({ clip, animations: 'disabled' });
  await e.focus();
  await page.keyboard.press('Shift');  // keyboard modality for :focus-visible
  const mit = await page.screenshot({ clip, animations: 'disabled' });
  return !ohne.equals(mit);
}

const zustaende = {
  'the start': async () => {},
  'the results': async (page) => { await page.click('#B_kenn'); },
  'the drive panel': async (page) => { await page.click('#B_aussteuerung'); },
  'the own-curve panel': async (page) => {
    await page.click('#menueknopf');
    await page.click('#A_eigene_kennlinie');
  },
  'the menu': async (page) => { await page.click('#menueknopf'); },
  // Its dialog covers the picture: only the help and its button take the focus (they walked
  // through the covered controls, the focus unseen).
  'the help': async (page) => { await page.click('#hilfeknopf'); },
  'the construction': async (page) => {
    await page.focus('#B_kenn');
    await page.keyboard.press('F4');
  },
};

for (const [name, herstellen] of Object.entries(zustaende)) {
  test(`Tab reaches every control, focus visible: ${name}`, async ({ page }) => {
    await oeffnen(page);
    await herstellen(page);
    const soll = await sichtbareBedienelemente(page);
    const reihe = await tabRunde(page);
    expect(new Set(reihe), `reached by Tab: ${reihe.join(' ')}`).toEqual(new Set(soll));
    const unsichtbar = [];
    for (const id of reihe) {
      if (!(await fokusSichtbar(page, id))) unsichtbar.push(id);
    }
    expect(unsichtbar, 'focus not visible').toEqual([]);
  });
}
