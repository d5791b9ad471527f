// What every part of the page's script shares: the picture's size, the element lookup, the
// program (the WebAssembly module and the pointer to the running program in it) and the texts
// that pass between the script and the program.

const BREITE = 1010;
const HOEHE = 713;
const $ = (id) => document.getElementById(id);

let modul = null;
let seite = 0; // the program (a pointer into the module); 0 after "Programm beenden"

function text(zeiger) {
  return modul.UTF8ToString(zeiger);
}

function zustand() {
  return JSON.parse(text(modul._fk_zustand(seite)));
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
