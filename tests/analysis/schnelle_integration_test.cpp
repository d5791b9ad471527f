// The numeric stage shares each grid point's sines and cosines between segments and computes
// each distinct argument once; its coefficients must be bit for bit those of the formula
// applied segment by segment, written out plainly here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "analysis/koeffizienten.h"
#include "model/kurven.h"
#include "pruefhilfen.h"

namespace fk {
namespace {

constexpr long double vier_pi = 12.566370614359172954L;

void nullen_unter_schwelle(long double& w) {
  if (std::fabs(w) < 1e-12L) {
    w = 0;
  }
}

void direkt_integrieren(TAnalyseTabellen& t) {
  for (int n = 0; n <= 200; ++n) {
    t.a[n] = 0;
    if (n > 0) {
      t.b[n] = 0;
    }
  }
  for (int i = 0; i < 288; ++i) {
    const int j = i + 1;
    const long double pi_ = t.phi[i], pj = t.phi[j], yi = t.y_abtast[i], yj = t.y_abtast[j];
    const long double m = (yj - yi) / (pj - pi_);
    t.a[0] = (pj - pi_) * (yj + yi) / vier_pi + t.a[0];
    for (int n = 1; n <= 200; ++n) {
      const long double ln = n;
      const long double npi = ln * pi_l;
      const long double n2pi = static_cast<long double>(n * n) * pi_l;
      t.a[n] = ((yj * sinl(ln * pj) - yi * sinl(ln * pi_)) / npi + t.a[n]) +
               m * (cosl(ln * pj) - cosl(ln * pi_)) / n2pi;
      t.b[n] = ((yi * cosl(ln * pi_) - yj * cosl(ln * pj)) / npi + t.b[n]) +
               m * (sinl(ln * pj) - sinl(ln * pi_)) / n2pi;
    }
    nullen_unter_schwelle(t.a[0]);
    for (int n = 1; n <= 200; ++n) {
      nullen_unter_schwelle(t.a[n]);
      nullen_unter_schwelle(t.b[n]);
    }
  }
}

void erwarte_bitgleich(const TAnalyseTabellen& x, const TAnalyseTabellen& y) {
  for (int n = 0; n <= 200; ++n) {
    EXPECT_TRUE(test::bitgleich(x.a[n], y.a[n])) << "a[" << n << "]";
    if (n > 0) {
      EXPECT_TRUE(test::bitgleich(x.b[n], y.b[n])) << "b[" << n << "]";
    }
  }
}

TEST(SchnelleIntegration, BitgleichMitDerDirektenFormel) {
  for (int kurve : {9, 15}) {
    for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      SCOPED_TRACE("Kurve " + std::to_string(kurve));
      TAnalyseTabellen schnell = test::abgetastet(kurve, e);
      TAnalyseTabellen direkt = schnell;
      koeffizienten_berechnen(schnell, static_cast<std::uint8_t>(kurve), e, 288);
      direkt_integrieren(direkt);
      erwarte_bitgleich(schnell, direkt);
    }
  }
}

// Samples without any symmetry, so no coefficient vanishes and every term counts.
TEST(SchnelleIntegration, BitgleichMitZufaelligenAbtastwerten) {
  std::mt19937_64 zufall(20240607);
  for (int durchlauf = 0; durchlauf < 3; ++durchlauf) {
    TAnalyseTabellen schnell = test::abgetastet(9, Eingang::sinus);
    for (long double& y : schnell.y_abtast) {
      y = static_cast<long double>(zufall() >> 11) / 4503599627370496.0L - 1;  // [−1, 1)
    }
    TAnalyseTabellen direkt = schnell;
    koeffizienten_berechnen(schnell, 9, Eingang::sinus, 288);
    direkt_integrieren(direkt);
    erwarte_bitgleich(schnell, direkt);
  }
}

TEST(SchnelleIntegration, BitgleichMitSegmentweisemAufruf) {
  TAnalyseTabellen schnell = test::abgetastet(15, Eingang::kosinus);
  TAnalyseTabellen einzeln = schnell;
  koeffizienten_berechnen(schnell, 15, Eingang::kosinus, 288);
  for (int n = 0; n <= 200; ++n) {
    einzeln.a[n] = 0;
    einzeln.b[n] = 0;
  }
  for (int i = 0; i < 288; ++i) {
    segment_integrieren(einzeln, i, i + 1);
  }
  erwarte_bitgleich(schnell, einzeln);
}

}  // namespace
}  // namespace fk
