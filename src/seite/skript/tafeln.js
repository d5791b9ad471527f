// The panels over the picture and beside it: the results for a screen reader, the help, the
// notice, the drive panel and the context menu.

// The results panel's texts as a table (the JSON's "panel"); emptied without results. In the
// dB view the lines beside the coefficient table are the dB panel's texts as drawn (a heading
// is a row of one cell). The live region announces a new table once.
let vorgelesen = '';
function ergebnisse_vorlesen(gezeigt, db) {
  const tabelle = $('ergebnis_tabelle');
  const zeilen = [];
  if (gezeigt) {
    const j = JSON.parse(text(modul._fk_werte_json(seite)));
    const p = j.panel;
    const einheit = j.labels === 'ui' ? ' A' : '';
    zeilen.push(['n', `a[n]${einheit ? ' / A' : ''}`, `b[n]${einheit ? ' / A' : ''}`]);
    p.a.forEach((a, n) => zeilen.push([String(n), a, n === 0 ? '' : p.b[n - 1]]));
    if (db) {
      zeilen.push(...JSON.parse(text(modul._fk_db_tafel(seite))));
      // The bars' numbers: what the magnitude and phase charts draw.
      zeilen.push([`Betrag c[n] = √(a[n]² + b[n]²) in dB (0 dB = 1${einheit}), Phase φ[n] = ` +
        'arctan2(a[n], b[n]) in Grad']);
      zeilen.push(...JSON.parse(text(modul._fk_db_spektrum(seite))));
    } else {
      zeilen.push(['Effektivwert', p.rms + einheit, '']);
      zeilen.push(['Gleichanteil', p.dc + einheit, '']);
      zeilen.push(['Klirrfaktor', p.distortion === 'ENTFÄLLT' ? p.distortion : `${p.distortion.trim()}%`, '']);
      if ('S' in p) {
        zeilen.push(['Scheinleistung S', `${p.S} VA`, '']);
        zeilen.push(['Wirkleistung P', `${p.P} W`, '']);
        zeilen.push(['Blindleistung Q', `${p.Q} var`, '']);
      }
    }
  }
  const ansage = seite ? text(modul._fk_ergebnis_ansage(seite)) : '';
  if ($('ergebnis_ansage').textContent !== ansage) $('ergebnis_ansage').textContent = ansage;
  const schluessel = JSON.stringify(zeilen);
  if (schluessel === vorgelesen) return;
  vorgelesen = schluessel;
  const koerper = $('ergebnis_zeilen');
  koerper.replaceChildren(...zeilen.map((z, i) => {
    const tr = document.createElement('tr');
    for (const t of z) {
      const zelle = document.createElement(i === 0 || z.length === 1 ? 'th' : 'td');
      zelle.textContent = t;
      if (z.length === 1) zelle.colSpan = 3;
      tr.append(zelle);
    }
    return tr;
  }));
  tabelle.hidden = zeilen.length === 0;
}

// While the help is open it is the page's dialog: what it covers cannot take the focus or a
// click (Tab would otherwise walk through controls under it, their focus unseen); its own
// button stays, to close it.
function hilfe_modal(an) {
  for (const e of document.body.children) {
    if (e.id !== 'hilfe' && e.id !== 'hilfeknopf' && e.tagName !== 'SCRIPT') e.inert = an;
  }
}

// The help panel: filled afresh for the state shown each time it opens.
function hilfe_oeffnen() {
  if (!seite) return;
  const inhalt = $('hilfe_inhalt');
  inhalt.replaceChildren();
  for (const e of JSON.parse(text(modul._fk_hilfe(seite)))) {
    const dt = document.createElement('dt');
    dt.textContent = e.titel;
    const formel = document.createElement('dd');
    formel.className = 'formel';
    formel.textContent = e.formel;
    const erklaerung = document.createElement('dd');
    erklaerung.textContent = e.text;
    inhalt.append(dt, formel, erklaerung);
  }
  $('hilfe').hidden = false;
  hilfe_modal(true);
  $('hilfeknopf').setAttribute('aria-expanded', 'true');
  $('hilfe').focus();
}
function hilfe_schliessen() {
  if ($('hilfe').hidden) return;
  $('hilfe').hidden = true;
  hilfe_modal(false);
  $('hilfeknopf').setAttribute('aria-expanded', 'false');
  $('hilfeknopf').focus();
}

