// The functions the page's script calls. The script holds the pointer that fk_seite_neu
// returns and passes it to every call; texts handed out stay valid until the next text call
// on the same page.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/aussteuerungs_eingabe.h"
#include "app/konstruktion_hinweis.h"
#include "app/tafel_platz.h"
#include "app/titel.h"
#include "app/zustandsoptionen.h"
#include "model/kurven.h"
#include "seite/seite.h"

namespace {

struct TSeitenGriff {
  fk::TSeite seite;
  std::string text;
};

const char* text_geben(TSeitenGriff* g, std::string text) {
  g->text = std::move(text);
  return g->text.c_str();
}

// A text from the page with its length in bytes: a NUL inside it is part of it (and refused
// where it is read), not its end.
std::string_view laenge(const char* text, int bytes) {
  return {text, static_cast<std::size_t>(bytes < 0 ? 0 : bytes)};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE TSeitenGriff* fk_seite_neu() { return new TSeitenGriff(); }
EMSCRIPTEN_KEEPALIVE void fk_seite_ende(TSeitenGriff* g) { delete g; }

EMSCRIPTEN_KEEPALIVE const char* fk_titel(TSeitenGriff* g) {
  return text_geben(g, std::string(fk::titel_text));
}
EMSCRIPTEN_KEEPALIVE int fk_anzahl_kurven() { return fk::anzahl_kurven; }
EMSCRIPTEN_KEEPALIVE const char* fk_kurven_text(TSeitenGriff* g, int i) {
  return text_geben(g, i >= 0 && i < fk::anzahl_kurven ? std::string(fk::kurven_texte[i]) : "");
}

// Row `zeile` of the controls' table clicked, or item `i` of its selector chosen: what the
// page does next (TNachKlick as a number).
EMSCRIPTEN_KEEPALIVE int fk_klick(TSeitenGriff* g, int zeile) {
  return static_cast<int>(g->seite.klick(zeile));
}
EMSCRIPTEN_KEEPALIVE int fk_auswahl(TSeitenGriff* g, int zeile, int i) {
  return static_cast<int>(g->seite.auswahl(zeile, i));
}
// The drive panel: value `wert` (0 A, 1 B) moved by its slider to `hundertstel`, or to the text
// typed into its field; the button "Standard: A = 1, B = 0". What the page does next
// (TNachKlick); the panel then shows the program's drive and fk_aussteuerung_grund.
EMSCRIPTEN_KEEPALIVE int fk_aussteuerung_schritt(TSeitenGriff* g, int wert, int hundertstel) {
  return static_cast<int>(g->seite.aussteuerung_schritt(wert, hundertstel));
}
EMSCRIPTEN_KEEPALIVE int fk_aussteuerung_text(TSeitenGriff* g, int wert, const char* text,
                                              int text_laenge) {
  return static_cast<int>(g->seite.aussteuerung_text(wert, laenge(text, text_laenge)));
}
EMSCRIPTEN_KEEPALIVE int fk_aussteuerung_standard(TSeitenGriff* g) {
  return static_cast<int>(g->seite.aussteuerung_standard());
}
// Why the last drive step stopped short (German), empty when it did not.
EMSCRIPTEN_KEEPALIVE const char* fk_aussteuerung_grund(TSeitenGriff* g) {
  return text_geben(g, g->seite.aussteuerung_grund());
}
// The sliders' ends in hundredths, a JSON object {"a_min", "a_max", "b_max"}.
EMSCRIPTEN_KEEPALIVE const char* fk_aussteuerung_grenzen(TSeitenGriff* g) {
  return text_geben(g, fk::aussteuerungs_grenzen_json());
}

// The panel "Eigene Kennlinie": a formula (tabelle 0) or a table's text with its file's name,
// checked against the current drive, or accepted as curve 16; JSON {ok, position, zeile,
// meldung}. fk_eigener_eintrag: the curve selector's sixteenth item.
EMSCRIPTEN_KEEPALIVE const char* fk_eigene_pruefen(TSeitenGriff* g, int tabelle, const char* name,
                                                   const char* text, int text_laenge) {
  return text_geben(g, g->seite.eigene_pruefen(tabelle != 0, name, laenge(text, text_laenge)));
}
EMSCRIPTEN_KEEPALIVE const char* fk_eigene_annehmen(TSeitenGriff* g, int tabelle, const char* name,
                                                    const char* text, int text_laenge) {
  return text_geben(g, g->seite.eigene_annehmen(tabelle != 0, name, laenge(text, text_laenge)));
}
// The small picture of the table the last fk_eigene_pruefen accepted: {"breite", "hoehe"} (0
// for none), its RGBA pixels at fk_vorschau_rgba.
EMSCRIPTEN_KEEPALIVE const char* fk_tabellen_vorschau(TSeitenGriff* g) {
  return text_geben(g, g->seite.tabellen_vorschau());
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* fk_vorschau_rgba(TSeitenGriff* g) {
  return g->seite.vorschau_rgba();
}
// The drive panel's place (fk::tafel_platz) in CSS pixels: the window's inner area, the
// picture's block (with its buttons), the picture, the panel's size; JSON {"lage", "links",
// "oben", "dx", "dy"} (dx, dy: the block's move to make room).
EMSCRIPTEN_KEEPALIVE const char* fk_tafel_platz(TSeitenGriff* g, int schirm_b, int schirm_h,
                                                int block_l, int block_o, int block_b, int block_h,
                                                int bild_l, int bild_o, int bild_b, int bild_h,
                                                int breite, int hoehe, int abstand) {
  const fk::TTafelPlatz p =
      fk::tafel_platz({0, 0, schirm_b, schirm_h}, {block_l, block_o, block_b, block_h},
                      {bild_l, bild_o, bild_b, bild_h}, breite, hoehe, true, abstand);
  static constexpr const char* lagen[] = {"rechts", "unten", "links", "oben", "im_bild"};
  return text_geben(g, std::string("{\"lage\":\"") + lagen[static_cast<int>(p.lage)] +
                           "\",\"links\":" + std::to_string(p.links) + ",\"oben\":" +
                           std::to_string(p.oben) + ",\"dx\":" + std::to_string(p.block_dx) +
                           ",\"dy\":" + std::to_string(p.block_dy) + "}");
}
EMSCRIPTEN_KEEPALIVE const char* fk_eigener_eintrag(TSeitenGriff* g) {
  return text_geben(g, g->seite.eigener_eintrag());
}
// A table for the fragment's state named `name`: its points as the fragment holds them
// ("x1,y1;x2,y2;…", punkte 1) or a table file's text (punkte 0); the reason for a refusal,
// empty when taken.
EMSCRIPTEN_KEEPALIVE const char* fk_zustand_tabelle(TSeitenGriff* g, const char* name,
                                                    const char* text, int text_laenge, int punkte) {
  return text_geben(g, g->seite.zustand_tabelle(name, laenge(text, text_laenge), punkte != 0));
}
// The fragment's state: each part by its key ("kurve"), then the clicks. Each returns the
// reason for a refusal, empty when taken.
EMSCRIPTEN_KEEPALIVE const char* fk_zustand_option(TSeitenGriff* g, const char* schluessel,
                                                   const char* wert, int wert_laenge) {
  return text_geben(g, g->seite.zustand_option(schluessel, laenge(wert, wert_laenge)));
}
EMSCRIPTEN_KEEPALIVE const char* fk_zustand_herstellen(TSeitenGriff* g) {
  return text_geben(g, g->seite.zustand_herstellen());
}
// The fragment of the state shown, without "#"; the table of the state's options as JSON.
EMSCRIPTEN_KEEPALIVE const char* fk_fragment(TSeitenGriff* g) {
  return text_geben(g, g->seite.fragment());
}
EMSCRIPTEN_KEEPALIVE const char* fk_zustandsoptionen(TSeitenGriff* g) {
  return text_geben(g, fk::zustandsoptionen_json());
}
EMSCRIPTEN_KEEPALIVE const char* fk_zustand(TSeitenGriff* g) {
  return text_geben(g, g->seite.zustand_json());
}
EMSCRIPTEN_KEEPALIVE int fk_konstruktion_weiter(TSeitenGriff* g) {
  return g->seite.konstruktion_weiter();
}
EMSCRIPTEN_KEEPALIVE int fk_konstruktion_laeuft(TSeitenGriff* g) {
  return g->seite.konstruktion_laeuft() ? 1 : 0;
}
// A key of the running construction (0 pause/go on, 1 next point, 2 point back, 3 end):
// 1 when taken, 0 when no construction runs. fk_konstruktion_spielt: whether it plays on.
EMSCRIPTEN_KEEPALIVE int fk_konstruktion_taste(TSeitenGriff* g, int taste) {
  return g->seite.konstruktion_taste(taste) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int fk_konstruktion_spielt(TSeitenGriff* g) {
  return g->seite.konstruktion_spielt() ? 1 : 0;
}
// The hint of the construction's keys for its state (paused or playing), as JSON: its text
// (lines separated by \n) and its place over the picture, [left, top, width, height].
EMSCRIPTEN_KEEPALIVE const char* fk_konstruktion_hinweis(TSeitenGriff* g, int pausiert) {
  std::string text;
  for (char c : fk::konstruktion_hinweis_text(pausiert != 0)) {
    if (c == '\n') {
      text += "\\n";
    } else {
      text += c;
    }
  }
  const fk::TOrt& o = fk::konstruktion_hinweis_ort;
  return text_geben(g, "{\"text\":\"" + text + "\",\"ort\":[" + std::to_string(o.links) + "," +
                           std::to_string(o.oben) + "," + std::to_string(o.breite) + "," +
                           std::to_string(o.hoehe) + "]}");
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* fk_rgba(TSeitenGriff* g) { return g->seite.rgba(); }
EMSCRIPTEN_KEEPALIVE const char* fk_bedienelemente(TSeitenGriff* g) {
  return text_geben(g, g->seite.bedienelemente_json());
}
EMSCRIPTEN_KEEPALIVE const char* fk_db_spektrum(TSeitenGriff* g) {
  return text_geben(g, g->seite.db_spektrum_json());
}
EMSCRIPTEN_KEEPALIVE const char* fk_ergebnis_ansage(TSeitenGriff* g) {
  return text_geben(g, g->seite.ergebnis_ansage());
}
EMSCRIPTEN_KEEPALIVE const char* fk_werte_json(TSeitenGriff* g) {
  return text_geben(g, g->seite.werte_json());
}
EMSCRIPTEN_KEEPALIVE const char* fk_db_tafel(TSeitenGriff* g) {
  return text_geben(g, g->seite.db_tafel_json());
}
EMSCRIPTEN_KEEPALIVE const char* fk_werte_csv(TSeitenGriff* g) {
  return text_geben(g, g->seite.werte_csv());
}
EMSCRIPTEN_KEEPALIVE const char* fk_dateiname(TSeitenGriff* g) {
  return text_geben(g, g->seite.dateiname());
}
EMSCRIPTEN_KEEPALIVE const char* fk_hilfe(TSeitenGriff* g) {
  return text_geben(g, g->seite.hilfe_json());
}

// The sound: fk_klang makes it and returns its samples, fk_klang_laenge their number.
EMSCRIPTEN_KEEPALIVE const std::int16_t* fk_klang(TSeitenGriff* g, int ausgang) {
  return g->seite.klang(ausgang != 0).data();
}
EMSCRIPTEN_KEEPALIVE int fk_klang_laenge(TSeitenGriff* g) {
  return static_cast<int>(g->seite.klang_laenge());
}

}  // extern "C"
