#include "analysis/tabelle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/dezimal.h"
#include "analysis/formel.h"
#include "analysis/konstanten.h"
#include "analysis/portabel.h"
#include "basis/sichtbar.h"

namespace fk {

namespace {

std::string_view getrimmt(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) {
    t.remove_suffix(1);
  }
  return t;
}

std::vector<std::string_view> teilen(std::string_view t, char trenner) {
  std::vector<std::string_view> felder;
  for (;;) {
    const std::size_t p = t.find(trenner);
    felder.push_back(getrimmt(t.substr(0, p)));
    if (p == std::string_view::npos) break;
    t.remove_prefix(p + 1);
  }
  return felder;
}

std::vector<std::string_view> an_leerraum_teilen(std::string_view t) {
  std::vector<std::string_view> felder;
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    const std::size_t anfang = i;
    while (i < t.size() && t[i] != ' ' && t[i] != '\t') ++i;
    if (i > anfang) felder.push_back(t.substr(anfang, i - anfang));
  }
  return felder;
}

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

enum class TZahlFehler { keiner, keine_zahl, zu_gross };

// [+−] digits [separator digits] [e [+−] digits]; a comma as separator only where allowed.
TZahlFehler zahl_lesen(std::string_view t, bool komma, long double& wert) {
  bool negativ = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negativ = t.front() == '-';
    t.remove_prefix(1);
  }
  std::size_t i = 0;
  int ziffern = 0, trenner = 0;
  while (i < t.size() && (ist_ziffer(t[i]) || t[i] == '.' || (komma && t[i] == ','))) {
    ist_ziffer(t[i]) ? ++ziffern : ++trenner;
    ++i;
  }
  if (ziffern == 0 || trenner > 1) return TZahlFehler::keine_zahl;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int ex = 0;
    while (i < t.size() && ist_ziffer(t[i])) {
      ++i;
      ++ex;
    }
    if (ex == 0) return TZahlFehler::keine_zahl;
  }
  if (i != t.size()) return TZahlFehler::keine_zahl;
  const std::optional<long double> w = dezimal_wert(t);
  if (!w) return TZahlFehler::zu_gross;
  wert = negativ ? -*w : *w;
  return TZahlFehler::keiner;
}

// The fields of a line: a semicolon or a tab if there is one; else a comma where it splits the
// line into two numbers with decimal points; else blanks (a lone field with several commas is
// taken as comma-separated columns). Whether a comma may be the decimal separator.
std::vector<std::string_view> felder_der_zeile(std::string_view zeile, bool& komma) {
  komma = true;
  if (zeile.find(';') != std::string_view::npos) return teilen(zeile, ';');
  if (zeile.find('\t') != std::string_view::npos) return teilen(zeile, '\t');
  if (zeile.find(',') != std::string_view::npos) {
    std::vector<std::string_view> f = teilen(zeile, ',');
    long double w = 0;
    const bool zwei_zahlen = f.size() == 2 && zahl_lesen(f[0], false, w) == TZahlFehler::keiner &&
                             zahl_lesen(f[1], false, w) == TZahlFehler::keiner;
    std::vector<std::string_view> leer = an_leerraum_teilen(zeile);
    if (zwei_zahlen || (leer.size() == 1 && f.size() > 2)) {
      komma = false;
      return f;
    }
    return leer;
  }
  return an_leerraum_teilen(zeile);
}

// A header names the columns: it does not begin like a number.
bool sieht_wie_kopf_aus(std::string_view zeile) {
  const char c = zeile.front();
  return !(ist_ziffer(c) || c == '+' || c == '-' || c == '.' || c == ',');
}

}  // namespace

std::string tabellen_fehler_text(const TTabellenFehler& fehler) {
  if (fehler.zeile == 0) return fehler.meldung;
  return "Zeile " + std::to_string(fehler.zeile) + ": " + fehler.meldung;
}

