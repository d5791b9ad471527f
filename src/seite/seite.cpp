/*
 * Connects a page, which speaks in row numbers, plain integers and strings, to the program: input
 * goes through lauf_, which works on programm_, and the const methods turn the resulting state
 * into JSON, CSV or German text. Options from an address collect in start_ and take effect
 * together when zustand_herstellen runs. Picture bytes and sound samples are copied into members,
 * so the pointer or reference handed out refers to memory this object owns and refills on the next
 * call. The analysis is kept for one state at a time and computed again when that state changes.
 */
#include "seite/seite.h"

#include "app/hilfe.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "app/dateiname.h"
#include "app/steuerelemente.h"
#include "app/zustandsoptionen.h"
#include "klang/klang.h"
#include "model/anzeige.h"
#include "results/dezibel.h"
#include "results/zahlenformat.h"

namespace fk {

namespace {

// Reads six hex digits from bit 23 down to bit 0, so 0xFF8000 becomes "#ff8000"; anything above
// bit 23, such as an opaque alpha byte, is left out.
std::string farbe_css(TColor c) {
  constexpr std::string_view hex = "0123456789abcdef";
  std::string s = "#";
  for (int verschiebung = 20; verschiebung >= 0; verschiebung -= 4) {
    s.push_back(hex[(c >> verschiebung) & 0xF]);
  }
  return s;
}

// The texts set here are the program's own: no quotes, backslashes or control characters.
std::string json_text(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string json_wahr(bool b) { return b ? "true" : "false"; }

// A JSON string of any UTF-8 text: quotes, backslashes and control characters escaped.
std::string json_text_escaped(std::string_view s) {
  std::string t = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      t += '\\';
      t += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // A control character becomes one space, so a line break is not kept. The cast in the test
      // matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and would be
      // blanked too.
      t += ' ';
    } else {
      t += c;
    }
  }
  return t + "\"";
}

}  // namespace

// raster_, programm_ and lauf_ refer to one another and are built in the header's order, which
// must stay as it is. starten() runs in the body, once all members exist. The cast makes the
// buffer size, four bytes per pixel, a std::size_t product.
TSeite::TSeite()
    : raster_(client_breite, client_hoehe),
      programm_(raster_),
      rgba_(static_cast<std::size_t>(client_breite) * client_hoehe * 4) {
  programm_.starten();
}

namespace {

// The id of row `zeile` of the controls' table; empty for any other number.
std::string_view id_der_zeile(int zeile) {
  // The range is tested while the number is still signed; cast first, -1 would turn into a huge
  // index.
  if (zeile < 0 || zeile >= static_cast<int>(steuerelemente.size())) return {};
  return steuerelemente[static_cast<std::size_t>(zeile)].id;
}

}  // namespace

TNachKlick TSeite::klick(int zeile) { return lauf_.klick(id_der_zeile(zeile)); }

TNachKlick TSeite::auswahl(int zeile, int item_index) {
  return lauf_.auswahl(id_der_zeile(zeile), item_index);
}

// The runner's empty optional becomes -1, since the page receives a plain int.
int TSeite::konstruktion_weiter() { return lauf_.konstruktion_weiter().value_or(-1); }

bool TSeite::konstruktion_taste(int taste) {
  // `ende` itself is a valid key and the highest one; the test keeps numbers outside the
  // enumeration from being cast.
  if (taste < 0 || taste > static_cast<int>(TKonstruktionsTaste::ende)) return false;
  return lauf_.konstruktion_taste(static_cast<TKonstruktionsTaste>(taste));
}

namespace {

TAussteuerungsWert wert_der_nummer(int wert) {
  // Any number but 0 selects the offset, not just 1.
  return wert == 0 ? TAussteuerungsWert::amplitude : TAussteuerungsWert::offset;
}

}  // namespace

// The shared end of the three drive steps: it stores each answer's reason, an empty one included,
// so the text of an earlier step does not linger.
TNachKlick TSeite::aussteuerung_antwort(TAussteuerungsAntwort a) {
  aussteuerung_grund_ = std::move(a.grund);
  return a.nach;
}

TNachKlick TSeite::aussteuerung_schritt(int wert, int hundertstel) {
  return aussteuerung_antwort(lauf_.aussteuerung_schritt(wert_der_nummer(wert), hundertstel));
}

TNachKlick TSeite::aussteuerung_text(int wert, std::string_view text) {
  return aussteuerung_antwort(lauf_.aussteuerung_text(wert_der_nummer(wert), text));
}

TNachKlick TSeite::aussteuerung_standard() {
  return aussteuerung_antwort(lauf_.aussteuerung_standard());
}

std::string TSeite::zustand_option(std::string_view schluessel, std::string_view wert) {
  return zustandsoption_aus_fragment(start_, schluessel, wert);
}

std::string TSeite::zustand_herstellen() {
  // Checked before anything is touched: on a problem the picture and a running construction stay
  // as they were.
  std::string problem = startzustand_pruefen(start_);
  if (!problem.empty()) return problem;
  lauf_.konstruktion_anhalten();
  startzustand_herstellen(programm_, start_);
  // The results come last because the click has to act on the restored curve and drive.
  if (start_.ergebnisse) lauf_.klick("B_kenn");
  return {};
}

