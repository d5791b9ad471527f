// The state and the address: the state shown written into the address's fragment (each
// finished change a step of the history), and a fragment read and given to a new program.

const ADRESSE_SCHRITT_MS = 700;
let adresse_ersetzen = true; // the next write replaces the entry (after a load or Back)
let adresse_uhr = 0; // running while changes belong to the same step of the history
let adresse_geschrieben = null; // the fragment this page wrote last

// The state in the address's fragment, kept current with every change; the program writes it
// from the table of the state's options (keys at their start values left out).
function fragment_schreiben() {
  const fragment = text(modul._fk_fragment(seite));
  const ziel = fragment !== '' ? `#${fragment}` : window.location.pathname + window.location.search;
  const jetzt = window.location.hash || window.location.pathname + window.location.search;
  if (ziel !== jetzt) {
    // Each finished change a step of the history (Back shows what was shown before); the
    // steps of one move (a slider dragged, keys held) within a moment are one step, and the
    // address a link opened with is only put into its written form.
    if (adresse_ersetzen || adresse_uhr !== 0) {
      history.replaceState(null, '', ziel);
    } else {
      history.pushState(null, '', ziel);
    }
    clearTimeout(adresse_uhr);
    adresse_uhr = setTimeout(() => { adresse_uhr = 0; }, ADRESSE_SCHRITT_MS);
  }
  adresse_ersetzen = false;
  adresse_geschrieben = window.location.hash;
}

// The table of the state's options (key, option, kind, start, the value that turns a switch
// on, whether it is checked with others), as the program has it.
let zustandsoptionen = null;
function zustandsoption(schluessel) {
  zustandsoptionen ??= new Map(JSON.parse(text(modul._fk_zustandsoptionen(seite)))
    .map((o) => [o.fragment, o]));
  return zustandsoptionen.get(schluessel);
}

// The fragment's parts. The values are checked by the program itself; a repeated key or a
// part without a value is refused here, a switch's "off" taken as it is. A table's name and
// points are the page's: they may name a table this browser kept. Returns the parts
// [key, value, as the link has it] and the bad parts, each passed over on its own:
// { genannt, meldung } with the part as the link has it and, for some, a notice of its own.
function fragment_lesen(fragment) {
  const optionen = [];
  const schlecht = [];
  const gesehen = new Set();
  let tabelle = null;
  for (const teil of fragment.split('&')) {
    if (teil === '') continue;
    const gleich = teil.indexOf('=');
    let schluessel;
    let wert;
    try {
      schluessel = decodeURIComponent(gleich < 0 ? teil : teil.slice(0, gleich));
      wert = gleich < 0 ? null : decodeURIComponent(teil.slice(gleich + 1));
    } catch {
      schlecht.push({ genannt: teil });
      continue;
    }
    const genannt = wert === null ? schluessel : `${schluessel}=${wert}`;
    if (wert === null || gesehen.has(schluessel)) {
      schlecht.push({ genannt });
      continue;
    }
    gesehen.add(schluessel);
    const o = zustandsoption(schluessel);
    if (schluessel === 'tabelle' || schluessel === 'tabname') {
      tabelle ??= { name: null, punkte: null, genannt: [] };
      tabelle[schluessel === 'tabelle' ? 'punkte' : 'name'] = wert;
      tabelle.genannt.push(genannt);
    } else if (o?.art === 'schalter' && wert !== o.an && (wert === '0' || wert === '1')) {
      // A switch left off.
    } else {
      optionen.push([schluessel, wert, genannt]);
    }
  }
  if (tabelle !== null) {
    const t = tabelle_im_fragment(tabelle);
    if (t.option) optionen.push(t.option);
    else schlecht.push(t.schlecht);
  }
  return { optionen, schlecht };
}

// A table's parts of the link ({ name, punkte, genannt }): its points, or the table this
// browser kept under its name where it was too large for the link. Returns { option } as
// fragment_lesen gives it, or { schlecht } as a bad part.
function tabelle_im_fragment(tabelle) {
  const genannt = tabelle.genannt.join('&');
  if (tabelle.name === null) return { schlecht: { genannt } };
  if (tabelle.punkte !== null) {
    return { option: ['tabelle', tabelle.punkte, genannt, tabelle.name] };
  }
  const k = eigene_gespeichert();
  if (k === null || k.art !== 'tabelle' || k.name !== tabelle.name) {
    return {
      schlecht: {
        genannt,
        meldung: `Die Tabelle „${tabelle.name}“ ist zu groß für den Link und hier nicht ` +
          'gespeichert; bitte mit „Tabelle laden …“ laden.',
      },
    };
  }
  return { option: ['--table', k.text, genannt, k.name] };
}

