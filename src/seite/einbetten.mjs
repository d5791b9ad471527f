// Writes the page as one file: the HTML template with the controls' elements, the style with
// their places, the WebAssembly (base64), the module's script and the page's script (with the
// controls' table) put in place of their markers.
//   node einbetten.mjs seite.html seite.css seite.js formkurve_seite.js formkurve_seite.wasm
//                      steuerelemente.json aus.html
// The page's script is the frame seite.js with the parts of skript/ beside it put in place of
// its markers /*TEIL name.js*/, each part once: one closure in one inline script. (Modules of
// their own would need a network load or a data: or blob: import, which the page's security
// policy refuses, and the parts share the running program's pointer, which each sets.)
import { readFileSync, readdirSync, renameSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';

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

// The frame with each part in place of its marker; every file of skript/ must be named once.
function seitenskript(rahmen) {
  const ordner = join(dirname(rahmen), 'skript');
  const vorhanden = readdirSync(ordner).filter((n) => n.endsWith('.js')).sort();
  const genannt = [];
  const text = skript(rahmen).replace(/^ *\/\*TEIL ([\w.]+)\*\/$/gm, (_, name) => {
    genannt.push(name);
    if (!vorhanden.includes(name)) {
      console.error(`${rahmen}: part ${name} not found in ${ordner}`);
      process.exit(1);
    }
    // As written (not indented: a template literal's lines would change).
    return `// ---- skript/${name}\n${skript(join(ordner, name)).replace(/\n$/, '')}`;
  });
  const fehlt = vorhanden.filter((n) => genannt.filter((g) => g === n).length !== 1);
  if (fehlt.length > 0) {
    console.error(`${rahmen}: each part of ${ordner} must be named once: ${fehlt.join(', ')}`);
    process.exit(1);
  }
  // A name declared twice in one closure is an error at load (let, const) or, worse, the last
  // function of that name silently taking the place of the first. The parts are written
  // unindented, so a declaration at a line's start is one of the closure's own.
  const namen = new Map();
  for (const name of vorhanden) {
    const teil = readFileSync(join(ordner, name), 'utf8');
    for (const m of teil.matchAll(/^(?:async function|function|const|let) (\w+|\$)/gm)) {
      if (namen.has(m[1])) {
        console.error(`skript/${name}: ${m[1]} is declared in skript/${namen.get(m[1])} too`);
        process.exit(1);
      }
      namen.set(m[1], name);
    }
  }
  return text;
}

const teile = {
  '<!--STEUERELEMENTE-->': elemente_html(tabelle),
  '/*STIL*/': ersetzt(readFileSync(stil, 'utf8'), '/*PLAETZE*/', plaetze_css(tabelle), stil),
  '/*WASM*/': readFileSync(wasm).toString('base64'),
  '/*MODUL*/': skript(modul),
  '/*SEITE*/': ersetzt(seitenskript(seite), '/*STEUERELEMENTE*/[]', JSON.stringify(tabelle), seite),
};

let html = readFileSync(vorlage, 'utf8');
for (const [marke, inhalt] of Object.entries(teile)) html = ersetzt(html, marke, inhalt, vorlage);
writeFileSync(`${aus}.tmp`, html);
renameSync(`${aus}.tmp`, aus);
