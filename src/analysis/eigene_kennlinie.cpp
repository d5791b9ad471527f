#include "analysis/eigene_kennlinie.h"

namespace fk {

std::optional<TFormelFehler> eigene_pruefen(const TEigeneKennlinie& k, const TAussteuerung& s) {
  if (!k.formel) return std::nullopt;
  TFormelImBand band = formel_im_band(*k.formel, s.offset - s.amplitude, s.offset + s.amplitude);
  return band.fehler;
}

std::optional<TKennlinie> eigene_im_band(const TEigeneKennlinie& k, const TAussteuerung& s,
                                         std::optional<TFormelFehler>* fehler) {
  if (k.tabelle) return tabellen_kennlinie(k.tabelle);
  if (!k.formel) return std::nullopt;
  TFormelImBand band = formel_im_band(*k.formel, s.offset - s.amplitude, s.offset + s.amplitude);
  if (band.fehler) {
    if (fehler) *fehler = std::move(band.fehler);
    return std::nullopt;
  }
  return formel_kennlinie(k.formel, std::move(band.bruchstellen), std::move(band.singulaer));
}

std::optional<TWahreAnalyse> eigene_analyse(const TEigeneKennlinie& k, Eingang eingang,
                                            const TAussteuerung& s, TGaussVorrat& vorrat) {
  if (!aussteuerung_gueltig(s)) return std::nullopt;
  const std::optional<TKennlinie> linie = eigene_im_band(k, s);
  if (!linie) return std::nullopt;
  return eigene_analyse(k, *linie, eingang, s, vorrat);
}

std::optional<TWahreAnalyse> eigene_analyse(const TEigeneKennlinie& k, const TKennlinie& linie,
                                            Eingang eingang, const TAussteuerung& s,
                                            TGaussVorrat& vorrat) {
  if (!aussteuerung_gueltig(s)) return std::nullopt;
  if (k.tabelle) return tabellen_analyse(*k.tabelle, eingang, s);
  if (!k.formel) return std::nullopt;
  return wahre_analyse(linie, eingang, s, vorrat);
}

}  // namespace fk