// A part of the link as a notice names it: a long one (a table's points) cut, with its length.
function kurz_genannt(genannt) {
  return genannt.length > 80 ? `${genannt.slice(0, 60)} … (${genannt.length} Zeichen)` : genannt;
}

// Gives the program each option; the names of those it refuses.
function optionen_geben(optionen) {
  const abgelehnt = [];
  for (const [name, wert, genannt, tabname] of optionen) {
    const n = c_text(tabname ?? name);
    const w = c_text(wert);
    // A table: the fragment's points, or the text of the table kept under its name.
    const problem = name === 'tabelle' || name === '--table'
      ? text(modul._fk_zustand_tabelle(seite, n.zeiger, w.zeiger, w.laenge,
        name === 'tabelle' ? 1 : 0))
      : text(modul._fk_zustand_option(seite, n.zeiger, w.zeiger, w.laenge));
    modul._free(n.zeiger);
    modul._free(w.zeiger);
    if (problem !== '') abgelehnt.push(genannt);
  }
  return abgelehnt;
}

// Brings the new program to the fragment's state. Every good part is taken; each bad one is
// passed over and named in one notice. Parts that do not go together (the drive, the
// monochrome switch, the own characteristic) are passed over as a group.
function fragment_anwenden(fragment) {
  const f = fragment_lesen(fragment);
  const schlecht = f.schlecht.slice();
  const eigene_option = (name) => ['formel', 'tabelle', '--table'].includes(name);
  let optionen = f.optionen;
  // The own characteristic chosen without its formula or table.
  if (optionen.some(([name, wert]) => name === 'kurve' && wert === '16')
    && !optionen.some(([name]) => eigene_option(name))) {
    const kurve = optionen.find(([name]) => name === 'kurve');
    schlecht.push({ genannt: `${kurve[2]} (ohne formel= oder tabelle=)` });
    optionen = optionen.filter((o) => o !== kurve);
  }
  for (const genannt of optionen_geben(optionen)) schlecht.push({ genannt });
  optionen = optionen.filter(([, , genannt]) => !schlecht.some((x) => x.genannt === genannt));
  if (text(modul._fk_zustand_herstellen(seite)) !== '') {
    const gruppe = optionen.filter(([name, wert]) => zustandsoption(name)?.zusammen
      || eigene_option(name) || (name === 'kurve' && wert === '16'));
    schlecht.push({ genannt: gruppe.map(([, , genannt]) => genannt).join('&') || fragment });
    // Anew, without the group.
    modul._fk_seite_ende(seite);
    seite = modul._fk_seite_neu();
    optionen = optionen.filter((o) => !gruppe.includes(o));
    optionen_geben(optionen);
    if (text(modul._fk_zustand_herstellen(seite)) !== '') {
      modul._fk_seite_ende(seite);
      seite = modul._fk_seite_neu();
      optionen = [];
    }
  }
  // The panel opens with the link's curve.
  const eigene = optionen.find(([name]) => eigene_option(name));
  if (eigene) {
    const [name, wert, , tabname] = eigene;
    eigene_aktuell = name === 'formel' ? { art: 'formel', text: wert }
      : { art: 'tabelle', name: tabname, text: name === 'tabelle' ? wert.replace(/;/g, '\n') : wert };
  }
  if (schlecht.length > 0) {
    const eigen = schlecht.find((x) => x.meldung);
    const namen = schlecht.map((x) => kurz_genannt(x.genannt));
    const rest = optionen.length > 0
      ? 'Das Übrige des Links gilt.' : 'Das Programm beginnt im Startzustand.';
    hinweis(eigen && schlecht.length === 1 ? eigen.meldung
      : namen.length === 1 ? `Der Link enthält einen ungültigen Wert: ${namen[0]}. ${rest}`
        : `Der Link enthält ungültige Werte: ${namen.join(', ')}. ${rest}`);
  }
}
// Another address in the same tab (a link opened, Back, Forward): the program starts again in
// the state the fragment gives. The page's own writes are not such a change.
function adresse_gewechselt() {
  if (modul === null || !seite || window.location.hash === adresse_geschrieben) return;
  programm_beenden();
  starten(true);
}