std::optional<TTabelle> tabelle_lesen(std::string_view inhalt, TTabellenFehler& fehler) {
  if (inhalt.size() > tabelle_bytes_max) {
    fehler = {0, "Datei größer als 1 MB"};
    return std::nullopt;
  }
  if (inhalt.substr(0, 3) == "\xEF\xBB\xBF") inhalt.remove_prefix(3);  // a byte order mark
  TTabelle t;
  bool kopf_gesehen = false;
  std::size_t zeilen_nr = 0;
  std::size_t vorige_zeile = 0;
  while (!inhalt.empty()) {
    const std::size_t ende = inhalt.find('\n');
    const std::string_view zeile = getrimmt(inhalt.substr(0, ende));
    inhalt.remove_prefix(ende == std::string_view::npos ? inhalt.size() : ende + 1);
    ++zeilen_nr;
    if (zeile.empty() || zeile.front() == '#') continue;
    bool komma = true;
    std::vector<std::string_view> felder = felder_der_zeile(zeile, komma);
    while (felder.size() > 2 && felder.back().empty()) felder.pop_back();  // "1;2;"
    long double werte[2] = {0, 0};
    std::string grund;
    if (felder.size() < 2) {
      grund = "nur eine Spalte, erwartet sind x und y";
    } else if (felder.size() > 2) {
      grund = "mehr als zwei Spalten";
    } else {
      for (int s = 0; s < 2 && grund.empty(); ++s) {
        const std::string_view feld = felder[static_cast<std::size_t>(s)];
        const TZahlFehler z = zahl_lesen(feld, komma, werte[s]);
        const std::string name = s == 0 ? "x" : "y";
        if (z == TZahlFehler::keine_zahl) {
          grund = feld.empty() ? name + " fehlt"
                               : name + " „" + sichtbar(feld.substr(0, 40)) + "“ ist keine Zahl";
        } else if (z == TZahlFehler::zu_gross) {
          grund = name + " „" + sichtbar(feld.substr(0, 40)) + "“ ist zu groß";
        }
      }
    }
    if (!grund.empty()) {
      if (!kopf_gesehen && t.x.empty() && sieht_wie_kopf_aus(zeile)) {
        kopf_gesehen = true;  // the header line
        continue;
      }
      fehler = {zeilen_nr, grund};
      return std::nullopt;
    }
    if (!t.x.empty() && !(werte[0] > t.x.back())) {
      fehler = {zeilen_nr, "x = " + formel_x_text(werte[0]) +
                               " ist nicht größer als das x der Zeile " +
                               std::to_string(vorige_zeile) + " (x muss steigen)"};
      return std::nullopt;
    }
    if (t.x.size() == tabelle_punkte_max) {
      fehler = {zeilen_nr, "mehr als 10 000 Punkte"};
      return std::nullopt;
    }
    t.x.push_back(werte[0]);
    t.y.push_back(werte[1]);
    vorige_zeile = zeilen_nr;
  }
  if (t.x.size() < 2) {
    fehler = {0, t.x.empty() ? "keine Punkte in der Tabelle (mindestens 2)"
                             : "nur ein Punkt in der Tabelle (mindestens 2)"};
    return std::nullopt;
  }
  return t;
}

long double tabellen_wert(const TTabelle& t, long double x) {
  if (!(x > t.x.front())) return t.y.front();
  if (!(x < t.x.back())) return t.y.back();
  const auto k =
      static_cast<std::size_t>(std::upper_bound(t.x.begin(), t.x.end(), x) - t.x.begin()) - 1;
  const long double steigung = (t.y[k + 1] - t.y[k]) / (t.x[k + 1] - t.x[k]);
  return t.y[k] + steigung * (x - t.x[k]);
}

TKennlinie tabellen_kennlinie(std::shared_ptr<const TTabelle> tabelle) {
  TKennlinie k;
  k.bruchstellen = tabelle->x;
  k.wert = [t = std::move(tabelle)](long double x) { return tabellen_wert(*t, x); };
  return k;
}

bool tabelle_verlassen(const TTabelle& t, const TAussteuerung& s) {
  return s.offset - s.amplitude < t.x.front() || s.offset + s.amplitude > t.x.back();
}

