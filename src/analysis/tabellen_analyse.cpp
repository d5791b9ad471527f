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

// One piece [anfang, ende] of θ on which the output is linear in cos θ: y(θ) = α + β·cos θ.
struct TLinearStueck {
  long double anfang;
  long double ende;
  long double beta;          // infinite for a step narrower than long double's slope holds
  long double y_anfang = 0;  // the output at both ends, from the table's values
  long double y_ende = 0;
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
// count: above it) between the angles anfang and ende. The values come from the table as a
// share of the segment, never from the slope, which a step narrower than 1e-2466 overflows.
TLinearStueck stueck_auf(const TTabelle& t, const TAussteuerung& s, std::size_t j,
                         long double anfang, long double ende, long double cm, long double sm) {
  const long double A = s.amplitude;
  const long double B = s.offset;
  TLinearStueck st{anfang, ende, 0};
  st.cos_mitte = cm;
  st.sin_mitte = sm;
  if (j == 0) {
    st.mitte_wert = t.y.front();
  } else if (j == t.x.size()) {
    st.mitte_wert = t.y.back();
  } else {
    const long double dx = t.x[j] - t.x[j - 1];
    const long double dy = t.y[j] - t.y[j - 1];
    st.beta = dy / dx * A;
    const long double anteil = std::clamp((B + A * cm - t.x[j - 1]) / dx, 0.0L, 1.0L);
    st.mitte_wert = t.y[j - 1] + dy * anteil;
  }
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
    TLinearStueck st = stueck_auf(t, s, j, winkel[p], winkel[p + 1], cm, sm);
    // The ends' values: a table point's own at a crossing, the band's ends' from the table.
    st.y_anfang = p > 0 ? t.y[innen[p - 1]] : tabellen_wert(t, s.offset + s.amplitude);
    st.y_ende = p + 2 < winkel.size() ? t.y[innen[p]] : tabellen_wert(t, s.offset - s.amplitude);
    stuecke.push_back(st);
  }
  return stuecke;
}

// c_n = (2/π)·∫₀^π y·cos nθ dθ by parts (sin nθ vanishes at 0 and π, y is continuous):
// c_n = −(2/(nπ))·Σ_p ∫_p y'·sin nθ dθ for n ≥ 1, and c_0 = y(π) − (1/π)·Σ_p ∫_p y'·θ dθ.
// On a piece y' = −β·sin θ keeps its sign, so ∫_p y'·w = Δy_p·⟨w⟩_p with Δy_p the change of
// the output over the piece (from the table's values, not from β) and ⟨w⟩_p the mean of w
// weighted with sin θ. For a piece of half-length h around θm (s = sin θm, c = cos θm):
//   ⟨sin nθ⟩ = sin nθm·C_n/(2 sin h) + c·cos nθm·S_n/(2s·sin h),
//   ⟨θ⟩ = θm + c·(sin h − h·cos h)/(s·sin h),
// with C_n, S_n = q_{n−1} ± q_{n+1}, q_k = sin kh / k (q_0 = h). As h → 0 these tend to
// sin nθm and θm: a step narrower than θ resolves, even one of width 0, is a jump at θm. Only
// the steps' own sizes enter, so nothing cancels however narrow a piece.
std::array<long double, n_ordnung_max + 1> kosinus_reihe(const std::vector<TLinearStueck>& stuecke,
                                                         long double y_unten) {
  constexpr std::size_t k_max = n_ordnung_max + 1;
  // 1/k once, so the loops below multiply instead of dividing.
  static const std::array<long double, k_max + 1> kehrwert = [] {
    std::array<long double, k_max + 1> r{};
    for (std::size_t k = 1; k <= k_max; ++k) r[k] = 1.0L / static_cast<long double>(k);
    return r;
  }();
  // n·c_n summed; divided by n at the end.
  std::array<long double, n_ordnung_max + 1> c{};
  std::array<long double, k_max + 1> q{};
  long double gewichtet_theta = 0;
  for (const TLinearStueck& st : stuecke) {
    const long double dy = st.y_ende - st.y_anfang;
    if (dy == 0) continue;
    const long double h = (st.ende - st.anfang) / 2;
    const long double tm = (st.ende + st.anfang) / 2;
    const long double s = st.sin_mitte, cm = st.cos_mitte;
    if (h == 0) {  // a jump
      gewichtet_theta += dy * tm;
      long double sn = 0, cn = 1;
      for (std::size_t n = 1; n <= n_ordnung_max; ++n) {
        const long double sn_neu = sn * cm + cn * s;
        cn = cn * cm - sn * s;
        sn = sn_neu;
        c[n] += dy * sn;
      }
      continue;
    }
    long double sh = 0, ch = 0;
    sinus_kosinus(h, sh, ch);
    gewichtet_theta += dy * (tm + cm * (sh - h * ch) / (s * sh));
    // q_k = sin kh / k, (sin kh, cos kh) by rotation.
    q[0] = h;
    long double sk = 0, ck = 1;
    for (std::size_t k = 1; k <= k_max; ++k) {
      const long double sk_neu = sk * ch + ck * sh;
      ck = ck * ch - sk * sh;
      sk = sk_neu;
      q[k] = sk * kehrwert[k];
    }
    const long double gerade = dy / (2 * sh);
    const long double ungerade = dy * cm / (2 * s * sh);
    long double sn = 0, cn = 1;
    for (std::size_t n = 1; n <= n_ordnung_max; ++n) {
      const long double sn_neu = sn * cm + cn * s;
      cn = cn * cm - sn * s;
      sn = sn_neu;
      c[n] += sn * (q[n - 1] + q[n + 1]) * gerade + cn * (q[n - 1] - q[n + 1]) * ungerade;
    }
  }
  c[0] = y_unten - gewichtet_theta * eins_durch_pi;
  for (std::size_t n = 1; n <= n_ordnung_max; ++n) c[n] *= -2 * eins_durch_pi * kehrwert[n];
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
      const long double laenge = st.ende - st.anfang;
      if (!std::isfinite(st.beta)) {  // a step narrower than the slope holds: its width is 0
        summe += v * v * laenge;
        continue;
      }
      // b·√∫D² rather than b²·∫D²: a narrow step's slope squared would overflow.
      const long double b = st.beta - q - r * A;
      const long double b_wurzel = b * sqrtl(std::max(m.i2, 0.0L));
      summe += v * v * laenge + 2 * v * (b * m.i1) + b_wurzel * b_wurzel;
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
  TWahreAnalyse e = analyse_aus_reihe(
      kosinus_reihe(stuecke, tabellen_wert(t, aussteuerung.offset - aussteuerung.amplitude)),
      spitze_im_band(t, aussteuerung, innen), eingang, aussteuerung, std::cref(quadrate));
  e.knoten = static_cast<int>(stuecke.size());
  return e;
}

}  // namespace fk
