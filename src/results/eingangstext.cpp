/*
 * Builds the input signal's formula as text. At the default drive both public text functions
 * return the fixed wording of the labelling mode. Otherwise mit_werten assembles offset and
 * amplitude, and its caller decides between the long form with the time argument and the short
 * one.
 */
#include "results/eingangstext.h"

#include <cmath>

#include "model/anzeige.h"

namespace fk {

std::string zwei_dezimalen(long double wert) {
  // Rounding to whole hundredths comes first and the sign is read from that integer: -0.004
  // becomes 0 and prints "0.00", while -0.25 becomes -25 and prints "-0.25".
  const long long hundertstel = static_cast<long long>(nearbyintl(wert * 100));
  const long long betrag = hundertstel < 0 ? -hundertstel : hundertstel;
  const long long rest = betrag % 100;
  std::string s = hundertstel < 0 ? "-" : "";
  s += std::to_string(betrag / 100) + ".";
  s += static_cast<char>('0' + rest / 10);
  s += static_cast<char>('0' + rest % 10);
  return s;
}

namespace {

// "name = B V + A V · sin" (the offset left out where it rounds to 0).
std::string mit_werten(bool xy_modus, std::string_view name, Eingang eingang,
                       const TAussteuerung& aussteuerung) {
  const std::string volt = xy_modus ? "" : " V";
  std::string s = std::string(name) + " = ";
  // This rounds as zwei_dezimalen does, so a "0.00 + " cannot appear: an offset of 0.004 is
  // dropped, 0.006 prints as "0.01". A negative offset brings its own minus sign.
  if (nearbyintl(aussteuerung.offset * 100) != 0) {
    s += zwei_dezimalen(aussteuerung.offset) + volt + " + ";
  }
  s += zwei_dezimalen(aussteuerung.amplitude) + volt + " · ";
  return s + (eingang == Eingang::sinus ? "sin" : "cos");
}

}  // namespace

std::string eingang_text(bool xy_modus, Eingang eingang, const TAussteuerung& aussteuerung) {
  const TBezeichnungen& b = bezeichnungen_fuer(xy_modus);
  if (aussteuerung.ist_standard()) {
    return std::string(eingang == Eingang::sinus ? b.rg_item0 : b.rg_item1);
  }
  return mit_werten(xy_modus, std::string(b.x_name) + " ( t )", eingang, aussteuerung) +
         " ( w1 · t )";
}

std::string eingang_auswahl_text(bool xy_modus, Eingang eingang,
                                 const TAussteuerung& aussteuerung) {
  if (aussteuerung.ist_standard()) {
    return eingang_text(xy_modus, eingang, aussteuerung);
  }
  return mit_werten(xy_modus, bezeichnungen_fuer(xy_modus).x_name, eingang, aussteuerung);
}

}  // namespace fk
