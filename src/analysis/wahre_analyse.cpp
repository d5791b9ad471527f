#include "analysis/wahre_analyse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/konstanten.h"
#include "analysis/leistungsaufteilung.h"
#include "analysis/portabel.h"

namespace fk {

namespace {

// Coefficients and powers below this share of the output's peak are round-off: exactly 0.
constexpr long double rundungs_schwelle = 1e-17L;

TGaussRegel gauss_regel_berechnen(int n) {
  TGaussRegel r;
  r.knoten.assign(static_cast<std::size_t>(n), 0);
  r.gewichte.assign(static_cast<std::size_t>(n), 0);
  // P_n(z) and its derivative by the three-term recurrence.
  const auto legendre = [n](long double z, long double& ableitung) {
    long double p0 = 1;
    long double p1 = z;
    for (int k = 2; k <= n; ++k) {
      const long double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
      p0 = p1;
      p1 = p2;
    }
    ableitung = n * (z * p1 - p0) / ((z - 1) * (z + 1));
    return p1;
  };
  for (int i = 0; i < (n + 1) / 2; ++i) {
    long double z = kosinus(pi_l * (i + 0.75L) / (n + 0.5L));
    long double ableitung = 0;
    if (2 * i + 1 == n) {
      z = 0;  // the middle node of an odd rule
    } else {
      for (int schritt = 0; schritt < 100; ++schritt) {
        const long double schritt_weite = legendre(z, ableitung) / ableitung;
        z -= schritt_weite;
        // Newton converges quadratically: after a step of 1e-14 the error is far below an ulp.
        if (std::fabs(schritt_weite) < 1e-14L) {
          break;
        }
      }
    }
    legendre(z, ableitung);
    const long double w = 2 / (((1 - z) * (1 + z)) * ableitung * ableitung);
    const auto oben = static_cast<std::size_t>(n - 1 - i);
    const auto unten = static_cast<std::size_t>(i);
    r.knoten[oben] = z;
    r.knoten[unten] = -z;
    r.gewichte[oben] = w;
    r.gewichte[unten] = w;
  }
  return r;
}

// (a + b) − c with a + b kept exactly (the rounding error of the sum added back).
long double summe_minus(long double a, long double b, long double c) {
  const long double s = a + b;
  const long double bb = s - a;
  const long double fehler = (a - (s - bb)) + (b - bb);
  return (s - c) + fehler;
}

// One smooth piece [anfang, ende] of θ and the open x interval its values are kept inside.
struct TStueck {
  long double anfang;
  long double ende;
  long double x_min;
  long double x_max;
};

// The θ at which the cosine input B + A·cos θ crosses x_k, given the distances of x_k below the
// band's top (d_oben) and above its bottom (d_unten); the half-angle forms keep it exact near
// the band's ends.
long double kreuzung(long double d_oben, long double d_unten, long double amplitude) {
  if (d_oben <= d_unten) {
    return 2 * arkussinus(sqrtl(d_oben / (2 * amplitude)));
  }
  return pi_l - 2 * arkussinus(sqrtl(d_unten / (2 * amplitude)));
}

// The cut points of [0, π]: the crossings of break points, and where a break point lies just
// outside the band (an infinite slope there makes the function nearly singular at the band's
// end), a geometric grading toward that end. The singularity sits at the imaginary distance
// τ = 2·asinh(√(δ/2A)) from the end (δ the break point's distance from the band).
std::vector<long double> schnittpunkte(const TKennlinie& k, const TAussteuerung& s) {
  const long double A = s.amplitude;
  const long double B = s.offset;
  const long double tol = aussteuerung_toleranz;
  std::vector<long double> punkte{0, pi_l};
  long double abstand_oben = std::numeric_limits<long double>::infinity();
  long double abstand_unten = std::numeric_limits<long double>::infinity();
  for (long double x_k : k.bruchstellen) {
    const long double d_oben = summe_minus(B, A, x_k);     // top − x_k
    const long double d_unten = -summe_minus(B, -A, x_k);  // x_k − bottom
    if (d_oben > tol && d_unten > tol) {
      punkte.push_back(kreuzung(d_oben, d_unten, A));
    } else if (d_oben < -tol) {
      abstand_oben = std::min(abstand_oben, -d_oben);
    } else if (d_unten < -tol) {
      abstand_unten = std::min(abstand_unten, -d_unten);
    }
  }
  std::sort(punkte.begin(), punkte.end());
  // Toward a crossing of a singular break point the pieces on both sides halve down to 2^-40
  // of the neighbouring piece (f is only algebraically smooth there).
  std::vector<long double> gestuft;
  if (!k.singulaer.empty()) {
    // Break points closer than θ resolves cross at one angle.
    punkte.erase(std::unique(punkte.begin(), punkte.end()), punkte.end());
  }
  for (long double x_k : k.singulaer) {
    const long double d_oben = summe_minus(B, A, x_k);
    const long double d_unten = -summe_minus(B, -A, x_k);
    if (d_oben <= tol || d_unten <= tol) continue;
    const long double theta = kreuzung(d_oben, d_unten, A);
    const auto i = static_cast<std::size_t>(std::lower_bound(punkte.begin(), punkte.end(), theta) -
                                            punkte.begin());
    if (i == 0 || i + 1 >= punkte.size()) continue;
    const long double links = theta - punkte[i - 1];
    const long double rechts = punkte[i + 1] - theta;
    for (int j = 1; j <= 40; ++j) {
      gestuft.push_back(theta - ldexpl(links, -j));
      gestuft.push_back(theta + ldexpl(rechts, -j));
    }
  }
  punkte.insert(punkte.end(), gestuft.begin(), gestuft.end());
  std::sort(punkte.begin(), punkte.end());
  const long double erstes = punkte[1];
  const long double letztes = punkte[punkte.size() - 2];
  std::vector<long double> stufen;
  if (std::isfinite(abstand_oben)) {
    const long double tau = 2 * areasinus(sqrtl(abstand_oben / (2 * A)));
    for (long double t = tau; t < erstes / 2; t *= 2) {
      stufen.push_back(t);
    }
  }
  if (std::isfinite(abstand_unten)) {
    const long double tau = 2 * areasinus(sqrtl(abstand_unten / (2 * A)));
    for (long double t = tau; t < (pi_l - letztes) / 2; t *= 2) {
      stufen.push_back(pi_l - t);
    }
  }
  punkte.insert(punkte.end(), stufen.begin(), stufen.end());
  std::sort(punkte.begin(), punkte.end());
  return punkte;
}

// The values of a piece stay strictly between the break points around its middle, so every node
// takes f's value from the piece's own side, however close to a break point it lies.
TStueck stueck(const TKennlinie& k, const TAussteuerung& s, long double anfang, long double ende) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double x_mitte = s.offset + s.amplitude * kosinus((anfang + ende) / 2);
  TStueck st{anfang, ende, -inf, inf};
  for (long double x_k : k.bruchstellen) {
    if (x_k < x_mitte) {
      st.x_min = nextafterl(x_k, inf);
    } else if (x_k > x_mitte && st.x_max == inf) {
      st.x_max = nextafterl(x_k, -inf);
    }
  }
  return st;
}

int knotenzahl(long double laenge, TQuadraturFeinheit f) {
  const long double schwingungen = f.faktor * n_ordnung_max * laenge / pi_l;
  const int n = static_cast<int>(ceill(schwingungen)) + f.zuschlag;
  return std::max(8, (n + 7) / 8 * 8);
}

// The values at the nodes: the input x, f(x) and cos θ, each with its weight.
struct TKnoten {
  std::vector<long double> gewicht;
  std::vector<long double> kosinus;
  std::vector<long double> x;
  std::vector<long double> y;
};

// Σ w·y·cos nθ for n = 0..200 over all nodes, cos nθ and sin nθ by rotation (the error grows
// only linearly with n).
std::array<long double, n_ordnung_max + 1> kosinus_summen(const TKnoten& kn,
                                                          const std::vector<long double>& sinus) {
  std::array<long double, n_ordnung_max + 1> summe{};
  for (std::size_t j = 0; j < kn.y.size(); ++j) {
    const long double wy = kn.gewicht[j] * kn.y[j];
    const long double c1 = kn.kosinus[j];
    const long double s1 = sinus[j];
    long double c = 1;
    long double s = 0;
    summe[0] += wy;
    for (int n = 1; n <= n_ordnung_max; ++n) {
      const long double c_neu = c * c1 - s * s1;
      s = s * c1 + c * s1;
      c = c_neu;
      summe[static_cast<std::size_t>(n)] += wy * c;
    }
  }
  return summe;
}

// (1/π)·∫₀^π r² dθ for the residual r_j.
template <class Rest>
long double mittel_quadrat(const TKnoten& kn, Rest rest) {
  long double s = 0;
  for (std::size_t j = 0; j < kn.y.size(); ++j) {
    const long double r = rest(j);
    s += kn.gewicht[j] * r * r;
  }
  return s * eins_durch_pi;
}

long double bereinigt(long double wert, long double schwelle) {
  return std::fabs(wert) < schwelle ? 0.0L : wert;
}

// The nodes of one piece [anfang, ende] with `punkte` Gauss–Legendre nodes.
void stueck_auswerten(const TKennlinie& k, const TAussteuerung& s, const TStueck& st,
                      const TGaussRegel& r, TKnoten& kn, std::vector<long double>& sinus) {
  const long double A = s.amplitude;
  const long double oben = s.offset + A;
  const long double unten = s.offset - A;
  const long double halb = (st.ende - st.anfang) / 2;
  const long double mitte = (st.ende + st.anfang) / 2;
  for (std::size_t i = 0; i < r.knoten.size(); ++i) {
    const long double theta = mitte + halb * r.knoten[i];
    long double si = 0;
    long double c = 0;
    sinus_kosinus(theta, si, c);
    // 1 ∓ cos θ as sin²θ/(1 ± cos θ): the distance from the band's nearer end stays exact.
    const long double x = c >= 0 ? oben - A * (si * si) / (1 + c) : unten + A * (si * si) / (1 - c);
    kn.gewicht.push_back(halb * r.gewichte[i]);
    kn.kosinus.push_back(c);
    kn.x.push_back(x);
    kn.y.push_back(k.wert(std::clamp(x, st.x_min, st.x_max)));
    sinus.push_back(si);
  }
}

// The integrals by which a piece's rule is judged: ∫y·cos kθ for k = 0, 1, 199, 200 (the
// highest orders are the most demanding; odd and even k, as a piece symmetric about its middle
// hides the one or the other part of y) and ∫y².
struct TProbe {
  std::array<long double, 4> linear{};
  long double quadrat = 0;
};

// The values are divided by `skala` (the output's peak), so the squares cannot overflow.
TProbe probe(const TKnoten& kn, const std::vector<long double>& sinus, long double skala) {
  TProbe p;
  for (std::size_t j = 0; j < kn.y.size(); ++j) {
    const long double y = kn.y[j] / skala;
    const long double wy = kn.gewicht[j] * y;
    // cos 200θ directly, cos 199θ = cos 200θ·cos θ + sin 200θ·sin θ.
    long double s200 = 0, c200 = 0;
    sinus_kosinus(n_ordnung_max * atan2l(sinus[j], kn.kosinus[j]), s200, c200);
    p.linear[0] += wy;
    p.linear[1] += wy * kn.kosinus[j];
    p.linear[2] += wy * (c200 * kn.kosinus[j] + s200 * sinus[j]);
    p.linear[3] += wy * c200;
    p.quadrat += wy * y;
  }
  return p;
}

struct TKnotenPlan {
  TKnoten kn;
  std::vector<long double> sinus;
  long double spitze = 0;
  std::optional<long double> zu_schnell_bei;  // the x where the curve changes too fast
  bool zu_aufwendig = false;  // there because the work allowed was spent (zu_schnell_bei)
};

// A piece's rule is kept when it agrees with the rules on its two parts; otherwise the parts
// are judged in turn. Agreement: within 2e-16 of the output's peak per unit of θ (the pieces'
// errors add up to less than 1e-15 of it), or 1e-19 of it on a piece too short to matter
// (next to a root's infinite slope, where the pieces are graded down to 2^-40).
constexpr long double probe_toleranz = 2e-16L;
constexpr long double teilung = 0.41421356237309504880L;  // √2 − 1
constexpr long double probe_boden = 1e-19L;
// A piece shorter than this share of π is not divided again: θ cannot resolve it.
constexpr long double kuerzestes_stueck = 1e-15L;
// Nodes allowed in all (the time of an analysis stays bounded).
constexpr std::size_t knoten_max = 40000;

class TPlaner {
 public:
  TPlaner(const TKennlinie& k, const TAussteuerung& s, TGaussVorrat& vorrat,
          TQuadraturFeinheit feinheit, std::uint64_t vorab)
      : k_(k), s_(s), vorrat_(vorrat), feinheit_(feinheit), vorab_(vorab) {}