namespace {}  // namespace

std::string TSeite::zustand_json() const {
  const TAnzeigeZustand& z = programm_.zustand();
  const TAussteuerung& s = programm_.aussteuerung();
  std::string j = "{";
  j += "\"kurve\":" + std::to_string(z.kurve_nr);
  j += ",\"eingang\":" + json_text(programm_.eingang() == Eingang::sinus ? "sin" : "cos");
  j += ",\"A\":" + json_text(fragment_zahl(s.amplitude));
  j += ",\"B\":" + json_text(fragment_zahl(s.offset));
  // Rounds instead of truncating, so a product just below a whole number does not lose a
  // hundredth. In the default rounding mode ties go to the even number: 0.125 gives 12.5 and then
  // 12.
  j +=
      ",\"a_hundertstel\":" + std::to_string(static_cast<long long>(nearbyintl(s.amplitude * 100)));
  j += ",\"b_hundertstel\":" + std::to_string(static_cast<long long>(nearbyintl(s.offset * 100)));
  j += ",\"xy\":" + json_wahr(z.xy_modus);
  j += ",\"invertiert\":" + json_wahr(z.invertiert);
  j += ",\"sw\":" + json_wahr(!z.farbig);
  j += ",\"ausgang\":" + json_wahr(z.y_zeigen);
  j += ",\"ergebnisse\":" + json_wahr(lauf_.ergebnisse_gezeigt());
  j += ",\"db\":" + json_wahr(z.db_ansicht);
  j += "}";
  return j;
}

