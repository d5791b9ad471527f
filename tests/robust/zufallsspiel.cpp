#include "zufallsspiel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <utility>

#include "model/kurven.h"

namespace fk::zufall {

namespace {

constexpr int anzahl_phasen = 2;
constexpr std::size_t raster_abstand = 256;  // actions between two snapshots of the state

struct TName {
  AktionsArt art;
  std::string_view name;
  bool mit_wert;
};
constexpr std::array<TName, anzahl_aktionsarten> namen{{
    {AktionsArt::kurve, "kenn_click", true},
    {AktionsArt::phase, "x_click", true},
    {AktionsArt::invertieren, "invertieren_click", false},
    {AktionsArt::sw, "B_swClick", false},
    {AktionsArt::y, "B_yClick", false},
    {AktionsArt::xy, "B_xyClick", false},
    {AktionsArt::koeff, "koeff", false},
    {AktionsArt::konstruktion, "konstruktion", false},
    {AktionsArt::konstruktion_weiter, "schritte", true},
}};

std::string_view trimmen(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

std::optional<TAktion> aktion_aus_text(std::string_view t) {
  t = trimmen(t);
  for (const TName& n : namen) {
    if (!t.starts_with(n.name)) {
      continue;
    }
    std::string_view rest = t.substr(n.name.size());
    if (!n.mit_wert) {
      if (rest.empty()) {
        return TAktion{n.art, 0};
      }
      continue;
    }
    if (rest.size() < 3 || rest.front() != '(' || rest.back() != ')') {
      continue;
    }
    rest = rest.substr(1, rest.size() - 2);
    int wert = 0;
    bool negativ = false;
    if (!rest.empty() && rest.front() == '-') {
      negativ = true;
      rest.remove_prefix(1);
    }
    if (rest.empty() || rest.size() > 6) {
      return std::nullopt;
    }
    for (char c : rest) {
      if (c < '0' || c > '9') {
        return std::nullopt;
      }
      wert = wert * 10 + (c - '0');
    }
    return TAktion{n.art, negativ ? -wert : wert};
  }
  return std::nullopt;
}

// Bit for bit the same extended value, the sign of zero included.
bool gleich(long double x, long double y) { return x == y && std::signbit(x) == std::signbit(y); }

std::string zahl(long double x) {
  std::ostringstream s;
  s.precision(21);
  s << x;
  return s.str();
}

std::string farbe(TColor c) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string s = "#";
  for (int i = 20; i >= 0; i -= 4) {
    s += hex[(c >> i) & 0xF];
  }
  return s;
}

std::string schluessel_text(const TReferenz::TSchluessel& s) {
  std::ostringstream t;
  t << "curve " << s.kurve + 1 << (s.phase == 0 ? " sine" : " cosine") << (s.xy ? " x/y" : " u/i")
    << (s.farbig ? (s.invertiert ? " white" : " black") : " mono")
    << (!s.farbig && s.invertiert ? " (inverted)" : "") << (s.y_zeigen ? "" : " no-output-trace");
  return t.str();
}

// A program started and brought to a display state by the ordinary handlers; it serves as
// the reference and is used for nothing else.
struct TFrisch {
  explicit TFrisch(const TReferenz::TSchluessel& s) {
    programm.starten();
    for (const TAktion& a : weg_zu(s)) {
      switch (a.art) {
        case AktionsArt::kurve:
          programm.kenn_click(a.wert);
          break;
        case AktionsArt::phase:
          programm.x_click(a.wert);
          break;
        case AktionsArt::invertieren:
          programm.invertieren_click();
          break;
        case AktionsArt::sw:
          programm.B_swClick();
          break;
        case AktionsArt::y:
          programm.B_yClick();
          break;
        case AktionsArt::xy:
          programm.B_xyClick();
          break;
        default:
          break;
      }
    }
  }
  AufzeichnungsFlaeche flaeche;
  TProgramm programm{flaeche};
};

TReferenz::TSchluessel nur_kurve_und_phase(int kurve, int phase) {
  TReferenz::TSchluessel s;
  s.kurve = kurve;
  s.phase = phase;
  return s;
}

// One word into the checksum (multiply-rotate; only used to compare pictures).
void mischen(std::uint64_t& h, std::uint64_t wert) {
  h = (h ^ (wert * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 31;
}

std::string op_text(const std::vector<TOperation>& ops, std::size_t i) {
  return i < ops.size() ? operation_als_zeile(ops[i]) : std::string("(none)");
}

// Where two operation lists part: "operation 17: <a> instead of <b>".
std::string erster_unterschied(const std::vector<TOperation>& ist, std::size_t ist_von,
                               const std::vector<TOperation>& soll) {
  const std::size_t n = std::max(ist.size() - ist_von, soll.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool ist_da = ist_von + i < ist.size();
    const bool soll_da = i < soll.size();
    if (ist_da && soll_da && ist[ist_von + i] == soll[i]) {
      continue;
    }
    return "operation " + std::to_string(i) + ": " + op_text(ist, ist_von + i) + " instead of " +
           op_text(soll, i) + " (" + std::to_string(ist.size() - ist_von) + " drawn, " +
           std::to_string(soll.size()) + " expected)";
  }
  return "no difference found";
}

}  // namespace

std::string aktion_als_text(const TAktion& a) {
  for (const TName& n : namen) {
    if (n.art == a.art) {
      std::string s(n.name);
      if (n.mit_wert) {
        s += "(" + std::to_string(a.wert) + ")";
      }
      return s;
    }
  }
  return "?";
}

std::string folge_als_text(const std::vector<TAktion>& folge) {
  std::string s;
  for (const TAktion& a : folge) {
    if (!s.empty()) {
      s += "; ";
    }
    s += aktion_als_text(a);
  }
  return s;
}

std::optional<std::vector<TAktion>> folge_aus_text(std::string_view text) {
  std::vector<TAktion> folge;
  while (!trimmen(text).empty()) {
    const std::size_t ende = text.find(';');
    const std::optional<TAktion> a = aktion_aus_text(text.substr(0, ende));
    if (!a) {
      return std::nullopt;
    }
    folge.push_back(*a);
    text = ende == std::string_view::npos ? std::string_view{} : text.substr(ende + 1);
  }
  return folge;
}

std::uint64_t pruefsumme(const std::vector<TOperation>& ops, std::size_t von, std::size_t bis) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (std::size_t i = von; i < bis && i < ops.size(); ++i) {
    const TOperation& op = ops[i];
    mischen(h, static_cast<std::uint64_t>(op.art) | static_cast<std::uint64_t>(op.stil) << 8 |
                   static_cast<std::uint64_t>(op.pinsel.stil) << 16 |
                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(op.breite)) << 32);
    mischen(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(op.x0)) << 32 |
                   static_cast<std::uint32_t>(op.y0));
    mischen(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(op.x1)) << 32 |
                   static_cast<std::uint32_t>(op.y1));
    mischen(h, static_cast<std::uint64_t>(op.farbe) << 32 | op.pinsel.farbe);
    mischen(h, op.text.size());
    for (std::size_t k = 0; k < op.text.size(); k += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, op.text.data() + k, std::min<std::size_t>(8, op.text.size() - k));
      mischen(h, w);
    }
  }
  return h;
}

