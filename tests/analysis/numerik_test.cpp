// The whole analysis run: the values quoted for the numerically integrated curves 9 and 15,
// the characteristic values worked out from the coefficients, the cleanup threshold, repeat runs.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/koeffizienten.h"
#include "model/kurven.h"
#include "pruefhilfen.h"

namespace fk {
namespace {

using test::abgetastet;
using test::sechs_stellen;

struct Analyse {
  TAnalyseTabellen t;
  TKennwerte k;
};

Analyse analysieren(int kurve, Eingang eingang) {
  Analyse r{abgetastet(kurve, eingang), {}};
  r.k = koeffizienten_berechnen(r.t, static_cast<std::uint8_t>(kurve), eingang, n_abtast_max);
  return r;
}

#define EXPECT_SECHS_STELLEN(wert, erwartet) \
  EXPECT_LANG_NAHE((wert), (erwartet), sechs_stellen(erwartet))

TEST(NumerischeStufe, SinusKennlinieMitSinus) {
  const Analyse r = analysieren(9, Eingang::sinus);
  for (int n = 0; n <= 200; ++n) {
    EXPECT_EQ(r.t.a[n], 0) << "a[" << n << "]";
  }
  for (int n = 1; n <= 200; ++n) {
    if (n % 2 == 0 || n > 13) {
      EXPECT_EQ(r.t.b[n], 0) << "b[" << n << "]";
    } else {
      EXPECT_NE(r.t.b[n], 0) << "b[" << n << "]";
    }
  }
  EXPECT_SECHS_STELLEN(r.t.b[1], 1.13360L);
  EXPECT_SECHS_STELLEN(r.t.b[3], 0.138022L);
  EXPECT_SECHS_STELLEN(r.t.b[5], 0.00448626L);
  EXPECT_LANG_NAHE(r.t.b[13], 1.3e-11L, 0.05e-11L);
  EXPECT_SECHS_STELLEN(r.k.effektivwert, 0.807504L);
  EXPECT_SECHS_STELLEN(r.k.klirrfaktor, 0.120926L);
  // b[1] of sin((π/2)·sin φ) is 2·J1(π/2) = 1.13365; the rest is the polygon's interpolation error.
  EXPECT_LANG_NAHE(r.t.b[1], 1.13365L, 1e-4L);
}

TEST(NumerischeStufe, SinusKennlinieMitKosinus) {
  const Analyse r = analysieren(9, Eingang::kosinus);
  EXPECT_SECHS_STELLEN(r.t.a[1], 1.13360L);
  EXPECT_SECHS_STELLEN(r.t.a[3], -0.138022L);
  EXPECT_SECHS_STELLEN(r.t.a[5], 0.00448626L);
  for (int n = 0; n <= 200; ++n) {
    if (n % 2 == 0 || n > 13) {
      EXPECT_EQ(r.t.a[n], 0) << "a[" << n << "]";
    }
    if (n > 0) {
      EXPECT_EQ(r.t.b[n], 0) << "b[" << n << "]";
    }
  }
  EXPECT_SECHS_STELLEN(r.k.effektivwert, 0.807504L);
  EXPECT_SECHS_STELLEN(r.k.klirrfaktor, 0.120926L);
}

TEST(NumerischeStufe, BipolarKennlinieMitSinus) {
  const Analyse r = analysieren(15, Eingang::sinus);
  EXPECT_SECHS_STELLEN(r.t.a[0], 0.154850L);
  EXPECT_SECHS_STELLEN(r.t.b[1], 0.657819L);
  EXPECT_SECHS_STELLEN(r.t.a[2], -0.157985L);
  EXPECT_SECHS_STELLEN(r.t.b[3], -0.0257948L);
  for (int n = 1; n <= 200; ++n) {
    if (n % 2 == 1 || n > 10) {
      EXPECT_EQ(r.t.a[n], 0) << "a[" << n << "]";
    }
    if (n % 2 == 0 || n > 11) {
      EXPECT_EQ(r.t.b[n], 0) << "b[" << n << "]";
    }
  }
  EXPECT_NE(r.t.a[10], 0);
  EXPECT_NE(r.t.b[11], 0);
  EXPECT_SECHS_STELLEN(r.k.effektivwert, 0.503149L);
  EXPECT_SECHS_STELLEN(r.k.klirrfaktor, 0.236490L);
}

TEST(NumerischeStufe, BipolarKennlinieMitKosinus) {
  const Analyse r = analysieren(15, Eingang::kosinus);
  EXPECT_SECHS_STELLEN(r.t.a[0], 0.154850L);
  EXPECT_SECHS_STELLEN(r.t.a[1], 0.657819L);
  EXPECT_SECHS_STELLEN(r.t.a[2], 0.157985L);
  EXPECT_SECHS_STELLEN(r.t.a[3], 0.0257948L);
  for (int n = 1; n <= 200; ++n) {
    EXPECT_EQ(r.t.b[n], 0) << "b[" << n << "]";
    if (n > 11) {
      EXPECT_EQ(r.t.a[n], 0) << "a[" << n << "]";
    }
  }
  EXPECT_NE(r.t.a[11], 0);
  EXPECT_SECHS_STELLEN(r.k.effektivwert, 0.503149L);
  EXPECT_SECHS_STELLEN(r.k.klirrfaktor, 0.236490L);
}

struct Kennwertfall {
  int kurve;
  long double effektivwert, klirrfaktor;
};

// RMS value and distortion factor from the 200 coefficients, the same for both phases.
constexpr Kennwertfall kennwertfaelle[] = {
    {2, 0.559017L, 0.143576L},
    {7, 0.442155L, 0.226865L},
    {6, 0.577350L, 0.560827L},  // RMS 1/√3 stored, the factor from the series up to n = 200
};

TEST(AbgeleiteteKennwerte, AusDenKoeffizienten) {
  for (const Kennwertfall& f : kennwertfaelle) {
    for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      SCOPED_TRACE("Kurve " + std::to_string(f.kurve));
      const Analyse r = analysieren(f.kurve, e);
      EXPECT_SECHS_STELLEN(r.k.effektivwert, f.effektivwert);
      EXPECT_SECHS_STELLEN(r.k.klirrfaktor, f.klirrfaktor);
    }
  }
  EXPECT_EQ(analysieren(6, Eingang::sinus).k.effektivwert, 1 / std::sqrt(3.0L));
}

// 0.125 + 0.75·x ∓ 0.125·cos 2φ: harmonic 0.125 against the alternating part √(0.75² + 0.125²),
// k = 1/√37 = 0.16440, the DC component left out as for every other curve.
TEST(AbgeleiteteKennwerte, FetKennlinieEinsDurchWurzel37) {
  for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
    const Analyse r = analysieren(14, e);
    EXPECT_LANG_NAHE(r.k.klirrfaktor, 1 / std::sqrt(37.0L), 1e-18L);
    EXPECT_EQ(r.k.effektivwert, std::sqrt(0.3046875L));
  }
}

