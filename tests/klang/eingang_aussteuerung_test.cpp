// The input's sound at a drive: the AC component A·sin or A·cos on the output's scale, held to the
// reference synthesis written out in the test; at the default drive the samples of old.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ausgabe/klang_ausgabe.h"
#include "klang/klang.h"
#include "klang/referenz_klang.h"

namespace fk {
namespace {

struct TEingangFall {
  Eingang eingang;
  long double amplitude;
  long double offset;
  int f0;
  long double sekunden;
};

long double effektivwert(const std::vector<std::int16_t>& pcm) {
  long double summe = 0;
  for (const std::int16_t s : pcm) summe += static_cast<long double>(s) * s;
  return std::sqrt(summe / static_cast<long double>(pcm.size()));
}

TEST(EingangAusgesteuert, WieDieReferenz) {
  const TEingangFall faelle[] = {
      {Eingang::sinus, 0.8L, 0.2L, 220, 2},     {Eingang::kosinus, 0.8L, 0.2L, 220, 2},
      {Eingang::sinus, 0.5L, -0.3L, 441, 0.5L}, {Eingang::kosinus, 0.05L, 0.95L, 20, 0.25L},
      {Eingang::sinus, 0.37L, 0, 1999, 1},
  };
  for (const TEingangFall& f : faelle) {
    SCOPED_TRACE(testing::Message() << (f.eingang == Eingang::sinus ? "sin" : "cos") << " A "
                                    << static_cast<double>(f.amplitude) << " B "
                                    << static_cast<double>(f.offset) << " f0 " << f.f0);
    const TKlangParameter p{static_cast<long double>(f.f0), f.sekunden};
    const std::vector<std::int16_t> ist = eingang_klang(f.eingang, p, {f.amplitude, f.offset});
    const std::vector<std::int16_t> soll =
        test::referenz_eingang(f.eingang == Eingang::sinus, f.amplitude, f.f0, klang_laenge(p));
    ASSERT_EQ(ist.size(), soll.size());
    EXPECT_LE(test::groesste_abweichung(ist, soll), 1);
  }
}

// Half the amplitude is 6.02 dB quieter than the full-scale input, and at the default drive
// the samples are those of the input of amplitude 1, bit for bit.
TEST(EingangAusgesteuert, PegelUndStandard) {
  const TKlangParameter p;
  for (const Eingang e : {Eingang::sinus, Eingang::kosinus}) {
    const std::vector<std::int16_t> voll = eingang_klang(e, p);
    EXPECT_TRUE(eingang_klang(e, p, TAussteuerung{}) == voll);
    const long double pegel =
        20 * std::log10(effektivwert(eingang_klang(e, p, {0.5L, 0.25L})) / effektivwert(voll));
    EXPECT_NEAR(static_cast<double>(pegel), -6.0206, 0.001);
  }
}

// The straight line driven: its output's AC component is the input's, so both sound the same,
// sample for sample.
TEST(EingangAusgesteuert, GeradeKlingtWieDerEingang) {
  const TKlangParameter p;
  for (const Eingang e : {Eingang::sinus, Eingang::kosinus}) {
    for (const TAussteuerung s : {TAussteuerung{0.8L, 0.2L}, TAussteuerung{0.3L, -0.6L}}) {
      EXPECT_TRUE(ausgang_klang(1, e, p, s) == eingang_klang(e, p, s))
          << static_cast<double>(s.amplitude) << " " << static_cast<double>(s.offset);
    }
  }
}

}  // namespace
}  // namespace fk
