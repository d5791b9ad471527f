// The state and the address: the state shown written into the address's fragment (each
// finished change a step of the history), and a fragment read and given to a new program.

const ADRESSE_SCHRITT_MS = 700;
let adresse_ersetzen = true; // the next write replaces the entry (after a load or Back)
let adresse_uhr = 0; // running while changes belong to the same step of the history
let adresse_geschrieben = null; // the fragment this page wrote last

// The state in the address's fragment, kept current with every change; keys at their start
// values are left out.
function fragment_schreiben(z) {
  const teile = [];
  if (z.kurve !== 1) teile.push(`kurve=${z.kurve}`);
  if (z.eingang !== 'sin') teile.push(`eingang=${z.eingang}`);
  if (z.A !== '1') teile.push(`A=${z.A}`);
  if (z.B !== '0') teile.push(`B=${z.B}`);
  // The own characteristic: its formula, or its table's name and points (a table too large
  // for the link keeps only its name; this browser's kept table of that name serves it).
  if (z.kurve === 16 && 'formel' in z) teile.push(`formel=${encodeURIComponent(z.formel)}`);
  if (z.kurve === 16 && 'tabname' in z) {
    teile.push(`tabname=${encodeURIComponent(z.tabname)}`);
    if (z.tabelle !== '') teile.push(`tabelle=${z.tabelle}`);
  }
  if (z.xy) teile.push('xy=1');
  // Black on white is reached from the white background only.
  if (z.invertiert || z.sw) teile.push('invertiert=1');
  if (z.sw) teile.push('sw=1');
  if (!z.ausgang) teile.push('ausgang=0');
  if (z.ergebnisse) teile.push('ergebnisse=1');
  if (z.db) teile.push('db=1');
  const ziel = teile.length > 0 ? `#${teile.join('&')}` : window.location.pathname + window.location.search;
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

// The fragment as the exporter's options. The values are checked by the program itself;
// a key it does not know, a repeated key or a switch other than 0 or 1 is refused here.
// Returns the options, whether the results are shown, and the bad parts, each passed over
// on its own: { genannt, meldung } with the part as the link has it and, for some, a notice
// of its own.
function fragment_lesen(fragment) {
  const optionen = [];
  const schlecht = [];
  let ergebnisse = false;
  const gesehen = new Set();
  let tabelle = null;
  const werte = {
    kurve: '--curve', eingang: '--input', A: '--amplitude', B: '--offset', formel: '--formula',
  };
  const schalter = { xy: '--xy', invertiert: '--invert', sw: '--mono', db: '--db' };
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
    if (schluessel in werte) {
      // Plain decimals of up to six places, as the fragment writes them.
      if ((schluessel === 'A' || schluessel === 'B') && !/^-?\d{1,2}(\.\d{1,6})?$/.test(wert)) {
        schlecht.push({ genannt });
        continue;
      }
      optionen.push([werte[schluessel], wert, genannt]);
    } else if (schluessel === 'tabelle' || schluessel === 'tabname') {
      tabelle ??= { name: null, punkte: null, genannt: [] };
      tabelle[schluessel === 'tabelle' ? 'punkte' : 'name'] = wert;
      tabelle.genannt.push(genannt);
    } else if ((schluessel in schalter || schluessel === 'ausgang' || schluessel === 'ergebnisse')
      && (wert === '0' || wert === '1')) {
      if (schluessel in schalter && wert === '1') optionen.push([schalter[schluessel], '', genannt]);
      if (schluessel === 'ausgang' && wert === '0') optionen.push(['--hide-output', '', genannt]);
      if (schluessel === 'ergebnisse') ergebnisse = wert === '1';
    } else {
      schlecht.push({ genannt });
    }
  }
  if (tabelle !== null) {
    const genannt = tabelle.genannt.join('&');
    if (tabelle.name === null) {
      schlecht.push({ genannt });
    } else if (tabelle.punkte === null) {
      // Too large for the link: the table this browser kept under that name, if any.
      const k = eigene_gespeichert();
      if (k === null || k.art !== 'tabelle' || k.name !== tabelle.name) {
        schlecht.push({
          genannt,
          meldung: `Die Tabelle „${tabelle.name}“ ist zu groß für den Link und hier nicht ` +
            'gespeichert; bitte mit „Tabelle laden …“ laden.',
        });
      } else {
        optionen.push(['--table', k.text, genannt, k.name]);
      }
    } else {
      optionen.push(['tabelle', tabelle.punkte, genannt, tabelle.name]);
    }
  }
  return { optionen, ergebnisse, schlecht };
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
  const eigene_option = (name) => ['--formula', 'tabelle', '--table'].includes(name);
  let optionen = f.optionen;
  // The own characteristic chosen without its formula or table.
  if (optionen.some(([name, wert]) => name === '--curve' && wert === '16')
    && !optionen.some(([name]) => eigene_option(name))) {
    const kurve = optionen.find(([name]) => name === '--curve');
    schlecht.push({ genannt: `${kurve[2]} (ohne formel= oder tabelle=)` });
    optionen = optionen.filter((o) => o !== kurve);
  }
  for (const genannt of optionen_geben(optionen)) schlecht.push({ genannt });
  optionen = optionen.filter(([, , genannt]) => !schlecht.some((x) => x.genannt === genannt));
  if (text(modul._fk_zustand_herstellen(seite, f.ergebnisse ? 1 : 0)) !== '') {
    const gruppe = optionen.filter(([name, wert]) => ['--amplitude', '--offset', '--mono'].includes(name)
      || eigene_option(name) || (name === '--curve' && wert === '16'));
    schlecht.push({ genannt: gruppe.map(([, , genannt]) => genannt).join('&') || fragment });
    // Anew, without the group.
    modul._fk_seite_ende(seite);
    seite = modul._fk_seite_neu();
    optionen = optionen.filter((o) => !gruppe.includes(o));
    optionen_geben(optionen);
    if (text(modul._fk_zustand_herstellen(seite, f.ergebnisse ? 1 : 0)) !== '') {
      modul._fk_seite_ende(seite);
      seite = modul._fk_seite_neu();
      optionen = [];
    }
  }
  // The panel opens with the link's curve.
  const eigene = optionen.find(([name]) => eigene_option(name));
  if (eigene) {
    const [name, wert, , tabname] = eigene;
    eigene_aktuell = name === '--formula' ? { art: 'formel', text: wert }
      : { art: 'tabelle', name: tabname, text: name === 'tabelle' ? wert.replace(/;/g, '\n') : wert };
  }
  if (schlecht.length > 0) {
    const eigen = schlecht.find((x) => x.meldung);
    const namen = schlecht.map((x) => kurz_genannt(x.genannt));
    const rest = optionen.length > 0 || f.ergebnisse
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
