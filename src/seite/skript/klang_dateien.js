// The sounds, the downloads (the picture as PNG, the values as JSON and CSV) and the link to
// the picture copied.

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
