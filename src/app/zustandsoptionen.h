#pragma once

// The one table of the state's options: the choices a user makes with the controls, as the
// exporter and the window take them on their command lines (--amplitude 0.8) and the page in its
// address's fragment (A=0.8). Each face reads, checks and writes an option through this table; a
// new option is a row here and its case in zustandsoption_setzen and fragment_wert.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fk {

struct TStartZustand;

enum class TOptionsArt {
  kurve,     // a curve number, 1 … 16
  wahl,      // one of a few words
  dezimal,   // a plain decimal number within the option's range
  formel,    // an own characteristic's formula
  tabelle,   // an own characteristic's table: a file's path (the page: a name and its points)
  schalter,  // no value: given means on
};

struct TZustandsOption {
  std::string_view option;    // "--amplitude": the exporter's and the window's
  std::string_view fragment;  // "A": the page's key
  TOptionsArt art;
  // What a good value is, for the message about a bad one: "an amplitude from 0.05 to 1".
  std::string_view erwartet;
  // The fragment's text at the start, left out of a link; a switch's: off.
  std::string_view standard;
  // A switch: the fragment's value that turns it on ("1"; "0" for ausgang=0, the output hidden).
  std::string_view fragment_an;
  // Checked with other options (the drive, the monochrome switch, the own characteristic): a
  // page passes such parts over together when the combination is refused.
  bool zusammen;
  std::string_view hilfe;         // the window's --help line (without the option's name)
  std::string_view hilfe_export;  // the exporter's --help lines, as they stand there
};

// Every state option, in the order a link writes them.
std::span<const TZustandsOption> zustandsoptionen();

// The row of option `name` ("--amplitude"), or of fragment key `schluessel` ("A"); nullptr for
// none.
const TZustandsOption* zustandsoption(std::string_view name);
const TZustandsOption* zustandsoption_im_fragment(std::string_view schluessel);

// Sets option `o` from `wert` (ignored for a switch). A formula or table is kept as given; it is
// read by startzustand_pruefen or eigene_lesen. Returns the reason a value is refused ("invalid
// value '0,8' for --amplitude (expected an amplitude from 0.05 to 1)"), empty when taken.
std::string zustandsoption_setzen(TStartZustand& z, const TZustandsOption& o,
                                  std::string_view wert);

// The same by the option's name ("--amplitude"); "unknown option '…'" for a name not in the
// table.
std::string zustandsoption_setzen(TStartZustand& z, std::string_view name, std::string_view wert);

// Sets the option of fragment key `schluessel` from the link's `wert`: a switch is "0" or "1"
// (its fragment_an turns it on), a number is written with at most six decimals, as the page
// writes it; a formula is read at once. A table's parts are the page's own. Returns the reason a
// part is refused, empty when taken.
std::string zustandsoption_aus_fragment(TStartZustand& z, std::string_view schluessel,
                                        std::string_view wert);

// The state as the address's fragment holds it: each option that differs from its start, in
// the table's order, with its key and value text (not yet percent-encoded). A table gives its
// name under "tabname"; its points are the page's to add.
std::vector<std::pair<std::string_view, std::string>> fragment_teile(const TStartZustand& z);

// A number as a link writes it: up to six decimals, trailing zeros left out ("0.8", "-0.25", "1").
std::string fragment_zahl(long double x);

// The table as JSON for the page: [{"fragment":"A","option":"--amplitude","art":"dezimal",
// "standard":"1","an":"","zusammen":true}, …].
std::string zustandsoptionen_json();

}  // namespace fk