  TKnotenPlan planen() {
    const std::vector<long double> punkte = schnittpunkte(k_, s_);
    // First every piece with its own rule: the peak of the output for the tolerances.
    std::vector<TStueck> stuecke;
    std::vector<TKnoten> werte;
    std::vector<std::vector<long double>> sinusse;
    for (std::size_t p = 0; p + 1 < punkte.size(); ++p) {
      if (erschoepft()) {
        plan_.zu_schnell_bei = s_.offset + s_.amplitude * kosinus(punkte[p]);
        plan_.zu_aufwendig = true;
        return std::move(plan_);
      }
      stuecke.push_back(stueck(k_, s_, punkte[p], punkte[p + 1]));
      werte.emplace_back();
      sinusse.emplace_back();
      stueck_auswerten(k_, s_, stuecke.back(), regel(stuecke.back()), werte.back(), sinusse.back());
      gezaehlt_ += werte.back().y.size();
      for (long double y : werte.back().y) gipfel_ = std::max(gipfel_, std::fabs(y));
    }
    for (std::size_t p = 0; p < stuecke.size() && !plan_.zu_schnell_bei; ++p) {
      pruefen(stuecke[p], std::move(werte[p]), std::move(sinusse[p]));
    }
    return std::move(plan_);
  }

 private:
  // An own formula's work so far beyond formel_aufwand_max.
  bool erschoepft() const {
    return k_.aufwand > 0 &&
           vorab_ + gezaehlt_ * (k_.aufwand + knoten_aufwand) > formel_aufwand_max;
  }

