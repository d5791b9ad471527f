#include "analysis/eigene_kennlinie.h"

#include "analysis/dezimal.h"

namespace fk {

namespace {

// A formula accepted on the band whose output the analysis cannot integrate exactly there (a
// feature far narrower than the band, a step written as a smooth function).
std::optional<TFormelFehler> zu_schnell(const TKennlinie& linie, const TAussteuerung& s,
                                        TGaussVorrat* vorrat) {
  if (!aussteuerung_gueltig(s)) return std::nullopt;
  TGaussVorrat eigener;
  const std::optional<long double> x = zu_schnell_bei(linie, s, vorrat ? *vorrat : eigener);
  if (!x) return std::nullopt;
  return TFormelFehler{
      0, "ändert sich zu schnell für eine genaue Analyse bei x = " + formel_x_text(*x)};
}

}  // namespace

std::optional<TFormelFehler> eigene_pruefen(const TEigeneKennlinie& k, const TAussteuerung& s) {
  if (!k.formel) return std::nullopt;
  TFormelImBand band = formel_im_band(*k.formel, s.offset - s.amplitude, s.offset + s.amplitude);
  if (band.fehler) return band.fehler;
  return zu_schnell(
      formel_kennlinie(k.formel, std::move(band.bruchstellen), std::move(band.singulaer)), s,
      nullptr);
}

std::optional<TKennlinie> eigene_im_band(const TEigeneKennlinie& k, const TAussteuerung& s,
                                         std::optional<TFormelFehler>* fehler,
                                         TGaussVorrat* vorrat) {
  if (k.tabelle) return tabellen_kennlinie(k.tabelle);
  if (!k.formel) return std::nullopt;
  TFormelImBand band = formel_im_band(*k.formel, s.offset - s.amplitude, s.offset + s.amplitude);
  if (band.fehler) {
    if (fehler) *fehler = std::move(band.fehler);
    return std::nullopt;
  }
  TKennlinie linie =
      formel_kennlinie(k.formel, std::move(band.bruchstellen), std::move(band.singulaer));
  if (std::optional<TFormelFehler> f = zu_schnell(linie, s, vorrat)) {
    if (fehler) *fehler = std::move(f);
    return std::nullopt;
  }
  return linie;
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
