// formkurve-export --wav at a drive, held to a reference made another way: the driven output's
// Fourier coefficients in closed form, synthesised in the test (klang/referenz_klang.h), the
// file read back with libsndfile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "gemeinsam/nahe.h"
#include "klang/referenz_klang.h"
#include "klang/wav_lesen.h"
#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::Lauf;

// The reference itself, where its result is known otherwise: the square wave's 4/(nπ) on odd
// orders, the straight line's A·sin, and the fundamental of a full sine clipped at ±0.5,
// b[1] = 1/3 + √3/(2π) (from ∫ over the quarter period, the clip at π/6).
TEST(ExportWavAusgesteuert, ReferenzHaeltBekannteReihen) {
  constexpr long double pi = std::numbers::pi_v<long double>;
  const test::TReferenzReihe rechteck = test::referenz_reihe(test::vorzeichen(), true, 1, 0, 9);
  for (int n = 1; n <= 9; ++n) {
    EXPECT_PRED_FORMAT3(test::lang_nahe, rechteck.b[n], n % 2 ? 4 / (n * pi) : 0, 1e-17L) << n;
    EXPECT_PRED_FORMAT3(test::lang_nahe, rechteck.a[n], 0, 1e-17L) << n;
  }
  const test::TReferenzReihe linie = test::referenz_reihe(test::gerade(), false, 0.8L, 0.2L, 3);
  EXPECT_PRED_FORMAT3(test::lang_nahe, linie.a0, 0.2L, 1e-17L);
  EXPECT_PRED_FORMAT3(test::lang_nahe, linie.a[1], 0.8L, 1e-17L);
  EXPECT_PRED_FORMAT3(test::lang_nahe, linie.a[2], 0, 1e-17L);
  EXPECT_PRED_FORMAT3(test::lang_nahe, linie.b[1], 0, 1e-17L);
  const test::TReferenzReihe begrenzt = test::referenz_reihe(test::begrenzer(), true, 1, 0, 3);
  EXPECT_PRED_FORMAT3(test::lang_nahe, begrenzt.b[1], 1 / 3.0L + std::sqrt(3.0L) / (2 * pi),
                      1e-17L);
  EXPECT_PRED_FORMAT3(test::lang_nahe, begrenzt.a0, 0, 1e-17L);
}

struct TAusgesteuerterFall {
  int kurve;
  std::vector<test::TGerade> kennlinie;
  bool sinus;
  long double amplitude;
  long double offset;
  int f0;
  long double sekunden;
};

std::string text(long double x) {
  char puffer[16];
  std::snprintf(puffer, sizeof puffer, "%.2Lf", x);
  return puffer;
}

// Every sample of the exporter's WAV within ±1 of the reference synthesis of the closed-form
// coefficients, with the DC (large at these offsets) left out: the samples' mean stays near 0.
TEST(ExportWavAusgesteuert, AbtastwerteWieDieReferenz) {
  const TAusgesteuerterFall faelle[] = {
      {7, test::begrenzer(), true, 0.8L, 0.2L, 220, 2},  // clipped on both sides, unequally
      {7, test::begrenzer(), false, 0.8L, 0.2L, 220, 2},
      {5, test::vorzeichen(), true, 0.6L, 0.3L, 441, 0.5L},   // jump at sin = −1/2
      {6, test::komparator(), false, 0.7L, 0.1L, 300, 0.5L},  // jump at cos = 4/7
      {7, test::begrenzer(), true, 0.45L, -0.5L, 20, 0.25L},  // one knee, all 200 orders
  };
  const auto pfad = std::filesystem::temp_directory_path() /
                    ("formkurve-klang-aussteuerung-" + std::to_string(getpid()) + ".wav");
  for (const TAusgesteuerterFall& f : faelle) {
    const std::vector<std::string> argumente{"--curve",     std::to_string(f.kurve),
                                             "--input",     f.sinus ? "sin" : "cos",
                                             "--amplitude", text(f.amplitude),
                                             "--offset",    text(f.offset),
                                             "--frequency", std::to_string(f.f0),
                                             "--seconds",   text(f.sekunden),
                                             "--wav",       pfad.string()};
    SCOPED_TRACE(::testing::PrintToString(argumente));
    const Lauf l = ausfuehren(argumente);
    ASSERT_EQ(l.status, 0) << l.fehler;
    const test::TWavInhalt w = test::wav_datei_lesen(pfad.string());
    ASSERT_TRUE(w.gelesen);
    const auto laenge = static_cast<std::size_t>(std::lround(f.sekunden * 44100));
    ASSERT_EQ(w.pcm.size(), laenge);

    const test::TReferenzReihe r =
        test::referenz_reihe(f.kennlinie, f.sinus, f.amplitude, f.offset, 200);
    const std::vector<std::int16_t> soll = test::referenz_klang(r.a, r.b, f.f0, laenge);
    EXPECT_LE(test::groesste_abweichung(w.pcm, soll), 1);

    // The DC would move the mean by a0·16384, thousands of LSB. Left out, the mean over whole
    // repetitions between the fades (which weigh a part of a period at 20 Hz) is under 0.5.
    EXPECT_GT(std::fabs(r.a0) * 16384, 1000);
    const std::size_t wiederholung = 44100 / std::gcd(44100, f.f0);
    const std::size_t von = (441 + wiederholung - 1) / wiederholung * wiederholung;
    const std::size_t bis = von + (laenge - 441 - von) / wiederholung * wiederholung;
    ASSERT_GT(bis, von);
    long long summe = 0;
    for (std::size_t k = von; k < bis; ++k) summe += w.pcm[k];
    EXPECT_LT(std::fabs(static_cast<double>(summe) / static_cast<double>(bis - von)), 0.5);
  }
  std::filesystem::remove(pfad);
}

}  // namespace
}  // namespace fk
