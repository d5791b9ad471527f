// The sound of the output: its spectrum holds the program's coefficients at the harmonics and
// nothing else; level, band limit and fades.

#include "klang/klang.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "ausgabe/analyse_ausgabe.h"
#include "model/kurven.h"

namespace fk {
namespace {

constexpr long double zwei_pi = 2 * std::numbers::pi_v<long double>;

// Cosine and sine parts of harmonic j/2 in `fenster` samples from `start`, in LSB, over two
// periods of `periode` samples: j even is harmonic j/2, j odd lies halfway between two.
struct TAnteil {
  long double cos_teil = 0;
  long double sin_teil = 0;
};

TAnteil anteil(const std::vector<std::int16_t>& pcm, std::size_t start, int periode, int j) {
  const int fenster = 2 * periode;
  TAnteil t;
  for (int k = 0; k < fenster; ++k) {
    const long double phase = zwei_pi * ((j * k) % fenster) / fenster;
    t.cos_teil += pcm[start + k] * std::cos(phase);
    t.sin_teil += pcm[start + k] * std::sin(phase);
  }
  const long double faktor = (j == 0 ? 1.0L : 2.0L) / fenster;
  t.cos_teil *= faktor;
  t.sin_teil *= faktor;
  return t;
}

struct TSpektrumFall {
  int kurve;
  Eingang eingang;
  long double f0;  // 44100 / f0 is a whole number of samples
};

std::string fall_name(const testing::TestParamInfo<TSpektrumFall>& info) {
  const TSpektrumFall& f = info.param;
  return "kurve" + std::to_string(f.kurve) + (f.eingang == Eingang::sinus ? "_sin" : "_cos") + "_" +
         std::to_string(static_cast<int>(f.f0 * 10)) + "dHz";
}

std::vector<TSpektrumFall> alle_kurven() {
  std::vector<TSpektrumFall> faelle;
  for (int k = 1; k <= anzahl_kurven; ++k) {
    for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      faelle.push_back({k, e, 220.5L});  // period 200 samples, harmonics 1..90 played
    }
  }
  // 88.2 Hz (period 500): the order limit of 200 bites before the band limit; curves 5 and 8
  // have an entry 201 in the tables, which must not sound.
  for (int k : {5, 8, 15}) faelle.push_back({k, Eingang::sinus, 88.2L});
  faelle.push_back({5, Eingang::kosinus, 88.2L});
  return faelle;
}

class Spektrum : public testing::TestWithParam<TSpektrumFall> {};

// One period holds a[n]·16384 and b[n]·16384 at harmonic n (½·√(a²+b²) of full scale); nothing
// lies between the harmonics, above the last one played, or at 0 Hz.
TEST_P(Spektrum, enthaelt_genau_die_koeffizienten) {
  const TSpektrumFall f = GetParam();
  const TAnalyseErgebnis e = analyse_ausfuehren(f.kurve, f.eingang, false);
  const TKlangParameter p{f.f0, 0.5L};
  const std::vector<std::int16_t> pcm = klang_aus_koeffizienten(e.tabellen.a, e.tabellen.b, p);
  ASSERT_EQ(pcm.size(), 22050u);

  const int periode = static_cast<int>(std::lround(klang_abtastrate / f.f0));
  const int gespielt = klang_hoechste_ordnung(f.f0);
  const std::size_t start = 10 * static_cast<std::size_t>(periode);  // past the fade-in
  const long double toleranz = 0.5L;                                 // LSB
  for (int j = 0; j <= periode; ++j) {
    const TAnteil t = anteil(pcm, start, periode, j);
    long double a_soll = 0;
    long double b_soll = 0;
    if (j % 2 == 0 && j > 0 && j / 2 <= gespielt) {
      a_soll = klang_einheit * e.tabellen.a[j / 2];
      b_soll = klang_einheit * e.tabellen.b[j / 2];
    }
    EXPECT_NEAR(static_cast<double>(t.cos_teil), static_cast<double>(a_soll),
                static_cast<double>(toleranz))
        << "j = " << j << " (harmonic " << j / 2.0 << ")";
    EXPECT_NEAR(static_cast<double>(t.sin_teil), static_cast<double>(b_soll),
                static_cast<double>(toleranz))
        << "j = " << j << " (harmonic " << j / 2.0 << ")";
  }
}

// The loudest curve, the band-limited square wave of curve 5, overshoots by about 18 % and no
// more: no sample reaches the limits.
TEST_P(Spektrum, keine_abtastung_an_den_grenzen) {
  const TSpektrumFall f = GetParam();
  const TAnalyseErgebnis e = analyse_ausfuehren(f.kurve, f.eingang, false);
  const auto pcm = klang_aus_koeffizienten(e.tabellen.a, e.tabellen.b, {f.f0, 0.5L});
  const auto [kleinste, groesste] = std::minmax_element(pcm.begin(), pcm.end());
  EXPECT_GT(*kleinste, -20000);
  EXPECT_LT(*groesste, 20000);
}

INSTANTIATE_TEST_SUITE_P(AlleKurven, Spektrum, testing::ValuesIn(alle_kurven()), fall_name);

// x(t) at sample k, with the phase of the fundamental 2π·f0·k/44100.
long double eingang_bei(Eingang e, long double f0, std::size_t k) {
  const long double phi = zwei_pi * f0 * static_cast<long double>(k) / klang_abtastrate;
  return e == Eingang::sinus ? std::sin(phi) : std::cos(phi);
}

// Curves 1, 10 to 14 are polynomials in x: their series is finite, so the sound is the curve
// itself, y(t) = f(x(t)) − a[0], faded at both ends. This pins the phase of each harmonic
// against the input's sine or cosine, and the fade's shape. 441 Hz and 220.5 Hz repeat after
// 100 and 200 samples and are summed once a repetition, 100π Hz never repeats exactly and is
// summed sample by sample.
TEST(Klang, polynomkurven_klingen_wie_die_kurve_selbst) {
  for (long double f0 : {441.0L, 220.5L, 100 * std::numbers::pi_v<long double>}) {
    const TKlangParameter p{f0, 0.2L};
    for (int kurve : {1, 10, 11, 12, 13, 14}) {
      for (Eingang eingang : {Eingang::sinus, Eingang::kosinus}) {
        SCOPED_TRACE("curve " + std::to_string(kurve) +
                     (eingang == Eingang::sinus ? " sin " : " cos ") +
                     std::to_string(static_cast<double>(f0)) + " Hz");
        const TAnalyseErgebnis e = analyse_ausfuehren(kurve, eingang, false);
        const auto pcm = klang_aus_koeffizienten(e.tabellen.a, e.tabellen.b, p);
        ASSERT_EQ(pcm.size(), 8820u);
        int abweichungen = 0;
        for (std::size_t k = 0; k < pcm.size(); ++k) {
          const long double x = eingang_bei(eingang, f0, k);
          const long double y = kurven_wert(static_cast<std::uint8_t>(kurve), x) - e.tabellen.a[0];
          const long double soll = klang_einheit * y * klang_blende(k, pcm.size());
          if (std::fabs(pcm[k] - soll) > 0.5L + 1e-6L) ++abweichungen;
        }
        EXPECT_EQ(abweichungen, 0);
      }
    }
  }
}

// The input is a pure sine or cosine of amplitude 1: half of full scale (−6 dBFS) at its peak.
TEST(Klang, eingang_ist_sinus_oder_kosinus_bei_halber_vollaussteuerung) {
  const TKlangParameter p{441.0L, 1.0L};  // 100 samples a period
  const auto sinus = eingang_klang(Eingang::sinus, p);
  const auto kosinus = eingang_klang(Eingang::kosinus, p);
  ASSERT_EQ(sinus.size(), 44100u);
  ASSERT_EQ(kosinus.size(), 44100u);
  for (std::size_t k = 0; k < sinus.size(); ++k) {
    const long double w = klang_blende(k, sinus.size());
    ASSERT_LE(std::fabs(sinus[k] - klang_einheit * w * eingang_bei(Eingang::sinus, 441, k)), 0.5L)
        << k;
    ASSERT_LE(std::fabs(kosinus[k] - klang_einheit * w * eingang_bei(Eingang::kosinus, 441, k)),
              0.5L)
        << k;
  }
  // A whole period past the fade: sine 0, 16384, 0, -16384 at the quarters; cosine shifted.
  const std::size_t p0 = 1000;
  EXPECT_EQ(sinus[p0], 0);
  EXPECT_EQ(sinus[p0 + 25], 16384);
  EXPECT_EQ(sinus[p0 + 75], -16384);
  EXPECT_EQ(kosinus[p0], 16384);
  EXPECT_EQ(kosinus[p0 + 50], -16384);
  EXPECT_EQ(*std::max_element(sinus.begin(), sinus.end()), 16384);
}

// The fades: silent first and last sample, a raised cosine over 441 samples (10 ms), rising
// monotonically, and the full level from sample 441 to the 441st before the end.
TEST(Klang, blende_ist_ein_angehobener_kosinus_ueber_zehn_millisekunden) {
  const std::size_t n = 88200;
  EXPECT_EQ(klang_blende(0, n), 0.0L);
  EXPECT_EQ(klang_blende(n - 1, n), 0.0L);
  EXPECT_NEAR(static_cast<double>(klang_blende(220, n)),
              0.5 * (1 - std::cos(std::numbers::pi * 220 / 441)), 1e-15);
  EXPECT_NEAR(static_cast<double>(klang_blende(n - 1 - 100, n)),
              0.5 * (1 - std::cos(std::numbers::pi * 100 / 441)), 1e-15);
  EXPECT_EQ(klang_blende(441, n), 1.0L);
  EXPECT_EQ(klang_blende(n - 1 - 441, n), 1.0L);
  EXPECT_LT(klang_blende(440, n), 1.0L);
  for (std::size_t k = 1; k < 441; ++k) {
    ASSERT_GT(klang_blende(k, n), klang_blende(k - 1, n)) << k;
    ASSERT_EQ(klang_blende(k, n), klang_blende(n - 1 - k, n)) << k;
  }
  // A sound shorter than two fades fades over half its length.
  EXPECT_EQ(klang_blende(0, 500), 0.0L);
  EXPECT_NEAR(static_cast<double>(klang_blende(125, 500)), 0.5, 1e-15);
  EXPECT_EQ(klang_blende(499, 500), 0.0L);
}

TEST(Klang, ausgang_beginnt_und_endet_mit_blende) {
  const TAnalyseErgebnis e = analyse_ausfuehren(5, Eingang::sinus, false);
  const auto pcm = klang_aus_koeffizienten(e.tabellen.a, e.tabellen.b, {220.5L, 2.0L});
  ASSERT_EQ(pcm.size(), 88200u);
  EXPECT_EQ(pcm.front(), 0);
  EXPECT_EQ(pcm.back(), 0);
  // Each faded sample is the same point of a later (earlier) period, scaled by the fade.
  for (std::size_t k = 0; k < 441; ++k) {
    const long double w = klang_blende(k, pcm.size());
    ASSERT_LE(std::fabs(pcm[k] - w * pcm[k + 2000]), 1.0L) << k;
    const std::size_t hinten = pcm.size() - 1 - k;
    ASSERT_LE(std::fabs(pcm[hinten] - w * pcm[hinten - 2000]), 1.0L) << hinten;
  }
}

// n·f0 strictly below 20 kHz, and n at most 200.
TEST(Klang, hoechste_ordnung) {
  const struct {
    long double f0;
    int ordnung;
  } faelle[] = {{220, 90},  {100, 199}, {99.5L, 200}, {20, 200}, {2000, 9},
                {19999, 1}, {20000, 0}, {0, 0},       {-5, 0}};
  for (const auto& f : faelle) {
    EXPECT_EQ(klang_hoechste_ordnung(f.f0), f.ordnung) << static_cast<double>(f.f0);
  }
}

TEST(Klang, laenge_und_ungueltige_parameter) {
  EXPECT_EQ(klang_laenge({}), 88200u);  // 2 s at 220 Hz by default
  EXPECT_EQ(klang_laenge({220, 0.1L}), 4410u);
  EXPECT_EQ(klang_laenge({220, 60}), 2646000u);
  EXPECT_EQ(klang_laenge({220, 0.4L / 44100}), 0u);
  EXPECT_EQ(klang_laenge({220, 0.6L / 44100}), 1u);

  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  const TKlangParameter ungueltig[] = {{0, 1},    {-220, 1},  {nan, 1},   {inf, 1},   {220, 0},
                                       {220, -1}, {220, nan}, {220, inf}, {220, 3601}};
  for (const TKlangParameter& p : ungueltig) {
    EXPECT_FALSE(klang_parameter_gueltig(p));
    EXPECT_TRUE(eingang_klang(Eingang::sinus, p).empty())
        << static_cast<double>(p.grundfrequenz) << " Hz, " << static_cast<double>(p.sekunden);
  }
}

// A fundamental at or above the band limit, or no coefficients at all: silence of the asked
// length, never a read past the spans.
TEST(Klang, stille_ohne_spielbare_harmonische) {
  const TAnalyseErgebnis e = analyse_ausfuehren(5, Eingang::sinus, false);
  for (long double f0 : {20000.0L, 30000.0L}) {
    const auto pcm = klang_aus_koeffizienten(e.tabellen.a, e.tabellen.b, {f0, 0.1L});
    ASSERT_EQ(pcm.size(), 4410u);
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](std::int16_t s) { return s == 0; }));
  }
  const auto leer = klang_aus_koeffizienten({}, {}, {220, 0.1L});
  ASSERT_EQ(leer.size(), 4410u);
  EXPECT_TRUE(std::all_of(leer.begin(), leer.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace fk