TEST(AbgeleiteteKennwerte, UnbekannteKurveOhneWerte) {
  for (int kurve : {0, 16}) {
    const Analyse r = analysieren(kurve, Eingang::sinus);
    EXPECT_EQ(r.k.effektivwert, 0);
    EXPECT_EQ(r.k.klirrfaktor, 0);
  }
}

const long double knapp_darunter = std::nextafter(null_schwelle, 0.0L);

TEST(Nullschwelle, IstDerNaechsteErweiterteWertZu1eMinus12) {
  EXPECT_GT(null_schwelle, 1e-12L * (1 - 1e-19L));
  EXPECT_LANG_NAHE(null_schwelle, 1.0000000000000000000026e-12L, 1e-33L);
}

// Entries the closed form does not write go through the cleanup as they are: exactly the
// threshold stays, the next value below becomes 0; a[0] is not cleaned up for closed forms.
TEST(Nullschwelle, AufraeumenNachDerGeschlossenenForm) {
  TAnalyseTabellen t = abgetastet(1, Eingang::sinus);
  t.a[50] = null_schwelle;
  t.b[50] = -null_schwelle;
  t.a[51] = knapp_darunter;
  t.b[51] = -knapp_darunter;
  t.a[0] = knapp_darunter;
  koeffizienten_berechnen(t, 1, Eingang::sinus, n_abtast_max);
  EXPECT_EQ(t.a[50], null_schwelle);
  EXPECT_EQ(t.b[50], -null_schwelle);
  EXPECT_EQ(t.a[51], 0);
  EXPECT_EQ(t.b[51], 0);
  EXPECT_EQ(t.a[0], knapp_darunter);
  EXPECT_EQ(t.b[1], 1);
}

