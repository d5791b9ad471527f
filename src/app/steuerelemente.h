#pragma once

#include <optional>
#include <string_view>

#include "model/anzeige.h"

namespace fk {

// What kind of widget (window) or element (page) a control is.
enum class TArt {
  knopf,         // push button
  auswahl,       // drop-down list (the curve selector)
  gruppe,        // group of two radio buttons (the phase selector)
  beschriftung,  // label: the caption drawn by the picture, kept as a place and a name
};

// The part of the controls' state (TBedienelemente) that an element shows.
enum class TFolgt {
  nichts,
  kurve,         // selected item, field colours
  eingang,       // selected item, item texts, window colours
  fensterfarbe,  // window colours
  sw_sichtbar,   // shown or hidden
  y_sichtbar,    // shown or hidden
};

// The part of the display state a button shows as pressed.
enum class TGedrueckt {
  nichts,        // no pressed state
  schwarzweiss,  // the monochrome palette is on
  ausgang,       // the output trace is drawn
  dezibel,       // the results are shown in dB
};

struct TOrt {
  int links = 0;
  int oben = 0;
  int breite = 0;  // 0: as wide as the text
  int hoehe = 0;
};

// One row of the controls' table: one control of the window and the page.
struct TSteuerelement {
  std::string_view id;
  TArt art = TArt::knopf;
  TOrt ort;
  std::string_view text;  // UTF-8
  int tab = 0;            // place in the tab order, 1 first; 0: never focused
  TFolgt folgt = TFolgt::nichts;
  std::string_view name;  // accessible name of an element without a text of its own
  std::string_view tipp;  // tooltip, UTF-8; empty: none
  TGedrueckt gedrueckt = TGedrueckt::nichts;
};

}  // namespace fk

// The table itself: `steuerelemente`, in tab order, written by the build from
// src/app/steuerelemente.json.
#include "app/steuerelemente_tabelle.h"

namespace fk {

// The row of control `id`, if there is one.
constexpr std::optional<TSteuerelement> steuerelement(std::string_view id) {
  for (const TSteuerelement& s : steuerelemente) {
    if (s.id == id) return s;
  }
  return std::nullopt;
}

// Whether a button with pressed state `g` shows pressed in display state `z`.
constexpr bool gedrueckt(TGedrueckt g, const TAnzeigeZustand& z) {
  switch (g) {
    case TGedrueckt::schwarzweiss:
      return !z.farbig;
    case TGedrueckt::ausgang:
      return z.y_zeigen;
    case TGedrueckt::dezibel:
      return z.db_ansicht;
    case TGedrueckt::nichts:
      break;
  }
  return false;
}

}  // namespace fk
