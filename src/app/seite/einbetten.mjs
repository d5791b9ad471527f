// Writes the page as one file: the HTML template with the style, the WebAssembly (base64),
// the module's script and the page's script put in place of their markers.
//   node einbetten.mjs seite.html seite.css seite.js formkurve_seite.js formkurve_seite.wasm aus.html
import { readFileSync, renameSync, writeFileSync } from 'node:fs';

const [vorlage, stil, seite, modul, wasm, aus] = process.argv.slice(2);
if (!aus) {
  console.error('usage: einbetten.mjs seite.html seite.css seite.js modul.js modul.wasm aus.html');
  process.exit(2);
}

function skript(pfad) {
  const text = readFileSync(pfad, 'utf8');
  // Inside <script> the only sequence that ends it early is "</script".
  if (/<\/script/i.test(text)) {
    console.error(`${pfad}: contains "</script"`);
    process.exit(1);
  }
  return text;
}

const teile = {
  '/*STIL*/': readFileSync(stil, 'utf8'),
  '/*WASM*/': readFileSync(wasm).toString('base64'),
  '/*MODUL*/': skript(modul),
  '/*SEITE*/': skript(seite),
};

let html = readFileSync(vorlage, 'utf8');
for (const [marke, inhalt] of Object.entries(teile)) {
  if (html.split(marke).length !== 2) {
    console.error(`${vorlage}: marker ${marke} must occur exactly once`);
    process.exit(1);
  }
  html = html.replace(marke, () => inhalt);
}
writeFileSync(`${aus}.tmp`, html);
renameSync(`${aus}.tmp`, aus);