// The notice over the picture; one given a time in milliseconds goes by itself (unless
// another has taken its place). A click on it closes it.
let hinweis_uhr = 0;
function hinweis(t, dauer = 0) {
  const h = $('hinweis');
  h.textContent = t;
  h.hidden = false;
  clearTimeout(hinweis_uhr);
  if (dauer > 0) hinweis_uhr = setTimeout(() => { h.hidden = true; }, dauer);
  return h;
}

// The drive panel. Each move is a step of the program's runner, which stops the value being
// moved at its limits, at |B| + A = 1 and at the last drive the curve can take, and says
// why; the panel shows the drive it answers (a and b in hundredths) and that reason.
const WERT = { A: 0, B: 1 };
function tafel_zeigen(a, b) {
  $('amplitude_regler').value = String(a);
  $('offset_regler').value = String(b);
  $('amplitude').value = (a / 100).toFixed(2);
  $('offset').value = (b / 100).toFixed(2);
}
// The sliders' ends, as the program counts them.
function tafel_grenzen() {
  const g = JSON.parse(text(modul._fk_aussteuerung_grenzen(seite)));
  $('amplitude_regler').min = String(g.a_min);
  $('amplitude_regler').max = String(g.a_max);
  $('offset_regler').min = String(-g.b_max);
  $('offset_regler').max = String(g.b_max);
}
function aussteuerung_antwort(antwort) {
  $('aussteuerung_meldung').textContent = text(modul._fk_aussteuerung_grund(seite));
  const z = zustand();
  tafel_zeigen(z.a_hundertstel, z.b_hundertstel);
  nach_klick(antwort);
}
function regler_schritt(wert, k) {
  if (seite) aussteuerung_antwort(modul._fk_aussteuerung_schritt(seite, wert, k));
}
// The text typed into a field, read by the program (a point or a comma, in any locale).
function feld_schritt(wert, t) {
  if (!seite) return;
  const c = c_text(t);
  const antwort = modul._fk_aussteuerung_text(seite, wert, c.zeiger, c.laenge);
  modul._free(c.zeiger);
  aussteuerung_antwort(antwort);
}
function standard_schritt() {
  if (seite) aussteuerung_antwort(modul._fk_aussteuerung_standard(seite));
}
function tafel_oeffnen() {
  $('aussteuerung_tafel').hidden = false;
  einpassen();
  $('amplitude_regler').focus();
}
function tafel_schliessen() {
  const tafel = $('aussteuerung_tafel');
  if (tafel.hidden) return;
  const hatte_fokus = tafel.contains(document.activeElement);
  tafel.hidden = true;
  einpassen();
  if (hatte_fokus) $('B_aussteuerung').focus();
}

