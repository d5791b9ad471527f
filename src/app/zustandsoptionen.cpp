/*
 * Converts between option text, as typed on a command line or carried in a link, and the fields of
 * TStartZustand, driven by one constant table of rows. Both ways in look up a row and end in the
 * same setter, which branches on the row's kind; the link's way first insists on a stricter
 * spelling and afterwards reads a formula at once. The way out walks the table and drops values
 * equal to the row's start text. Refusals come back as a message, success as an empty string.
 * Rules that join several options are left to startzustand_pruefen.
 */
#include "app/zustandsoptionen.h"

#include <charconv>
#include <cmath>

#include "app/eigene_quelle.h"
#include "app/startzustand.h"
#include "basis/sichtbar.h"

namespace fk {

namespace {

using enum TOptionsArt;

// A row's start text is compared as text with what fragment_wert produces, so a number has to be
// spelled as fragment_zahl spells it: "1", not "1.0". The kind decides how a value is read, but
// decimal and switch rows are also told apart by their option name further down, so renaming an
// option means changing those comparisons too.
constexpr TZustandsOption tafel[] = {
    {"--curve", "kurve", kurve, "a curve number from 1 to 16", "1", "", false,
     "  --curve N            Kennlinie 1 … 16 (16: mit --formula oder --table)\n",
     "  --curve N          characteristic curve 1..15 (default 1), or 16, the own one\n"},
    {"--input", "eingang", wahl, "sin or cos", "sin", "", false, "  --input sin|cos      Eingang\n",
     "  --input sin|cos    input x(t) = sin(w1 t) or cos(w1 t) (default sin)\n"},
    {"--amplitude", "A", dezimal, "an amplitude from 0.05 to 1", "1", "", true,
     "  --amplitude A        Amplitude, 0.05 … 1\n",
     "  --amplitude A      amplitude of the input, 0.05 to 1 (default 1)\n"},
    {"--offset", "B", dezimal, "an offset from -0.95 to 0.95", "0", "", true,
     "  --offset B           Arbeitspunkt, -0.95 … 0.95, |B| + A höchstens 1\n",
     "  --offset B         operating point: the input is B + A sin(w1 t), -0.95 to 0.95\n"
     "                     (default 0); |B| + A must be at most 1. Any drive other than\n"
     "                     A = 1, B = 0 analyses the true output f(B + A x(t)): exact\n"
     "                     coefficients, RMS and DC from exact integrals, the powers with\n"
     "                     u the driven input (its DC included). A point is the decimal\n"
     "                     separator in every locale.\n"},
    {"--formula", "formel", formel, "", "", "", true,
     "  --formula AUSDRUCK   eigene Kennlinie als Formel in x\n",
     "  --formula EXPR     the own characteristic y = f(x) as a formula (curve 16), e.g.\n"
     "                     \"tanh(3*x)\" or \"max(x;0)\": decimal point or comma, ';'\n"
     "                     between arguments; it must be finite on the driven band\n"},
    {"--table", "tabname", tabelle, "", "", "", true,
     "  --table DATEI        eigene Kennlinie als Wertetabelle\n",
     "  --table FILE       the own characteristic from a table: two columns x and y,\n"
     "                     2 to 10 000 points, x increasing, linear between the points\n"
     "                     and the end values beyond. Own characteristics are analysed\n"
     "                     (also at A = 1, B = 0 the true output), drawn and heard\n"},
    {"--xy", "xy", schalter, "0 or 1", "", "1", false,
     "  --xy                 Bezeichnung x, y statt u, i\n",
     "  --xy               x/y labelling: no units, no powers (default: u in V, i in A)\n"},
    {"--invert", "invertiert", schalter, "0 or 1", "", "1", false,
     "  --invert             Bild invertiert\n",
     "  --invert           the picture after one click of \"Bild  invertieren\" (white\n"
     "                     background)\n"},
    {"--mono", "sw", schalter, "0 or 1", "", "1", true,
     "  --mono               schwarzweiß (mit --invert)\n",
     "  --mono             the monochrome button clicked once: black on white; needs\n"
     "                     --invert, since the button is only shown on the white background\n"},
    {"--hide-output", "ausgang", schalter, "0 or 1", "", "0", false,
     "  --hide-output        ohne Ausgangsverlauf\n",
     "  --hide-output      the output trace button clicked once: no output trace\n"},
    {"--results", "ergebnisse", schalter, "0 or 1", "", "1", false,
     "  --results            mit den Ergebnissen (a[n], b[n] und Kennwerte)\n",
     "  --results          what \"a[n], b[n] und Kennwerte\" draws: the coefficient table,\n"
     "                     the characteristic values, the powers and the two bar charts\n"},
    {"--db", "db", schalter, "0 or 1", "", "1", false,
     "  --db                 Ergebnisse in der dB-Ansicht\n",
     "  --db               the results in the dB view (the \"dB\" button clicked once):\n"
     "                     magnitude c[n] in dB (+20 to -240 dB) and phase, k and THD\n"
     "                     in % and dB, the powers with Q1, D and lambda; needs --results\n"},
};

// The row's expectation is set into the middle of a sentence, so it has to read as a noun phrase.
// The formula and table rows leave it empty because their refusals never come through here.
std::string ungueltig(const TZustandsOption& o, std::string_view wert) {
  return "invalid value '" + sichtbar(wert) + "' for " + std::string(o.option) + " (expected " +
         std::string(o.erwartet) + ")";
}

// A switch's field in the state (const or not).
template <typename Zustand>
auto* schalter_feld(Zustand& z, std::string_view option) {
  // Each switch row of the table needs its line here: the callers dereference the result without
  // testing it.
  if (option == "--xy") return &z.xy;
  if (option == "--invert") return &z.invertieren;
  if (option == "--mono") return &z.mono;
  if (option == "--hide-output") return &z.ausgang_verbergen;
  if (option == "--results") return &z.ergebnisse;
  if (option == "--db") return &z.db;
  // The cast gives this return the same type as the others, bool* or const bool* depending on the
  // state passed in; a bare nullptr would break the deduction of auto*.
  return static_cast<decltype(&z.xy)>(nullptr);
}

}  // namespace

// Rounds to whole millionths and then works on integers, so neither an exponent nor a locale's
// separator can appear. For -0.25 the count is -250000: the sign, 250000 / 1000000 = 0 and the
// rest 250000, which loses its zeros and gives "-0.25".
std::string fragment_zahl(long double x) {
  // The sign is taken from the rounded count, so -0.0000001 becomes "0" and not "-0". The scaled
  // value has to fit a long long, which an amplitude or offset within its range does easily.
  const long long millionstel = static_cast<long long>(nearbyintl(x * 1000000));
  const long long betrag = millionstel < 0 ? -millionstel : millionstel;
  std::string s = (millionstel < 0 ? "-" : "") + std::to_string(betrag / 1000000);
  std::string rest = std::to_string(betrag % 1000000);
  // Restores the zeros directly after the point: 0.05 leaves a rest of 50000, which must become
  // "050000" or it would read as 0.5.
  rest.insert(0, 6 - rest.size(), '0');
  while (!rest.empty() && rest.back() == '0') rest.pop_back();
  return rest.empty() ? s : s + "." + rest;
}

namespace {

// The option's value in the fragment, nothing where it is not given.
std::optional<std::string> fragment_wert(const TZustandsOption& o, const TStartZustand& z) {
  switch (o.art) {
    case kurve:
      // An own characteristic is curve 16, whether or not --curve 16 was given beside it.
      if (z.formel || z.tabelle) return std::to_string(eigene_kurve_nr);
      return z.kurve ? std::optional(std::to_string(*z.kurve)) : std::nullopt;
    case wahl:
      if (!z.eingang) return std::nullopt;
      return std::string(*z.eingang == Eingang::sinus ? "sin" : "cos");
    case dezimal: {
      // Any decimal row other than the amplitude is taken for the offset, so a third decimal
      // option needs its own case here and in the setter.
      const std::optional<long double>& x = o.option == "--amplitude" ? z.amplitude : z.offset;
      return x ? std::optional(fragment_zahl(*x)) : std::nullopt;
    }
    case formel:
      // An empty formula comes back as an empty text rather than as nothing; it equals the row's
      // start text, and fragment_teile drops it there.
      return z.formel;
    case tabelle:
      return z.tabelle;
    case schalter: {
      // A switch that is off gives nothing. One that is on gives its own turning-on text, so a
      // hidden output is written as ausgang=0.
      return *schalter_feld(z, o.option) ? std::optional(std::string(o.fragment_an)) : std::nullopt;
    }
  }
  return std::nullopt;
}

// A number as a link writes it: an optional minus, digits, and up to six decimals after a
// point (no exponent).
bool link_zahl(std::string_view wert) {
  if (wert.starts_with('-')) wert.remove_prefix(1);
  const std::size_t punkt = wert.find('.');
  const std::string_view ganz = wert.substr(0, punkt);
  // Without a point the fraction counts as "0", so "1" passes. With one, both sides need digits:
  // "1." has an empty fraction and ".5" an empty whole part, and both are refused.
  const std::string_view bruch =
      punkt == std::string_view::npos ? std::string_view("0") : wert.substr(punkt + 1);
  const auto nur_ziffern = [](std::string_view t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return nur_ziffern(ganz) && nur_ziffern(bruch) && bruch.size() <= 6;
}

constexpr std::string_view art_name(TOptionsArt art) {
  switch (art) {
    case kurve:
      return "kurve";
    case wahl:
      return "wahl";
    case dezimal:
      return "dezimal";
    case formel:
      return "formel";
    case tabelle:
      return "tabelle";
    case schalter:
      return "schalter";
  }
  return "";
}

}  // namespace

std::span<const TZustandsOption> zustandsoptionen() { return tafel; }

// The match is exact and includes the leading dashes. The pointer leads into the constant table,
// so it stays valid for the whole run and the caller owns nothing.
const TZustandsOption* zustandsoption(std::string_view name) {
  for (const TZustandsOption& o : tafel) {
    if (o.option == name) return &o;
  }
  return nullptr;
}

const TZustandsOption* zustandsoption_im_fragment(std::string_view schluessel) {
  for (const TZustandsOption& o : tafel) {
    if (o.fragment == schluessel) return &o;
  }
  return nullptr;
}

std::string zustandsoption_setzen(TStartZustand& z, const TZustandsOption& o,
                                  std::string_view wert) {
  switch (o.art) {
    case kurve: {
      int nr = 0;
      const auto r = std::from_chars(wert.data(), wert.data() + wert.size(), nr);
      // from_chars stops at the first character that does not fit, so the end pointer is tested
      // too: "3x" yields 3 but leaves the x. A number too large for int sets ec, and "-1" parses
      // but fails the range.
      if (wert.empty() || r.ec != std::errc{} || r.ptr != wert.data() + wert.size() || nr < 1 ||
          nr > eigene_kurve_nr) {
        return ungueltig(o, wert);
      }
      z.kurve = nr;
      return {};
    }
    case wahl:
      if (wert != "sin" && wert != "cos") return ungueltig(o, wert);
      z.eingang = wert == "sin" ? Eingang::sinus : Eingang::kosinus;
      return {};
    case dezimal: {
      const bool amplitude = o.option == "--amplitude";
      const std::optional<long double> x = dezimalzahl(wert);
      TAussteuerung probe;
      // Only one of the two values is judged here, so the other is set to what leaves it the most
      // room: offset 0 beside an amplitude, the smallest amplitude beside an offset.
      probe.amplitude = amplitude ? x.value_or(0) : amplitude_min;
      probe.offset = amplitude ? 0 : x.value_or(0);
      const TAussteuerungsFehler art =
          amplitude ? TAussteuerungsFehler::amplitude : TAussteuerungsFehler::offset;
      // Only an error of this option's own kind counts. Whether |B| + A exceeds 1 depends on both
      // options, which may arrive in either order, so that is checked once the state is complete.
      // An unreadable number is caught first, and the 0 standing in for it in the probe never
      // matters.
      if (!x || aussteuerung_pruefen(probe) == art) return ungueltig(o, wert);
      (amplitude ? z.amplitude : z.offset) = *x;
      return {};
    }
    case formel:
      z.formel = std::string(wert);
      // A characteristic read earlier belongs to the previous text; kept, it would be analysed
      // under the new formula's name.
      z.eigene.reset();
      return {};
    case tabelle:
      if (wert.empty()) return "empty file name for " + std::string(o.option);
      z.tabelle = std::string(wert);
      z.eigene.reset();
      return {};
    // A switch can only be turned on here; no value turns it off again.
    case schalter:
      *schalter_feld(z, o.option) = true;
      return {};
  }
  return {};
}

std::string zustandsoption_setzen(TStartZustand& z, std::string_view name, std::string_view wert) {
  const TZustandsOption* o = zustandsoption(name);
  if (o == nullptr) return "unknown option '" + sichtbar(name) + "'";
  return zustandsoption_setzen(z, *o, wert);
}

std::string zustandsoption_aus_fragment(TStartZustand& z, std::string_view schluessel,
                                        std::string_view wert) {
  const TZustandsOption* o = zustandsoption_im_fragment(schluessel);
  // A table's key is answered like an unknown one, since a link's table cannot be set from a
  // single value.
  if (o == nullptr || o->art == tabelle) return "unknown key '" + sichtbar(schluessel) + "'";
  if (o->art == schalter) {
    if (wert != "0" && wert != "1") return ungueltig(*o, wert);
    // The other digit is valid but changes nothing: ausgang=1 is accepted and the output stays as
    // it was, so it does not undo an earlier ausgang=0.
    return wert == o->fragment_an ? zustandsoption_setzen(z, *o, wert) : std::string{};
  }
  // The command line's reader also takes "5e-1" and ".5"; a link may not, so this test comes
  // before the shared setter.
  if (o->art == dezimal && !link_zahl(wert)) return ungueltig(*o, wert);
  std::string grund = zustandsoption_setzen(z, *o, wert);
  // A formula is read at once, so that a bad one is a bad part of its own.
  if (grund.empty() && o->art == formel) {
    z.eigene = eigene_aus_formel(wert, grund);
    // The setter has already stored the text, so it is removed again when it yields no
    // characteristic; otherwise the state would hold a formula nothing can draw. A formula set
    // before this one is lost as well.
    if (!z.eigene) z.formel.reset();
  }
  return grund;
}

std::vector<std::pair<std::string_view, std::string>> fragment_teile(const TStartZustand& z) {
  std::vector<std::pair<std::string_view, std::string>> teile;
  for (const TZustandsOption& o : tafel) {
    std::optional<std::string> wert = fragment_wert(o, z);
    // The comparison is made after rounding: an amplitude of 0.9999999 is written "1" and
    // therefore left out. A formula "x" gives two parts, kurve=16 and formel=x.
    if (wert && (o.art == schalter || *wert != o.standard)) {
      teile.emplace_back(o.fragment, std::move(*wert));
    }
  }
  return teile;
}

std::string zustandsoptionen_json() {
  // Nothing is escaped, so the columns written here must stay free of quotes and backslashes. The
  // help texts contain both quotes and line breaks and are not part of the output.
  const auto text = [](std::string_view s) { return "\"" + std::string(s) + "\""; };
  std::string j = "[";
  for (const TZustandsOption& o : tafel) {
    if (j.size() > 1) j += ",";
    j += "{\"fragment\":" + text(o.fragment) + ",\"option\":" + text(o.option) +
         ",\"art\":" + text(art_name(o.art)) + ",\"standard\":" + text(o.standard) +
         ",\"an\":" + text(o.fragment_an) + ",\"zusammen\":" + (o.zusammen ? "true" : "false") +
         "}";
  }
  return j + "]";
}

}  // namespace fk
