// The first clicks in a freshly opened page would run the program's code as the browser first
// compiled it, quickly but slow to run; the browser compiles again, faster, what has run often.
// So while the page is idle after the first picture, a program of its own that nobody sees
// makes the clicks a person makes first (the coefficient button on the numeric stage and on a
// closed form, the texts the page reads after them), step by step while the browser is idle,
// and is gone.
// The program shown, the picture, the address and the elements are not touched.

const AUFWAERMEN_RUNDEN = 3;
let aufgewaermt = false; // every step done

// The steps, each a function of the unseen program's pointer: a curve chosen, the coefficient
// button clicked, and what the page reads after such a click. The curves take turns, so that
// the analysis the page reads (kept for the state it was made for) is made afresh each time.
function aufwaermen_schritte() {
  const zeile = (id) => STEUERELEMENTE.findIndex((e) => e.id === id);
  const kurve = zeile('CB_kenn');
  const knopf = zeile('B_kenn');
  const schritte = [];
  for (let i = 0; i < AUFWAERMEN_RUNDEN; ++i) {
    for (const nr of [14, 0]) {
      schritte.push((g) => {
        modul._fk_auswahl(g, kurve, nr);
        modul._fk_klick(g, knopf);
        modul._fk_rgba(g);
        // As spiegeln and ergebnisse_vorlesen read them.
        text(modul._fk_bedienelemente(g));
        text(modul._fk_zustand(g));
        text(modul._fk_werte_json(g));
        text(modul._fk_ergebnis_ansage(g));
      });
    }
  }
  return schritte;
}

// Started once, after the first picture. Steps run while the browser has time to spare
// before its next frame (at least one per idle moment, or after 2 s without one), so a
// person's click waits for one step at most.
function aufwaermen() {
  const schritte = aufwaermen_schritte();
  const spaeter = typeof requestIdleCallback === 'function'
    ? (f) => requestIdleCallback(f, { timeout: 2000 }) : (f) => setTimeout(f, 50);
  let griff = 0;
  let i = 0;
  const weiter = (frist) => {
    if (griff === 0) griff = modul._fk_seite_neu();
    do {
      schritte[i++](griff);
    } while (i < schritte.length && frist && !frist.didTimeout && frist.timeRemaining() > 20);
    if (i < schritte.length) {
      spaeter(weiter);
    } else {
      modul._fk_seite_ende(griff);
      aufgewaermt = true;
      performance.mark('formkurve-aufgewaermt');
    }
  };
  spaeter(weiter);
}