// The panel's place, from the program's rule (fk::tafel_platz): beside the picture's block (the
// picture and its two buttons) where the window has room, the block moved aside as far as
// needed, else over the picture where it hides the least of what the drive changes. Once the
// user has moved it, it stays there, kept inside the window. Answers the block's move.
let tafel_gezogen = null; // { links, oben } where the user put it
function tafel_platzieren(w, h, links, oben, block_breite, block_hoehe, breite, hoehe) {
  const tafel = $('aussteuerung_tafel');
  if (tafel.hidden || modul === null || !seite) return { dx: 0, dy: 0 };
  if (tafel_gezogen !== null) {
    tafel_setzen(tafel_gezogen.links, tafel_gezogen.oben);
    return { dx: 0, dy: 0 };
  }
  // The block's edges rounded outward to whole CSS pixels.
  const l = Math.floor(links);
  const o = Math.floor(oben);
  const g = tafel_groesse();
  const p = JSON.parse(text(modul._fk_tafel_platz(seite, Math.floor(w), Math.floor(h), l, o,
    Math.ceil(links + block_breite) - l, Math.ceil(oben + block_hoehe) - o, l, o,
    Math.ceil(links + breite) - l, Math.ceil(oben + hoehe) - o, g.breite, g.hoehe, 8)));
  tafel.dataset.lage = p.lage;
  tafel_setzen(p.links, p.oben);
  return { dx: p.dx, dy: p.dy };
}
// The panel's size in whole CSS pixels, rounded up (its width is in em).
function tafel_groesse() {
  const r = $('aussteuerung_tafel').getBoundingClientRect();
  return { breite: Math.ceil(r.width), hoehe: Math.ceil(r.height) };
}
// At (x, y), kept inside the window.
function tafel_setzen(x, y) {
  const tafel = $('aussteuerung_tafel');
  const g = tafel_groesse();
  const links = Math.max(0, Math.min(x, Math.floor(window.innerWidth) - g.breite));
  const oben = Math.max(0, Math.min(y, Math.floor(window.innerHeight) - g.hoehe));
  tafel.style.left = `${links}px`;
  tafel.style.top = `${oben}px`;
  return { links, oben };
}
function tafel_schieben(x, y) {
  tafel_gezogen = tafel_setzen(x, y);
  $('aussteuerung_tafel').dataset.lage = 'gezogen';
}

// The context menu of the program area: opened by the right mouse button or the keyboard's
// menu key, closed by a choice, Escape or a click elsewhere.
function menue_oeffnen(e) {
  e.preventDefault();
  const menue = $('menue');
  const r = $('programm').getBoundingClientRect();
  const s = r.width / BREITE;
  const x = e.clientX || r.left + 670 * s;
  const y = e.clientY || r.top + 236 * s;
  menue.hidden = false;
  // Kept inside the program area.
  menue.style.left = `${Math.min((x - r.left) / s, BREITE - menue.offsetWidth)}px`;
  menue.style.top = `${Math.min((y - r.top) / s, HOEHE - menue.offsetHeight)}px`;
  menue.querySelector('button').focus();
}
// Opened by the menu button: at the program area's top right corner.
function menue_vom_knopf() {
  const menue = $('menue');
  if (!menue.hidden) {
    menue_schliessen();
    return;
  }
  menue.hidden = false;
  menue.style.left = `${BREITE - menue.offsetWidth}px`;
  menue.style.top = '0px';
  $('menueknopf').setAttribute('aria-expanded', 'true');
  menue.querySelector('button').focus();
}
function menue_schliessen() {
  const menue = $('menue');
  if (menue.hidden) return;
  $('menueknopf').setAttribute('aria-expanded', 'false');
  const hatte_fokus = menue.contains(document.activeElement);
  menue.hidden = true;
  if (hatte_fokus) $('B_kenn').focus();
}
function menue_tasten(e) {
  const eintraege = [...$('menue').querySelectorAll('button')];
  const i = eintraege.indexOf(document.activeElement);
  if (e.key === 'Escape') menue_schliessen();
  else if (e.key === 'ArrowDown') eintraege[(i + 1) % eintraege.length].focus();
  else if (e.key === 'ArrowUp') eintraege[(i + eintraege.length - 1) % eintraege.length].focus();
  else return;
  e.preventDefault();
}