namespace {

// One piece [anfang, ende] of θ on which the output is alpha + beta·cos θ.
struct TLinearStueck {
  long double anfang;
  long double ende;
  long double alpha;
  long double beta;
  long double mitte_wert = 0;  // the output at the piece's middle angle, from the table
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

}  // namespace

std::optional<TWahreAnalyse> tabellen_analyse(const TTabelle& t, Eingang eingang,
                                              const TAussteuerung& aussteuerung) {
  if (!aussteuerung_gueltig(aussteuerung) || t.x.size() < 2) return std::nullopt;
  const long double A = aussteuerung.amplitude;
  const long double B = aussteuerung.offset;
  const long double oben = B + A;
  const long double unten = B - A;
  const long double tol = aussteuerung_toleranz;
  const std::size_t n_punkte = t.x.size();

  // The points strictly inside the band, from the top (θ = 0) down; an end within the
  // tolerance of a point touches it.
  std::vector<std::size_t> innen;
  for (std::size_t k = n_punkte; k-- > 0;) {
    if (t.x[k] < oben - tol && t.x[k] > unten + tol) innen.push_back(k);
  }
  // The segment of x holding a value strictly between two neighbouring cut points: index j
  // means [x_{j−1}, x_j] (0: below the table, n_punkte: above it).
  const auto segment = [&](long double x) {
    return static_cast<std::size_t>(std::upper_bound(t.x.begin(), t.x.end(), x) - t.x.begin());
  };
  // The piece on segment j; cm is the cosine of its middle angle.
  const auto stueck_auf = [&](std::size_t j, long double anfang, long double ende, long double cm) {
    TLinearStueck s{anfang, ende, 0, 0};
    if (j == 0) {
      s.alpha = t.y.front();
    } else if (j == n_punkte) {
      s.alpha = t.y.back();
    } else {
      const long double m = (t.y[j] - t.y[j - 1]) / (t.x[j] - t.x[j - 1]);
      // y = y_{j−1} + m·(B + A·cos θ − x_{j−1})
      s.alpha = t.y[j - 1] + m * (B - t.x[j - 1]);
      s.beta = m * A;
      s.mitte_wert = t.y[j - 1] + m * (B + A * cm - t.x[j - 1]);
    }
    if (s.beta == 0) s.mitte_wert = s.alpha;
    return s;
  };
  std::vector<TLinearStueck> stuecke;
  std::vector<long double> winkel{0};
  for (std::size_t k : innen) winkel.push_back(kreuzungswinkel(t.x[k], aussteuerung));
  winkel.push_back(pi_l);
  // Per piece the cosine and sine of its middle angle: for its segment, its middle value and
  // the integrals of its residual below.
  std::vector<std::pair<long double, long double>> mitte_cs;
  mitte_cs.reserve(winkel.size() - 1);
  stuecke.reserve(winkel.size() - 1);
  for (std::size_t p = 0; p + 1 < winkel.size(); ++p) {
    long double sm = 0, cm = 0;
    sinus_kosinus((winkel[p] + winkel[p + 1]) / 2, sm, cm);
    mitte_cs.emplace_back(cm, sm);
    // The piece's x lies between the cut points; its segment from its middle.
    std::size_t j = segment(B + A * cm);
    // Keep the segment consistent with the cut points (round-off at a point's position).
    if (p > 0) j = std::min(j, innen[p - 1]);
    if (p + 1 < winkel.size() - 1) j = std::max(j, innen[p] + 1);
    stuecke.push_back(stueck_auf(j, winkel[p], winkel[p + 1], cm));
  }

  // c_n = (2/π)·Σ ∫ (α + β·cos θ)·cos nθ dθ. With G_m(θ) = sin mθ / m (G_0 = θ),
  // ∫ cos nθ = G_n and ∫ cos θ·cos nθ = (G_{|n−1|} + G_{n+1})/2. The sines vanish at θ = 0 and
  // θ = π, so only the cut points inside carry them: at each, the jump of α and β across it.
  // The output is continuous at a table point, so there Δα = −Δβ·cos θ_j, and
  // Σ_j Δα_j·sin mθ_j = −(S_{m+1} + S_{m−1})/2 with S_m = Σ_j Δβ_j·sin mθ_j over the inner cut
  // points, m = 1 … 202: the sines by rotation, two cut points at a time (independent chains),
  // the divisions by m once.
  constexpr std::size_t m_max = n_ordnung_max + 1;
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

  // The largest |y| in the band: at the band's ends or at a table point inside it.
  long double spitze =
      std::max(std::fabs(tabellen_wert(t, oben)), std::fabs(tabellen_wert(t, unten)));
  for (std::size_t k : innen) spitze = std::max(spitze, std::fabs(t.y[k]));
  // (1/π)·Σ ∫ (v + b·D(θ))² with v the residual at the piece's middle and b its slope in
  // cos θ: v²·Δθ + 2vb·∫D + b²·∫D².
  struct TMitte {
    long double cos_m, i1, i2;
  };
  std::vector<TMitte> mitten;
  mitten.reserve(stuecke.size());
  for (std::size_t i = 0; i < stuecke.size(); ++i) {
    const TLinearStueck& s = stuecke[i];
    const auto [cm, sm] = mitte_cs[i];
    const TRestIntegrale r = rest_integrale((s.ende - s.anfang) / 2);
    mitten.push_back({cm, -cm * r.e1, cm * cm * r.e3 + sm * sm * r.e2});
  }
  const auto mittel_quadrat = [&](long double p, long double q, long double r) {
    long double summe = 0;
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
      const TLinearStueck& s = stuecke[i];
      const TMitte& m = mitten[i];
      const long double v = s.mitte_wert - p - q * m.cos_m - r * (B + A * m.cos_m);
      const long double b = s.beta - q - r * A;
      summe += v * v * (s.ende - s.anfang) + 2 * v * b * m.i1 + b * b * m.i2;
    }
    return std::max(summe * eins_durch_pi, 0.0L);
  };
  TWahreAnalyse e = analyse_aus_reihe(c, spitze, eingang, aussteuerung, mittel_quadrat);
  e.knoten = static_cast<int>(stuecke.size());
  return e;
}

}  // namespace fk
