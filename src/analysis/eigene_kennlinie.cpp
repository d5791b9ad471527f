#include "analysis/eigene_kennlinie.h"

namespace fk {

std::optional<TFormelFehler> eigene_pruefen(const TEigeneKennlinie& k, const TAussteuerung& s) {
  if (!k.formel) return std::nullopt;
  TFormelImBand band = formel_im_band(*k.formel, s.offset - s.amplitude, s.offset + s.amplitude);
  return band.fehler;
}

TKennlinie eigene_kennlinie(const TEigeneKennlinie& k, const TAussteuerung& s) {
  if (k.tabelle) return tabellen_kennlinie(k.tabelle);
  TFormelImBand band = formel_im_band(*k.formel, s.offset - s.amplitude, s.offset + s.amplitude);
  return formel_kennlinie(k.formel, std::move(band.bruchstellen), std::move(band.singulaer));
}

std::optional<TWahreAnalyse> eigene_analyse(const TEigeneKennlinie& k, Eingang eingang,
                                            const TAussteuerung& s, TGaussVorrat& vorrat) {
  if (!aussteuerung_gueltig(s)) return std::nullopt;
  if (k.tabelle) return tabellen_analyse(*k.tabelle, eingang, s);
  if (!k.formel) return std::nullopt;
  TFormelImBand band = formel_im_band(*k.formel, s.offset - s.amplitude, s.offset + s.amplitude);
  if (band.fehler) return std::nullopt;
  return wahre_analyse(
      formel_kennlinie(k.formel, std::move(band.bruchstellen), std::move(band.singulaer)), eingang,
      s, vorrat);
}

}  // namespace fk
