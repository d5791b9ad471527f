#pragma once

// The user's own characteristic, the sixteenth curve: a formula or a measured table.

#include <memory>
#include <optional>
#include <string>

#include "analysis/aussteuerung.h"
#include "analysis/formel_band.h"
#include "analysis/kennlinie.h"
#include "analysis/tabelle.h"
#include "analysis/tabellen_analyse.h"
#include "analysis/wahre_analyse.h"

namespace fk {

inline constexpr int eigene_kurve_nr = 16;

// Exactly one of formel and tabelle is set.
struct TEigeneKennlinie {
  std::shared_ptr<const TFormel> formel;
  std::shared_ptr<const TTabelle> tabelle;
  std::string tabellen_name;  // the file's name, shown for a table
};

// Why the curve cannot be driven with `s` (a formula not finite in the band, too many kinks,
// changing too fast there for an exact analysis: zu_schnell_bei);
// empty when it can. A table can always be driven.
// `vorrat`, when given, keeps the Gauss rules the check needs from one call to the next.
std::optional<TFormelFehler> eigene_pruefen(const TEigeneKennlinie& k, const TAussteuerung& s,
                                            TGaussVorrat* vorrat = nullptr);

// The curve with its break points for the band of `s` (a formula's are searched there), or
// empty where it cannot be driven there, with the reason in `fehler` when given: one search
// of the band for both. `vorrat`, when given, keeps the Gauss rules the check needs.
std::optional<TKennlinie> eigene_im_band(const TEigeneKennlinie& k, const TAussteuerung& s,
                                         std::optional<TFormelFehler>* fehler = nullptr,
                                         TGaussVorrat* vorrat = nullptr);

// The true output's analysis: a table's in closed form, a formula's split at its break points;
// empty for a drive that is invalid or that eigene_pruefen refuses, and where a number of the
// result would not be finite.
std::optional<TWahreAnalyse> eigene_analyse(const TEigeneKennlinie& k, Eingang eingang,
                                            const TAussteuerung& s, TGaussVorrat& vorrat);
// The same with `linie`, what eigene_im_band gave for the same curve and drive.
std::optional<TWahreAnalyse> eigene_analyse(const TEigeneKennlinie& k, const TKennlinie& linie,
                                            Eingang eingang, const TAussteuerung& s,
                                            TGaussVorrat& vorrat);

}  // namespace fk
