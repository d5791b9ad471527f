#include "analysis/eigene_kennlinie.h"

#include <cmath>

#include "analysis/dezimal.h"

namespace fk {

namespace {

// A formula accepted on the band whose output the analysis cannot integrate exactly there (a
// feature far narrower than the band, a step written as a smooth function).
// `vorab`: the work the search of the band took, within the check's allowance.
std::optional<TFormelFehler> zu_schnell(const TKennlinie& linie, const TAussteuerung& s,
                                        TGaussVorrat* vorrat, std::uint64_t vorab) {
  if (!aussteuerung_gueltig(s)) return std::nullopt;
  TGaussVorrat eigener;
  bool zu_aufwendig = false;
  const std::optional<long double> x =
      zu_schnell_bei(linie, s, vorrat ? *vorrat : eigener, &zu_aufwendig, vorab);
  if (!x) return std::nullopt;
  if (zu_aufwendig) return TFormelFehler{0, formel_zu_aufwendig};
  return TFormelFehler{
      0, "ändert sich zu schnell für eine genaue Analyse bei x = " + formel_x_text(*x)};
}

// Whether every number of the analysis is finite. The check keeps the values within wert_max;
// a value beyond it between the points searched would still give ∞ or NaN here, and such an
// analysis is no result.
bool alles_endlich(const TWahreAnalyse& w) {
  bool gut = std::isfinite(w.gleichwert) && std::isfinite(w.effektivwert) &&
             std::isfinite(w.klirrfaktor) && (!w.thd || std::isfinite(*w.thd));
  for (std::size_t n = 0; n < w.a.size(); ++n) {
    gut = gut && std::isfinite(w.a[n]) && std::isfinite(w.b[n]);
  }
  const TWahreLeistungen& l = w.leistungen;
  for (long double v : {l.U, l.S, l.P, l.Q, l.Q1, l.D}) gut = gut && std::isfinite(v);
  return gut && (!l.lambda || std::isfinite(*l.lambda));
}

std::optional<TWahreAnalyse> nur_endlich(std::optional<TWahreAnalyse> w) {
  if (w && !alles_endlich(*w)) return std::nullopt;
  return w;
}

}  // namespace

std::optional<TFormelFehler> eigene_pruefen(const TEigeneKennlinie& k, const TAussteuerung& s,
                                            TGaussVorrat* vorrat) {
  if (!k.formel) return std::nullopt;
  TFormelImBand band = formel_im_band(*k.formel, band_enden(s).unten, band_enden(s).oben);
  if (band.fehler) return band.fehler;
  return zu_schnell(
      formel_kennlinie(k.formel, std::move(band.bruchstellen), std::move(band.singulaer)), s,
      vorrat, band.aufwand);
}

std::optional<TKennlinie> eigene_im_band(const TEigeneKennlinie& k, const TAussteuerung& s,
                                         std::optional<TFormelFehler>* fehler,
                                         TGaussVorrat* vorrat) {
  if (k.tabelle) return tabellen_kennlinie(k.tabelle);
  if (!k.formel) return std::nullopt;
  TFormelImBand band = formel_im_band(*k.formel, band_enden(s).unten, band_enden(s).oben);
  if (band.fehler) {
    if (fehler) *fehler = std::move(band.fehler);
    return std::nullopt;
  }
  TKennlinie linie =
      formel_kennlinie(k.formel, std::move(band.bruchstellen), std::move(band.singulaer));
  if (std::optional<TFormelFehler> f = zu_schnell(linie, s, vorrat, band.aufwand)) {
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
  if (k.tabelle) return nur_endlich(tabellen_analyse(*k.tabelle, eingang, s));
  if (!k.formel) return std::nullopt;
  return nur_endlich(wahre_analyse(linie, eingang, s, vorrat));
}

}  // namespace fk
