#include "klang/klang.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace fk {

namespace {

constexpr long double zwei_pi = 2 * std::numbers::pi_v<long double>;
constexpr long double abtastrate = klang_abtastrate;
constexpr long double grenzwert = 32767;

// Phase of the fundamental at sample k, 2π·frac(f0·k / 44100). When f0·q is a whole number m
// for some q <= 100 (every f0 given with up to two decimals, 220.5 or 123.25), the fraction is
// taken in integers, (m·k mod 44100·q) / (44100·q): exact however long the sound, and the
// phases repeat after 44100·q / gcd(44100·q, m) samples. Otherwise f0·k is reduced modulo the
// sampling rate in long double.
class TGrundphase {
 public:
  explicit TGrundphase(long double f0) : f0_(f0) {
    if (!(f0 > 0 && f0 <= abtastrate)) return;
    for (std::uint64_t q = 1; q <= 100; ++q) {
      const long double mq = f0 * static_cast<long double>(q);
      if (std::nearbyint(mq) == mq) {
        m_ = static_cast<std::uint64_t>(mq);
        kreis_ = klang_abtastrate * q;
        periode_ = kreis_ / std::gcd(kreis_, m_);
        return;
      }
    }
  }

  long double bei(std::size_t k) const {
    if (periode_ == 0) {
      return zwei_pi * (std::fmod(f0_ * static_cast<long double>(k), abtastrate) / abtastrate);
    }
    const std::uint64_t rest = (m_ * (k % periode_)) % kreis_;
    return zwei_pi * (static_cast<long double>(rest) / static_cast<long double>(kreis_));
  }

  // Samples after which the phases repeat bit for bit; 0 when they need not.
  std::size_t periode() const { return periode_; }

 private:
  long double f0_;
  std::uint64_t m_ = 0;
  std::uint64_t kreis_ = 0;  // 44100·q: one turn
  std::size_t periode_ = 0;
};

// Σ (a[n]·cos nθ + b[n]·sin nθ), n = 1..ordnungen. cos nθ and sin nθ come from cos θ and
// sin θ by turning one step further per order (angle addition); the error grows by about one
// unit of the last place per order, far below one LSB of the samples.
long double reihe(std::span<const long double> a, std::span<const long double> b, int ordnungen,
                  long double theta) {
  const long double c1 = std::cos(theta);
  const long double s1 = std::sin(theta);
  long double c = c1;
  long double s = s1;
  long double y = 0;
  for (int n = 1; n <= ordnungen; ++n) {
    y += a[n] * c + b[n] * s;
    const long double c_neu = c * c1 - s * s1;
    s = s * c1 + c * s1;
    c = c_neu;
  }
  return y;
}

std::int16_t abtastwert(long double y) {
  // rint rounds in the current mode, to nearest, ties to even (nearbyint, which also keeps the
  // inexact flag, costs several times as much).
  const long double w = std::clamp(y * klang_einheit, -grenzwert, grenzwert);
  return static_cast<std::int16_t>(std::rint(w));
}

}  // namespace

bool klang_parameter_gueltig(const TKlangParameter& p) {
  return std::isfinite(p.grundfrequenz) && p.grundfrequenz > 0 && std::isfinite(p.sekunden) &&
         p.sekunden > 0 && p.sekunden <= klang_hoechstdauer_sekunden;
}

std::size_t klang_laenge(const TKlangParameter& p) {
  if (!klang_parameter_gueltig(p)) return 0;
  return static_cast<std::size_t>(std::nearbyint(p.sekunden * abtastrate));
}

int klang_hoechste_ordnung(long double grundfrequenz) {
  if (!(grundfrequenz > 0)) return 0;
  int n = 0;
  while (n < n_ordnung_max && (n + 1) * grundfrequenz < klang_bandgrenze_hz) ++n;
  return n;
}

long double klang_blende(std::size_t k, std::size_t laenge) {
  const std::size_t blende = std::min<std::size_t>(klang_blende_abtastwerte, laenge / 2);
  if (k >= laenge) return 0;
  const std::size_t vom_rand = std::min(k, laenge - 1 - k);
  if (vom_rand >= blende) return 1;
  const long double anteil = static_cast<long double>(vom_rand) / static_cast<long double>(blende);
  return 0.5L * (1 - std::cos(std::numbers::pi_v<long double> * anteil));
}

std::vector<std::int16_t> klang_aus_koeffizienten(std::span<const long double> a,
                                                  std::span<const long double> b,
                                                  const TKlangParameter& p) {
  const std::size_t laenge = klang_laenge(p);
  const std::size_t vorhanden = std::min(a.size(), b.size());
  const int ordnungen = std::min<int>(klang_hoechste_ordnung(p.grundfrequenz),
                                      vorhanden == 0 ? 0 : static_cast<int>(vorhanden - 1));
  const TGrundphase phase(p.grundfrequenz);
  const auto y_bei = [&](std::size_t k) { return reihe(a, b, ordnungen, phase.bei(k)); };
  std::vector<std::int16_t> pcm(laenge);
  const std::size_t periode = phase.periode();
  if (periode == 0 || periode >= laenge) {
    for (std::size_t k = 0; k < laenge; ++k)
      pcm[k] = abtastwert(y_bei(k) * klang_blende(k, laenge));
    return pcm;
  }
  // One repetition is summed, then played on: the same samples at a fraction of the work.
  std::vector<long double> eine(periode);
  for (std::size_t k = 0; k < periode; ++k) eine[k] = y_bei(k);
  for (std::size_t k = 0, j = 0; k < laenge; ++k, j = j + 1 == periode ? 0 : j + 1) {
    pcm[k] = abtastwert(eine[j] * klang_blende(k, laenge));
  }
  return pcm;
}

std::vector<std::int16_t> eingang_klang(Eingang eingang, const TKlangParameter& p) {
  std::array<long double, 2> a{};
  std::array<long double, 2> b{};
  (eingang == Eingang::sinus ? b : a)[1] = 1;
  return klang_aus_koeffizienten(a, b, p);
}

}  // namespace fk