std::vector<TAktion> weg_zu(const TReferenz::TSchluessel& s) {
  std::vector<TAktion> w;
  if (s.xy) {
    w.push_back({AktionsArt::xy, 0});
  }
  if (!s.y_zeigen) {
    w.push_back({AktionsArt::y, 0});
  }
  // B_sw is only offered on the white background.
  if (s.invertiert || !s.farbig) {
    w.push_back({AktionsArt::invertieren, 0});
  }
  if (!s.farbig) {
    w.push_back({AktionsArt::sw, 0});
    if (!s.invertiert) {
      w.push_back({AktionsArt::invertieren, 0});
    }
  }
  if (s.kurve != 0) {
    w.push_back({AktionsArt::kurve, s.kurve});
  }
  if (s.phase != 0) {
    w.push_back({AktionsArt::phase, s.phase});
  }
  return w;
}

// ---- reference -----------------------------------------------------------------------------

const TReferenz::TKoeffWerte& TReferenz::koeff_werte(int kurve, int phase) {
  const auto key = std::make_pair(kurve, phase);
  auto it = koeff_.find(key);
  if (it == koeff_.end()) {
    AufzeichnungsFlaeche f;
    TProgramm p(f);
    p.starten();
    p.kenn_click(kurve);
    p.x_click(phase);
    p.koeff();
    it = koeff_.emplace(key, TKoeffWerte{p.tabellen(), p.kennwerte()}).first;
  }
  return it->second;
}

const TAnalyseTabellen& TReferenz::abtastung(int kurve, int phase) {
  const auto key = std::make_pair(kurve, phase);
  auto it = abtastung_.find(key);
  if (it == abtastung_.end()) {
    TAnalyseTabellen t;
    tabellen_zuruecksetzen(t, n_abtast_max);
    ausgang_abtasten(t, static_cast<std::uint8_t>(kurve + 1), eingang_aus_index(phase));
    it = abtastung_.emplace(key, t).first;
  }
  return it->second;
}

