#include "results/eingangstext.h"

#include <cmath>

#include "model/anzeige.h"

namespace fk {

std::string zwei_dezimalen(long double wert) {
  const long long hundertstel = static_cast<long long>(nearbyintl(wert * 100));
  const long long betrag = hundertstel < 0 ? -hundertstel : hundertstel;
  const long long rest = betrag % 100;
  std::string s = hundertstel < 0 ? "-" : "";
  s += std::to_string(betrag / 100) + ".";
  s += static_cast<char>('0' + rest / 10);
  s += static_cast<char>('0' + rest % 10);
  return s;
}

std::string eingang_text(bool xy_modus, Eingang eingang, const TAussteuerung& aussteuerung) {
  const TBezeichnungen& b = bezeichnungen_fuer(xy_modus);
  if (aussteuerung.ist_standard()) {
    return std::string(eingang == Eingang::sinus ? b.rg_item0 : b.rg_item1);
  }
  const std::string volt = xy_modus ? "" : " V";
  std::string s = std::string(b.x_name) + " ( t ) = ";
  if (nearbyintl(aussteuerung.offset * 100) != 0) {
    s += zwei_dezimalen(aussteuerung.offset) + volt + " + ";
  }
  s += zwei_dezimalen(aussteuerung.amplitude) + volt + " · ";
  s += eingang == Eingang::sinus ? "sin" : "cos";
  return s + " ( w1 · t )";
}

}  // namespace fk
