// The controls' table (src/app/steuerelemente.json) as the page's HTML elements and CSS
// places. einbetten.mjs puts them into the page; the page's tests read the same table.
import { readFileSync } from 'node:fs';

export function tabelle_lesen(pfad) {
  return JSON.parse(readFileSync(pfad, 'utf8')).steuerelemente;
}

function html_text(s) {
  return s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

function name_attribut(e) {
  return e.name ? ` aria-label="${html_text(e.name)}"` : '';
}

// The tooltip, and the pressed state of a button that has one (set by the page's script).
function hilfe_attribute(e) {
  const tipp = e.tipp ? ` title="${html_text(e.tipp)}"` : '';
  return e.gedrueckt ? `${tipp} aria-pressed="false"` : tipp;
}

// One element per row, in the table's order (the tab order).
export function elemente_html(tabelle) {
  const zeilen = tabelle.map((e) => {
    const id = html_text(e.id);
    switch (e.art) {
      case 'beschriftung':
        return `<span id="${id}" aria-hidden="true">${html_text(e.text)}</span>`;
      case 'knopf':
        return `<button id="${id}" type="button"${name_attribut(e)}${hilfe_attribute(e)}>${html_text(e.text)}</button>`;
      case 'auswahl':
        return `<select id="${id}"${name_attribut(e)}></select>`;
      case 'gruppe':
        return [
          `<div id="${id}" role="radiogroup"${name_attribut(e)}>`,
          `      <label><input type="radio" name="${id}" value="0" checked><span></span></label>`,
          `      <label><input type="radio" name="${id}" value="1"><span></span></label>`,
          '    </div>',
        ].join('\n');
      default:
        throw new Error(`${e.id}: unknown kind ${e.art}`);
    }
  });
  return zeilen.join('\n    ');
}

// Each element's place and size; a width of 0 leaves the element as wide as its text.
export function plaetze_css(tabelle) {
  return tabelle
    .map((e) => {
      const [l, t, b, h] = e.ort;
      const breite = b > 0 ? ` width: ${b}px;` : '';
      return `#${e.id} { left: ${l}px; top: ${t}px;${breite} height: ${h}px; }`;
    })
    .join('\n');
}
