#include "analysis/formelwerte.h"

#include <cmath>

#include "analysis/konstanten.h"

namespace fk {

namespace {

long double ld(int n) { return static_cast<long double>(n); }

// Rectified inputs: a[2k] = C / ((2k − 1)·π·(2k + 1)), k = 1..100. With the cosine input the
// terms alternate: a[2k] is negated for odd k.
void gerade_reihe(TAnalyseTabellen& t, long double c, Eingang eingang) {
  for (int k = 1; k <= 100; ++k) {
    t.a[2 * k] = c / ((ld(2 * k - 1) * pi_l) * ld(2 * k + 1));
    if (eingang == Eingang::kosinus && k % 2 == 1) {
      t.a[2 * k] = -t.a[2 * k];
    }
  }
}

// Square wave of amplitude 1: 4/(nπ) for odd n = 1..201; the cosine input alternates the sign.
void rechteck_reihe(TAnalyseTabellen& t, Eingang eingang) {
  for (int k = 0; k <= 100; ++k) {
    const int n = 2 * k + 1;
    const long double wert = 4 / (ld(n) * pi_l);
    if (eingang == Eingang::sinus) {
      t.b[n] = wert;
    } else {
      t.a[n] = k % 2 == 1 ? -wert : wert;
    }
  }
}

// Triangle wave of amplitude 1: 8/(n²π²) for odd n = 1..201; the sine input alternates the sign.
void dreieck_reihe(TAnalyseTabellen& t, Eingang eingang) {
  for (int k = 0; k <= 100; ++k) {
    const int n = 2 * k + 1;
    if (eingang == Eingang::sinus) {
      const long double s = k % 2 == 0 ? 1 : -1;
      t.b[n] = 8 * s / ((ld(n) * pi_quadrat) * ld(n));
    } else {
      t.a[n] = 8 / ((ld(n) * pi_quadrat) * ld(n));
    }
  }
}

// Rectangular pulse of height 1 on phi1 <= φ <= phi2.
void puls_reihe(TAnalyseTabellen& t, long double phi1, long double phi2) {
  t.a[0] = (phi2 - phi1) / zwei_pi;
  for (int n = 1; n <= n_ordnung_max; ++n) {
    const long double n_pi = ld(n) * pi_l;
    t.a[n] = (sinl(ld(n) * phi2) - sinl(ld(n) * phi1)) * (1 / n_pi);
    t.b[n] = (cosl(ld(n) * phi2) - cosl(ld(n) * phi1)) * (-1 / n_pi);
  }
}

// sin φ clipped at ±0.5; α = π/6 is where sin φ reaches 0.5.
void begrenzer_reihe_sinus(TAnalyseTabellen& t) {
  const long double alpha = pi_sechstel;
  t.b[1] = ((2 * alpha - sinl(2 * alpha)) + 2 * cosl(alpha)) * eins_durch_pi;
  for (int k = 1; k <= 100; ++k) {
    const int n = 2 * k + 1;
    t.b[n] =
        vier_durch_pi *
        ((sinl(ld(n - 1) * alpha) / ld(2 * (n - 1)) - sinl(ld(n + 1) * alpha) / ld(2 * (n + 1))) +
         cosl(ld(n) * alpha) / ld(2 * n));
  }
}

// cos φ clipped at ±0.5; β = π/3 is where cos φ falls to 0.5.
void begrenzer_reihe_kosinus(TAnalyseTabellen& t) {
  const long double beta = pi_drittel;
  t.a[1] = (((pi_l - 2 * beta) - sinl(2 * beta)) + 2 * sinl(beta)) * eins_durch_pi;
  for (int k = 1; k <= 100; ++k) {
    const int n = 2 * k + 1;
    t.a[n] = vier_durch_pi *
             ((sinl(ld(n) * beta) / ld(2 * n) - sinl(ld(n - 1) * beta) / ld(2 * (n - 1))) -
              sinl(ld(n + 1) * beta) / ld(2 * (n + 1)));
  }
}

// x = sin φ. Returns the RMS value and the distortion factor; a 0 is worked out afterwards from
// the coefficients (koeffizienten_berechnen).
TKennwerte sinus_zeile(TAnalyseTabellen& t, std::uint8_t kurve_nr) {
  switch (kurve_nr) {
    case 1:
      t.b[1] = 1;
      return {1 / sqrtl(2.0L), 0};
    case 2:  // 0.75·x + 0.25·|x|
      t.a[0] = eins_durch_zwei_pi;
      t.b[1] = 0.75L;
      gerade_reihe(t, -1, Eingang::sinus);
      return {0, 0};
    case 3:
      t.a[0] = eins_durch_pi;
      t.b[1] = 0.5L;
      gerade_reihe(t, -2, Eingang::sinus);
      return {0.5L, 0.399L};
    case 4:
      t.a[0] = zwei_durch_pi;
      gerade_reihe(t, -4, Eingang::sinus);
      return {1 / sqrtl(2.0L), 0};
    case 5:
      rechteck_reihe(t, Eingang::sinus);
      return {1, 0.435L};
    case 6:
      puls_reihe(t, pi_sechstel, fuenf_pi_sechstel);
      return {1 / sqrtl(3.0L), 0};
    case 7:
      begrenzer_reihe_sinus(t);
      return {0, 0};
    case 8:
      dreieck_reihe(t, Eingang::sinus);
      return {1 / sqrtl(3.0L), 0.1203L};
    case 10:  // sin²φ = 0.5 − 0.5·cos 2φ
      t.a[0] = 0.5L;
      t.a[2] = -0.5L;
      return {sqrtl(0.375L), 0};
    case 11:  // sin³φ = 0.75·sin φ − 0.25·sin 3φ
      t.b[1] = 0.75L;
      t.b[3] = -0.25L;
      return {sqrtl(0.3125L), 0.316L};
    case 12:
      t.a[0] = 0.375L;
      t.a[2] = -0.5L;
      t.a[4] = 0.125L;
      return {sqrtl(0.2734375L), 0};
    case 13:
      t.b[1] = 0.625L;
      t.b[3] = -0.3125L;
      t.b[5] = 0.0625L;
      return {sqrtl(0.24609375L), 0.454L};
    case 14:  // 0.125 + 0.75·sin φ − 0.125·cos 2φ; distortion factor 1/√37 from the coefficients
      t.a[0] = 0.125L;
      t.b[1] = 0.75L;
      t.a[2] = -0.125L;
      return {sqrtl(0.3046875L), 0};
    default:  // 9, 15: integrated from the samples
      return {0, 0};
  }
}

// x = cos φ.
TKennwerte kosinus_zeile(TAnalyseTabellen& t, std::uint8_t kurve_nr) {
  switch (kurve_nr) {
    case 1:
      t.a[1] = 1;
      return {1 / sqrtl(2.0L), 0};
    case 2:
      t.a[0] = eins_durch_zwei_pi;
      t.a[1] = 0.75L;
      gerade_reihe(t, -1, Eingang::kosinus);
      return {0, 0};
    case 3:
      t.a[0] = eins_durch_pi;
      t.a[1] = 0.5L;
      gerade_reihe(t, -2, Eingang::kosinus);
      return {0.5L, 0.399L};
    case 4:
      t.a[0] = zwei_durch_pi;
      gerade_reihe(t, -4, Eingang::kosinus);
      return {1 / sqrtl(2.0L), 0};
    case 5:
      rechteck_reihe(t, Eingang::kosinus);
      return {1, 0.435L};
    case 6:
      puls_reihe(t, -pi_drittel, pi_drittel);
      return {1 / sqrtl(3.0L), 0};
    case 7:
      begrenzer_reihe_kosinus(t);
      return {0, 0};
    case 8:
      dreieck_reihe(t, Eingang::kosinus);
      return {1 / sqrtl(3.0L), 0.1203L};
    case 10:
      t.a[0] = 0.5L;
      t.a[2] = 0.5L;
      return {sqrtl(0.375L), 0};
    case 11:
      t.a[1] = 0.75L;
      t.a[3] = 0.25L;
      return {sqrtl(0.3125L), 0.316L};
    case 12:
      t.a[0] = 0.375L;
      t.a[2] = 0.5L;
      t.a[4] = 0.125L;
      return {sqrtl(0.2734375L), 0};
    case 13:
      t.a[1] = 0.625L;
      t.a[3] = 0.3125L;
      t.a[5] = 0.0625L;
      return {sqrtl(0.24609375L), 0.454L};
    case 14:
      t.a[0] = 0.125L;
      t.a[1] = 0.75L;
      t.a[2] = 0.125L;
      return {sqrtl(0.3046875L), 0};
    default:
      return {0, 0};
  }
}

}  // namespace

TKennwerte formelwerte_setzen(TAnalyseTabellen& t, std::uint8_t kurve_nr, Eingang eingang) {
  return eingang == Eingang::sinus ? sinus_zeile(t, kurve_nr) : kosinus_zeile(t, kurve_nr);
}

}  // namespace fk
