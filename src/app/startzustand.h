#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/aussteuerung.h"
#include "app/programm.h"
#include "model/tabellen.h"

namespace fk {

// A state of the program given on a command line or in a link: the choices a user makes with
// the controls. Each field is an option of the table in zustandsoptionen.h (--curve N,
// --input sin|cos, --amplitude A, --offset B, --formula EXPR, --table FILE, --xy, --invert,
// --mono, --hide-output, --results, --db), so a prepared state can be started.
struct TStartZustand {
  std::optional<int> kurve;
  std::optional<std::string> formel;   // --formula as given
  std::optional<std::string> tabelle;  // --table's path (the page: the table's name)
  // The own characteristic read from --formula or --table (by eigene_lesen).
  std::shared_ptr<const TEigeneKennlinie> eigene;
  std::optional<Eingang> eingang;
  std::optional<long double> amplitude;
  std::optional<long double> offset;
  bool xy = false;
  bool invertieren = false;
  bool mono = false;
  bool ausgang_verbergen = false;
  bool ergebnisse = false;  // --results: what the coefficient button draws, over the picture
  bool db = false;          // --db: the results' dB view switched on

  TAussteuerung aussteuerung() const {
    TAussteuerung s;
    s.amplitude = amplitude.value_or(s.amplitude);
    s.offset = offset.value_or(s.offset);
    return s;
  }
};

// A decimal number as from_chars reads it, "-0.25", "1", ".5", "5e-1": an optional minus,
// digits with an optional point, an optional exponent; its value as dezimal_wert reads it (the
// same in every build). Nothing for anything else (a plus sign, a comma, blanks, "inf", "nan",
// hexadecimal, a value too large to be finite).
std::optional<long double> dezimalzahl(std::string_view wert);

// The message for a drive whose |offset| + amplitude exceeds 1, naming both values as given.
std::string summe_zu_gross(const TAussteuerung& s);

// The shortest decimal that reads back as the same double, "-0.3", "1": a value as the user
// wrote it, for messages (in full where the standard library cannot convert floating point,
// as in the WebAssembly build).
std::string kurze_zahl(long double x);

// Reads the own characteristic of --formula or --table, once, and checks it against the drive.
// Returns the reason it is refused (the reader's message), empty when taken or not given.
std::string eigene_lesen(TStartZustand& z);

// What no single option can see: a drive off the characteristic, --mono without --invert,
// --formula beside --table or beside --curve other than 16, --curve 16 alone, an own
// characteristic that cannot be read or that the drive cannot take (it is read here, by
// eigene_lesen). Returns the reason, empty when the state is valid.
std::string startzustand_pruefen(TStartZustand& z);

// The clicks that reach the state on a started program, in the exporter's order: curve,
// input, the drive (where it is not the default), the own characteristic accepted, --xy,
// --invert, --mono, --hide-output, --db. The results (--results) are each face's to draw over
// the picture afterwards.
// `vor_klick` runs before each of them (each is a redraw cycle).
void startzustand_herstellen(TProgramm& p, const TStartZustand& z,
                             const std::function<void()>& vor_klick = {});

// The state a running program shows, as its options (those at their start value left out), so
// that a link or a command line can bring another program to it. `ergebnisse`: whether the
// results are drawn over the picture.
TStartZustand startzustand_von(const TProgramm& p, bool ergebnisse);

}  // namespace fk