// The menu: the program area's right click and the menu button open it; each entry closes it
// and does its action.
function menue_verbinden() {
  $('programm').addEventListener('contextmenu', menue_oeffnen);
  $('menue').addEventListener('keydown', menue_tasten);
  // The entry under the mouse takes the focus, so only one entry is marked.
  $('menue').addEventListener('pointerover', (e) => {
    if (e.target instanceof HTMLButtonElement) e.target.focus();
  });
  document.addEventListener('pointerdown', (e) => {
    if (!$('menue').contains(e.target) && e.target !== $('menueknopf')) menue_schliessen();
  });
  $('menueknopf').addEventListener('click', menue_vom_knopf);
  const eintraege = {
    A_eingang_anhoeren: () => klang_abspielen(false),
    A_ausgang_anhoeren: () => klang_abspielen(true),
    A_eigene_kennlinie: eigene_oeffnen,
    A_bild_speichern: bild_speichern,
    A_werte_json: () => werte_speichern('json'),
    A_werte_csv: () => werte_speichern('csv'),
    A_link_kopieren: link_kopieren,
  };
  for (const [id, aktion] of Object.entries(eintraege)) {
    $(id).addEventListener('click', () => {
      menue_schliessen();
      aktion();
    });
  }
}

// The help: its button, its close button, Escape in it and F1 anywhere.
function hilfe_verbinden() {
  $('hilfeknopf').addEventListener('click', () => ($('hilfe').hidden ? hilfe_oeffnen() : hilfe_schliessen()));
  $('hilfe_schliessen').addEventListener('click', hilfe_schliessen);
  $('hilfe').addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      hilfe_schliessen();
    }
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'F1') {
      e.preventDefault();
      hilfe_oeffnen();
    }
  });
}

// The drive panel: each slider's move, each field's number, the default and closing.
function tafel_verbinden() {
  for (const [id, wert] of [['amplitude', WERT.A], ['offset', WERT.B]]) {
    $(`${id}_regler`).addEventListener('input', (e) => regler_schritt(wert, Number(e.target.value)));
    // Enter applies the number typed, and so does leaving the field after a change.
    const feld = $(id);
    feld.addEventListener('change', () => feld_schritt(wert, feld.value));
    feld.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      feld_schritt(wert, feld.value);
    });
  }
  $('B_standard').addEventListener('click', standard_schritt);
  // Moved by its title: dragged (mouse, pen or finger) or by the arrow keys (Shift: farther).
  const kopf = $('aussteuerung_kopf');
  let griff = null;
  kopf.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    const r = $('aussteuerung_tafel').getBoundingClientRect();
    griff = { x: e.clientX - r.left, y: e.clientY - r.top };
    kopf.setPointerCapture(e.pointerId);
    e.preventDefault();
  });
  kopf.addEventListener('pointermove', (e) => {
    if (griff !== null) tafel_schieben(e.clientX - griff.x, e.clientY - griff.y);
  });
  for (const art of ['pointerup', 'pointercancel']) kopf.addEventListener(art, () => { griff = null; });
  kopf.addEventListener('keydown', (e) => {
    const s = e.shiftKey ? 50 : 10;
    const d = { ArrowLeft: [-s, 0], ArrowRight: [s, 0], ArrowUp: [0, -s], ArrowDown: [0, s] }[e.key];
    if (d === undefined) return;
    e.preventDefault();
    const r = $('aussteuerung_tafel').getBoundingClientRect();
    tafel_schieben(r.left + d[0], r.top + d[1]);
  });
  $('B_tafel_schliessen').addEventListener('click', tafel_schliessen);
  $('aussteuerung_tafel').addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      tafel_schliessen();
    }
  });
}

// The notice closes at a click; a click in the address shown for copying by hand leaves it
// open, and Escape there closes it.
function hinweis_verbinden() {
  $('hinweis').addEventListener('click', (e) => {
    if (e.target.id !== 'hinweis_link') $('hinweis').hidden = true;
  });
  $('hinweis').addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && e.target.id === 'hinweis_link') {
      e.preventDefault();
      $('hinweis').hidden = true;
      $('B_kenn').focus();
    }
  });
}
