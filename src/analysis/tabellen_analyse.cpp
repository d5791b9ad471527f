#include "analysis/tabellen_analyse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "analysis/konstanten.h"
#include "analysis/portabel.h"

namespace fk {

namespace {

// One piece [anfang, ende] of θ on which the output is alpha + beta·cos θ.
struct TLinearStueck {
  long double anfang;
  long double ende;
  long double alpha;
  long double beta;
  long double mitte_wert = 0;  // the output at the piece's middle angle, from the table
  long double cos_mitte = 0;   // cosine and sine of the middle angle
  long double sin_mitte = 0;
};

// For a piece of half-length h around θm, with D(θ) = cos θ − cos θm:
// ∫D = −cos θm·E1(h) and ∫D² = cos²θm·E3(h) + sin²θm·E2(h), where E1 = 2h − 2 sin h,
// E2 = h − sin 2h / 2 and E3 = 3h + sin 2h / 2 − 4 sin h. Their series,
// Σ_{k≥1} (−1)^k·h^(2k+1)/(2k+1)! times −2, −4^k and 4^k − 4, keep every digit however short
// the piece (the closed forms would cancel to nothing), and converge for h ≤ π/2.
struct TRestIntegrale {
  long double e1 = 0, e2 = 0, e3 = 0;
};

TRestIntegrale rest_integrale(long double h) {
  TRestIntegrale r;
  long double term = h;  // (−1)^k·h^(2k+1)/(2k+1)!
  long double vier_k = 1;
  for (int k = 1; k <= 40; ++k) {
    term *= -h * h / ((2 * k) * (2 * k + 1));
    vier_k *= 4;
    r.e1 += -2 * term;
    r.e2 += -vier_k * term;
    r.e3 += (vier_k - 4) * term;
    if (std::fabs(vier_k * term) < 1e-22L * h) break;
  }
  return r;
}

// The points strictly inside the band, from the top (θ = 0) down; an end within the
// tolerance of a point touches it.
std::vector<std::size_t> innere_punkte(const TTabelle& t, const TAussteuerung& s) {
  const long double oben = s.offset + s.amplitude;
  const long double unten = s.offset - s.amplitude;
  const long double tol = aussteuerung_toleranz;
  std::vector<std::size_t> innen;
  for (std::size_t k = t.x.size(); k-- > 0;) {
    if (t.x[k] < oben - tol && t.x[k] > unten + tol) innen.push_back(k);
  }
  return innen;
}

// The piece on segment j of the table (j means [x_{j−1}, x_j]; 0: below the table, the point
// count: above it) between the angles anfang and ende.
TLinearStueck stueck_auf(const TTabelle& t, const TAussteuerung& s, std::size_t j,
                         long double anfang, long double ende, long double cm, long double sm) {
  const long double A = s.amplitude;
  const long double B = s.offset;
  TLinearStueck st{anfang, ende, 0, 0};
  st.cos_mitte = cm;
  st.sin_mitte = sm;
  if (j == 0) {
    st.alpha = t.y.front();
  } else if (j == t.x.size()) {
    st.alpha = t.y.back();
  } else {
    const long double m = (t.y[j] - t.y[j - 1]) / (t.x[j] - t.x[j - 1]);
    // y = y_{j−1} + m·(B + A·cos θ − x_{j−1})
    st.alpha = t.y[j - 1] + m * (B - t.x[j - 1]);
    st.beta = m * A;
    st.mitte_wert = t.y[j - 1] + m * (B + A * cm - t.x[j - 1]);
  }
  if (st.beta == 0) st.mitte_wert = st.alpha;
  return st;
}

// [0, π] cut where the input crosses the inner points, each piece with its line.
std::vector<TLinearStueck> lineare_stuecke(const TTabelle& t, const TAussteuerung& s,
                                           const std::vector<std::size_t>& innen) {
  std::vector<long double> winkel{0};
  for (std::size_t k : innen) winkel.push_back(kreuzungswinkel(t.x[k], s));
  winkel.push_back(pi_l);
  std::vector<TLinearStueck> stuecke;
  stuecke.reserve(winkel.size() - 1);
  for (std::size_t p = 0; p + 1 < winkel.size(); ++p) {
    long double sm = 0, cm = 0;
    sinus_kosinus((winkel[p] + winkel[p + 1]) / 2, sm, cm);
    // The piece's x lies between the cut points; its segment from its middle.
    auto j = static_cast<std::size_t>(
        std::upper_bound(t.x.begin(), t.x.end(), s.offset + s.amplitude * cm) - t.x.begin());
    // Keep the segment consistent with the cut points (round-off at a point's position).
    if (p > 0) j = std::min(j, innen[p - 1]);
    if (p + 1 < winkel.size() - 1) j = std::max(j, innen[p] + 1);
    stuecke.push_back(stueck_auf(t, s, j, winkel[p], winkel[p + 1], cm, sm));
  }
  return stuecke;
}

constexpr std::size_t m_max = n_ordnung_max + 1;

// S_m = Σ_j Δβ_j·sin mθ_j over the inner cut points (the jumps of β across them), m = 0 … 202:
// the sines by rotation, two cut points at a time (independent chains).
std::array<long double, m_max + 2> sinus_summen(const std::vector<TLinearStueck>& stuecke) {
  std::array<long double, m_max + 2> summe_beta{};
  const auto sprung = [&](std::size_t p) { return stuecke[p - 1].beta - stuecke[p].beta; };
  std::size_t p = 1;
  for (; p + 1 < stuecke.size(); p += 2) {
    const long double db1 = sprung(p), db2 = sprung(p + 1);
    long double s1 = 0, c1 = 0, s2 = 0, c2 = 0;
    sinus_kosinus(stuecke[p].anfang, s1, c1);
    sinus_kosinus(stuecke[p + 1].anfang, s2, c2);
    long double sa = 0, ca = 1, sb = 0, cb = 1;
    for (std::size_t m = 1; m <= m_max + 1; ++m) {
      const long double sa_neu = sa * c1 + ca * s1;
      ca = ca * c1 - sa * s1;
      sa = sa_neu;
      const long double sb_neu = sb * c2 + cb * s2;
      cb = cb * c2 - sb * s2;
      sb = sb_neu;
      summe_beta[m] += db1 * sa + db2 * sb;
    }
  }
  for (; p < stuecke.size(); ++p) {
    const long double db = sprung(p);
    long double s1 = 0, c1 = 0;
    sinus_kosinus(stuecke[p].anfang, s1, c1);
    long double sa = 0, ca = 1;
    for (std::size_t m = 1; m <= m_max + 1; ++m) {
      const long double sa_neu = sa * c1 + ca * s1;
      ca = ca * c1 - sa * s1;
      sa = sa_neu;
      summe_beta[m] += db * sa;
    }
  }
  return summe_beta;
}

// c_n = (2/π)·Σ ∫ (α + β·cos θ)·cos nθ dθ (c_0 with 1/π). With G_m(θ) = sin mθ / m (G_0 = θ),
// ∫ cos nθ = G_n and ∫ cos θ·cos nθ = (G_{|n−1|} + G_{n+1})/2. The sines vanish at θ = 0 and
// θ = π, so only the cut points inside carry them: at each, the jump of α and β across it.
// The output is continuous at a table point, so there Δα = −Δβ·cos θ_j, and
// Σ_j Δα_j·sin mθ_j = −(S_{m+1} + S_{m−1})/2; the divisions by m once.
std::array<long double, n_ordnung_max + 1> kosinus_reihe(
    const std::vector<TLinearStueck>& stuecke) {
  const std::array<long double, m_max + 2> summe_beta = sinus_summen(stuecke);
  std::array<long double, m_max + 1> summe_alpha{};
  for (std::size_t m = 1; m <= m_max; ++m) {
    summe_alpha[m] = -(summe_beta[m + 1] + summe_beta[m - 1]) / 2;
  }
  // G_m = sin mθ / m summed: c_n gets Δα·G_n + Δβ·(G_{n−1} + G_{n+1})/2 (G_0's θ term below).
  std::array<long double, m_max + 1> ga{}, gb{};
  for (std::size_t m = 1; m <= m_max; ++m) {
    ga[m] = summe_alpha[m] / static_cast<long double>(m);
    gb[m] = summe_beta[m] / static_cast<long double>(m);
  }
  std::array<long double, n_ordnung_max + 1> c{};
  c[0] = gb[1];  // ∫ β·cos θ = β·sin θ
  for (std::size_t n = 1; n <= n_ordnung_max; ++n) {
    c[n] = ga[n] + (gb[n - 1] + gb[n + 1]) / 2;
  }
  // The θ terms (G_0): α·Δθ in c_0, β·Δθ/2 in c_1, from every piece.
  for (const TLinearStueck& s : stuecke) {
    const long double laenge = s.ende - s.anfang;
    c[0] += s.alpha * laenge;
    c[1] += s.beta * laenge / 2;
  }
  c[0] *= eins_durch_pi;
  for (int n = 1; n <= n_ordnung_max; ++n) c[static_cast<std::size_t>(n)] *= 2 * eins_durch_pi;
  return c;
}

// The largest |y| in the band: at the band's ends or at a table point inside it.
long double spitze_im_band(const TTabelle& t, const TAussteuerung& s,
                           const std::vector<std::size_t>& innen) {
  long double spitze = std::max(std::fabs(tabellen_wert(t, s.offset + s.amplitude)),
                                std::fabs(tabellen_wert(t, s.offset - s.amplitude)));
  for (std::size_t k : innen) spitze = std::max(spitze, std::fabs(t.y[k]));
  return spitze;
}

// (1/π)·∫₀^π (i − p − q·cos θ − r·u)² dθ, piece by piece: with v the residual at the piece's
// middle and b its slope in cos θ, v²·Δθ + 2vb·∫D + b²·∫D².
class TStueckQuadrate {
 public:
  TStueckQuadrate(const std::vector<TLinearStueck>& stuecke, const TAussteuerung& s)
      : stuecke_(stuecke), s_(s) {
    mitten_.reserve(stuecke.size());
    for (const TLinearStueck& st : stuecke) {
      const long double cm = st.cos_mitte, sm = st.sin_mitte;
      const TRestIntegrale r = rest_integrale((st.ende - st.anfang) / 2);
      mitten_.push_back({-cm * r.e1, cm * cm * r.e3 + sm * sm * r.e2});
    }
  }

