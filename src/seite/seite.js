// The page's side of Formkurve: every control's event goes to the program's handler, then
// the elements follow the program's controls' state and the canvas shows its pixels.
'use strict';

(function () {
  const BREITE = 1010;
  const HOEHE = 713;
  const $ = (id) => document.getElementById(id);
  // The controls' table, in tab order (src/app/steuerelemente.json, put here by the build).
  const STEUERELEMENTE = /*STEUERELEMENTE*/;
  // What the program's runner answers a click with.
  const NACH_KLICK = {
    nichts: 0, gezeichnet: 1, konstruktion_gestartet: 2, beenden: 3, aussteuerung_zeigen: 4,
  };

  let modul = null;
  let seite = 0; // the program (a pointer into the module); 0 after "Programm beenden"
  let zeitgeber = null; // the running construction's next step
  let kontext = null;

  function text(zeiger) {
    return modul.UTF8ToString(zeiger);
  }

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

  // The elements follow the controls' state the program keeps, each the part its row names.
  function spiegeln() {
    const b = JSON.parse(text(modul._fk_bedienelemente(seite)));
    for (const e of STEUERELEMENTE) {
      const el = $(e.id);
      switch (e.folgt) {
        case 'kurve':
          el.selectedIndex = b.cb_kenn_index;
          el.style.backgroundColor = b.cb_farbe;
          el.style.color = b.cb_schrift_farbe;
          break;
        case 'eingang': {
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
          break;
        }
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
    // The pressed state of the buttons that have one.
    for (const [id, an] of Object.entries(b.gedrueckt || {})) {
      $(id).setAttribute('aria-pressed', an ? 'true' : 'false');
    }
    const z = zustand();
    tafel_zeigen(z.a_hundertstel, z.b_hundertstel);
    fragment_schreiben(z);
    ergebnisse_vorlesen(z.ergebnisse, z.db);
  }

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
    $('hilfeknopf').setAttribute('aria-expanded', 'true');
    $('hilfe').focus();
  }
  function hilfe_schliessen() {
    if ($('hilfe').hidden) return;
    $('hilfe').hidden = true;
    $('hilfeknopf').setAttribute('aria-expanded', 'false');
    $('hilfeknopf').focus();
  }

  function zustand() {
    return JSON.parse(text(modul._fk_zustand(seite)));
  }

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

  // A text for the program: in the module's memory, freed by the caller; its length in bytes
  // goes with it, so that a NUL inside it reaches the program instead of ending it.
  function c_text(s) {
    const bytes = new TextEncoder().encode(s);
    const zeiger = modul._malloc(bytes.length + 1);
    modul.HEAPU8.set(bytes, zeiger);
    modul.HEAPU8[zeiger + bytes.length] = 0;
    return { zeiger, laenge: bytes.length };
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
    $('amplitude_regler').focus();
  }
  function tafel_schliessen() {
    const tafel = $('aussteuerung_tafel');
    if (tafel.hidden) return;
    const hatte_fokus = tafel.contains(document.activeElement);
    tafel.hidden = true;
    if (hatte_fokus) $('B_aussteuerung').focus();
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
        eigene_meldung(entwurf.art === 'formel' ? 'Die Formel ist gültig.'
          : `${tabelle} gelesen.`, false);
      } else {
        eigene_meldung(entwurf.art === 'formel' ? eigene_befund.meldung
          : `${tabelle}: ${eigene_befund.meldung}`, true);
      }
    }
    const ungueltig = eigene_befund !== null && !eigene_befund.ok && entwurf.art === 'formel';
    feld.setAttribute('aria-invalid', ungueltig ? 'true' : 'false');
    $('kennlinie_ok').disabled = eigene_befund === null || !eigene_befund.ok;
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

  // The curve selector's sixteenth item: its text for the own characteristic kept.
  function eintrag_setzen() {
    const kenn = $('CB_kenn');
    const item = text(modul._fk_eigener_eintrag(seite));
    // The item texts line up with blanks, which an option would collapse.
    if (kenn.options.length === EIGENE_INDEX) kenn.add(new Option());
    kenn.options[EIGENE_INDEX].text = item.replace(/ /g, '\u00a0');
    kenn.options[EIGENE_INDEX].value = item;
  }

  // A table file: read as text in the browser (at most 1 MB), then checked by the program.
  async function tabelle_lesen(datei) {
    if (datei.size > TABELLE_BYTES_MAX) {
      entwurf = null;
      eigene_befund = null;
      $('kennlinie_ok').disabled = true;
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

  // Another address in the same tab (a link opened, Back, Forward): the program starts again in
  // the state the fragment gives. The page's own writes are not such a change.
  function adresse_gewechselt() {
    if (modul === null || !seite || window.location.hash === adresse_geschrieben) return;
    programm_beenden();
    starten(true);
  }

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

  // The sound: the program's samples in an AudioBuffer (16-bit values scaled to ±1); a new
  // sound replaces one still playing. Nothing is drawn.
  let audio = null;
  let quelle = null;
  function klang_abspielen(ausgang) {
    if (!seite) return;
    const zeiger = modul._fk_klang(seite, ausgang ? 1 : 0);
    const n = modul._fk_klang_laenge(seite);
    if (n === 0) return;
    const pcm = new Int16Array(modul.HEAPU8.buffer, zeiger, n);
    if (audio === null) audio = new AudioContext();
    const puffer = audio.createBuffer(1, n, 44100);
    const kanal = puffer.getChannelData(0);
    for (let i = 0; i < n; ++i) kanal[i] = pcm[i] / 32768;
    if (quelle !== null) quelle.stop();
    quelle = audio.createBufferSource();
    quelle.buffer = puffer;
    quelle.connect(audio.destination);
    quelle.start();
  }

  // The downloads: a Blob handed to the browser under the state's file name (without a network:
  // an object URL, released once the browser has taken it). Nothing is drawn.
  function herunterladen(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 10_000);
  }

  // The canvas holds exactly the raster's pixels, so its PNG is the picture as it is on screen
  // (toBlob takes the pixels at once and encodes them later).
  function bild_speichern() {
    if (!seite) return;
    const name = `${text(modul._fk_dateiname(seite))}.png`;
    $('bild').toBlob((blob) => {
      if (blob !== null) herunterladen(blob, name);
    }, 'image/png');
  }

  // The analysis of the current curve and input, as formkurve-export --analysis json|csv
  // writes it, computed afresh by the page's program.
  function werte_speichern(art) {
    if (!seite) return;
    const json = art === 'json';
    const werte = text(json ? modul._fk_werte_json(seite) : modul._fk_werte_csv(seite));
    const typ = json ? 'application/json' : 'text/csv;charset=utf-8';
    herunterladen(new Blob([werte], { type: typ }), `${text(modul._fk_dateiname(seite))}.${art}`);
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

  function handler_verbinden() {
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
    document.addEventListener('keydown', konstruktion_tasten, true);
    document.addEventListener('keyup', konstruktion_tasten, true);
    const knoepfe = { K_pause: 0, K_vor: 1, K_zurueck: 2, K_ende: 3 };
    for (const [id, taste] of Object.entries(knoepfe)) {
      $(id).addEventListener('click', () => konstruktion_taste(taste));
    }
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
    // Started again, the program comes back in the state it was ended in: the address's
    // fragment still holds it (and this browser the own curve a long table needs).
    $('neustart').addEventListener('click', () => starten(true));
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
    $('B_tafel_schliessen').addEventListener('click', tafel_schliessen);
    $('aussteuerung_tafel').addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        tafel_schliessen();
      }
    });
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
    // A click in the address shown for copying by hand leaves the notice open.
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

  // The address of the picture shown (its fragment holds the state) to the clipboard. Where
  // the browser has no clipboard for the page or refuses it, the notice shows the address,
  // selected, to be copied by hand.
  function link_kopieren() {
    const adresse = window.location.href;
    const von_hand = () => {
      const h = hinweis('Der Link konnte nicht kopiert werden. Zum Kopieren von Hand:');
      const feld = document.createElement('input');
      feld.id = 'hinweis_link';
      feld.type = 'text';
      feld.readOnly = true;
      feld.value = adresse;
      feld.setAttribute('aria-label', 'Link zu diesem Bild');
      h.append(feld);
      feld.focus();
      feld.select();
    };
    let kopiert;
    try {
      kopiert = navigator.clipboard.writeText(adresse);
    } catch {
      von_hand();
      return;
    }
    kopiert.then(() => hinweis('Link kopiert', 3000), von_hand);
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
    const links = Math.max(0, Math.floor((frei_x / 2) * dpr) / dpr);
    const oben = Math.max(0, Math.floor((frei_y / 2) * dpr) / dpr);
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
    const kenn = $('CB_kenn');
    if (kenn.options.length === 0) {
      for (let i = 0; i < modul._fk_anzahl_kurven(); ++i) {
        // The item texts line up with blanks, which an option would collapse.
        const item = text(modul._fk_kurven_text(seite, i));
        kenn.add(new Option(item.replace(/ /g, '\u00a0'), item));
      }
    }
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
  // formkurve-export --analysis json writes it, computed by the page's own program.
  window.formkurve = Object.freeze({
    werte: () => (seite ? JSON.parse(text(modul._fk_werte_json(seite))) : null),
    werte_text: () => (seite ? text(modul._fk_werte_json(seite)) : null),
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
    },
    (fehler) => {
      $('programm').hidden = true;
      $('fehler').hidden = false;
      $('fehler').textContent = `Formkurve kann hier nicht starten: ${fehler}`;
    });
})();
