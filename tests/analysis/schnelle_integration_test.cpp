// On the grid of 288 intervals the numeric stage takes all orders from one transform of the
// samples. It must stay within 1e-17 of the formula applied segment by segment with the exact
// grid angles (segment_integrieren), within 1e-18 of the formula with sinl and cosl of the
// rounded products n·phi[k] (the stage as it was before the table of grid angles), and close to
// the exact Fourier series of the sampled polygon, which is worked out here by another route in
// quadruple precision. Any other grid still goes segment by segment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/koeffizienten.h"
#include "model/kurven.h"
#include "pruefhilfen.h"
#include "vierfach.h"

namespace fk {
namespace {

constexpr long double vier_pi = 12.566370614359172954L;

void nullen_unter_schwelle(long double& w) {
  if (std::fabs(w) < 1e-12L) {
    w = 0;
  }
}

// The formula segment by segment, with sinl and cosl of n·phi, over `segmente` segments.
void direkt_integrieren(TAnalyseTabellen& t, int segmente = 288) {
  for (int n = 0; n <= 200; ++n) {
    t.a[n] = 0;
    if (n > 0) {
      t.b[n] = 0;
    }
  }
  for (int i = 0; i < segmente; ++i) {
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

// The exact Fourier series of the polygon through (k·π/144, y_abtast[k]), k = 0..288, as a sum
// of hat functions: an inner point k adds y_k·(2/π)·(1 − cos nh)/(n²h)·(cos nφk, sin nφk), the
// two half hats at 0 and 2π add (y_0 + y_288)·(1 − cos nh)/(n²h)/π to a[n] and
// (y_0 − y_288)·(1/n − sin nh/(n²h))/π to b[n]; a[0] is the trapezoidal sum, exact for lines.
struct PolygonReihe {
  test::vierfach a[201]{}, b[201]{};
  explicit PolygonReihe(const TAnalyseTabellen& t) {
    const test::vierfach h = test::vierfach_pi() / 144;
    const test::vierfach y0 = t.y_abtast[0], yn = t.y_abtast[288];
    test::vierfach summe = (y0 + yn) / 2;
    for (int k = 1; k < 288; ++k) {
      summe += t.y_abtast[k];
    }
    a[0] = summe / 288;
    for (int n = 1; n <= 200; ++n) {
      const test::vierfach huetchen = (1 - cosq(n * h)) / (n * n * h) / test::vierfach_pi();
      test::vierfach sc = 0, ss = 0;
      for (int k = 1; k < 288; ++k) {
        sc += t.y_abtast[k] * test::gitter_cos(n * k % 288);
        ss += t.y_abtast[k] * test::gitter_sin(n * k % 288);
      }
      a[n] = huetchen * (2 * sc + y0 + yn);
      b[n] = huetchen * 2 * ss +
             (y0 - yn) * (1 / test::vierfach(n) - sinq(n * h) / (n * n * h)) / test::vierfach_pi();
    }
  }
};

TAnalyseTabellen numerisch(int kurve, Eingang e) {
  TAnalyseTabellen t = test::abgetastet(kurve, e);
  koeffizienten_berechnen(t, static_cast<std::uint8_t>(kurve), e, 288);
  return t;
}

// Samples without any symmetry, so no coefficient vanishes and every term counts.
TAnalyseTabellen zufaellig_abgetastet(std::mt19937_64& zufall) {
  TAnalyseTabellen t = test::abgetastet(9, Eingang::sinus);
  for (long double& y : t.y_abtast) {
    y = static_cast<long double>(zufall() >> 11) / 4503599627370496.0L - 1;  // [−1, 1)
  }
  return t;
}

struct Fall {
  int kurve;
  Eingang eingang;
};
constexpr Fall numerische_faelle[] = {
    {9, Eingang::sinus}, {9, Eingang::kosinus}, {15, Eingang::sinus}, {15, Eingang::kosinus}};

std::string name(const Fall& f) {
  return "Kurve " + std::to_string(f.kurve) + (f.eingang == Eingang::sinus ? " sin" : " cos");
}

// The transform against the 288 segments one by one: within 1e-17 for the stored samples of
// curves 15 and 9; for samples without symmetry within the segments' own error (their running
// sums lose a unit in the last place at many steps, see below). Part of a grid (200 of the 288
// intervals) still runs segment by segment, bit for bit.
TEST(SchnelleIntegration, WieDerSegmentweiseAufruf) {
  std::mt19937_64 zufall(20240607);
  const std::pair<TAnalyseTabellen, long double> faelle[] = {
      {test::abgetastet(15, Eingang::kosinus), 1e-17L},
      {test::abgetastet(9, Eingang::sinus), 1e-17L},
      {zufaellig_abgetastet(zufall), 1e-16L}};
  for (const auto& [tabelle, toleranz] : faelle) {
    for (const int n_abtast : {288, 200}) {
      SCOPED_TRACE("n_abtast " + std::to_string(n_abtast));
      TAnalyseTabellen transformiert = tabelle;
      TAnalyseTabellen einzeln = tabelle;
      koeffizienten_berechnen(transformiert, 15, Eingang::kosinus, n_abtast);
      for (int n = 0; n <= 200; ++n) {
        einzeln.a[n] = 0;
        einzeln.b[n] = 0;
      }
      for (int i = 0; i < n_abtast; ++i) {
        segment_integrieren(einzeln, i, i + 1);
      }
      if (n_abtast < 288) {
        EXPECT_TRUE(test::tabellen_bitgleich(transformiert, einzeln));
        continue;
      }
      for (int n = 0; n <= 200; ++n) {
        EXPECT_LANG_NAHE(transformiert.a[n], einzeln.a[n], toleranz) << "a[" << n << "]";
        if (n > 0) {
          EXPECT_LANG_NAHE(transformiert.b[n], einzeln.b[n], toleranz) << "b[" << n << "]";
        }
      }
    }
  }
}

// The transform adds no running error: for samples without symmetry, whose end value y[288]
// is not y[0] (so b[n] takes the open end's term), every coefficient lies within 1e-19 of the
// exact series of the polygon (4e-20 seen), where the segments one by one are off by up to
// 5e-17. A factor of the wrong order or a missing end term would be off by far more.
TEST(SchnelleIntegration, TransformationBeinaheExakt) {
  std::mt19937_64 zufall(20240607);
  for (int durchlauf = 0; durchlauf < 3; ++durchlauf) {
    TAnalyseTabellen t = zufaellig_abgetastet(zufall);
    ASSERT_GT(std::fabs(t.y_abtast[0] - t.y_abtast[288]), 1e-3L);
    koeffizienten_berechnen(t, 9, Eingang::sinus, 288);
    const PolygonReihe exakt(t);
    for (int n = 0; n <= 200; ++n) {
      EXPECT_LANG_NAHE(t.a[n], static_cast<long double>(exakt.a[n]), 1e-19L) << "a[" << n << "]";
      if (n > 0) {
        EXPECT_LANG_NAHE(t.b[n], static_cast<long double>(exakt.b[n]), 1e-19L) << "b[" << n << "]";
      }
    }
  }
}

// Curves 9 and 15: within 1e-18 of the stage as it was, each coefficient that is not 0 within
// 3e-19 (a few units in the last place) of the exact series of the polygon, and over all of
// them closer to it than before (root mean square of the errors). A coefficient cleaned up to 0
// is below the threshold in truth as well.
TEST(SchnelleIntegration, NaeherAnDerExaktenReiheAlsMitSinl) {
  for (const Fall& f : numerische_faelle) {
    SCOPED_TRACE(name(f));
    const TAnalyseTabellen neu = numerisch(f.kurve, f.eingang);
    TAnalyseTabellen alt = test::abgetastet(f.kurve, f.eingang);
    direkt_integrieren(alt);
    const PolygonReihe exakt(neu);
    long double quadrate_neu = 0;
    long double quadrate_alt = 0;
    for (int n = 0; n <= 200; ++n) {
      for (const bool sinus : {false, true}) {
        if (n == 0 && sinus) {
          continue;
        }
        const std::string wo = std::string(sinus ? "b[" : "a[") + std::to_string(n) + "]";
        const long double x = sinus ? neu.b[n] : neu.a[n];
        const long double v = sinus ? alt.b[n] : alt.a[n];
        const auto soll = static_cast<long double>(sinus ? exakt.b[n] : exakt.a[n]);
        EXPECT_LANG_NAHE(x, v, 1e-18L) << wo;
        if (x == 0) {
          EXPECT_LT(std::fabs(soll), 1e-12L) << wo;
        } else {
          EXPECT_LANG_NAHE(x, soll, 3e-19L) << wo;
          quadrate_neu += (x - soll) * (x - soll);
          quadrate_alt += (v - soll) * (v - soll);
        }
      }
    }
    EXPECT_GT(quadrate_neu, 0);
    EXPECT_LT(quadrate_neu, quadrate_alt);
  }
}

// Samples without any symmetry: the running sums reach about y/(nπ) and lose a unit in their
// last place at many of the 288 steps, so the result lies within about 1e-17 of the exact
// series; a wrong angle would be off by far more.
TEST(SchnelleIntegration, ZufaelligeAbtastwerteNaheDerExaktenReihe) {
  std::mt19937_64 zufall(20240607);
  for (int durchlauf = 0; durchlauf < 3; ++durchlauf) {
    TAnalyseTabellen t = zufaellig_abgetastet(zufall);
    koeffizienten_berechnen(t, 9, Eingang::sinus, 288);
    const PolygonReihe exakt(t);
    for (int n = 0; n <= 200; ++n) {
      EXPECT_LANG_NAHE(t.a[n], static_cast<long double>(exakt.a[n]), 1e-16L) << "a[" << n << "]";
      if (n > 0) {
        EXPECT_LANG_NAHE(t.b[n], static_cast<long double>(exakt.b[n]), 1e-16L) << "b[" << n << "]";
      }
    }
  }
}

// A grid of fewer intervals has phases off the 288 grid: the stage then takes sinl and cosl of
// n·phi[k] segment by segment, as it always did.
TEST(SchnelleIntegration, AndereGitterSegmentweiseMitSinl) {
  TAnalyseTabellen t;
  tabellen_zuruecksetzen(t, 144);
  for (int k = 0; k <= 144; ++k) {
    t.y_abtast[k] = kurven_wert(15, sinl(t.phi[k]));
  }
  TAnalyseTabellen direkt = t;
  koeffizienten_berechnen(t, 15, Eingang::sinus, 144);
  direkt_integrieren(direkt, 144);
  EXPECT_TRUE(test::tabellen_bitgleich(t, direkt));
  EXPECT_NE(t.b[1], 0);
}

}  // namespace
}  // namespace fk
