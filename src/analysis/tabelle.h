#pragma once

// A characteristic from a measured table: points (x, y), linear between them, the end values
// held outside the table (as circuit simulators' tables do).
//
// The file: two columns x and y per line, separated by a semicolon, a tab, a comma or blanks;
// the decimal separator a point, or a comma where the columns are not separated by commas.
// Blank lines and lines beginning with # are skipped, and one header line before the first
// point. 2 to 10 000 points, x strictly increasing, every value finite, at most 1 MB.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/aussteuerung.h"
#include "analysis/kennlinie.h"

namespace fk {

inline constexpr std::size_t tabelle_punkte_max = 10000;
inline constexpr std::size_t tabelle_bytes_max = 1024 * 1024;

struct TTabelle {
  std::vector<long double> x;  // strictly increasing
  std::vector<long double> y;
  // What the reader understood, for the user to see: the header line it skipped (empty for
  // none) and whether a number was written with a decimal comma.
  std::string kopfzeile = {};
  bool dezimalkomma = false;
};

// Why a table is refused: the line (counted from 1; 0 for the file as a whole) and what is
// wrong there, in German.
struct TTabellenFehler {
  std::size_t zeile = 0;
  std::string meldung;
};

// "Zeile 7: …", or the message alone for the whole file.
std::string tabellen_fehler_text(const TTabellenFehler& fehler);

std::optional<TTabelle> tabelle_lesen(std::string_view inhalt, TTabellenFehler& fehler);

// y at x: linear between the points, the end values outside.
long double tabellen_wert(const TTabelle& t, long double x);

// The characteristic for drawing and for the general analysis: the points are its break points.
TKennlinie tabellen_kennlinie(std::shared_ptr<const TTabelle> tabelle);

// Whether the driven band [B − A, B + A] reaches beyond the first or last x of the table.
bool tabelle_verlassen(const TTabelle& t, const TAussteuerung& s);

}  // namespace fk
