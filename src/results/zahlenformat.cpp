#include "results/zahlenformat.h"

#include "results/wissenschaftlich.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace fk {

namespace {

constexpr int stellen_gerundet = 18;

// |wert| = 0.d1 d2 … d18 · 10^dezimalexponent, the digits rounded to nearest, ties to even
// (the exact binary value converted, whatever the locale).
struct TZiffern {
  std::string ziffern;  // 18 digits, the first non-zero unless the value is zero
  int dezimalexponent = 0;
};

TZiffern achtzehn_ziffern(long double betrag) {
  TZiffern z;
  if (betrag == 0) {
    z.ziffern.assign(stellen_gerundet, '0');
    return z;
  }
  // "d.ddddddddddddddddde±XX"
  const std::string text = wissenschaftlich(betrag, stellen_gerundet - 1);
  const std::size_t e = text.find('e');
  z.ziffern.reserve(stellen_gerundet);
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') {
      z.ziffern.push_back(text[i]);
    }
  }
  int exponent = 0;
  const std::size_t anfang = e + (text[e + 1] == '+' ? 2 : 1);
  std::from_chars(text.data() + anfang, text.data() + text.size(), exponent);
  z.dezimalexponent = exponent + 1;
  return z;
}

// The first `anzahl` digits, increased by one in the last place (with carry) when the first
// digit cut off is 5 or more. The result may have one digit more than `anzahl` ("999" → "1000").
// Digits beyond the 18 are zeros; with anzahl < 0 nothing is kept and nothing rounds up.
std::string kuerzen(const std::string& ziffern, int anzahl) {
  std::string kopf;
  if (anzahl < 0) {
    return kopf;
  }
  const auto n = static_cast<std::size_t>(anzahl);
  kopf = ziffern.substr(0, n);
  kopf.resize(n, '0');
  if (n < ziffern.size() && ziffern[n] >= '5') {
    std::size_t i = n;
    while (i > 0 && kopf[i - 1] == '9') {
      kopf[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      kopf.insert(kopf.begin(), '1');
    } else {
      ++kopf[i - 1];
    }
  }
  return kopf;
}

bool hat_ziffer_ungleich_null(const std::string& ziffern) {
  return ziffern.find_first_not_of('0') != std::string::npos;
}

// NaN and infinities never come out of the analysis; they print as words, not as digits.
bool nicht_endlich(long double wert, std::string& text) {
  if (std::isnan(wert)) {
    text = "NAN";
    return true;
  }
  if (std::isinf(wert)) {
    text = wert < 0 ? "-INF" : "INF";
    return true;
  }
  return false;
}

std::string rechtsbuendig(std::string text, std::size_t breite) {
  if (text.size() < breite) {
    text.insert(0, breite - text.size(), ' ');
  }
  return text;
}

// Fixed point with `nachkomma` decimals, right-aligned in a field of `breite`.
std::string festkomma(long double wert, int nachkomma, std::size_t breite) {
  std::string text;
  if (nicht_endlich(wert, text)) {
    return rechtsbuendig(text, breite);
  }
  const TZiffern z = achtzehn_ziffern(std::fabs(wert));
  // Digits down to the place 10^-nachkomma, counted in units of that place.
  std::string einheiten = kuerzen(z.ziffern, z.dezimalexponent + nachkomma);
  const bool minus = std::signbit(wert) && hat_ziffer_ungleich_null(einheiten);
  const auto mindestens = static_cast<std::size_t>(nachkomma + 1);
  if (einheiten.size() < mindestens) {
    einheiten.insert(0, mindestens - einheiten.size(), '0');
  }
  const std::size_t ganz = einheiten.size() - static_cast<std::size_t>(nachkomma);
  if (minus) {
    text.push_back('-');
  }
  text.append(einheiten, 0, ganz);
  text.push_back('.');
  text.append(einheiten, ganz);
  return rechtsbuendig(text, breite);
}

}  // namespace

std::string e_format(long double wert, int stellen) {
  std::string text;
  if (nicht_endlich(wert, text)) {
    return text;
  }
  if (wert == 0) {
    return stellen > 1 ? "0." + std::string(static_cast<std::size_t>(stellen - 1), '0') + "E+000"
                       : "0E+000";
  }
  const TZiffern z = achtzehn_ziffern(std::fabs(wert));
  const auto n = static_cast<std::size_t>(stellen);
  std::string mantisse = kuerzen(z.ziffern, stellen);
  int exponent = z.dezimalexponent - 1;
  if (mantisse.size() > n) {  // 9.9995 → 10.00 → 1.000E+001
    mantisse.pop_back();
    ++exponent;
  }
  if (std::signbit(wert)) {
    text.push_back('-');
  }
  text.push_back(mantisse[0]);
  if (n > 1) {
    text.push_back('.');
    text.append(mantisse, 1);
  }
  text.push_back('E');
  text.push_back(exponent < 0 ? '-' : '+');
  char puffer[16];
  const auto r = std::to_chars(puffer, puffer + sizeof puffer, exponent < 0 ? -exponent : exponent);
  const std::string_view ziffern(puffer, static_cast<std::size_t>(r.ptr - puffer));
  if (ziffern.size() < 3) {
    text.append(3 - ziffern.size(), '0');
  }
  text.append(ziffern);
  return text;
}

std::string koeffizient_format(long double wert) { return e_format(wert, 4); }

std::string wert_format(long double wert) { return festkomma(wert, 4, 6); }

std::string prozent_format(long double wert) { return festkomma(wert, 1, 5); }

}  // namespace fk