  const TGaussRegel& regel(const TStueck& st) {
    return vorrat_.regel(knotenzahl(st.ende - st.anfang, feinheit_));
  }

  void uebernehmen(const TKnoten& w, const std::vector<long double>& si) {
    TKnoten& kn = plan_.kn;
    kn.gewicht.insert(kn.gewicht.end(), w.gewicht.begin(), w.gewicht.end());
    kn.kosinus.insert(kn.kosinus.end(), w.kosinus.begin(), w.kosinus.end());
    kn.x.insert(kn.x.end(), w.x.begin(), w.x.end());
    kn.y.insert(kn.y.end(), w.y.begin(), w.y.end());
    plan_.sinus.insert(plan_.sinus.end(), si.begin(), si.end());
    for (long double y : w.y) plan_.spitze = std::max(plan_.spitze, std::fabs(y));
  }

  // Judges the piece `st` whose nodes are `w`, `si`; keeps them or divides the piece.
  void pruefen(const TStueck& st, TKnoten w, std::vector<long double> si) {
    // Cut at √2 − 1 of the length, not at the middle: a steep feature at the band's middle
    // (x = B, the middle of [0, π]) would sit on the cut, between the parts' nodes, unseen.
    const long double mitte = st.anfang + (st.ende - st.anfang) * teilung;
    TStueck links = st;
    TStueck rechts = st;
    links.ende = mitte;
    rechts.anfang = mitte;
    TKnoten hw;
    std::vector<long double> hs;
    stueck_auswerten(k_, s_, links, regel(links), hw, hs);
    const std::size_t n_links = hw.y.size();
    stueck_auswerten(k_, s_, rechts, regel(rechts), hw, hs);
    gezaehlt_ += hw.y.size();
    for (long double y : hw.y) gipfel_ = std::max(gipfel_, std::fabs(y));

    bool gleich = true;
    if (gipfel_ > 0) {  // else every value is 0
      const TProbe grob = probe(w, si, gipfel_);
      const TProbe fein = probe(hw, hs, gipfel_);
      const long double erlaubt = std::max(probe_toleranz * (st.ende - st.anfang), probe_boden);
      gleich = std::fabs(grob.quadrat - fein.quadrat) <= erlaubt;
      for (std::size_t i = 0; i < grob.linear.size(); ++i) {
        gleich = gleich && std::fabs(grob.linear[i] - fein.linear[i]) <= erlaubt;
      }
    }
    if (gleich) {
      uebernehmen(w, si);
      return;
    }
    if (st.ende - st.anfang < kuerzestes_stueck * pi_l || gezaehlt_ > knoten_max || erschoepft()) {
      plan_.zu_schnell_bei = s_.offset + s_.amplitude * kosinus(mitte);
      plan_.zu_aufwendig = erschoepft();
      return;
    }
    TKnoten lw, rw;
    std::vector<long double> ls, rs;
    const auto teil = [&](std::size_t von, std::size_t bis, TKnoten& z,
                          std::vector<long double>& zs) {
      z.gewicht.assign(hw.gewicht.begin() + von, hw.gewicht.begin() + bis);
      z.kosinus.assign(hw.kosinus.begin() + von, hw.kosinus.begin() + bis);
      z.x.assign(hw.x.begin() + von, hw.x.begin() + bis);
      z.y.assign(hw.y.begin() + von, hw.y.begin() + bis);
      zs.assign(hs.begin() + von, hs.begin() + bis);
    };
    teil(0, n_links, lw, ls);
    teil(n_links, hw.y.size(), rw, rs);
    pruefen(links, std::move(lw), std::move(ls));
    if (!plan_.zu_schnell_bei) pruefen(rechts, std::move(rw), std::move(rs));
  }