// A segment with y = 0 at both ends adds exactly 0, so only its cleanup acts, a[0] included.
TEST(Nullschwelle, AufraeumenNachJedemSegment) {
  TAnalyseTabellen t = abgetastet(1, Eingang::sinus);
  t.y_abtast[3] = 0;
  t.y_abtast[4] = 0;
  t.a[0] = null_schwelle;
  t.a[7] = -null_schwelle;
  t.b[200] = null_schwelle;
  t.a[1] = knapp_darunter;
  t.b[2] = -knapp_darunter;
  t.a[200] = knapp_darunter;
  TAnalyseTabellen u = t;
  u.a[0] = knapp_darunter;
  segment_integrieren(t, 3, 4);
  segment_integrieren(u, 3, 4);
  EXPECT_EQ(t.a[0], null_schwelle);
  EXPECT_EQ(t.a[7], -null_schwelle);
  EXPECT_EQ(t.b[200], null_schwelle);
  EXPECT_EQ(t.a[1], 0);
  EXPECT_EQ(t.b[2], 0);
  EXPECT_EQ(t.a[200], 0);
  EXPECT_EQ(u.a[0], 0);
}

TEST(Wiederholung, ZweiLaeufeOhneNeuzeichnenGebenDasselbe) {
  for (int kurve : {2, 6, 7, 9, 14, 15}) {
    for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      SCOPED_TRACE("Kurve " + std::to_string(kurve));
      Analyse r = analysieren(kurve, e);
      const TAnalyseTabellen erster = r.t;
      const TKennwerte zweiter =
          koeffizienten_berechnen(r.t, static_cast<std::uint8_t>(kurve), e, n_abtast_max);
      EXPECT_TRUE(test::tabellen_bitgleich(r.t, erster));
      EXPECT_TRUE(test::bitgleich(zweiter.effektivwert, r.k.effektivwert));
      EXPECT_TRUE(test::bitgleich(zweiter.klirrfaktor, r.k.klirrfaktor));
    }
  }
}

TEST(Eingaben, UnzulaessigeSegmenteUndIntervallzahlen) {
  TAnalyseTabellen t = abgetastet(9, Eingang::sinus);
  t.a[5] = 0.25L;
  const TAnalyseTabellen vorher = t;
  segment_integrieren(t, -1, 0);  // outside the grid: ignored
  segment_integrieren(t, 288, 289);
  segment_integrieren(t, 10, 10);  // no width, no integral
  EXPECT_TRUE(test::tabellen_bitgleich(t, vorher));

  const Analyse soll = analysieren(9, Eingang::sinus);
  TAnalyseTabellen u = abgetastet(9, Eingang::sinus);
  koeffizienten_berechnen(u, 9, Eingang::sinus, 100000);  // the grid has 288 intervals at most
  EXPECT_TRUE(test::tabellen_bitgleich(u, soll.t));
  koeffizienten_berechnen(u, 9, Eingang::sinus, 0);  // nothing to integrate
  for (int n = 1; n <= 200; ++n) {
    EXPECT_EQ(u.b[n], 0);
  }
}

}  // namespace
}  // namespace fk
