// Writes the page as one file: the HTML template with the controls' elements, the style with
// their places, the WebAssembly (base64), the module's script and the page's script (with the
// controls' table) put in place of their markers.
//   node einbetten.mjs seite.html seite.css seite.js formkurve_seite.js formkurve_seite.wasm
//                      steuerelemente.json aus.html
import { readFileSync, renameSync, writeFileSync } from 'node:fs';

import { elemente_html, plaetze_css, tabelle_lesen } from './steuerelemente.mjs';

const [vorlage, stil, seite, modul, wasm, steuerelemente, aus] = process.argv.slice(2);
if (!aus) {
  console.error('usage: einbetten.mjs seite.html seite.css seite.js modul.js modul.wasm ' +
    'steuerelemente.json aus.html');
  process.exit(2);
}
const tabelle = tabelle_lesen(steuerelemente);

function skript(pfad) {
  const text = readFileSync(pfad, 'utf8');
  // Inside <script> the only sequence that ends it early is "</script".
  if (/<\/script/i.test(text)) {
    console.error(`${pfad}: contains "</script"`);
    process.exit(1);
  }
  return text;
}

function ersetzt(text, marke, inhalt, pfad) {
  if (text.split(marke).length !== 2) {
    console.error(`${pfad}: marker ${marke} must occur exactly once`);
    process.exit(1);
  }
  return text.replace(marke, () => inhalt);
}

const teile = {
  '<!--STEUERELEMENTE-->': elemente_html(tabelle),
  '/*STIL*/': ersetzt(readFileSync(stil, 'utf8'), '/*PLAETZE*/', plaetze_css(tabelle), stil),
  '/*WASM*/': readFileSync(wasm).toString('base64'),
  '/*MODUL*/': skript(modul),
  '/*SEITE*/': ersetzt(skript(seite), '/*STEUERELEMENTE*/', JSON.stringify(tabelle), seite),
};

let html = readFileSync(vorlage, 'utf8');
for (const [marke, inhalt] of Object.entries(teile)) html = ersetzt(html, marke, inhalt, vorlage);
writeFileSync(`${aus}.tmp`, html);
renameSync(`${aus}.tmp`, aus);