  const TKennlinie& k_;
  const TAussteuerung& s_;
  TGaussVorrat& vorrat_;
  TQuadraturFeinheit feinheit_;
  std::uint64_t vorab_;  // work spent before the plan, within the same allowance
  TKnotenPlan plan_;
  long double gipfel_ = 0;  // the largest |y| seen, the scale of the tolerances
  std::size_t gezaehlt_ = 0;
};

TKnotenPlan knoten_planen(const TKennlinie& k, const TAussteuerung& s, TGaussVorrat& vorrat,
                          TQuadraturFeinheit feinheit, std::uint64_t vorab = 0) {
  return TPlaner(k, s, vorrat, feinheit, vorab).planen();
}

}  // namespace

TWahreAnalyse analyse_aus_reihe(std::array<long double, n_ordnung_max + 1> c, long double spitze,
                                Eingang eingang, const TAussteuerung& aussteuerung,
                                const TMittelQuadrat& mittel_quadrat) {
  const long double A = aussteuerung.amplitude;
  const long double B = aussteuerung.offset;
  TWahreAnalyse e;
  const long double schwelle = rundungs_schwelle * spitze;

  // The coefficients cleaned.
  const long double c0 = c[0];
  const long double c1 = c[1];
  for (long double& wert : c) {
    wert = bereinigt(wert, schwelle);
  }
  for (int n = 0; n <= n_ordnung_max; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (eingang == Eingang::kosinus) {
      e.a[i] = c[i];
      continue;
    }
    // sin φ = cos(φ − π/2): cos(nπ/2) and sin(nπ/2) are 1, 0, −1, 0 for n mod 4 = 0..3.
    switch (n % 4) {
      case 0:
        e.a[i] = c[i];
        break;
      case 1:
        e.b[i] = c[i];
        break;
      case 2:
        e.a[i] = 0 - c[i];
        break;
      default:
        e.b[i] = 0 - c[i];
        break;
    }
  }

  // DC, RMS and the distortion factors.
  e.gleichwert = c[0];
  const long double i_quadrat = mittel_quadrat(0, 0, 0);
  e.effektivwert = sqrtl(i_quadrat);
  const long double schwelle_quadrat = schwelle * schwelle;
  // The harmonics' power: the mean square of what is left after DC and fundamental.
  const long double oberwellen = bereinigt(mittel_quadrat(c0, c1, 0), schwelle_quadrat);
  const long double grundwelle = c[1] * c[1] / 2;
  if (oberwellen + grundwelle > 0) {
    e.klirrfaktor = sqrtl(oberwellen / (oberwellen + grundwelle));
  }
  if (c[1] != 0) {
    long double summe = 0;
    for (int n = 2; n <= n_ordnung_max; ++n) {
      summe += c[static_cast<std::size_t>(n)] * c[static_cast<std::size_t>(n)];
    }
    e.thd = sqrtl(summe) / std::fabs(c[1]);
  }

  // Powers. u = B + A·cos θ; the mean of u·i is B·c0 + A·c1/2. S² − P² is U² times the mean
  // square of the part of i orthogonal to u, i − (P/U²)·u, integrated directly.
  TWahreLeistungen& l = e.leistungen;
  const long double u_quadrat = B * B + A * A / 2;
  l.U = sqrtl(u_quadrat);
  l.S = l.U * e.effektivwert;
  l.P = B * c0 + A * c1 / 2;
  const long double kappa = l.P / u_quadrat;
  const long double quer = bereinigt(mittel_quadrat(0, 0, kappa), schwelle_quadrat);
  l.Q = l.U * sqrtl(quer);
  if (l.S > 0) {
    l.lambda = leistungsfaktor(l.P, l.S);
  }
  // Fundamentals: u1 = A·cos or A·sin, i1 = a[1]·cos + b[1]·sin; U1·I1·sin φ1 = (a_u·b_i −
  // b_u·a_i)/2.
  const long double a_u = eingang == Eingang::kosinus ? A : 0;
  const long double b_u = eingang == Eingang::sinus ? A : 0;
  l.Q1 = (a_u * e.b[1] - b_u * e.a[1]) / 2;
  if (l.Q1 == 0) {
    l.Q1 = 0;  // no negative zero
  }
  const long double q1 = std::fabs(l.Q1);
  l.D = l.Q > q1 ? sqrtl((l.Q - q1) * (l.Q + q1)) : 0.0L;
  return e;
}

