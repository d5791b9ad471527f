#pragma once

// Where an own characteristic comes from on a command line: a formula's text or a table's
// file. The exporter and the window read them alike and refuse them with the same messages.

#include <memory>
#include <string>
#include <string_view>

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

// Why the curve cannot be driven with `s` ("formula 'sqrt(x)' cannot be driven from -1 to 1:
// …"); empty when it can.
std::string eigene_aussteuerung_pruefen(const TEigeneKennlinie& k, const TAussteuerung& s);

}  // namespace fk
