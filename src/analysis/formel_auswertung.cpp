/*
 * Computes what a formula yields at a given x, and sets the price of each operation for callers
 * that limit their work. The evaluating methods differ only in the index range they pass to
 * werte_von_bis, which fills one array slot per node, so a parent finds its operands already
 * computed. The formula itself is not changed; the caller's vector holds the intermediate values.
 * A domain error is not reported here: it shows as NaN or ±∞ in the slot of the node concerned,
 * where formel_band.cpp looks for it.
 */
#include "analysis/formel.h"

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/portabel.h"

// Evaluation: the values of the syntax tree's nodes at one x, one pass over the node list
// (children before their parents).

namespace fk {

namespace {

constexpr long double nan_l = std::numeric_limits<long double>::quiet_NaN();

}  // namespace

// Prices the node alone, without its children: x, 2, ^, 1 and + come to 1 + 1 + 20 + 1 + 1 = 24.
// The band search refuses a formula by the sum of these, so changing a number here can change
// which formulas are accepted.
std::uint64_t formel_aufwand(TFormelOp op, std::uint32_t anzahl) {
  switch (op) {
    case TFormelOp::durch:
      return 2;
    case TFormelOp::sqrt:
      return 3;
    case TFormelOp::min:
    case TFormelOp::max:
      return anzahl;
    case TFormelOp::sin:
    case TFormelOp::cos:
    case TFormelOp::tan:
    case TFormelOp::sinh:
    case TFormelOp::cosh:
    case TFormelOp::tanh:
    case TFormelOp::exp:
      return 15;
    case TFormelOp::hoch:
    case TFormelOp::ln:
      return 20;
    case TFormelOp::log:
      return 30;
    case TFormelOp::asin:
    case TFormelOp::atan:
      return 45;
    case TFormelOp::acos:
      return 60;
    default:
      return 1;
  }
}

void TFormel::alle_werte(long double x, std::vector<long double>& w) const {
  w.resize(knoten_.size());
  werte_von_bis(x, 0, knoten_.size(), w);
}

// Does not resize, and slots outside the subtree keep whatever an earlier call left there, perhaps
// for another x.
void TFormel::teilbaum_werte(long double x, std::uint32_t i, std::vector<long double>& w) const {
  werte_von_bis(x, anfang_[i], i + 1, w);
}

void TFormel::werte_von_bis(long double x, std::size_t von, std::size_t bis,
                            std::vector<long double>& w) const {
  for (std::size_t i = von; i < bis; ++i) {
    const TFormelKnoten& k = knoten_[i];
    // Operand j of the current node; its index must be below i and not below von, or a stale value
    // is read.
    const auto a = [&](std::uint32_t j) { return w[argumente_[k.erstes + j]]; };
    long double v = 0;
    switch (k.op) {
      case TFormelOp::zahl:
        v = k.zahl;
        break;
      case TFormelOp::x:
        v = x;
        break;
      case TFormelOp::plus:
        v = a(0) + a(1);
        break;
      case TFormelOp::minus:
        v = a(0) - a(1);
        break;
      case TFormelOp::mal:
        v = a(0) * a(1);
        break;
      case TFormelOp::durch:
        v = a(0) / a(1);
        break;
      case TFormelOp::hoch:
        v = potenz(a(0), a(1));
        break;
      case TFormelOp::negativ:
        v = -a(0);
        break;
      case TFormelOp::kleiner:
      case TFormelOp::kleiner_gleich:
      case TFormelOp::groesser:
      case TFormelOp::groesser_gleich: {
        const long double l = a(0), r = a(1);
        // Comparisons with NaN are false, so without this test sqrt(−1) < 1 would give a plausible
        // 0 and hide the failure.
        if (std::isnan(l) || std::isnan(r)) {
          v = nan_l;
        } else if (k.op == TFormelOp::kleiner) {
          v = l < r ? 1 : 0;
        } else if (k.op == TFormelOp::kleiner_gleich) {
          v = l <= r ? 1 : 0;
        } else if (k.op == TFormelOp::groesser) {
          v = l > r ? 1 : 0;
        } else {
          v = l >= r ? 1 : 0;
        }
        break;
      }
      case TFormelOp::sin:
        v = sinus_formel(a(0));
        break;
      case TFormelOp::cos:
        v = kosinus_formel(a(0));
        break;
      case TFormelOp::tan:
        v = tangens(a(0));
        break;
      case TFormelOp::asin:
        v = arkussinus(a(0));
        break;
      case TFormelOp::acos:
        v = arkuskosinus(a(0));
        break;
      case TFormelOp::atan:
        v = arkustangens(a(0));
        break;
      case TFormelOp::sinh:
        v = sinus_hyperbolicus(a(0));
        break;
      case TFormelOp::cosh:
        v = kosinus_hyperbolicus(a(0));
        break;
      case TFormelOp::tanh:
        v = tangens_hyperbolicus(a(0));
        break;
      case TFormelOp::exp:
        v = exponential(a(0));
        break;
      case TFormelOp::ln:
        v = logarithmus(a(0));
        break;
      case TFormelOp::log:
        v = zehnerlogarithmus(a(0));
        break;
      case TFormelOp::sqrt:
        v = sqrtl(a(0));
        break;
      case TFormelOp::abs:
        v = std::fabs(a(0));
        break;
      case TFormelOp::sign: {
        const long double u = a(0);
        v = std::isnan(u) ? u : (u > 0 ? 1 : (u < 0 ? -1 : 0));
        break;
      }
      case TFormelOp::min:
      case TFormelOp::max: {
        v = a(0);
        for (std::uint32_t j = 1; j < k.anzahl && !std::isnan(v); ++j) {
          const long double u = a(j);
          // u < v and u > v are both false for a NaN u, which would be skipped: min(1; NaN; 0)
          // must give NaN, not 0.
          if (std::isnan(u)) {
            v = u;
          } else if (k.op == TFormelOp::min ? u < v : u > v) {
            v = u;
          }
        }
        break;
      }
    }
    w[i] = v;
  }
}

// Allocates a new vector on each call; formel_kennlinie keeps one between calls instead.
long double TFormel::wert(long double x) const {
  std::vector<long double> w;
  alle_werte(x, w);
  return w.back();
}

}  // namespace fk
