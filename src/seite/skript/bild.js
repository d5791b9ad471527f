// The picture: the program's pixels on the canvas, and the program area fitted into the
// browser's window.

let kontext = null;

// The picture, unchanged: one canvas pixel for each pixel of the raster.
function zeigen() {
  const zeiger = modul._fk_rgba(seite);
  const daten = new Uint8ClampedArray(modul.HEAPU8.buffer, zeiger, BREITE * HOEHE * 4);
  kontext.putImageData(new ImageData(daten, BREITE, HOEHE), 0, 0);
  anzeige_zeichnen();
  hinweis_setzen();
}

// At a scale that is no whole number of device pixels the screen shows the picture drawn at
// its own size with smoothing ('high': averaged when made smaller), never by dropping or
// doubling pixel columns; the canvas 'bild' keeps the picture's own pixels.
function anzeige_zeichnen() {
  const anzeige = $('anzeige');
  if (anzeige.hidden) return;
  const k = anzeige.getContext('2d');
  k.imageSmoothingEnabled = true;
  k.imageSmoothingQuality = 'high';
  k.drawImage($('bild'), 0, 0, anzeige.width, anzeige.height);
}

// The program area fills the browser's window as far as it fits, keeping its proportions,
// with the menu button beside it (at its right, or below it where that leaves it larger), and
// follows the browser's zoom (a zoom changes the window's size in CSS pixels and the device
// pixel ratio, and fires 'resize'). The scale in device pixels per picture pixel decides how
// the picture is shown: a whole number shows the raster's pixels crisp (each one a square of
// device pixels); any other scale, larger or smaller than 1, shows the picture drawn at the
// screen's size with smoothing (canvas 'anzeige'), softer but with every pixel column of
// every digit kept. The area's corner stands on whole device pixels.
const KNOPF = 32; // the menu button's size, CSS pixels
const ABSTAND = 4;
function einpassen() {
  const dpr = window.devicePixelRatio || 1;
  const w = window.innerWidth;
  const h = window.innerHeight;
  const rechts = Math.min((w - KNOPF - 2 * ABSTAND) / BREITE, h / HOEHE);
  const unten = Math.min(w / BREITE, (h - KNOPF - 2 * ABSTAND) / HOEHE);
  const knopf_rechts = rechts >= unten;
  // Device pixels per picture pixel; within a thousandth of a whole number, that number.
  let d = Math.max(rechts, unten, 0.05) * dpr;
  const ganz = Math.round(d) >= 1 && Math.abs(d - Math.round(d)) < 1e-3;
  if (ganz) d = Math.round(d);
  const breite_geraet = ganz ? BREITE * d : Math.floor(BREITE * d);
  const s = breite_geraet / BREITE / dpr;
  const breite = BREITE * s;
  const hoehe = HOEHE * s;
  const frei_x = w - breite - (knopf_rechts ? KNOPF + 2 * ABSTAND : 0);
  const frei_y = h - hoehe - (knopf_rechts ? 0 : KNOPF + 2 * ABSTAND);
  let links = Math.max(0, Math.floor((frei_x / 2) * dpr) / dpr);
  let oben = Math.max(0, Math.floor((frei_y / 2) * dpr) / dpr);
  // The drive panel open: the program's rule may move the picture aside to make room for it.
  const block_breite = breite + (knopf_rechts ? KNOPF + ABSTAND : 0);
  const block_hoehe = hoehe + (knopf_rechts ? 0 : KNOPF + ABSTAND);
  const versatz = tafel_platzieren(w, h, links, oben, block_breite, block_hoehe, breite, hoehe);
  links = Math.max(0, Math.floor((links + versatz.dx) * dpr) / dpr);
  oben = Math.max(0, Math.floor((oben + versatz.dy) * dpr) / dpr);
  const huelle = $('huelle');
  huelle.style.width = `${breite}px`;
  huelle.style.height = `${hoehe}px`;
  huelle.style.left = `${links}px`;
  huelle.style.top = `${oben}px`;
  const transform = s === 1 ? '' : `scale(${s})`;
  $('programm').style.transform = transform;
  $('ende').style.transform = transform;
  const knopf = $('menueknopf');
  knopf.style.left = `${knopf_rechts ? links + breite + ABSTAND : links + breite - KNOPF}px`;
  knopf.style.top = `${knopf_rechts ? oben : oben + hoehe + ABSTAND}px`;
  // The help button beside the menu button: below it, or left of it.
  const hilfe = $('hilfeknopf');
  hilfe.style.left = `${knopf_rechts ? links + breite + ABSTAND : links + breite - 2 * KNOPF - ABSTAND}px`;
  hilfe.style.top = `${knopf_rechts ? oben + KNOPF + ABSTAND : oben + hoehe + ABSTAND}px`;
  const anzeige = $('anzeige');
  anzeige.hidden = ganz;
  $('huelle').dataset.skala = ganz ? `ganz ${d}` : `glatt ${d.toFixed(4)}`;
  if (!ganz) {
    anzeige.width = breite_geraet;
    anzeige.height = Math.round((HOEHE * breite_geraet) / BREITE);
    if (modul !== null && seite) anzeige_zeichnen();
  }
}
