// The start: every element's events connected, the module compiled from the page's own
// bytes, the program created (or created anew after "Programm beenden") and the first picture.

// The running program stopped and gone: construction, menus, panels and sound included.
function programm_beenden() {
  anhalten();
  menue_schliessen();
  tafel_schliessen();
  $('eigene_tafel').hidden = true;
  if (quelle !== null) quelle.stop();
  quelle = null;
  modul._fk_seite_ende(seite);
  seite = 0;
}

// As far as a page can end a program: the program is gone, a notice takes its place.
function BendeClick() {
  programm_beenden();
  $('programm').hidden = true;
  $('menueknopf').hidden = true;
  $('hilfeknopf').hidden = true;
  $('hilfe').hidden = true;
  $('ende').hidden = false;
  $('neustart').focus();
}

// Every element's events, by concern; "Programm neu starten" starts the program again.
function handler_verbinden() {
  menue_verbinden();
  hilfe_verbinden();
  konstruktion_verbinden();
  steuerelemente_verbinden();
  // Started again, the program comes back in the state it was ended in: the address's
  // fragment still holds it (and this browser the own curve a long table needs).
  $('neustart').addEventListener('click', () => starten(true));
  tafel_verbinden();
  eigene_verbinden();
  hinweis_verbinden();
}

// The window's creation: title, the curve selector's items, start state (or the state of the
// address's fragment), first picture, the focus on the coefficient button.
function starten(mit_fragment) {
  seite = modul._fk_seite_neu();
  adresse_ersetzen = true;
  eigene_aktuell = null;
  $('hinweis').hidden = true;
  if (mit_fragment && window.location.hash.length > 1) {
    fragment_anwenden(window.location.hash.slice(1));
  }
  document.querySelector('title').textContent = text(modul._fk_titel(seite));
  kurven_eintragen();
  eintrag_setzen();
  tafel_grenzen();
  $('aussteuerung_meldung').textContent = '';
  $('eigene_tafel').hidden = true;
  $('ende').hidden = true;
  $('programm').hidden = false;
  $('menueknopf').hidden = false;
  $('hilfeknopf').hidden = false;
  spiegeln();
  zeigen();
  $('B_kenn').focus();
}

function wasm_bytes() {
  const b64 = $('fk-wasm').textContent;
  const roh = atob(b64);
  const bytes = new Uint8Array(roh.length);
  for (let i = 0; i < roh.length; ++i) bytes[i] = roh.charCodeAt(i);
  return bytes;
}

// For scripts in the page (and its tests): the analysis of the state shown, as
// formkurve-export --analysis json writes it, computed by the page's own program; whether the
// warming in idle time has ended.
window.formkurve = Object.freeze({
  werte: () => (seite ? JSON.parse(text(modul._fk_werte_json(seite))) : null),
  werte_text: () => (seite ? text(modul._fk_werte_json(seite)) : null),
  aufgewaermt: () => aufgewaermt,
});

performance.mark('formkurve-skript');
window.addEventListener('resize', einpassen);
window.addEventListener('hashchange', adresse_gewechselt);
// A zoom that keeps the window's size in CSS pixels still changes the device pixel ratio.
const dpr_beobachten = () => {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
    einpassen();
    dpr_beobachten();
  }, { once: true });
};
dpr_beobachten();
einpassen();
kontext = $('bild').getContext('2d');
handler_verbinden();
const wasm = wasm_bytes();
performance.mark('formkurve-wasm-gelesen');
FormkurveModul({ wasmBinary: wasm }).then(
  (m) => {
    performance.mark('formkurve-modul-bereit');
    modul = m;
    starten(true);
    $('bild').setAttribute('data-ready', '');
    performance.mark('formkurve-erstes-bild');
    aufwaermen();
  },
  (fehler) => {
    $('programm').hidden = true;
    $('fehler').hidden = false;
    $('fehler').textContent = `Formkurve kann hier nicht starten: ${fehler}`;
  });
