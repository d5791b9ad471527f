#include "analysis/formel_band.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "analysis/aussteuerung.h"
#include "analysis/dezimal.h"
#include "analysis/portabel.h"

namespace fk {

namespace {

constexpr long double nan_l = std::numeric_limits<long double>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// The switches: quantities s(x) of the node values whose zeros matter, read off the tree.

enum class TSchalterArt : std::uint8_t {
  bruch,   // a kink or jump where s changes sign
  wurzel,  // an infinite slope or kink where s reaches 0, also without a change of sign
  pol,     // not finite where s reaches 0
};

// What s is of the node's children.
enum class TForm : std::uint8_t {
  erstes,      // the first child
  differenz,   // first − second
  minus_eins,  // first − 1
  plus_eins,   // first + 1
  kosinus,     // cos of the first
  zweites,     // the second child (a divisor)
};

// A quantity s(x) of the node values whose zeros matter.
struct TSchalter {
  std::uint32_t knoten = 0;
  TSchalterArt art = TSchalterArt::bruch;
  TForm form = TForm::erstes;
};

long double schalter_s(const TFormel& f, const TSchalter& s, const std::vector<long double>& w) {
  const TFormelKnoten& k = f.knoten()[s.knoten];
  const long double a = w[f.kind(k, 0)];
  switch (s.form) {
    case TForm::differenz:
      return a - w[f.kind(k, 1)];
    case TForm::minus_eins:
      return a - 1;
    case TForm::plus_eins:
      return a + 1;
    case TForm::kosinus:
      return kosinus_formel(a);
    case TForm::zweites:
      return w[f.kind(k, 1)];
    case TForm::erstes:
      break;
  }
  return a;
}

std::vector<TSchalter> schalter_der_formel(const TFormel& f) {
  std::vector<TSchalter> s;
  const auto& kn = f.knoten();
  // Which nodes depend on x, and the values of those that do not.
  std::vector<bool> mit_x(kn.size(), false);
  std::vector<long double> konstant;
  f.alle_werte(0, konstant);
  for (std::uint32_t i = 0; i < kn.size(); ++i) {
    const TFormelKnoten& k = kn[i];
    mit_x[i] = k.op == TFormelOp::x;
    for (std::uint32_t j = 0; j < k.anzahl; ++j) {
      mit_x[i] = mit_x[i] || mit_x[f.kind(k, j)];
    }
  }
  for (std::uint32_t i = 0; i < kn.size(); ++i) {
    const TFormelKnoten& k = kn[i];
    switch (k.op) {
      case TFormelOp::abs:
      case TFormelOp::sign:
        s.push_back({i, TSchalterArt::bruch, TForm::erstes});
        break;
      case TFormelOp::kleiner:
      case TFormelOp::kleiner_gleich:
      case TFormelOp::groesser:
      case TFormelOp::groesser_gleich:
        s.push_back({i, TSchalterArt::bruch, TForm::differenz});
        break;
      case TFormelOp::sqrt:
        s.push_back({i, TSchalterArt::wurzel, TForm::erstes});
        break;
      case TFormelOp::asin:
      case TFormelOp::acos:
        s.push_back({i, TSchalterArt::wurzel, TForm::minus_eins});
        s.push_back({i, TSchalterArt::wurzel, TForm::plus_eins});
        break;
      case TFormelOp::durch:
        s.push_back({i, TSchalterArt::pol, TForm::zweites});
        break;
      case TFormelOp::ln:
      case TFormelOp::log:
        s.push_back({i, TSchalterArt::pol, TForm::erstes});
        break;
      case TFormelOp::tan:
        s.push_back({i, TSchalterArt::pol, TForm::kosinus});
        break;
      case TFormelOp::hoch: {
        // A constant whole exponent: smooth, with a pole at a base of 0 when it is negative.
        const std::uint32_t ex = f.kind(k, 1);
        const long double n = konstant[ex];
        const bool ganz = !mit_x[ex] && std::isfinite(n) && n == nearbyintl(n);
        if (!ganz) {
          s.push_back({i, TSchalterArt::wurzel, TForm::erstes});
        } else if (n < 0) {
          s.push_back({i, TSchalterArt::pol, TForm::erstes});
        }
        break;
      }
      default:
        break;
    }
  }
  return s;
}

// The index of the argument min or max takes (the first of equal ones).
std::uint32_t aktives_argument(const TFormel& f, const TFormelKnoten& k,
                               const std::vector<long double>& w) {
  std::uint32_t best = 0;
  for (std::uint32_t j = 1; j < k.anzahl; ++j) {
    const long double u = w[f.kind(k, j)];
    const long double b = w[f.kind(k, best)];
    if (k.op == TFormelOp::min ? u < b : u > b) best = j;
  }
  return best;
}

// Why node i is not finite, its children being finite.
std::string ursache(const TFormel& f, std::uint32_t i, const std::vector<long double>& w) {
  const TFormelKnoten& k = f.knoten()[i];
  const auto a = [&](std::uint32_t j) { return w[f.kind(k, j)]; };
  switch (k.op) {
    case TFormelOp::durch:
      return a(1) == 0 ? "Division durch null" : "Überlauf";
    case TFormelOp::hoch:
      if (a(0) < 0 && std::isnan(w[i])) {
        return "Potenz einer negativen Zahl mit nicht ganzzahligem Exponenten";
      }
      if (a(0) == 0 && a(1) < 0) return "Division durch null (0 hoch negative Zahl)";
      return "Überlauf";
    case TFormelOp::sqrt:
      return "Wurzel aus einer negativen Zahl";
    case TFormelOp::ln:
    case TFormelOp::log:
      return a(0) == 0 ? "Logarithmus von null" : "Logarithmus einer negativen Zahl";
    case TFormelOp::asin:
      return "asin eines Werts außerhalb von −1 bis 1";
    case TFormelOp::acos:
      return "acos eines Werts außerhalb von −1 bis 1";
    case TFormelOp::tan:
      return "Polstelle von tan";
    default:
      return "Überlauf";
  }
}

std::string pol_grund(TFormelOp op) {
  switch (op) {
    case TFormelOp::tan:
      return "Polstelle von tan";
    case TFormelOp::ln:
    case TFormelOp::log:
      return "Logarithmus von null";
    case TFormelOp::hoch:
      return "Division durch null (0 hoch negative Zahl)";
    default:
      return "Division durch null";
  }
}

// The first node (in evaluation order) that is not finite, or none.
std::optional<std::uint32_t> erster_unendlicher(const std::vector<long double>& w) {
  for (std::uint32_t i = 0; i < w.size(); ++i) {
    if (!std::isfinite(w[i])) return i;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The search: the whole tree on a grid over the band and a little beyond, each switch's change
// of sign (or least |s|) and each change of min's or max's argument between two grid points
// located by bisection; the first x of the band where a node is not finite.

// The two neighbouring long doubles around the change of sign of s in (a, b), sa = s(a):
// the last x on a's side is returned, so nextafter of it lies on b's side. Where s(a) is 0, a
// itself is the place: the halving below would take the 0 for a's sign and walk to b.
template <class Funktion>
long double vorzeichenwechsel(Funktion s, long double a, long double b, long double sa) {
  if (sa == 0) return a;
  for (int i = 0; i < 200; ++i) {
    const long double m = a + (b - a) / 2;
    if (m <= a || m >= b) break;
    const long double sm = s(m);
    if (sm == 0) return m;
    if ((sm < 0) == (sa < 0)) {
      a = m;
      sa = sm;
    } else {
      b = m;
    }
  }
  return a;
}

// The least value of h in (a, b) by golden-section search, where it is found and its value;
// `bis_null`: stop as soon as a value is not positive.
template <typename F>
std::pair<long double, long double> kleinster_wert(const F& h, long double a, long double b,
                                                   bool bis_null) {
  constexpr long double g = 0.381966011250105151795413165634361883L;
  long double l = a, r = b;
  long double c = l + g * (r - l), d = r - g * (r - l);
  long double fc = h(c), fd = h(d);
  for (int i = 0; i < 90 && d > c && (!bis_null || (fc > 0 && fd > 0)); ++i) {
    if (fc <= fd) {
      r = d;
      d = c;
      fd = fc;
      c = l + g * (r - l);
      fc = h(c);
    } else {
      l = c;
      c = d;
      fc = fd;
      d = r - g * (r - l);
      fd = h(d);
    }
  }
  return {fc <= fd ? c : d, std::min(fc, fd)};
}

class TBandSuche {
 public:
  TBandSuche(const TFormel& f, long double von, long double bis)
      : f_(f), von_(von), bis_(bis), schalter_(schalter_der_formel(f)) {
    // Grid: 512 steps over the band and 64 beyond each end (a singularity just outside).
    constexpr int schritte_band = 512;
    constexpr int schritte_rand = 64;
    const long double h = (bis - von) / schritte_band;
    for (int i = -schritte_rand; i <= schritte_band + schritte_rand; ++i) {
      gitter_.push_back(i == 0 ? von : (i == schritte_band ? bis : von + i * h));
    }
    for (std::uint32_t i = 0; i < f.knoten().size(); ++i) {
      const TFormelOp op = f.knoten()[i].op;
      if (op == TFormelOp::min || op == TFormelOp::max) min_max_.push_back(i);
    }
    teil_.resize(f.knoten().size());
    s_vor_.assign(schalter_.size(), nan_l);
    s_gitter_.resize(schalter_.size());
    for (std::size_t k = 0; k < schalter_.size(); ++k) {
      if (schalter_[k].art == TSchalterArt::bruch) s_gitter_[k].assign(gitter_.size(), nan_l);
    }
    s_vorvor_.assign(schalter_.size(), nan_l);
    aktiv_vor_.assign(min_max_.size(), 0);
    aktiv_vorvor_.assign(min_max_.size(), 0);
    for (std::uint32_t m : min_max_) {
      vorsprung_vor_.emplace_back(f.knoten()[m].anzahl, nan_l);
      vorsprung_vorvor_.emplace_back(f.knoten()[m].anzahl, nan_l);
    }
  }

  TFormelImBand ergebnis() {
    TFormelImBand e = suchen();
    e.aufwand = aufwand_;
    return e;
  }

 private:
  TFormelImBand suchen() {
    TFormelImBand e;
    bool voriger_endlich = false;
    bool vorvoriger_endlich = false;
    for (std::size_t g = 0; g < gitter_.size() && !erschoepft(); ++g) {
      alle(gitter_[g]);
      const std::optional<std::uint32_t> unendlich = erster_unendlicher(w_);
      if (unendlich && randgrenze(gitter_[g], *unendlich)) {
        rand_[gitter_[g] == von_ ? 0 : 1] = {*unendlich, ursache(f_, *unendlich, w_)};
      } else if (unendlich) {
        fehlschlag(gitter_[g], *unendlich, ursache(f_, *unendlich, w_));
      } else if (std::fabs(w_.back()) > wert_max) {
        zu_gross(g);
      }
      schalter_pruefen(g);
      // min and max: a kink where the argument taken changes.
      if (!unendlich) min_max_pruefen(g, voriger_endlich, vorvoriger_endlich);
      vorvoriger_endlich = voriger_endlich;
      voriger_endlich = !unendlich;
      if (brueche_.size() > formel_bruchstellen_max) {
        e.fehler = TFormelFehler{0, "zu viele Knicke oder Sprünge im ausgesteuerten Bereich"};
        return e;
      }
    }
    for (std::size_t k = 0; k < schalter_.size() && !erschoepft(); ++k) {
      if (schalter_[k].art == TSchalterArt::bruch) bruch_schalter_auswerten(k);
    }
    const bool zu_viele = brueche_.size() > formel_bruchstellen_max;
    if (!zu_viele && !erschoepft()) raender_pruefen();
    std::sort(brueche_.begin(), brueche_.end());
    brueche_.erase(std::unique(brueche_.begin(), brueche_.end()), brueche_.end());
    if (!zu_viele && !fehler_x_ && !erschoepft()) singulaere_nachtragen();
    if (erschoepft()) {
      e.fehler = TFormelFehler{0, formel_zu_aufwendig};
      return e;
    }
    if (zu_viele) {
      e.fehler = TFormelFehler{0, "zu viele Knicke oder Sprünge im ausgesteuerten Bereich"};
      return e;
    }
    if (fehler_x_) {
      e.fehler = fehler_;
      e.fehler_x = fehler_x_;
      return e;
    }
    e.bruchstellen = std::move(brueche_);
    std::sort(singulaer_.begin(), singulaer_.end());
    singulaer_.erase(std::unique(singulaer_.begin(), singulaer_.end()), singulaer_.end());
    e.singulaer = std::move(singulaer_);
    return e;
  }

  // Whether node i, not finite at x, fails only because x is an end of the band and lies just
  // beyond the end of the node's domain: a root, asin or acos (or a power with a positive
  // exponent) of an argument that rounding has put a few units beyond 0 or ±1, as in
  // asin((x−0,95)/0,05) at x = 1. Its value at the end of its domain is finite: the band is
  // taken as ending there when that end lies within the drive's slack (raender_pruefen). A
  // pole or logarithm at an end is no such case: it is refused.
  bool randgrenze(long double x, std::uint32_t i) const {
    if ((x != von_ && x != bis_) || !std::isnan(w_[i])) return false;
    const TFormelKnoten& k = f_.knoten()[i];
    switch (k.op) {
      case TFormelOp::sqrt:
      case TFormelOp::asin:
      case TFormelOp::acos:
        return true;
      case TFormelOp::hoch:
        return w_[f_.kind(k, 1)] > 0;
      default:
        return false;
    }
  }

  // The ends of the band where randgrenze held: taken when a break point within the drive's
  // slack of the end has a finite value (the end of the domain the search located); otherwise
  // refused as the grid found it.
  void raender_pruefen() {
    for (int r = 0; r < 2; ++r) {
      if (!rand_[r]) continue;
      const long double ende = r == 0 ? von_ : bis_;
      bool genommen = false;
      for (long double x_k : brueche_) {
        if (std::fabs(x_k - ende) > aussteuerung_toleranz) continue;
        for (long double t : {x_k, nextafterl(x_k, r == 0 ? bis_ : von_)}) {
          const long double y = wert(t);
          genommen = genommen || (std::isfinite(y) && std::fabs(y) <= wert_max);
        }
      }
      if (!genommen) fehlschlag(ende, rand_[r]->first, rand_[r]->second);
    }
  }

  // The first failure in the band: x, node, reason.
  void fehlschlag(long double x, std::uint32_t knoten, const std::string& grund) {
    if (x < von_ || x > bis_ || (fehler_x_ && *fehler_x_ <= x)) return;
    fehler_x_ = x;
    fehler_ = {f_.knoten()[knoten].position, "bei x = " + formel_x_text(x) + ": " + grund};
  }

  // A value too large for the analysis at grid point g: the first x where |y| exceeds the
  // limit, by halving from the grid point before when that one's value fits.
  void zu_gross(std::size_t g) {
    long double x = gitter_[g];
    if (x < von_ || x > bis_) return;
    const auto passt = [&](long double t) {
      const long double y = wert(t);
      return std::isfinite(y) && std::fabs(y) <= wert_max;
    };
    long double a = g > 0 ? std::max(gitter_[g - 1], von_) : x;
    if (a < x && passt(a)) {
      for (int i = 0; i < 200; ++i) {
        const long double m = a + (x - a) / 2;
        if (m <= a || m >= x) break;
        (passt(m) ? a : x) = m;
      }
    }
    if (fehler_x_ && *fehler_x_ <= x) return;
    fehler_x_ = x;
    fehler_ = {f_.knoten().back().position,
               "Werte zu groß für die Analyse bei x = " + formel_x_text(x)};
  }

  // Every switch at grid point g (the tree's values in w_): a zero since the previous point.
  void schalter_pruefen(std::size_t g) {
    for (std::size_t k = 0; k < schalter_.size() && !erschoepft(); ++k) {
      const TSchalter& sch = schalter_[k];
      const long double s = schalter_s(f_, sch, w_);
      if (sch.art == TSchalterArt::bruch) {
        s_gitter_[k][g] = s;  // searched when the grid is done (bruch_schalter_auswerten)
        continue;
      }
      const long double vor = s_vor_[k];
      if (std::isfinite(s) && std::isfinite(vor) && g > 0) {
        const long double wurzel_x = schalter_null(sch, g, s, vor, s_vorvor_[k]);
        if (!std::isnan(wurzel_x)) {
          if (sch.art == TSchalterArt::pol || negative_potenz(sch, wurzel_x)) {
            // A pole within the drive's slack beyond an end counts as at the end.
            const long double x_pol = std::clamp(wurzel_x, von_, bis_);
            if (std::fabs(x_pol - wurzel_x) <= aussteuerung_toleranz) {
              fehlschlag(x_pol, sch.knoten, pol_grund(f_.knoten()[sch.knoten].op));
            }
          }
          brueche_.push_back(wurzel_x);
          if (sch.art == TSchalterArt::wurzel) singulaer_.push_back(wurzel_x);
        }
      }
      s_vorvor_[k] = vor;
      s_vor_[k] = s;
    }
  }

  // The changes of sign of a kink's or jump's switch k from its values on the grid. A step
  // whose ends differ in sign holds one change, as a rule; where the switch changes sign in
  // neighbouring steps it oscillates about as fast as the grid, and a step may hold two or
  // three: those steps and their neighbours are searched on 16 sub-steps. Between ends of the
  // same sign two changes hide where |s| has a least value near a grid point: the least value
  // of s (times that sign) is searched, and a change of sign on either side of it located.
  void bruch_schalter_auswerten(std::size_t k) {
    const TSchalter& sch = schalter_[k];
    const std::vector<long double>& sv = s_gitter_[k];
    const std::size_t n = gitter_.size();
    const auto vz = [](long double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    const auto endlich = [&](std::size_t i) {
      return std::isfinite(sv[i - 1]) && std::isfinite(sv[i]);
    };
    std::vector<bool> wechsel(n, false);  // step i: from grid point i − 1 to i
    for (std::size_t i = 1; i < n; ++i) {
      wechsel[i] = endlich(i) && vz(sv[i - 1]) != vz(sv[i]);
    }
    std::vector<bool> fein(n, false);
    for (std::size_t i = 2; i < n; ++i) {
      if (wechsel[i] && wechsel[i - 1]) {
        for (std::size_t j = i - 2; j <= std::min(n - 1, i + 1); ++j) fein[j] = j > 0;
      }
    }
    for (std::size_t i = 1; i < n && !erschoepft(); ++i) {
      if (!endlich(i)) continue;
      const long double a = gitter_[i - 1];
      const long double b = gitter_[i];
      if (fein[i]) {
        constexpr int teile = 16;
        long double t_vor = a;
        long double s_vor = sv[i - 1];
        for (int m = 1; m <= teile; ++m) {
          const long double t = m == teile ? b : a + (b - a) * m / teile;
          const long double st = m == teile ? sv[i] : s(sch, t);
          if (std::isfinite(st) && std::isfinite(s_vor) && vz(st) != vz(s_vor)) {
            if (st == 0) {
              brueche_.push_back(t);
            } else if (s_vor != 0) {
              brueche_.push_back(nullstelle(sch, t_vor, t, s_vor));
            }
          }
          t_vor = t;
          s_vor = st;
        }
      } else if (wechsel[i]) {
        if (sv[i] == 0) {
          brueche_.push_back(b);
        } else if (sv[i - 1] != 0) {
          brueche_.push_back(nullstelle(sch, a, b, sv[i - 1]));
        }
      } else if (i >= 2 && std::isfinite(sv[i - 2]) && sv[i] != 0 && vz(sv[i - 2]) == vz(sv[i]) &&
                 vz(sv[i - 1]) == vz(sv[i]) && std::fabs(sv[i - 1]) < std::fabs(sv[i - 2]) &&
                 std::fabs(sv[i - 1]) <= std::fabs(sv[i])) {
        versteckte_wechsel(sch, gitter_[i - 2], b, vz(sv[i]));
      }
    }
  }

  // Two changes of sign of s in (a, b), where s has the sign `vorzeichen` at both ends, if the
  // least value of vorzeichen·s lies on the other side of 0.
  void versteckte_wechsel(const TSchalter& sch, long double a, long double b, int vorzeichen) {
    const auto h = [&](long double x) { return vorzeichen * s(sch, x); };
    const auto [xm, hm] = kleinster_wert(h, a, b, false);
    if (!(hm <= 0)) return;
    if (hm == 0) {
      brueche_.push_back(xm);
      return;
    }
    const long double sa = vorzeichen;  // only the sign matters to the halving
    brueche_.push_back(nullstelle(sch, a, xm, sa));
    brueche_.push_back(nullstelle(sch, xm, b, -sa));
  }

  // A power whose base reaches 0 at x with a negative exponent there: a pole, even where
  // rounding keeps the base off 0 at every point tried (abs(x−0,3)^−0,5).
  bool negative_potenz(const TSchalter& sch, long double x) {
    const TFormelKnoten& k = f_.knoten()[sch.knoten];
    if (sch.art != TSchalterArt::wurzel || k.op != TFormelOp::hoch) return false;
    teilbaum(x, sch.knoten);
    return teil_[f_.kind(k, 1)] < 0;
  }

  // Where the switch reaches 0 between grid points g − 1 and g (values vor and s, and vorvor at
  // g − 2), or NaN.
  long double schalter_null(const TSchalter& sch, std::size_t g, long double s, long double vor,
                            long double vorvor) {
    const long double x = gitter_[g];
    if (s == 0) {
      return vor != 0 ? x : nan_l;
    }
    if ((s < 0) != (vor < 0) && vor != 0) {
      return nullstelle(sch, gitter_[g - 1], x, vor);
    }
    const long double hub = std::fabs(vorvor) + std::fabs(s) - 2 * std::fabs(vor);
    if (sch.art != TSchalterArt::bruch && g > 1 && std::isfinite(vorvor) &&
        std::fabs(vor) < std::fabs(vorvor) && std::fabs(vor) <= std::fabs(s) &&
        (vor < 0) == (s < 0) && (vorvor < 0) == (s < 0) && std::fabs(vor) <= 8 * hub) {
      // |s| has a local minimum near the previous point: does it reach 0 there? Not where it
      // stays far above what it changes by over the two steps: a parabola through the three
      // values falls below |vor| by at most an eighth of that change, so a zero there would be
      // a feature the grid does not resolve at all.
      const auto [xm, sm] = minimum(sch, gitter_[g - 2], x);
      const long double skala = std::max({std::fabs(s), std::fabs(vorvor), 1.0L});
      if (sm <= 1e-18L * skala) return xm;
    }
    return nan_l;
  }

  // Every min and max at grid point g: a kink where the argument taken changed since g − 1.
  // Where the same argument is taken at g − 2, g − 1 and g, another one may still overtake it
  // and fall back within a step (√|x − c| rising steeply above a flat argument near c): where
  // its lead over another argument has a least value near g − 1, that least value is searched,
  // and where it is not positive the two changes on either side of it are located.
  void min_max_pruefen(std::size_t g, bool voriger_endlich, bool vorvoriger_endlich) {
    for (std::size_t m = 0; m < min_max_.size() && !erschoepft(); ++m) {
      const TFormelKnoten& k = f_.knoten()[min_max_[m]];
      const std::uint32_t aktiv = aktives_argument(f_, k, w_);
      std::vector<long double>& vor = vorsprung_vor_[m];
      std::vector<long double>& vorvor = vorsprung_vorvor_[m];
      const bool gleich = g > 1 && voriger_endlich && vorvoriger_endlich &&
                          aktiv == aktiv_vor_[m] && aktiv == aktiv_vorvor_[m];
      if (g > 0 && voriger_endlich && aktiv != aktiv_vor_[m]) {
        brueche_.push_back(wechsel(min_max_[m], aktiv_vor_[m], aktiv, gitter_[g - 1], gitter_[g]));
      }
      for (std::uint32_t j = 0; j < k.anzahl; ++j) {
        const long double d = vorsprung(k, aktiv, j, w_);
        if (gleich && j != aktiv && vor[j] < vorvor[j] && vor[j] <= d && vor[j] > 0) {
          verdeckte_wechsel(min_max_[m], aktiv, j, gitter_[g - 2], gitter_[g]);
        }
        vorvor[j] = vor[j];
        vor[j] = d;
      }
      aktiv_vorvor_[m] = aktiv_vor_[m];
      aktiv_vor_[m] = aktiv;
    }
  }

  // How far argument i of min or max k leads argument j (≥ 0 when i is the one taken).
  long double vorsprung(const TFormelKnoten& k, std::uint32_t i, std::uint32_t j,
                        const std::vector<long double>& w) const {
    const long double d = w[f_.kind(k, i)] - w[f_.kind(k, j)];
    return k.op == TFormelOp::min ? -d : d;
  }

  // Two changes of min's or max's argument from i to j and back in (a, b), where i is taken at
  // a, b and the grid point between: where the least lead of i over j is not positive.
  void verdeckte_wechsel(std::uint32_t knoten, std::uint32_t i, std::uint32_t j, long double a,
                         long double b) {
    const TFormelKnoten& k = f_.knoten()[knoten];
    const auto h = [&](long double x) {
      teilbaum(x, knoten);
      return vorsprung(k, i, j, teil_);
    };
    const auto [xm, hm] = kleinster_wert(h, a, b, true);
    if (!(hm <= 0)) return;
    if (hm == 0) {
      brueche_.push_back(xm);
      return;
    }
    brueche_.push_back(vorzeichenwechsel(h, a, xm, h(a)));
    brueche_.push_back(vorzeichenwechsel(h, xm, b, hm));
  }

  // A root or fractional power whose argument reaches 0 at a kink of it (sqrt(abs(x)),
  // abs(x)^1.5) does so without the least of |s| being found above: the break point is
  // singular when the argument vanishes there.
  void singulaere_nachtragen() {
    for (const TSchalter& sch : schalter_) {
      if (sch.art != TSchalterArt::wurzel || erschoepft()) continue;
      for (long double x : brueche_) {
        if (std::fabs(s(sch, x)) <= 1e-15L) singulaer_.push_back(x);
      }
    }
  }

  // The evaluations of the search, each counted; once more than the work allowed is spent they
  // give NaN at once, the searches under way run out within their bounded steps, and the
  // formula is refused.
  bool erschoepft() const { return aufwand_ > formel_aufwand_max; }
  void alle(long double x) {
    if (erschoepft()) {
      w_.assign(f_.knoten().size(), nan_l);
      return;
    }
    aufwand_ += f_.aufwand();
    f_.alle_werte(x, w_);
  }
  long double wert(long double x) {
    if (erschoepft()) return nan_l;
    aufwand_ += f_.aufwand();
    return f_.wert(x);
  }
  void teilbaum(long double x, std::uint32_t knoten) {
    if (erschoepft()) {
      std::fill(teil_.begin(), teil_.end(), nan_l);
      return;
    }
    aufwand_ += f_.teilbaum_aufwand(knoten);
    f_.teilbaum_werte(x, knoten, teil_);
  }

  long double s(const TSchalter& sch, long double x) {
    teilbaum(x, sch.knoten);
    return schalter_s(f_, sch, teil_);
  }

  // The two neighbouring long doubles around the change of sign of s in (a, b).
  long double nullstelle(const TSchalter& sch, long double a, long double b, long double sa) {
    return vorzeichenwechsel([&](long double x) { return s(sch, x); }, a, b, sa);
  }

  // The x in (a, b) where |s| is least, by golden section (s has a local minimum of |s| there).
  std::pair<long double, long double> minimum(const TSchalter& sch, long double a, long double b) {
    constexpr long double g = 0.381966011250105151795413165634361883L;
    long double c = a + g * (b - a), d = b - g * (b - a);
    long double fc = std::fabs(s(sch, c)), fd = std::fabs(s(sch, d));
    for (int i = 0; i < 90 && d > c; ++i) {
      if (fc <= fd) {
        b = d;
        d = c;
        fd = fc;
        c = a + g * (b - a);
        fc = std::fabs(s(sch, c));
      } else {
        a = c;
        c = d;
        fc = fd;
        d = b - g * (b - a);
        fd = std::fabs(s(sch, d));
      }
    }
    return fc <= fd ? std::pair{c, fc} : std::pair{d, fd};
  }

  // Where min or max changes from argument i to j in (a, b): the change of sign of a_i − a_j.
  long double wechsel(std::uint32_t knoten, std::uint32_t i, std::uint32_t j, long double a,
                      long double b) {
    const TFormelKnoten& k = f_.knoten()[knoten];
    const auto d = [&](long double x) {
      teilbaum(x, knoten);
      return teil_[f_.kind(k, i)] - teil_[f_.kind(k, j)];
    };
    // Equal at b (a grid point on the kink): b is the place; halving toward it would stop
    // short after its 200 steps where b is 0.
    if (d(b) == 0) return b;
    return vorzeichenwechsel(d, a, b, d(a));
  }

  const TFormel& f_;
  const long double von_, bis_;
  const std::vector<TSchalter> schalter_;
  std::vector<long double> gitter_;
  std::vector<std::uint32_t> min_max_;              // the nodes of min and max
  std::vector<long double> w_;                      // the tree's values at the current grid point
  std::vector<long double> teil_;                   // a subtree's values during a search
  std::vector<long double> s_vor_, s_vorvor_;       // each switch at the two previous grid points
  std::vector<std::vector<long double>> s_gitter_;  // a kink's or jump's switch on the grid
  std::vector<std::uint32_t> aktiv_vor_;     // each min's or max's argument at the previous one
  std::vector<std::uint32_t> aktiv_vorvor_;  // and at the one before
  // Each min's or max's lead of the argument taken over each argument, at the two previous
  // grid points.
  std::vector<std::vector<long double>> vorsprung_vor_, vorsprung_vorvor_;
  std::vector<long double> brueche_, singulaer_;
  std::optional<long double> fehler_x_;
  TFormelFehler fehler_;
  std::uint64_t aufwand_ = 0;  // the work of the evaluations so far
  // A failure at the lower and the upper end that may lie only beyond a domain's end (node,
  // reason).
  std::optional<std::pair<std::uint32_t, std::string>> rand_[2];
};

}  // namespace

TFormelImBand formel_im_band(const TFormel& f, long double von, long double bis) {
  return TBandSuche(f, von, bis).ergebnis();
}

TKennlinie formel_kennlinie(std::shared_ptr<const TFormel> formel,
                            std::vector<long double> bruchstellen,
                            std::vector<long double> singulaer) {
  TKennlinie k;
  k.aufwand = formel->aufwand();
  k.wert = [f = std::move(formel), w = std::vector<long double>()](long double x) mutable {
    f->alle_werte(x, w);
    return w.back();
  };
  k.bruchstellen = std::move(bruchstellen);
  k.singulaer = std::move(singulaer);
  return k;
}

}  // namespace fk
