#pragma once

// Where an own characteristic comes from on a command line: a formula's text or a table's
// file. The exporter and the window read them alike and refuse them with the same messages.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/aussteuerung.h"
#include "analysis/eigene_kennlinie.h"

namespace fk {

// The formula as an own characteristic; empty with the reason ("invalid formula 'x+': Zeichen
// 3: …") in `grund`.
std::shared_ptr<const TEigeneKennlinie> eigene_aus_formel(std::string_view text,
                                                          std::string& grund);

// The table in file `pfad` (at most 1 MB), named by the file's name; empty with the reason
// ("cannot read the table '…': …", "invalid table '…': Zeile 3: …") in `grund`.
std::shared_ptr<const TEigeneKennlinie> eigene_aus_tabellen_datei(const std::string& pfad,
                                                                  std::string& grund);

// A draft of the panel "Eigene Kennlinie" as the user types or loads it: the curve when it is
// valid and the drive can take it, else the German message and where the fault is.
struct TEigenerEntwurf {
  std::shared_ptr<const TEigeneKennlinie> kennlinie;  // empty while the draft gives none
  std::size_t position = 0;                           // the formula's character at fault (from 0)
  std::size_t zeile = 0;  // the table's line at fault (from 1; 0 for the whole text)
  std::string meldung;    // "Zeichen 5: …", "Zeile 3: …"; empty when valid
};

// A formula's text (tabelle false), or a table's text named `name` (at most 1 MB), read and
// checked against the drive `s`: both front ends' panels read their drafts so.
// `vorrat`, when given, keeps the check's Gauss rules from one draft to the next.
TEigenerEntwurf eigener_entwurf(bool tabelle, std::string_view name, std::string_view text,
                                const TAussteuerung& s, TGaussVorrat* vorrat = nullptr);

// What was understood of a table read, as both front ends' panels say it: "Tabelle „d.csv“:
// 12 Punkte, x von −1 bis 1, y von 0 bis 3.2; Kopfzeile „U;I“ übersprungen; Dezimalkomma", and
// where the drive `s` reaches beyond the table, that its end values hold there.
std::string tabellen_befund(const TEigeneKennlinie& k, const TAussteuerung& s);

// The small picture of the table read that both panels show before OK (tabellen_vorschau), row
// by row, 0xFFRRGGBB each; empty (0 × 0) for a formula.
struct TVorschauBild {
  int breite = 0;
  int hoehe = 0;
  std::vector<std::uint32_t> pixel;
};
TVorschauBild tabellen_vorschau_bild(const TEigeneKennlinie& k);

// Why the curve cannot be driven with `s` ("formula 'sqrt(x)' cannot be driven from -1 to 1:
// …"); empty when it can.
std::string eigene_aussteuerung_pruefen(const TEigeneKennlinie& k, const TAussteuerung& s);

}  // namespace fk