long double kreuzungswinkel(long double x, const TAussteuerung& s) {
  const long double d_oben = summe_minus(s.offset, s.amplitude, x);
  const long double d_unten = -summe_minus(s.offset, -s.amplitude, x);
  return kreuzung(d_oben, d_unten, s.amplitude);
}

std::optional<long double> zu_schnell_bei(const TKennlinie& kennlinie,
                                          const TAussteuerung& aussteuerung, TGaussVorrat& vorrat,
                                          bool* zu_aufwendig, std::uint64_t vorab) {
  if (!aussteuerung_gueltig(aussteuerung) || !kennlinie.wert) return std::nullopt;
  const TKnotenPlan plan = knoten_planen(kennlinie, aussteuerung, vorrat, {}, vorab);
  if (zu_aufwendig) *zu_aufwendig = plan.zu_aufwendig;
  return plan.zu_schnell_bei;
}

const TGaussRegel& TGaussVorrat::regel(int punkte) {
  auto it = regeln_.find(punkte);
  if (it == regeln_.end()) {
    it = regeln_.emplace(punkte, gauss_regel_berechnen(punkte)).first;
  }
  return it->second;
}

std::optional<TWahreAnalyse> wahre_analyse(const TKennlinie& kennlinie, Eingang eingang,
                                           const TAussteuerung& aussteuerung, TGaussVorrat& vorrat,
                                           TQuadraturFeinheit feinheit) {
  if (!aussteuerung_gueltig(aussteuerung) || !kennlinie.wert) {
    return std::nullopt;
  }
  TKnotenPlan plan = knoten_planen(kennlinie, aussteuerung, vorrat, feinheit);
  if (plan.zu_schnell_bei) {
    return std::nullopt;
  }
  const TKnoten& kn = plan.kn;
  const std::vector<long double>& sinus = plan.sinus;
  const long double spitze = plan.spitze;

  // Chebyshev coefficients c_n of f(B + A·cos θ), unrounded.
  std::array<long double, n_ordnung_max + 1> c = kosinus_summen(kn, sinus);
  c[0] *= eins_durch_pi;
  for (int n = 1; n <= n_ordnung_max; ++n) {
    c[static_cast<std::size_t>(n)] *= 2 * eins_durch_pi;
  }
  TWahreAnalyse e = analyse_aus_reihe(
      c, spitze, eingang, aussteuerung, [&](long double p, long double q, long double r) {
        return mittel_quadrat(
            kn, [&](std::size_t j) { return ((kn.y[j] - p) - q * kn.kosinus[j]) - r * kn.x[j]; });
      });
  e.knoten = static_cast<int>(kn.y.size());
  return e;
}

}  // namespace fk
