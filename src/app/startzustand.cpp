#include "app/startzustand.h"

#include <charconv>

#include "app/eigene_quelle.h"
#include "basis/sichtbar.h"
#include "results/wissenschaftlich.h"

namespace fk {

namespace {

std::string ungueltig(std::string_view name, std::string_view wert, std::string_view erlaubt) {
  return "invalid value '" + sichtbar(wert) + "' for " + std::string(name) + " (expected " +
         std::string(erlaubt) + ")";
}

}  // namespace

// Digits m and k decimals: m and 10^k are exact in long double (m < 10^18, k <= 18), so the one
// rounded division m / 10^k is the correctly rounded value, as from_chars reads the same text.
std::optional<long double> dezimalzahl(std::string_view wert) {
  bool negativ = false;
  if (!wert.empty() && wert.front() == '-') {
    negativ = true;
    wert.remove_prefix(1);
  }
  long long m = 0;
  long long zehner = 1;
  int ziffern = 0;
  bool punkt = false, vor_punkt = false, nach_punkt = false;
  for (const char c : wert) {
    if (c == '.' && !punkt) {
      punkt = true;
      continue;
    }
    if (c < '0' || c > '9' || ++ziffern > 18) return std::nullopt;
    m = 10 * m + (c - '0');
    if (punkt) {
      zehner *= 10;
      nach_punkt = true;
    } else {
      vor_punkt = true;
    }
  }
  if (!vor_punkt || (punkt && !nach_punkt)) return std::nullopt;
  const long double x = static_cast<long double>(m) / static_cast<long double>(zehner);
  return negativ ? -x : x;
}

std::string kurze_zahl(long double x) {
#if defined(__cpp_lib_to_chars)
  char puffer[32];
  const auto r = std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(x));
  return std::string(puffer, r.ptr);
#else
  return wissenschaftlich(x, 16);
#endif
}

namespace {

constexpr std::string_view schalter[] = {"--xy", "--invert", "--mono", "--hide-output", "--db"};
constexpr std::string_view mit_wert[] = {"--curve",  "--input",   "--amplitude",
                                         "--offset", "--formula", "--table"};

}  // namespace

bool zustandsoption_mit_wert(std::string_view name) {
  for (std::string_view n : mit_wert) {
    if (n == name) return true;
  }
  return false;
}

bool ist_zustandsoption(std::string_view name) {
  for (std::string_view n : schalter) {
    if (n == name) return true;
  }
  return zustandsoption_mit_wert(name);
}

std::string zustandsoption_setzen(TStartZustand& z, std::string_view name, std::string_view wert) {
  if (name == "--curve") {
    int nr = 0;
    const auto r = std::from_chars(wert.data(), wert.data() + wert.size(), nr);
    if (wert.empty() || r.ec != std::errc{} || r.ptr != wert.data() + wert.size() || nr < 1 ||
        nr > eigene_kurve_nr) {
      return ungueltig(name, wert, "a curve number from 1 to 16");
    }
    z.kurve = nr;
  } else if (name == "--formula" || name == "--table") {
    std::string grund;
    std::shared_ptr<const TEigeneKennlinie> eigene =
        name == "--formula" ? eigene_aus_formel(wert, grund)
                            : eigene_aus_tabellen_datei(std::string(wert), grund);
    if (!eigene) return grund;
    (name == "--formula" ? z.formel : z.tabelle) = std::string(wert);
    z.eigene = std::move(eigene);
  } else if (name == "--input") {
    if (wert != "sin" && wert != "cos") return ungueltig(name, wert, "sin or cos");
    z.eingang = wert == "sin" ? Eingang::sinus : Eingang::kosinus;
  } else if (name == "--amplitude" || name == "--offset") {
    const bool amplitude = name == "--amplitude";
    const std::optional<long double> x = dezimalzahl(wert);
    TAussteuerung probe;
    probe.amplitude = amplitude ? x.value_or(0) : amplitude_min;
    probe.offset = amplitude ? 0 : x.value_or(0);
    const TAussteuerungsFehler art =
        amplitude ? TAussteuerungsFehler::amplitude : TAussteuerungsFehler::offset;
    if (!x || aussteuerung_pruefen(probe) == art) {
      return ungueltig(name, wert,
                       amplitude ? "an amplitude from 0.05 to 1" : "an offset from -0.95 to 0.95");
    }
    (amplitude ? z.amplitude : z.offset) = *x;
  } else if (name == "--xy") {
    z.xy = true;
  } else if (name == "--invert") {
    z.invertieren = true;
  } else if (name == "--mono") {
    z.mono = true;
  } else if (name == "--hide-output") {
    z.ausgang_verbergen = true;
  } else if (name == "--db") {
    z.db = true;
  }
  return {};
}

std::string summe_zu_gross(const TAussteuerung& s) {
  return "invalid drive '--offset " + kurze_zahl(s.offset) + " --amplitude " +
         kurze_zahl(s.amplitude) +
         "' (expected |offset| + amplitude at most 1, so the input stays within -1 to 1)";
}

std::string startzustand_pruefen(const TStartZustand& z) {
  if (aussteuerung_pruefen(z.aussteuerung()) == TAussteuerungsFehler::summe) {
    return summe_zu_gross(z.aussteuerung());
  }
  if (z.mono && !z.invertieren) {
    return "--mono needs --invert: the monochrome button is only reachable on the white "
           "background";
  }
  if (z.formel && z.tabelle) {
    return "--formula and --table both give the own characteristic; give one of them";
  }
  if (z.kurve && *z.kurve != eigene_kurve_nr && z.eigene) {
    return std::string(z.formel ? "--formula" : "--table") +
           " gives the own characteristic, curve 16, not --curve " + std::to_string(*z.kurve);
  }
  if (z.kurve == eigene_kurve_nr && !z.eigene) {
    return "invalid value '16' for --curve: curve 16, the own characteristic, needs --formula or "
           "--table";
  }
  if (z.eigene) {
    return eigene_aussteuerung_pruefen(*z.eigene, z.aussteuerung());
  }
  return {};
}

void startzustand_herstellen(TProgramm& p, const TStartZustand& z,
                             const std::function<void()>& vor_klick) {
  const auto klick = [&](const std::function<void()>& handler) {
    if (vor_klick) vor_klick();
    handler();
  };
  if (z.kurve && *z.kurve != eigene_kurve_nr) klick([&] { p.kenn_click(*z.kurve - 1); });
  if (z.eingang) klick([&] { p.x_click(*z.eingang == Eingang::sinus ? 0 : 1); });
  if (!z.aussteuerung().ist_standard() && aussteuerung_gueltig(z.aussteuerung())) {
    klick([&] { p.aussteuerung_setzen(z.aussteuerung()); });
  }
  if (z.eigene) klick([&] { p.eigene_kennlinie_setzen(z.eigene); });
  if (z.xy) klick([&] { p.B_xyClick(); });
  if (z.invertieren) klick([&] { p.invertieren_click(); });
  if (z.mono) klick([&] { p.B_swClick(); });
  if (z.ausgang_verbergen) klick([&] { p.B_yClick(); });
  if (z.db) klick([&] { p.B_dbClick(); });
}

}  // namespace fk
