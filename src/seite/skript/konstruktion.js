// The point-by-point construction: its timer, its keys and touch buttons, and the notice
// over the picture while it runs.

let zeitgeber = null; // the running construction's next step

// The construction's keys over the picture while it runs, for its state.
function hinweis_setzen() {
  const hinweis = $('konstruktion_hinweis');
  const laeuft = seite !== 0 && modul._fk_konstruktion_laeuft(seite) !== 0;
  hinweis.hidden = !laeuft;
  if (!laeuft) return;
  const pausiert = modul._fk_konstruktion_spielt(seite) === 0;
  const h = JSON.parse(text(modul._fk_konstruktion_hinweis(seite, pausiert ? 1 : 0)));
  const [l, t, b, hoehe] = h.ort;
  Object.assign(hinweis.style, { left: `${l}px`, top: `${t}px`, width: `${b}px`, height: `${hoehe}px` });
  // The first line; the buttons below name the keys.
  $('konstruktion_text').textContent = h.text.split('\n')[0];
  $('K_pause').textContent = pausiert ? 'Leertaste: weiter' : 'Leertaste: Pause';
  hinweis.dataset.pausiert = pausiert ? 'ja' : 'nein';
}

function anhalten() {
  if (zeitgeber !== null) {
    clearTimeout(zeitgeber);
    zeitgeber = null;
  }
}

// Draws up to the next pause, shows it and waits; a second click meanwhile does nothing.
function konstruktion_weiter() {
  zeitgeber = null;
  const pause = modul._fk_konstruktion_weiter(seite);
  zeigen();
  if (pause >= 0) zeitgeber = setTimeout(konstruktion_weiter, pause);
}

// The keys of a running construction (what the program's runner takes: 0 pause or go on,
// 1 next point, 2 point back, 3 end). The timer stops; if the construction plays on, it goes
// on at once, else the picture is shown as it stands.
const KONSTRUKTION_TASTEN = { ' ': 0, ArrowRight: 1, ArrowLeft: 2, Escape: 3 };
function konstruktion_taste(taste) {
  if (!seite || !modul._fk_konstruktion_taste(seite, taste)) return false;
  anhalten();
  if (modul._fk_konstruktion_spielt(seite)) konstruktion_weiter();
  else zeigen();
  return true;
}
// Taken before the focused control sees them (Space would click a button, the arrows move
// the phase selector), while a construction runs and no menu is open; never while the own
// characteristic's panel is open (its keys type the formula).
function konstruktion_tasten(e) {
  if (!seite || !modul._fk_konstruktion_laeuft(seite) || !$('menue').hidden) return;
  if (!$('eigene_tafel').hidden) return;
  if (e.altKey || e.ctrlKey || e.metaKey || !(e.key in KONSTRUKTION_TASTEN)) return;
  e.preventDefault();
  e.stopPropagation();
  if (e.type === 'keydown') konstruktion_taste(KONSTRUKTION_TASTEN[e.key]);
}

// The keys, taken before the focused control sees them, and the touch buttons.
function konstruktion_verbinden() {
  document.addEventListener('keydown', konstruktion_tasten, true);
  document.addEventListener('keyup', konstruktion_tasten, true);
  const knoepfe = { K_pause: 0, K_vor: 1, K_zurueck: 2, K_ende: 3 };
  for (const [id, taste] of Object.entries(knoepfe)) {
    $(id).addEventListener('click', () => konstruktion_taste(taste));
  }
}
