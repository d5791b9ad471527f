// The own characteristic's panel: a formula typed or a table loaded, checked by the program,
// accepted with OK and kept in this browser.

// The panel "Eigene Kennlinie". The draft is what OK would take: a formula typed, or a
// table loaded (its file's name and text). Each change is checked against the current drive
// at once; OK stays disabled while the draft is invalid.
const EIGENE_INDEX = 15;
const EIGENE_SPEICHER = 'formkurve.eigene_kennlinie';
const TABELLE_BYTES_MAX = 1024 * 1024;
let entwurf = null; // { art: 'formel' | 'tabelle', text, name }
let eigene_aktuell = null; // the draft last accepted into this program
let eigene_befund = null; // the check of the draft: { ok, position, zeile, meldung }

// The last accepted own characteristic, kept in this browser; null if none (or unreadable).
function eigene_gespeichert() {
  try {
    const k = JSON.parse(localStorage.getItem(EIGENE_SPEICHER));
    if (k && (k.art === 'formel' || k.art === 'tabelle') && typeof k.text === 'string') {
      if (typeof k.name !== 'string') delete k.name;
      return k;
    }
  } catch {
    // nothing kept, or storage not allowed
  }
  return null;
}
function eigene_merken(k) {
  try {
    localStorage.setItem(EIGENE_SPEICHER, JSON.stringify(k));
  } catch {
    // storage full or not allowed: the curve is shown, only not kept
  }
}

// Calls fk_eigene_pruefen or fk_eigene_annehmen with the draft; the answer as an object.
function eigene_rufen(funktion, k) {
  const n = c_text(k.name ?? '');
  const t = c_text(k.text);
  const antwort = JSON.parse(text(funktion(seite, k.art === 'tabelle' ? 1 : 0, n.zeiger,
    t.zeiger, t.laenge)));
  modul._free(n.zeiger);
  modul._free(t.zeiger);
  return antwort;
}

// A position in characters (code points) as the input field counts it (UTF-16 units).
function feld_position(t, zeichen) {
  return Array.from(t).slice(0, zeichen).join('').length;
}

function eigene_meldung(t, fehler) {
  const m = $('eigene_meldung');
  m.textContent = t;
  m.dataset.art = fehler ? 'fehler' : 'gut';
}

function eigene_pruefen() {
  const feld = $('formel');
  if (entwurf === null || (entwurf.art === 'formel' && entwurf.text.trim() === '')) {
    eigene_befund = null;
    eigene_meldung('Eine Formel eingeben oder eine Tabelle laden.', false);
  } else {
    eigene_befund = eigene_rufen(modul._fk_eigene_pruefen, entwurf);
    // A table kept without its name (storage written by hand) is just "Tabelle".
    const tabelle = entwurf.name ? `Tabelle „${entwurf.name}“` : 'Tabelle';
    if (eigene_befund.ok) {
      eigene_meldung(entwurf.art === 'formel' ? 'Die Formel ist gültig.' : eigene_befund.befund,
        false);
    } else {
      eigene_meldung(entwurf.art === 'formel' ? eigene_befund.meldung
        : `${tabelle}: ${eigene_befund.meldung}`, true);
    }
  }
  vorschau_zeigen(eigene_befund !== null && eigene_befund.ok && entwurf.art === 'tabelle');
  const ungueltig = eigene_befund !== null && !eigene_befund.ok && entwurf.art === 'formel';
  feld.setAttribute('aria-invalid', ungueltig ? 'true' : 'false');
  $('kennlinie_ok').disabled = eigene_befund === null || !eigene_befund.ok;
}

// The small picture of the table the check just read, drawn by the program (its pixels, as
// the main picture's); hidden for a formula, an error or no table (zeigen false).
function vorschau_zeigen(zeigen) {
  const leinwand = $('tabelle_vorschau');
  const mass = zeigen && seite ? JSON.parse(text(modul._fk_tabellen_vorschau(seite)))
    : { breite: 0, hoehe: 0 };
  if (mass.breite === 0) {
    leinwand.hidden = true;
    return;
  }
  leinwand.width = mass.breite;
  leinwand.height = mass.hoehe;
  const n = mass.breite * mass.hoehe * 4;
  const daten = new Uint8ClampedArray(modul.HEAPU8.buffer, modul._fk_vorschau_rgba(seite), n);
  leinwand.getContext('2d').putImageData(new ImageData(daten.slice(), mass.breite, mass.hoehe), 0, 0);
  leinwand.hidden = false;
}