const std::vector<TKonstruktionsSchritt>& TReferenz::konstruktion(int kurve, int phase) {
  const auto key = std::make_pair(kurve, phase);
  auto it = konstruktion_.find(key);
  if (it == konstruktion_.end()) {
    const auto frisch = std::make_unique<TFrisch>(nur_kurve_und_phase(kurve, phase));
    it = konstruktion_.emplace(key, frisch->programm.konstruktion()).first;
  }
  return it->second;
}

std::vector<TOperation> TReferenz::bild(const TSchluessel& s) {
  const auto frisch = std::make_unique<TFrisch>(s);
  frisch->flaeche.leeren();
  frisch->programm.neu_zeichnen();
  const std::vector<TOperation>& ops = frisch->flaeche.operationen();
  return std::vector<TOperation>(ops.begin() + std::min<std::size_t>(3, ops.size()), ops.end());
}

const TReferenz::TBildSumme& TReferenz::bild_summe(const TSchluessel& s) {
  auto it = bild_.find(s);
  if (it == bild_.end()) {
    const std::vector<TOperation> ops = bild(s);
    it = bild_.emplace(s, TBildSumme{ops.size(), pruefsumme(ops, 0, ops.size())}).first;
  }
  return it->second;
}

const std::vector<TOperation>& TReferenz::koeff_bild(const TSchluessel& s) {
  auto it = koeff_bild_.find(s);
  if (it == koeff_bild_.end()) {
    const auto frisch = std::make_unique<TFrisch>(s);
    frisch->flaeche.leeren();
    frisch->programm.koeff();
    it = koeff_bild_.emplace(s, frisch->flaeche.operationen()).first;
  }
  return it->second;
}

// ---- player --------------------------------------------------------------------------------

TSpiel::TSpiel(TReferenz& referenz, Zusatzpruefung zusatz, Stoerung stoerung)
    : referenz_(referenz), zusatz_(std::move(zusatz)), stoerung_(std::move(stoerung)) {}

std::optional<TBefund> TSpiel::starten() {
  aktion_nr_ = 0;
  modell_ = TReferenz::TSchluessel{};
  programm_.starten();
  b_sw_sichtbar_ = false;
  std::string invariante;
  if (std::optional<std::string> fehler = pruefen(nullptr, true, invariante)) {
    return TBefund{0, invariante, *fehler};
  }
  return std::nullopt;
}

std::optional<TBefund> TSpiel::ausfuehren(const TAktion& a) {
  ++aktion_nr_;
  ops_vorher_ = flaeche_.operationen().size();
  bool neu = false;
  // A redraw starts a new picture: the recording starts afresh with it.
  const auto neuzeichnen = [&](auto&& handler) {
    flaeche_.leeren();
    handler();
    neu = true;
  };
  switch (a.art) {
    case AktionsArt::kurve:
      if (a.wert >= 0 && a.wert < anzahl_kurven) {
        modell_.kurve = a.wert;
        neuzeichnen([&] { programm_.kenn_click(a.wert); });
      } else {
        programm_.kenn_click(a.wert);  // not an item: changes nothing
      }
      break;
    case AktionsArt::phase:
      if (a.wert >= 0 && a.wert < anzahl_phasen) {
        modell_.phase = a.wert;
        neuzeichnen([&] { programm_.x_click(a.wert); });
      } else {
        programm_.x_click(a.wert);
      }
      break;
    case AktionsArt::invertieren:
      modell_.invertiert = !modell_.invertiert;
      neuzeichnen([&] { programm_.invertieren_click(); });
      break;
    case AktionsArt::sw:
      // Nobody can click a hidden button.
      if (b_sw_sichtbar_) {
        modell_.farbig = !modell_.farbig;
        neuzeichnen([&] { programm_.B_swClick(); });
      }
      break;
    case AktionsArt::y:
      modell_.y_zeigen = !modell_.y_zeigen;
      neuzeichnen([&] { programm_.B_yClick(); });
      break;
    case AktionsArt::xy:
      modell_.xy = !modell_.xy;
      neuzeichnen([&] { programm_.B_xyClick(); });
      break;
    case AktionsArt::koeff:
      programm_.koeff();
      koeff_seit_neuzeichnen_ = true;
      break;
    case AktionsArt::konstruktion:
      schritte_ = programm_.konstruktion();
      schritt_pos_ = 0;
      konstruktion_laeuft_ = true;
      break;
    case AktionsArt::konstruktion_weiter:
      if (konstruktion_laeuft_ && a.wert > 0) {
        const std::size_t bis =
            std::min(schritte_.size(), schritt_pos_ + static_cast<std::size_t>(a.wert));
        for (std::size_t i = schritt_pos_; i < bis; ++i) {
          programm_.schritt_zeichnen(schritte_[i]);
        }
      }
      break;
  }
  if (neu) {
    koeff_seit_neuzeichnen_ = false;
    konstruktion_laeuft_ = false;  // the redraw interrupts a running construction
  }
  // B_sw: hidden on black, visible on white, unchanged in monochrome.
  sw_vorher_ = b_sw_sichtbar_;
  if (modell_.farbig) {
    b_sw_sichtbar_ = modell_.invertiert;
  }
  if (stoerung_) {
    stoerung_(programm_, flaeche_, a);
  }
  std::string invariante;
  const std::optional<std::string> fehler = pruefen(&a, neu, invariante);
  if (a.art == AktionsArt::konstruktion_weiter && konstruktion_laeuft_ && a.wert > 0) {
    schritt_pos_ = std::min(schritte_.size(), schritt_pos_ + static_cast<std::size_t>(a.wert));
    konstruktion_laeuft_ = schritt_pos_ < schritte_.size();
  }
  vorige_ = a;
  if (fehler) {
    return TBefund{aktion_nr_, invariante, *fehler};
  }
  return std::nullopt;
}