  long double operator()(long double p, long double q, long double r) const {
    const long double A = s_.amplitude;
    const long double B = s_.offset;
    long double summe = 0;
    for (std::size_t i = 0; i < stuecke_.size(); ++i) {
      const TLinearStueck& st = stuecke_[i];
      const TMitte& m = mitten_[i];
      const long double v = st.mitte_wert - p - q * st.cos_mitte - r * (B + A * st.cos_mitte);
      const long double b = st.beta - q - r * A;
      summe += v * v * (st.ende - st.anfang) + 2 * v * b * m.i1 + b * b * m.i2;
    }
    return std::max(summe * eins_durch_pi, 0.0L);
  }

 private:
  struct TMitte {
    long double i1, i2;  // ∫D and ∫D² over the piece
  };
  const std::vector<TLinearStueck>& stuecke_;
  const TAussteuerung s_;
  std::vector<TMitte> mitten_;
};

}  // namespace

std::optional<TWahreAnalyse> tabellen_analyse(const TTabelle& t, Eingang eingang,
                                              const TAussteuerung& aussteuerung) {
  if (!aussteuerung_gueltig(aussteuerung) || t.x.size() < 2) return std::nullopt;
  const std::vector<std::size_t> innen = innere_punkte(t, aussteuerung);
  const std::vector<TLinearStueck> stuecke = lineare_stuecke(t, aussteuerung, innen);
  const TStueckQuadrate quadrate(stuecke, aussteuerung);
  TWahreAnalyse e =
      analyse_aus_reihe(kosinus_reihe(stuecke), spitze_im_band(t, aussteuerung, innen), eingang,
                        aussteuerung, std::cref(quadrate));
  e.knoten = static_cast<int>(stuecke.size());
  return e;
}

}  // namespace fk
