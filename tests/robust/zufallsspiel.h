#pragma once

// Randomized use of the headless program: long seeded sequences of every user action against
// TProgramm on a recording surface, with the program's invariants checked after each action,
// and a shrinker that cuts a failing sequence down to a shortest one that still fails.
// Used by the gtest and by the soak runner fk_soak.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/lauf.h"
#include "app/programm.h"
#include "surface/aufzeichnung.h"

namespace fk::zufall {

// What a user can do in the window.
enum class AktionsArt {
  kurve,                // kenn_click(wert): item 0..14 of the curve selector
  phase,                // x_click(wert): item 0 (sine) or 1 (cosine)
  invertieren,          // invertieren_click
  sw,                   // B_swClick; a no-op while the button is hidden
  y,                    // B_yClick
  xy,                   // B_xyClick
  koeff,                // the coefficient button
  konstruktion,         // the construction starts (nothing drawn yet)
  konstruktion_weiter,  // the next `wert` steps of the running construction, pauses skipped
  amplitude,            // `wert` thousandths typed into the drive panel's field A ("0,35", "0.355")
  offset,               // the same for B ("-0.2", "0,125")
  standard,             // the drive panel's button back to A = 1, B = 0
  eigene_formel,        // formula `wert` of eigene_formeln accepted in the panel "Eigene Kennlinie"
  eigene_tabelle,       // table `wert` of eigene_tabellen accepted there
};
inline constexpr std::size_t anzahl_aktionsarten = 14;

// The own characteristics the player offers, as a user types or loads them. Which drives can
// take each is known from the formula itself, not asked of the program.
struct TEigeneFormel {
  std::string_view text;
  int band_unten_min;  // the band's lower end B - A must not go below this (hundredths)
};
inline constexpr std::array<TEigeneFormel, 4> eigene_formeln{{
    {"0,8*x-0,3*x^3+0,1", -100},  // smooth
    {"abs(x-0,2)", -100},         // a kink inside the band
    {"0,6*(x>0,25)-0,3", -100},   // a jump
    {"sqrt(x+0,5)", -50},         // a root of a negative number below x = -0.5
}};
struct TEigeneTabelle {
  std::string_view name;
  std::string_view text;
};
inline constexpr std::array<TEigeneTabelle, 2> eigene_tabellen{{
    {"diode.csv", "U;I\n-1;0\n0;0\n0,5;0,1\n1;1\n"},
    // Narrower than most bands: beyond it the end values hold.
    {"knick.txt", "-0.5;-0.4\n0;0\n0.25;0.6\n0.5;0.8\n"},
}};

// The text a user types for `tausendstel` thousandths: two decimals where the third is 0
// ("0.35"), else three ("0,355"); a comma for an odd hundredth, "-" before a negative value.
std::string feld_text(int tausendstel);

struct TAktion {
  AktionsArt art = AktionsArt::koeff;
  int wert = 0;
  bool operator==(const TAktion&) const = default;
};

// "kenn_click(5)", "x_click(1)", "invertieren_click", "B_swClick", "B_yClick", "B_xyClick",
// "koeff", "konstruktion", "schritte(7)", "A_feld(350)", "B_feld(-125)", "A_B_standard",
// "eigene_formel(2)", "eigene_tabelle(1)".
std::string aktion_als_text(const TAktion& a);
// The same texts separated by "; ".
std::string folge_als_text(const std::vector<TAktion>& folge);
// Reads folge_als_text's format back; empty when any item is not an action.
std::optional<std::vector<TAktion>> folge_aus_text(std::string_view text);

// A broken invariant: after which action (1-based; 0 is the start), which invariant (a short
// name, the same for the same fault) and what was seen.
struct TBefund {
  std::size_t aktion_nr = 0;
  std::string invariante;
  std::string text;
};

// Test hooks. The extra check runs after the built-in checks and reports a fault as text; it
// sees the previous action (absent before the first). The disturbance runs right after each
// action, before any check, and may meddle with the program behind the player's back.
using Zusatzpruefung = std::function<std::optional<std::string>(
    const std::optional<TAktion>& vorige, const TAktion& aktion, const TProgramm& p)>;
using Stoerung = std::function<void(TProgramm& p, AufzeichnungsFlaeche& f, const TAktion& a)>;

struct TFrisch;

// What a fresh program gives for a display state, computed once per state by programs that
// are started, brought to the state and used for nothing else.
class TReferenz {
 public:
  TReferenz();
  ~TReferenz();
  TReferenz(const TReferenz&) = delete;
  TReferenz& operator=(const TReferenz&) = delete;