// Opens the panel with the curve shown when it is the own one, else with the one kept.
function eigene_oeffnen() {
  if (!seite) return;
  tafel_schliessen();
  const z = zustand();
  entwurf = z.kurve === 16 && eigene_aktuell !== null ? eigene_aktuell : eigene_gespeichert();
  $('formel').value = entwurf !== null && entwurf.art === 'formel' ? entwurf.text : '';
  $('eigene_tafel').hidden = false;
  eigene_pruefen();
  $('formel').focus();
}

// Closes the panel; the selector shows the program's curve again (cancel changes nothing).
function eigene_schliessen() {
  if ($('eigene_tafel').hidden) return;
  $('eigene_tafel').hidden = true;
  if (seite) spiegeln();
  $('CB_kenn').focus();
}

// OK (or Enter): an invalid formula puts the caret at its error; a valid draft is shown as
// curve 16 and kept.
function eigene_ok() {
  if (!seite || entwurf === null) return;
  if (eigene_befund === null || !eigene_befund.ok) {
    if (eigene_befund !== null && entwurf.art === 'formel') {
      const feld = $('formel');
      const p = feld_position(feld.value, eigene_befund.position);
      feld.focus();
      feld.setSelectionRange(p, p);
    }
    return;
  }
  const antwort = eigene_rufen(modul._fk_eigene_annehmen, entwurf);
  if (!antwort.ok) {
    eigene_meldung(antwort.meldung, true);
    return;
  }
  eigene_aktuell = entwurf;
  eigene_merken(entwurf);
  eintrag_setzen();
  if (!modul._fk_konstruktion_laeuft(seite)) anhalten();
  $('eigene_tafel').hidden = true;
  spiegeln();
  zeigen();
  $('CB_kenn').focus();
}

// A table file: read as text in the browser (at most 1 MB), then checked by the program.
async function tabelle_lesen(datei) {
  if (datei.size > TABELLE_BYTES_MAX) {
    entwurf = null;
    eigene_befund = null;
    $('kennlinie_ok').disabled = true;
    vorschau_zeigen(false);
    eigene_meldung(`Die Datei „${datei.name}“ ist größer als 1 MB.`, true);
    return;
  }
  // UTF-16 after its byte order mark, as the program's table reader takes it elsewhere; else
  // UTF-8 (its byte order mark dropped). A NUL stays in the text, for the reader to refuse.
  const bytes = new Uint8Array(await datei.arrayBuffer());
  const kodierung = bytes[0] === 0xFF && bytes[1] === 0xFE ? 'utf-16le'
    : bytes[0] === 0xFE && bytes[1] === 0xFF ? 'utf-16be' : 'utf-8';
  const inhalt = new TextDecoder(kodierung).decode(bytes);
  if (!seite || $('eigene_tafel').hidden) return;
  entwurf = { art: 'tabelle', name: datei.name, text: inhalt };
  $('formel').value = '';
  eigene_pruefen();
  $('kennlinie_ok').focus();
}

// The formula as typed, a table file chosen, OK, cancel and their keys.
function eigene_verbinden() {
  $('formel').addEventListener('input', () => {
    entwurf = { art: 'formel', text: $('formel').value };
    eigene_pruefen();
  });
  $('tabelle_laden').addEventListener('click', () => $('tabelle_datei').click());
  $('tabelle_datei').addEventListener('change', (e) => {
    const datei = e.target.files[0];
    e.target.value = '';
    if (datei) tabelle_lesen(datei);
  });
  $('kennlinie_ok').addEventListener('click', eigene_ok);
  $('kennlinie_abbrechen').addEventListener('click', eigene_schliessen);
  $('eigene_tafel').addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      eigene_schliessen();
    } else if (e.key === 'Enter' && e.target === $('formel')) {
      e.preventDefault();
      eigene_ok();
    }
  });
  // The sixteenth item chosen again while it shows: a selector fires no change for that, so
  // Enter on it opens the panel (as does the menu's entry).
  $('CB_kenn').addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && $('CB_kenn').selectedIndex === EIGENE_INDEX) {
      e.preventDefault();
      eigene_oeffnen();
    }
  });
}