void argb_nach_rgba(const std::uint32_t* argb, std::size_t n, std::vector<std::uint8_t>& rgba) {
  // `argb` must hold at least n pixels. The casts below keep the low eight bits: 0xFF123456
  // shifted by 16 is 0xFF12, stored as 0x12.
  rgba.resize(n * 4);
  for (std::size_t i = 0; i < n; ++i) {  // 0xFFRRGGBB → R, G, B, 255
    rgba[4 * i] = static_cast<std::uint8_t>(argb[i] >> 16);
    rgba[4 * i + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
    rgba[4 * i + 2] = static_cast<std::uint8_t>(argb[i]);
    rgba[4 * i + 3] = 0xFF;
  }
}

// Converts the raster anew on each call, so later drawing shows only after another call. The size
// never changes here, so the buffer is not reallocated.
const std::uint8_t* TSeite::rgba() {
  argb_nach_rgba(raster_.pixel(), rgba_.size() / 4, rgba_);
  return rgba_.data();
}

std::string TSeite::bedienelemente_json() const {
  const TBedienelemente& b = programm_.bedienelemente();
  std::string j = "{";
  j += "\"cb_kenn_index\":" + std::to_string(b.cb_kenn_index);
  j += ",\"rg_x_index\":" + std::to_string(b.rg_x_index);
  j += ",\"rg_x_item0\":" + json_text(b.rg_x_item0);
  j += ",\"rg_x_item1\":" + json_text(b.rg_x_item1);
  j += ",\"fenster_farbe\":" + json_text(farbe_css(b.fenster_farbe));
  j += ",\"fenster_schrift_farbe\":" + json_text(farbe_css(b.fenster_schrift_farbe));
  j += ",\"cb_farbe\":" + json_text(farbe_css(b.cb_farbe));
  j += ",\"cb_schrift_farbe\":" + json_text(farbe_css(b.cb_schrift_farbe));
  j += ",\"b_sw_sichtbar\":" + json_wahr(b.b_sw_sichtbar);
  j += ",\"b_y_sichtbar\":" + json_wahr(b.b_y_sichtbar);
  j += ",\"konstruktion_laeuft\":" + json_wahr(konstruktion_laeuft());
  // The pressed state of each button that has one, by its row's id.
  j += ",\"gedrueckt\":{";
  // A flag decides the comma because j already holds the earlier keys; the arrays further down can
  // test the length of j instead.
  bool erstes = true;
  for (const TSteuerelement& e : steuerelemente) {
    if (e.gedrueckt == TGedrueckt::nichts) continue;
    j += (erstes ? "" : ",") + json_text(e.id) + ":" +
         json_wahr(gedrueckt(e.gedrueckt, programm_.zustand()));
    erstes = false;
  }
  j += "}";
  j += "}";
  return j;
}

const TAnalyseErgebnis& TSeite::analyse() const {
  const TAnzeigeZustand& z = programm_.zustand();
  const bool eigen = eigene_gezeigt();
  const TAnalyseSchluessel schluessel{z.kurve_nr,
                                      eigen ? programm_.eigene_kennlinie() : nullptr,
                                      programm_.eingang(),
                                      z.xy_modus,
                                      programm_.aussteuerung().amplitude,
                                      programm_.aussteuerung().offset};
  // The drive is compared exactly; the slightest change of A or B leads to a new computation.
  if (analyse_ && analyse_->first == schluessel) return analyse_->second;
  std::optional<TAnalyseErgebnis> e;
  if (eigen) {
    e = analyse_ausfuehren_eigen(programm_.eigene_kennlinie(), programm_.eingang(), z.xy_modus,
                                 programm_.aussteuerung());
  }
  // Reached for the built-in curves, and also when the own characteristic's analysis gives no
  // result.
  if (!e) {
    e = analyse_ausfuehren(z.kurve_nr, programm_.eingang(), z.xy_modus, programm_.aussteuerung());
  }
  // Replaces the single kept entry, which ends the life of any reference returned for the previous
  // state.
  analyse_.emplace(schluessel, std::move(*e));
  return analyse_->second;
}

std::string TSeite::werte_json() const { return analyse_als_json(analyse()); }

std::string TSeite::werte_csv() const { return analyse_als_csv(analyse()); }

std::string TSeite::db_tafel_json() const {
  const TAnzeigeZustand& z = programm_.zustand();
  if (!lauf_.ergebnisse_gezeigt() || !z.db_ansicht) return "[]";
  std::string j = "[";
  for (const TDbTafelZeile& e : db_tafel_zeilen(z, programm_.tabellen(), programm_.db_werte())) {
    j += (j.size() > 1 ? "," : "") + std::string("[") +
         json_text_escaped(e.ganzer_name.empty() ? e.name : e.ganzer_name);
    // A heading stays a one-element array and other rows get three, so the length tells them
    // apart.
    if (e.art != TDbTafelZeile::Art::ueberschrift) {
      j += "," + json_text_escaped(e.wert) + "," + json_text_escaped(e.db);
    }
    j += "]";
  }
  return j + "]";
}

std::string TSeite::db_spektrum_json() const {
  const TAnzeigeZustand& z = programm_.zustand();
  if (!lauf_.ergebnisse_gezeigt() || !z.db_ansicht) return "[]";
  const TAnalyseTabellen& t = programm_.tabellen();
  std::string j = "[";
  for (int n = 0; n <= 20; ++n) {
    const long double a = t.a[n];
    // The constant term has no sine part, so b[0] is not read and 0 takes its place.
    const long double b = n == 0 ? 0 : t.b[n];
    const std::optional<long double> db = betrag_db(a, b);
    const std::string betrag = db ? db_format(*db) + " dB" : "—";
    // Row 0 has an empty phase; from n = 1 a missing dB figure puts the dash in both columns,
    // since no angle is computed without a magnitude.
    const std::string phase = n == 0 ? "" : db ? db_format(phase_grad(a, b)) + "°" : "—";
    j += (n > 0 ? "," : "") + std::string("[\"") + std::to_string(n) + "\"," +
         json_text_escaped(betrag) + "," + json_text_escaped(phase) + "]";
  }
  return j + "]";
}

std::string TSeite::ergebnis_ansage() const {
  if (!lauf_.ergebnisse_gezeigt()) return {};
  const TAnzeigeZustand& z = programm_.zustand();
  const TDbKennwerte w = programm_.db_werte();
  const TAussteuerung& s = programm_.aussteuerung();
  std::string t = "Ergebnisse für Kurve " + std::to_string(z.kurve_nr) +
                  ", A = " + fragment_zahl(s.amplitude) + ", B = " + fragment_zahl(s.offset) +
                  ": k = ";
  // Without a THD the distortion factor is left out as well, and one note replaces both figures.
  if (w.thd) {
    const auto prozent = [](long double x) {
      std::string p = prozent_format(x * 100);
      // Strips the leading padding, so the sentence has no gap before the number. The text must
      // contain a non-blank character, or substr would throw.
      return p.substr(p.find_first_not_of(' ')) + "%";
    };
    t += prozent(w.kennwerte.klirrfaktor) + ", THD = " + prozent(*w.thd);
  } else {
    t += "entfällt (keine Grundschwingung)";
  }
  return t + (z.db_ansicht ? ", dB-Ansicht." : ".");
}

std::string TSeite::dateiname() const {
  TNamensZusatz zusatz;
  zusatz.ergebnisse = lauf_.ergebnisse_im_bild();
  // The dB view counts for the name only when the results are in the picture, even if the view is
  // switched on.
  zusatz.db_ansicht = zusatz.ergebnisse && programm_.zustand().db_ansicht;
  // The qualification is needed: inside the class, plain dateiname would find this member
  // function.
  return fk::dateiname(programm_, zusatz);
}

const std::vector<std::int16_t>& TSeite::klang(bool ausgang) {
  // Kept in a member so that klang_laenge reports the length of the samples last returned.
  klang_ = lauf_.klang(ausgang, TKlangParameter{});
  return klang_;
}

std::string TSeite::hilfe_json() const {
  std::string j = "[";
  for (const THilfeEintrag& e : hilfe_eintraege(programm_)) {
    j += (j.size() > 1 ? "," : "") + std::string("{\"titel\":") + json_text_escaped(e.titel) +
         ",\"formel\":" + json_text_escaped(e.formel) + ",\"text\":" + json_text_escaped(e.text) +
         "}";
  }
  return j + "]";
}

}  // namespace fk