std::optional<std::string> TSpiel::pruefen(const TAktion* a, bool neu_gezeichnet,
                                           std::string& invariante) {
  const TAnzeigeZustand& z = programm_.zustand();
  const TBedienelemente& b = programm_.bedienelemente();

  invariante = "zustand";
  if (z.kurve_nr != b.cb_kenn_index + 1) {
    return "kurve_nr " + std::to_string(z.kurve_nr) + " but cb_kenn_index " +
           std::to_string(b.cb_kenn_index);
  }
  if (programm_.eingang() != eingang_aus_index(b.rg_x_index)) {
    return "input phase differs from rg_x_index " + std::to_string(b.rg_x_index);
  }
  if (b.cb_kenn_index != modell_.kurve || b.rg_x_index != modell_.phase ||
      z.xy_modus != modell_.xy || z.farbig != modell_.farbig ||
      z.invertiert != modell_.invertiert || z.y_zeigen != modell_.y_zeigen) {
    std::ostringstream t;
    t << "display state is curve item " << b.cb_kenn_index << ", phase item " << b.rg_x_index
      << ", xy " << z.xy_modus << ", farbig " << z.farbig << ", invertiert " << z.invertiert
      << ", y_zeigen " << z.y_zeigen << "; the clicks asked for " << schluessel_text(modell_);
    return t.str();
  }

  invariante = "palette";
  const TFarbPalette* palette = &palette_mono;
  TColor fenster = fenster_farbe_weiss;
  if (z.farbig) {
    palette = z.invertiert ? &palette_weiss : &palette_schwarz;
    fenster = z.invertiert ? fenster_farbe_weiss : fenster_farbe_schwarz;
  }
  if (programm_.palette() != *palette) {
    return "palette does not belong to " + schluessel_text(modell_);
  }
  if (b.fenster_farbe != fenster || b.cb_farbe != fenster) {
    return "window colour " + farbe(b.fenster_farbe) + ", combo box " + farbe(b.cb_farbe) +
           ", expected " + farbe(fenster) + " for " + schluessel_text(modell_);
  }
  if (b.fenster_schrift_farbe != palette->farbe_text || b.cb_schrift_farbe != palette->farbe_text) {
    return "font colours " + farbe(b.fenster_schrift_farbe) + " and " + farbe(b.cb_schrift_farbe) +
           ", expected " + farbe(palette->farbe_text);
  }
  if (b.b_sw_sichtbar != b_sw_sichtbar_) {
    return std::string("B_sw ") + (b.b_sw_sichtbar ? "visible" : "hidden") + " with " +
           schluessel_text(modell_) +
           (z.farbig     ? ""
            : sw_vorher_ ? " (monochrome keeps it visible)"
                         : " (monochrome keeps it hidden)");
  }
  if (!b.b_y_sichtbar) {
    return "B_y hidden";
  }

  invariante = "bezeichnungen";
  const TBezeichnungen& bz = bezeichnungen_fuer(z.xy_modus);
  if (z.x_name != bz.x_name || z.y_name != bz.y_name || b.rg_x_item0 != bz.rg_item0 ||
      b.rg_x_item1 != bz.rg_item1) {
    return "labels \"" + z.x_name + "\", \"" + z.y_name + "\", \"" + b.rg_x_item0 + "\", \"" +
           b.rg_x_item1 + "\" do not match xy_modus " + std::to_string(z.xy_modus);
  }

  invariante = "layout";
  const TLayout l = programm_.layout();
  const TLayout f = layout_fest();
  if (l.rand != f.rand || l.abstand != f.abstand || l.n_abtast != f.n_abtast ||
      l.kurve_x0 != f.kurve_x0 || l.kurve_y0 != f.kurve_y0 || l.aus_x0 != f.aus_x0 ||
      l.ein_y0 != f.ein_y0) {
    return "layout is not the fixed one";
  }

  if (std::optional<std::string> fehler = tabellen_pruefen(neu_gezeichnet, invariante)) {
    return fehler;
  }
  if (neu_gezeichnet) {
    if (std::optional<std::string> fehler = bild_pruefen(invariante)) {
      return fehler;
    }
  } else if (a != nullptr) {
    if (std::optional<std::string> fehler = zuwachs_pruefen(*a, invariante)) {
      return fehler;
    }
  }

  invariante = "pinsel";
  if (flaeche_.pinsel().stil != PinselStil::klar) {
    return "the brush is not clear after the redraw";
  }

  if (zusatz_ && a != nullptr) {
    invariante = "zusatz";
    if (std::optional<std::string> fehler = zusatz_(vorige_, *a, programm_)) {
      return fehler;
    }
  }
  return std::nullopt;
}