  struct TKoeffWerte {
    TAnalyseTabellen tabellen;
    TKennwerte kennwerte;
  };
  // Display state as far as the picture depends on it.
  struct TSchluessel {
    int kurve = 0;  // item index
    int phase = 0;
    bool xy = false;
    bool farbig = true;
    bool invertiert = false;
    bool y_zeigen = true;
    // The drive in hundredths, and the own characteristic shown as curve 16 (kurve 15): its
    // index in eigene_formeln, or eigene_formeln.size() + its index in eigene_tabellen; -1
    // while one of the fifteen curves is shown.
    int a_hundertstel = 100;
    int b_hundertstel = 0;
    int eigene = -1;
    bool standard() const { return a_hundertstel == 100 && b_hundertstel == 0 && eigene < 0; }
    auto operator<=>(const TSchluessel&) const = default;
  };
  struct TBildSumme {
    std::size_t anzahl = 0;
    std::uint64_t summe = 0;
  };

  // Tables after kenn_click, x_click and koeff on a fresh program; at another drive or for the
  // own characteristic, after the drive and the curve were set on it as well.
  const TKoeffWerte& koeff_werte(const TSchluessel& s);
  // The output samples ausgang_abtasten stores, and the phase grid of the reset; at another
  // drive or for the own characteristic, those a fresh program's redraw stored.
  const TAnalyseTabellen& abtastung(const TSchluessel& s);
  // Construction steps of a fresh program.
  const std::vector<TKonstruktionsSchritt>& konstruktion(const TSchluessel& s);
  // The same for one of the fifteen curves at the standard drive.
  const TKoeffWerte& koeff_werte(int kurve, int phase);
  const TAnalyseTabellen& abtastung(int kurve, int phase);
  const std::vector<TKonstruktionsSchritt>& konstruktion(int kurve, int phase);
  // The phase selector's two items of a fresh program at the drive and labelling of `s`.
  const std::pair<std::string, std::string>& phasen_texte(const TSchluessel& s);
  // The picture of a redraw after the clearing rectangle, the window's repaint and the label
  // (the player checks those three itself: the rectangle depends on the pen left behind, the
  // label's brush on whether the window colour just changed): count and checksum, and the
  // operations themselves on demand, to show where a picture differs.
  const TBildSumme& bild_summe(const TSchluessel& s);
  std::vector<TOperation> bild(const TSchluessel& s);
  // What koeff draws over the picture.
  const std::vector<TOperation>& koeff_bild(const TSchluessel& s);

 private:
  TFrisch& frisch_fuer(const TSchluessel& s);
  void koeff_frisch(const TSchluessel& s);

  std::map<TSchluessel, TKoeffWerte> koeff_;
  std::map<TSchluessel, TAnalyseTabellen> abtastung_;
  std::map<TSchluessel, std::vector<TKonstruktionsSchritt>> konstruktion_;
  std::map<TSchluessel, std::pair<std::string, std::string>> phasen_texte_;
  TGaussVorrat vorrat_;  // lent to the reference programs away from the standard state
  std::unique_ptr<TFrisch> letzter_;
  TSchluessel letzter_schluessel_;
  std::map<TSchluessel, TBildSumme> bild_;
  std::map<TSchluessel, std::vector<TOperation>> koeff_bild_;
};

std::uint64_t pruefsumme(const std::vector<TOperation>& ops, std::size_t von, std::size_t bis);

// The actions that bring a freshly started program to the display state `s`.
std::vector<TAktion> weg_zu(const TReferenz::TSchluessel& s);

// One program under test with the player's own record of what the clicks should have done.
class TSpiel {
 public:
  explicit TSpiel(TReferenz& referenz, Zusatzpruefung zusatz = {}, Stoerung stoerung = {});

  // starten() and the checks of the start picture.
  std::optional<TBefund> starten();
  // One action and the checks after it.
  std::optional<TBefund> ausfuehren(const TAktion& a);

  const TProgramm& programm() const { return programm_; }
  const TLauf& lauf() const { return lauf_; }
  bool konstruktion_laeuft() const { return konstruktion_laeuft_; }
  // The last action asked for a drive or an own characteristic that was refused or cut short.
  bool abgelehnt() const { return abgelehnt_; }
  std::size_t aktionen() const { return aktion_nr_; }
  // The display state the clicks so far should have produced.
  TReferenz::TSchluessel erwartet() const { return modell_; }

 private:
  std::optional<std::string> pruefen(const TAktion* a, bool neu_gezeichnet,
                                     std::string& invariante);
  std::optional<std::string> bild_pruefen(std::string& invariante);
  std::optional<std::string> tabellen_pruefen(bool neu_gezeichnet, std::string& invariante);
  std::optional<std::string> zuwachs_pruefen(const TAktion& a, std::string& invariante);
  std::optional<std::string> aussteuerung_pruefen(std::string& invariante);
  // The drive panel's step as the model expects it: the moved value's target in hundredths.
  // True when the drive changes.
  bool aussteuerung_erwarten(bool amplitude, int ziel);
  bool eigene_nimmt(int eigene, int a, int b) const;

