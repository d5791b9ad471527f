// The controls of the table: their events go to the program's runner, and they follow the
// controls' state the program keeps.

// The controls' table, in tab order (src/app/steuerelemente.json, put here by the build).
const STEUERELEMENTE = /*STEUERELEMENTE*/[];
// What the program's runner answers a click with.
const NACH_KLICK = {
  nichts: 0, gezeichnet: 1, konstruktion_gestartet: 2, beenden: 3, aussteuerung_zeigen: 4,
};

// The elements follow the controls' state the program keeps, each the part its row names;
// then the drive panel, the address and the results' texts follow the state.
function spiegeln() {
  const b = JSON.parse(text(modul._fk_bedienelemente(seite)));
  for (const e of STEUERELEMENTE) element_spiegeln(e, $(e.id), b);
  // The pressed state of the buttons that have one.
  for (const [id, an] of Object.entries(b.gedrueckt || {})) {
    $(id).setAttribute('aria-pressed', an ? 'true' : 'false');
  }
  const z = zustand();
  tafel_zeigen(z.a_hundertstel, z.b_hundertstel);
  fragment_schreiben();
  ergebnisse_vorlesen(z.ergebnisse, z.db);
}

// One row's element: the part of the controls' state `b` its row follows.
function element_spiegeln(e, el, b) {
  switch (e.folgt) {
    case 'kurve':
      el.selectedIndex = b.cb_kenn_index;
      el.style.backgroundColor = b.cb_farbe;
      el.style.color = b.cb_schrift_farbe;
      break;
    case 'eingang':
      eingang_spiegeln(el, b);
      break;
    case 'sw_sichtbar':
      el.style.visibility = b.b_sw_sichtbar ? 'visible' : 'hidden';
      break;
    case 'y_sichtbar':
      el.style.visibility = b.b_y_sichtbar ? 'visible' : 'hidden';
      break;
    default:
      // The label's caption is part of the picture: its element stays transparent over it.
      break;
  }
}

// The phase selector: its two items' texts, its width, the item chosen and its colours.
function eingang_spiegeln(el, b) {
  const texte = el.querySelectorAll('span');
  texte[0].textContent = b.rg_x_item0;
  texte[1].textContent = b.rg_x_item1;
  // Texts with a drive are longer: the items and the group grow to the right as far as
  // they need; the start's texts keep the designed size.
  const labels = [...el.querySelectorAll('label')];
  for (const l of labels) l.style.width = '';
  const noetig = Math.max(...labels.map((l) => l.scrollWidth));
  if (noetig > 150) {
    for (const l of labels) l.style.width = `${noetig}px`;
    el.style.width = `${noetig + 10}px`;
  } else {
    el.style.width = '';
  }
  el.querySelectorAll('input')[b.rg_x_index === 0 ? 0 : 1].checked = true;
  el.style.backgroundColor = b.fenster_farbe;
  el.style.color = b.fenster_schrift_farbe;
}

// What follows a click the program's runner has handled. A redraw has stopped a running
// construction; its timer goes with it.
function nach_klick(antwort) {
  switch (antwort) {
    case NACH_KLICK.gezeichnet:
      if (!modul._fk_konstruktion_laeuft(seite)) anhalten();
      spiegeln();
      zeigen();
      break;
    case NACH_KLICK.konstruktion_gestartet:
      konstruktion_weiter();
      break;
    case NACH_KLICK.beenden:
      BendeClick();
      break;
    case NACH_KLICK.aussteuerung_zeigen:
      tafel_oeffnen();
      break;
    default:
      break;
  }
}

// Row `zeile` of the table clicked, or item `item` of its selector chosen.
function klick(zeile) {
  if (seite) nach_klick(modul._fk_klick(seite, zeile));
}
function auswahl(zeile, item) {
  if (!seite) return;
  // The sixteenth item opens the panel; the program changes only when a curve is accepted.
  if (STEUERELEMENTE[zeile].id === 'CB_kenn' && item === EIGENE_INDEX) {
    eigene_oeffnen();
    return;
  }
  nach_klick(modul._fk_auswahl(seite, zeile, item));
}

// The curve selector's sixteenth item: its text for the own characteristic kept.
function eintrag_setzen() {
  const kenn = $('CB_kenn');
  const item = text(modul._fk_eigener_eintrag(seite));
  // The item texts line up with blanks, which an option would collapse.
  if (kenn.options.length === EIGENE_INDEX) kenn.add(new Option());
  kenn.options[EIGENE_INDEX].text = item.replace(/ /g, '\u00a0');
  kenn.options[EIGENE_INDEX].value = item;
}

// The curve selector's fifteen curves, once per page (a program started again keeps them).
function kurven_eintragen() {
  const kenn = $('CB_kenn');
  if (kenn.options.length !== 0) return;
  for (let i = 0; i < modul._fk_anzahl_kurven(); ++i) {
    // The item texts line up with blanks, which an option would collapse.
    const item = text(modul._fk_kurven_text(seite, i));
    kenn.add(new Option(item.replace(/ /g, '\u00a0'), item));
  }
}

// Each row's element to the runner: a button's click, a selector's or a group's choice.
function steuerelemente_verbinden() {
  STEUERELEMENTE.forEach((e, zeile) => {
    const el = $(e.id);
    if (e.art === 'knopf') {
      el.addEventListener('click', () => klick(zeile));
    } else if (e.art === 'auswahl') {
      el.addEventListener('change', () => auswahl(zeile, el.selectedIndex));
    } else if (e.art === 'gruppe') {
      for (const item of el.querySelectorAll('input')) {
        item.addEventListener('change', () => {
          if (item.checked) auswahl(zeile, Number(item.value));
        });
      }
    }
  });
}