std::optional<std::string> TSpiel::tabellen_pruefen(bool neu_gezeichnet, std::string& invariante) {
  const TAnalyseTabellen& t = programm_.tabellen();
  const TAnalyseTabellen& soll = referenz_.abtastung(modell_.kurve, modell_.phase);
  invariante = "abtastung";
  for (int k = 0; k <= n_abtast_max; ++k) {
    if (!gleich(t.phi[k], soll.phi[k])) {
      return "phi[" + std::to_string(k) + "] = " + zahl(t.phi[k]) + ", grid " + zahl(soll.phi[k]);
    }
    if (!gleich(t.y_abtast[k], soll.y_abtast[k])) {
      return "y_abtast[" + std::to_string(k) + "] = " + zahl(t.y_abtast[k]) + ", expected " +
             zahl(soll.y_abtast[k]) + " for " + schluessel_text(modell_);
    }
  }

  if (!koeff_seit_neuzeichnen_) {
    invariante = neu_gezeichnet ? "tabellen-neuzeichnen" : "tabellen-unberuehrt";
    for (int n = 0; n <= n_ordnung_max; ++n) {
      if (t.a[n] != 0 || (n > 0 && t.b[n] != 0)) {
        return "a[" + std::to_string(n) + "] = " + zahl(t.a[n]) + ", b[" + std::to_string(n) +
               "] = " + zahl(t.b[n]) + " with no koeff since the redraw";
      }
    }
    return std::nullopt;
  }

  invariante = "koeff";
  const TReferenz::TKoeffWerte& r = referenz_.koeff_werte(modell_.kurve, modell_.phase);
  for (int n = 0; n <= n_ordnung_max; ++n) {
    if (!gleich(t.a[n], r.tabellen.a[n]) || (n > 0 && !gleich(t.b[n], r.tabellen.b[n]))) {
      return "a[" + std::to_string(n) + "] = " + zahl(t.a[n]) + ", b[" + std::to_string(n) +
             "] = " + zahl(t.b[n]) + "; a fresh program gives " + zahl(r.tabellen.a[n]) + " and " +
             zahl(r.tabellen.b[n]) + " for " + schluessel_text(modell_);
    }
  }
  const TKennwerte& k = programm_.kennwerte();
  if (!gleich(k.effektivwert, r.kennwerte.effektivwert) ||
      !gleich(k.klirrfaktor, r.kennwerte.klirrfaktor)) {
    return "RMS " + zahl(k.effektivwert) + ", distortion " + zahl(k.klirrfaktor) +
           "; a fresh program gives " + zahl(r.kennwerte.effektivwert) + " and " +
           zahl(r.kennwerte.klirrfaktor);
  }
  return std::nullopt;
}