  TReferenz& referenz_;
  Zusatzpruefung zusatz_;
  Stoerung stoerung_;
  AufzeichnungsFlaeche flaeche_;
  TProgramm programm_{flaeche_};
  // The clicks go through the runner the window and the page use, so that it knows whether
  // the results are on the picture (a new drive shows them again).
  TLauf lauf_{programm_};

  TReferenz::TSchluessel modell_;
  int eigene_gespeichert_ = -1;  // the own characteristic last accepted, shown or not
  // The drive panel's answer to the last drive action, and what the model expects of it: the
  // drive changed or not, and the reason exactly, or (grund_nur_anfang_) only its beginning.
  std::optional<TAussteuerungsAntwort> antwort_;
  bool antwort_erwartet_ = false;
  bool aenderung_erwartet_ = false;
  bool abgelehnt_ = false;  // the action was refused, or stopped short of what it asked
  std::string grund_erwartet_;
  bool grund_nur_anfang_ = false;
  // The panel "Eigene Kennlinie": its message for the last draft, and whether one is expected.
  std::optional<std::string> entwurf_meldung_;
  bool entwurf_abgelehnt_ = false;
  bool koeff_nach_neuzeichnen_ = false;  // the redraw of the action showed the results again
  bool b_sw_sichtbar_ = false;           // as the clicks should have left it
  bool sw_vorher_ = false;
  bool koeff_seit_neuzeichnen_ = false;
  std::vector<TKonstruktionsSchritt> schritte_;
  std::size_t schritt_pos_ = 0;
  bool konstruktion_laeuft_ = false;
  std::size_t bild_ende_ = 0;      // operations of the last redraw
  std::uint64_t kopf_summe_ = 0;   // checksum of its first three (clear, repaint, label)
  std::uint64_t bild_summe_ = 0;   // and of the rest
  std::size_t ops_vorher_ = 0;     // operations before the current action
  std::optional<TAktion> vorige_;  // for the extra check
  std::size_t aktion_nr_ = 0;
};

// Plays `folge` on a fresh program; the first broken invariant, if any.
std::optional<TBefund> abspielen(const std::vector<TAktion>& folge, TReferenz& referenz,
                                 const Zusatzpruefung& zusatz = {}, const Stoerung& stoerung = {});

// Delta debugging: removes chunks of actions, halving the chunk size when no chunk can go,
// and keeps every removal after which `scheitert` still holds; then pairs of actions (toggles
// cancel in pairs). The result fails, and removing any single action from it, or any pair
// (in sequences of up to 64 actions; longer ones: any pair of equal actions), makes it pass.
std::vector<TAktion> verkleinern(std::vector<TAktion> folge,
                                 const std::function<bool(const std::vector<TAktion>&)>& scheitert);

// Draws actions with fixed weights from a seeded generator (std::mt19937_64, whose output is
// the same on every platform; no standard distribution is used). Only actions the window
// offers in the current state are drawn: B_sw while it is visible, further construction steps
// while a construction runs.
class TAktionsGenerator {
 public:
  explicit TAktionsGenerator(std::uint64_t seed);
  TAktion naechste(const TSpiel& spiel);

 private:
  int bis(int n);  // 0 .. n-1
  std::mt19937_64 zufall_;
};

struct TLaufErgebnis {
  std::uint64_t seed = 0;
  std::size_t gespielt = 0;  // actions played, the failing one included
  std::array<std::size_t, anzahl_aktionsarten> je_art{};
  std::size_t koeff_9_15 = 0;          // koeff on a curve with numeric integration
  std::size_t koeff_ausgesteuert = 0;  // koeff of one of the fifteen curves at another drive
  std::size_t koeff_eigene = 0;        // koeff of the own characteristic
  std::size_t abgelehnt = 0;           // drive steps and own curves the program refused
  std::optional<TBefund> befund;
  std::vector<TAktion> kuerzeste;  // shortest failing sequence, when one failed
  std::optional<TBefund> befund_kuerzeste;
};

struct TLaufOptionen {
  Zusatzpruefung zusatz;
  Stoerung stoerung;
  // Called every `melden_alle` actions with the count so far (0: never).
  std::function<void(std::size_t)> fortschritt;
  std::size_t melden_alle = 0;
};

// Plays `anzahl` random actions with `seed`. On a broken invariant it stops and shrinks the
// sequence to a shortest one that breaks the same invariant.
TLaufErgebnis zufallslauf(std::uint64_t seed, std::size_t anzahl, TReferenz& referenz,
                          const TLaufOptionen& optionen = {});

// The report of a failed run: seed, invariant, what was seen, the shortest sequence.
std::string bericht(const TLaufErgebnis& e);

}  // namespace fk::zufall
