// The page's side of Formkurve: every control's event goes to the program's handler, then
// the elements follow the program's controls' state and the canvas shows its pixels.
//
// Written in parts, one concern each (skript/); the build puts every part here, in this order,
// into this one closure, so that the page stays one file that loads nothing. The parts share
// the closure's names (grund.js: the program and the element lookup); each part only declares,
// and the last one, start.js, runs.
'use strict';

(function () {
  /*TEIL grund.js*/
  /*TEIL zustand.js*/
  /*TEIL bild.js*/
  /*TEIL konstruktion.js*/
  /*TEIL steuerelemente.js*/
  /*TEIL tafeln.js*/
  /*TEIL eigene_tafel.js*/
  /*TEIL klang_dateien.js*/
  /*TEIL aufwaermen.js*/
  /*TEIL start.js*/
})();