std::optional<std::string> TSpiel::bild_pruefen(std::string& invariante) {
  const std::vector<TOperation>& ops = flaeche_.operationen();
  const TBedienelemente& b = programm_.bedienelemente();
  invariante = "neuzeichnen";
  if (ops.size() < 3) {
    return "the redraw drew " + std::to_string(ops.size()) + " operations";
  }
  const TOperation& r = ops[0];
  if (r.art != TOperation::Art::rechteck || r.x0 != 0 || r.y0 != 0 || r.x1 != 1024 || r.y1 != 768 ||
      r.pinsel.stil != PinselStil::solid || r.pinsel.farbe != r.farbe) {
    return "the recording starts with " + op_text(ops, 0) + ", not the clearing rectangle";
  }
  if (ops[1].art != TOperation::Art::fuellen || ops[1].farbe != b.fenster_farbe) {
    return "second operation " + op_text(ops, 1) + ", not the repaint in " + farbe(b.fenster_farbe);
  }
  // The label: a background box, when the window colour has just turned the brush solid, is
  // in the window colour and so cannot be seen.
  const TOperation& t = ops[2];
  if (t.art != TOperation::Art::text || t.text != "Formkurve" || t.x0 != 12 || t.y0 != 12 ||
      t.farbe != programm_.palette().farbe_text ||
      (t.pinsel.stil == PinselStil::solid && t.pinsel.farbe != b.fenster_farbe)) {
    return "third operation " + op_text(ops, 2) + " (brush " +
           (t.pinsel.stil == PinselStil::solid ? farbe(t.pinsel.farbe) : "clear") +
           "), not the label on " + farbe(b.fenster_farbe);
  }
  invariante = "bild";
  const TReferenz::TBildSumme& soll = referenz_.bild_summe(modell_);
  const std::uint64_t summe = pruefsumme(ops, 3, ops.size());
  if (ops.size() - 3 != soll.anzahl || summe != soll.summe) {
    return "picture differs from a fresh program's for " + schluessel_text(modell_) + ": " +
           erster_unterschied(ops, 3, referenz_.bild(modell_));
  }
  bild_ende_ = ops.size();
  kopf_summe_ = pruefsumme(ops, 0, 3);
  bild_summe_ = summe;
  return std::nullopt;
}

std::optional<std::string> TSpiel::zuwachs_pruefen(const TAktion& a, std::string& invariante) {
  const std::vector<TOperation>& ops = flaeche_.operationen();
  invariante = "veraltet";
  if (ops.size() < ops_vorher_ || ops_vorher_ < bild_ende_ ||
      pruefsumme(ops, 0, 3) != kopf_summe_ || pruefsumme(ops, 3, bild_ende_) != bild_summe_) {
    return "the recording no longer starts with the last redraw (" + std::to_string(ops.size()) +
           " operations, the redraw drew " + std::to_string(bild_ende_) + ")";
  }
  const std::vector<TOperation> neu(ops.begin() + static_cast<std::ptrdiff_t>(ops_vorher_),
                                    ops.end());
  switch (a.art) {
    case AktionsArt::koeff: {
      invariante = "koeff-bild";
      const std::vector<TOperation>& soll = referenz_.koeff_bild(modell_);
      if (neu != soll) {
        return "koeff drew differently from a fresh program for " + schluessel_text(modell_) +
               ": " + erster_unterschied(neu, 0, soll);
      }
      return std::nullopt;
    }
    case AktionsArt::konstruktion:
      invariante = "konstruktion";
      if (schritte_ != referenz_.konstruktion(modell_.kurve, modell_.phase)) {
        return "construction steps differ from a fresh program's for " + schluessel_text(modell_);
      }
      break;
    case AktionsArt::konstruktion_weiter:
      if (konstruktion_laeuft_ && a.wert > 0) {
        invariante = "konstruktion-bild";
        const TColor c = programm_.palette().farbe_konstruktion;
        std::vector<TOperation> soll;
        const std::size_t bis =
            std::min(schritte_.size(), schritt_pos_ + static_cast<std::size_t>(a.wert));
        for (std::size_t i = schritt_pos_; i < bis; ++i) {
          const TKonstruktionsSchritt& s = schritte_[i];
          TOperation op;
          op.farbe = c;
          op.breite = 1;
          op.stil = StiftStil::solid;
          if (s.art == TKonstruktionsSchritt::Art::kreis) {
            // A marker is an outline: the brush must be clear.
            op.art = TOperation::Art::ellipse;
            op.pinsel = TPinsel{flaeche_.pinsel().farbe, PinselStil::klar};
            op.x0 = s.x0 - 4;
            op.y0 = s.y0 - 4;
            op.x1 = s.x0 + 5;
            op.y1 = s.y0 + 5;
          } else if (s.art == TKonstruktionsSchritt::Art::strich) {
            op.art = TOperation::Art::linie;
            op.x0 = s.x0;
            op.y0 = s.y0;
            op.x1 = s.x1;
            op.y1 = s.y1;
          } else {
            continue;  // a pause draws nothing
          }
          soll.push_back(op);
        }
        if (neu != soll) {
          return "construction steps " + std::to_string(schritt_pos_) + ".." + std::to_string(bis) +
                 " drew " + erster_unterschied(neu, 0, soll);
        }
        return std::nullopt;
      }
      break;
    default:
      break;  // a click that is no click: nothing may be drawn
  }
  invariante = "nichts-gezeichnet";
  if (!neu.empty()) {
    return aktion_als_text(a) + " drew " + std::to_string(neu.size()) + " operations, first " +
           op_text(neu, 0);
  }
  return std::nullopt;
}

