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

// A state of the program given on a command line: the choices a user makes with the controls,
// in the options and spelling of formkurve-export (--curve N, --input sin|cos, --amplitude A,
// --offset B, --formula EXPR, --table FILE, --xy, --invert, --mono, --hide-output, --db), so a
// prepared state can be started.
struct TStartZustand {
  std::optional<int> kurve;
  std::optional<std::string> formel;               // --formula as given
  std::optional<std::string> tabelle;              // --table's path
  std::shared_ptr<const TEigeneKennlinie> eigene;  // read from --formula or --table
  std::optional<Eingang> eingang;
  std::optional<long double> amplitude;
  std::optional<long double> offset;
  bool xy = false;
  bool invertieren = false;
  bool mono = false;
  bool ausgang_verbergen = false;
  bool db = false;  // --db: the results' dB view switched on

  TAussteuerung aussteuerung() const {
    TAussteuerung s;
    s.amplitude = amplitude.value_or(s.amplitude);
    s.offset = offset.value_or(s.offset);
    return s;
  }
};

// A plain decimal number, "-0.25", "1", "0.8": an optional minus, digits, optionally a point
// and more digits (18 digits at most), read to the nearest long double as from_chars would;
// nothing for anything else (exponents, "inf", a comma, a plus sign, blanks).
std::optional<long double> dezimalzahl(std::string_view wert);

// The message for a drive whose |offset| + amplitude exceeds 1, naming both values as given.
std::string summe_zu_gross(const TAussteuerung& s);

// The shortest decimal that reads back as the same double, "-0.3", "1": a value as the user
// wrote it, for messages (in full where the standard library cannot convert floating point,
// as in the WebAssembly build).
std::string kurze_zahl(long double x);

// Whether `name` ("--curve") is one of these options, and whether it takes a value.
bool ist_zustandsoption(std::string_view name);
bool zustandsoption_mit_wert(std::string_view name);

// Sets option `name` from `wert` (ignored for the switches); --formula and --table read the
// own characteristic. Returns the reason a value is refused ("invalid value '0,8' for
// --amplitude (expected …)", "invalid formula 'x+': …"), empty when taken.
std::string zustandsoption_setzen(TStartZustand& z, std::string_view name, std::string_view wert);

// What no single option can see: a drive off the characteristic, --mono without --invert,
// --formula beside --table or beside --curve other than 16, --curve 16 alone, an own
// characteristic the drive cannot take. Returns the reason, empty when the state is valid.
std::string startzustand_pruefen(const TStartZustand& z);

// The clicks that reach the state on a started program, in the exporter's order: curve,
// input, the drive (where it is not the default), the own characteristic accepted, --xy,
// --invert, --mono, --hide-output, --db.
// `vor_klick` runs before each of them (each is a redraw cycle).
void startzustand_herstellen(TProgramm& p, const TStartZustand& z,
                             const std::function<void()>& vor_klick = {});

}  // namespace fk