// ---- runs and shrinking --------------------------------------------------------------------

std::optional<TBefund> abspielen(const std::vector<TAktion>& folge, TReferenz& referenz,
                                 const Zusatzpruefung& zusatz, const Stoerung& stoerung) {
  const auto spiel = std::make_unique<TSpiel>(referenz, zusatz, stoerung);
  if (std::optional<TBefund> b = spiel->starten()) {
    return b;
  }
  for (const TAktion& a : folge) {
    if (std::optional<TBefund> b = spiel->ausfuehren(a)) {
      return b;
    }
  }
  return std::nullopt;
}

namespace {

// Delta debugging proper: removes chunks, halving their size when none can go; ends when no
// single action can be removed.
std::vector<TAktion> ddmin(std::vector<TAktion> folge,
                           const std::function<bool(const std::vector<TAktion>&)>& scheitert) {
  std::size_t teile = 2;
  while (folge.size() >= 2) {
    const std::size_t stueck = (folge.size() + teile - 1) / teile;
    bool entfernt = false;
    for (std::size_t von = 0; von < folge.size(); von += stueck) {
      std::vector<TAktion> rest(folge.begin(), folge.begin() + static_cast<std::ptrdiff_t>(von));
      rest.insert(rest.end(),
                  folge.begin() + static_cast<std::ptrdiff_t>(std::min(folge.size(), von + stueck)),
                  folge.end());
      if (scheitert(rest)) {
        folge = std::move(rest);
        teile = std::max<std::size_t>(teile - 1, 2);
        entfernt = true;
        break;
      }
    }
    if (!entfernt) {
      if (teile >= folge.size()) {
        break;
      }
      teile = std::min(teile * 2, folge.size());
    }
  }
  return folge;
}

// Toggles cancel in pairs, which no single removal can find: tries every pair of actions in
// short sequences, pairs of equal actions in long ones. The first pair that can go, or none.
std::optional<std::vector<TAktion>> paar_entfernen(
    const std::vector<TAktion>& folge,
    const std::function<bool(const std::vector<TAktion>&)>& scheitert) {
  constexpr std::size_t alle_paare_bis = 64;
  for (std::size_t i = 0; i < folge.size(); ++i) {
    for (std::size_t j = i + 1; j < folge.size(); ++j) {
      if (folge.size() > alle_paare_bis && !(folge[i] == folge[j])) {
        continue;
      }
      std::vector<TAktion> rest;
      rest.reserve(folge.size() - 2);
      for (std::size_t k = 0; k < folge.size(); ++k) {
        if (k != i && k != j) {
          rest.push_back(folge[k]);
        }
      }
      if (scheitert(rest)) {
        return rest;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<TAktion> verkleinern(
    std::vector<TAktion> folge, const std::function<bool(const std::vector<TAktion>&)>& scheitert) {
  if (scheitert({})) {
    return {};
  }
  folge = ddmin(std::move(folge), scheitert);
  while (std::optional<std::vector<TAktion>> kuerzer = paar_entfernen(folge, scheitert)) {
    folge = ddmin(std::move(*kuerzer), scheitert);
  }
  return folge;
}

TAktionsGenerator::TAktionsGenerator(std::uint64_t seed) : zufall_(seed) {}

int TAktionsGenerator::bis(int n) { return static_cast<int>(zufall_() % static_cast<unsigned>(n)); }

TAktion TAktionsGenerator::naechste(const TSpiel& spiel) {
  // A running construction gets every other action on average; the others are drawn by
  // weight (per 100), and one the window does not offer now is drawn again.
  struct TGewicht {
    AktionsArt art;
    int gewicht;
  };
  static constexpr std::array<TGewicht, anzahl_aktionsarten - 1> gewichte{{
      {AktionsArt::kurve, 26},
      {AktionsArt::phase, 12},
      {AktionsArt::invertieren, 10},
      {AktionsArt::sw, 10},
      {AktionsArt::y, 7},
      {AktionsArt::xy, 7},
      {AktionsArt::koeff, 14},
      {AktionsArt::konstruktion, 14},
  }};
  for (;;) {
    AktionsArt art = AktionsArt::konstruktion_weiter;
    if (!spiel.konstruktion_laeuft() || bis(2) == 0) {
      int r = bis(100);
      std::size_t i = 0;
      while (r >= gewichte[i].gewicht) {
        r -= gewichte[i].gewicht;
        ++i;
      }
      art = gewichte[i].art;
    }
    if (art == AktionsArt::sw && !spiel.programm().bedienelemente().b_sw_sichtbar) {
      continue;
    }
    switch (art) {
      case AktionsArt::kurve:
        return {art, bis(anzahl_kurven)};
      case AktionsArt::phase:
        return {art, bis(anzahl_phasen)};
      case AktionsArt::konstruktion_weiter:
        // Now and then the whole rest of it.
        return {art, bis(8) == 0 ? 17 * 11 : 1 + bis(24)};
      default:
        return {art, 0};
    }
  }
}

TLaufErgebnis zufallslauf(std::uint64_t seed, std::size_t anzahl, TReferenz& referenz,
                          const TLaufOptionen& optionen) {
  TLaufErgebnis e;
  e.seed = seed;
  TAktionsGenerator generator(seed);
  const auto spiel = std::make_unique<TSpiel>(referenz, optionen.zusatz, optionen.stoerung);
  std::vector<TAktion> folge;
  std::vector<TReferenz::TSchluessel> raster;  // display state before action i·raster_abstand
  e.befund = spiel->starten();
  while (!e.befund && folge.size() < anzahl) {
    if (folge.size() % raster_abstand == 0) {
      raster.push_back(spiel->erwartet());
    }
    const TAktion a = generator.naechste(*spiel);
    folge.push_back(a);
    ++e.je_art[static_cast<std::size_t>(a.art)];
    if (a.art == AktionsArt::koeff &&
        (spiel->erwartet().kurve == 8 || spiel->erwartet().kurve == 14)) {
      ++e.koeff_9_15;
    }
    e.befund = spiel->ausfuehren(a);
    if (optionen.melden_alle != 0 && optionen.fortschritt &&
        folge.size() % optionen.melden_alle == 0) {
      optionen.fortschritt(folge.size());
    }
  }
  e.gespielt = folge.size();
  if (!e.befund) {
    return e;
  }

  const std::string invariante = e.befund->invariante;
  const auto scheitert = [&](const std::vector<TAktion>& f) {
    const std::optional<TBefund> b = abspielen(f, referenz, optionen.zusatz, optionen.stoerung);
    return b && b->invariante == invariante;
  };
  // A long run is cut first: the last few hundred actions after the clicks that set up the
  // display state they started from usually fail the same way, and shrink much faster.
  std::vector<TAktion> kandidat = folge;
  for (std::size_t zurueck = 1; zurueck < raster.size(); zurueck *= 4) {
    const std::size_t r = raster.size() - zurueck;
    std::vector<TAktion> kurz = weg_zu(raster[r]);
    kurz.insert(kurz.end(), folge.begin() + static_cast<std::ptrdiff_t>(r * raster_abstand),
                folge.end());
    if (scheitert(kurz)) {
      kandidat = std::move(kurz);
      break;
    }
  }
  e.kuerzeste = verkleinern(std::move(kandidat), scheitert);
  e.befund_kuerzeste = abspielen(e.kuerzeste, referenz, optionen.zusatz, optionen.stoerung);
  return e;
}

std::string bericht(const TLaufErgebnis& e) {
  std::ostringstream t;
  if (!e.befund) {
    t << "seed " << e.seed << ": " << e.gespielt << " actions, every invariant held\n";
    return t.str();
  }
  const TBefund& b = *e.befund;
  t << "seed " << e.seed << ": invariant \"" << b.invariante << "\" broken ";
  if (b.aktion_nr == 0) {
    t << "by starten()";
  } else {
    t << "by action " << b.aktion_nr << " of the run";
  }
  t << ":\n  " << b.text << "\n";
  t << "shortest sequence after starten() that breaks it (" << e.kuerzeste.size() << " of "
    << e.gespielt << " actions):\n  " << folge_als_text(e.kuerzeste) << "\n";
  if (e.befund_kuerzeste) {
    t << "  which shows: " << e.befund_kuerzeste->text << "\n";
  }
  t << "replay: fk_soak --replay \"" << folge_als_text(e.kuerzeste) << "\"\n";
  return t.str();
}

}  // namespace fk::zufall
