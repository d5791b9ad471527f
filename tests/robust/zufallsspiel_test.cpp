#include "zufallsspiel.h"

#include "app/eigene_quelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace fk::zufall {
namespace {

using A = AktionsArt;

// FK_ZUFALL_AKTIONEN raises the number of actions of the long run (the sanitizer run sets
// 20000 or more), FK_ZUFALL_SEED picks another seed.
std::uint64_t aus_umgebung(const char* name, std::uint64_t vorgabe) {
  const char* wert = std::getenv(name);
  if (wert == nullptr || *wert == '\0') {
    return vorgabe;
  }
  return std::strtoull(wert, nullptr, 10);
}

// One reference for every test: it only caches what fresh programs give.
TReferenz& referenz() {
  static TReferenz r;
  return r;
}

TEST(Zufallsspiel, LongRandomRunKeepsEveryInvariant) {
  const std::uint64_t seed = aus_umgebung("FK_ZUFALL_SEED", 20240611);
  const std::size_t anzahl = aus_umgebung("FK_ZUFALL_AKTIONEN", 3000);
  const TLaufErgebnis e = zufallslauf(seed, anzahl, referenz());
  ASSERT_FALSE(e.befund) << bericht(e);
  EXPECT_EQ(e.gespielt, anzahl);
  // Every kind of action was played, the expensive analysis included.
  for (std::size_t k = 0; k < anzahl_aktionsarten; ++k) {
    EXPECT_GT(e.je_art[k], 0u) << aktion_als_text({static_cast<A>(k), 0});
  }
  EXPECT_GT(e.koeff_9_15, 0u);
  // The analysis away from the standard drive and of the own characteristic, and drives and
  // curves the program had to refuse or cut short.
  EXPECT_GT(e.koeff_ausgesteuert, 0u);
  EXPECT_GT(e.koeff_eigene, 0u);
  EXPECT_GT(e.abgelehnt, 0u);
}

// The seed alone decides the actions, so a reported seed replays the same run.
TEST(Zufallsspiel, SeedDecidesTheActions) {
  const auto folge = [](std::uint64_t seed) {
    TSpiel spiel(referenz());
    EXPECT_FALSE(spiel.starten());
    TAktionsGenerator g(seed);
    std::vector<TAktion> f;
    for (int i = 0; i < 300; ++i) {
      f.push_back(g.naechste(spiel));
      EXPECT_FALSE(spiel.ausfuehren(f.back()));
    }
    return f;
  };
  EXPECT_EQ(folge(7), folge(7));
  EXPECT_NE(folge(7), folge(8));
}

// Clicks the window does not offer change nothing and draw nothing: B_sw while hidden, items
// outside the selectors, construction steps without a running construction.
TEST(Zufallsspiel, ClicksThatAreNoClicksChangeNothing) {
  const std::vector<TAktion> leer = {
      {A::sw, 0},    {A::kurve, 15}, {A::kurve, -1},
      {A::phase, 2}, {A::phase, -1}, {A::konstruktion_weiter, 5},
  };
  TSpiel spiel(referenz());
  ASSERT_FALSE(spiel.starten());
  for (const TAktion& a : leer) {
    const std::optional<TBefund> b = spiel.ausfuehren(a);
    EXPECT_FALSE(b) << aktion_als_text(a) << ": " << b->invariante << ": " << b->text;
  }
  EXPECT_TRUE(spiel.programm().zustand().farbig);
  EXPECT_EQ(spiel.programm().zustand().kurve_nr, 1);
  EXPECT_EQ(spiel.programm().bedienelemente().rg_x_index, 0);
}

// What a user types into the drive panel's fields: two decimals, or three where the third
// is not 0; point or comma.
TEST(Zufallsspiel, FieldTexts) {
  const std::vector<std::pair<int, const char*>> faelle = {
      {350, "0,35"},  {355, "0,355"}, {-200, "-0.20"}, {-125, "-0.125"},
      {1000, "1.00"}, {0, "0.00"},    {45, "0.045"},   {1259, "1,259"},
  };
  for (const auto& [tausendstel, text] : faelle) {
    EXPECT_EQ(feld_text(tausendstel), text) << tausendstel;
  }
}

TEST(Zufallsspiel, SequenceTextRoundTrip) {
  const std::vector<TAktion> folge = {
      {A::kurve, 14},
      {A::phase, 1},
      {A::invertieren, 0},
      {A::sw, 0},
      {A::y, 0},
      {A::xy, 0},
      {A::koeff, 0},
      {A::konstruktion, 0},
      {A::konstruktion_weiter, 187},
      {A::kurve, -1},
      {A::amplitude, 355},
      {A::offset, -1200},
      {A::standard, 0},
      {A::eigene_formel, 3},
      {A::eigene_tabelle, 1},
  };
  const std::string text = folge_als_text(folge);
  EXPECT_EQ(text,
            "kenn_click(14); x_click(1); invertieren_click; B_swClick; B_yClick; B_xyClick; "
            "koeff; konstruktion; schritte(187); kenn_click(-1); A_feld(355); B_feld(-1200); "
            "A_B_standard; eigene_formel(3); eigene_tabelle(1)");
  EXPECT_EQ(folge_aus_text(text), folge);
  EXPECT_EQ(folge_aus_text(" koeff ;kenn_click(3) "),
            (std::vector<TAktion>{{A::koeff, 0}, {A::kurve, 3}}));
  EXPECT_EQ(folge_aus_text(""), std::vector<TAktion>{});
  for (const char* falsch : {"koef", "kenn_click", "kenn_click()", "kenn_click(x)", "koeff(1)",
                             "koeff; ; koeff", "B_swClick;;"}) {
    EXPECT_FALSE(folge_aus_text(falsch)) << falsch;
  }
}

// ---- the checks catch what they are for --------------------------------------------------

// A disturbance that meddles with the program or its surface behind the player's back after
// one kind of action, and the check that must notice it.
struct TStoerfall {
  const char* was;
  A nach;
  Stoerung stoerung;
  const char* invariante;
};

// `folge` plays clean; with each disturbance the check named fails, after an action of its kind.
void stoerungen_pruefen(const std::vector<TAktion>& folge, const std::vector<TStoerfall>& faelle) {
  ASSERT_FALSE(abspielen(folge, referenz()));
  for (const TStoerfall& f : faelle) {
    SCOPED_TRACE(f.was);
    const Stoerung nur_nach = [&f](TProgramm& p, AufzeichnungsFlaeche& fl, const TAktion& a) {
      if (a.art == f.nach) {
        f.stoerung(p, fl, a);
      }
    };
    const std::optional<TBefund> b = abspielen(folge, referenz(), {}, nur_nach);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->invariante, f.invariante) << b->text;
    ASSERT_GE(b->aktion_nr, 1u);
    EXPECT_EQ(folge[b->aktion_nr - 1].art, f.nach);
  }
}

// Each disturbance meddles with the program or its surface behind the player's back after
// one kind of action; the check named must notice.
TEST(Zufallsspiel, ChecksCatchDisturbances) {
  const std::vector<TStoerfall> faelle = {
      {"a stray stroke on the new picture", A::y,
       [](TProgramm&, AufzeichnungsFlaeche& f, const TAktion&) {
         f.move_to(400, 300);
         f.line_to(410, 300);
       },
       "bild"},
      {"coefficients left over after a redraw", A::phase,
       [](TProgramm& p, AufzeichnungsFlaeche&, const TAktion&) { p.koeff(); },
       "tabellen-neuzeichnen"},
      {"coefficients wiped after koeff", A::koeff,
       [](TProgramm& p, AufzeichnungsFlaeche&, const TAktion&) { p.neu_zeichnen(); }, "koeff"},
      {"a stray stroke over the results", A::koeff,
       [](TProgramm&, AufzeichnungsFlaeche& f, const TAktion&) {
         f.move_to(700, 500);
         f.line_to(700, 510);
       },
       "koeff-bild"},
      {"a flag flipped by no click", A::koeff,
       [](TProgramm& p, AufzeichnungsFlaeche&, const TAktion&) { p.B_yClick(); }, "zustand"},
      {"the recording wiped without a redraw", A::koeff,
       [](TProgramm&, AufzeichnungsFlaeche& f, const TAktion&) { f.leeren(); }, "veraltet"},
      {"a construction step that also clears", A::konstruktion_weiter,
       [](TProgramm& p, AufzeichnungsFlaeche&, const TAktion&) { p.bild_loeschen(); },
       "konstruktion-bild"},
      {"the brush left solid", A::koeff,
       [](TProgramm&, AufzeichnungsFlaeche& f, const TAktion&) {
         f.pinsel_stil(PinselStil::solid);
       },
       "pinsel"},
  };
  const std::vector<TAktion> folge = {
      {A::kurve, 8},        {A::y, 0},
      {A::phase, 1},        {A::koeff, 0},
      {A::konstruktion, 0}, {A::konstruktion_weiter, 6},
      {A::xy, 0},           {A::koeff, 0},
  };
  stoerungen_pruefen(folge, faelle);
}

// The same away from the standard drive and with the own characteristic shown.
TEST(Zufallsspiel, ChecksCatchDisturbancesAwayFromTheStandard) {
  const auto halbe_amplitude = [] {
    TAussteuerung s;
    s.amplitude = 0.5L;
    return s;
  };
  const std::vector<TStoerfall> faelle = {
      {"the drive moved behind the panel's back", A::koeff,
       [&](TProgramm& p, AufzeichnungsFlaeche&, const TAktion&) {
         p.aussteuerung_setzen(halbe_amplitude());
       },
       "aussteuerung"},
      {"another own characteristic taken", A::koeff,
       [](TProgramm& p, AufzeichnungsFlaeche&, const TAktion&) {
         std::string grund;
         p.eigene_kennlinie_setzen(eigene_aus_formel("x*x", grund));
       },
       "eigene"},
      {"a stray stroke on the picture of a new drive", A::offset,
       [](TProgramm&, AufzeichnungsFlaeche& f, const TAktion&) {
         f.move_to(400, 300);
         f.line_to(410, 300);
       },
       "bild"},
      {"the results not shown again after a new drive", A::amplitude,
       [](TProgramm& p, AufzeichnungsFlaeche&, const TAktion& a) {
         if (a.wert == 300) {  // the last drive, with the results on the picture
           p.neu_zeichnen();
         }
       },
       "koeff"},
  };
  const std::vector<TAktion> folge = {
      {A::amplitude, 500},    {A::offset, 250}, {A::eigene_formel, 3}, {A::koeff, 0},
      {A::eigene_tabelle, 0}, {A::y, 0},        {A::koeff, 0},         {A::amplitude, 300},
  };
  stoerungen_pruefen(folge, faelle);
}

// Typed drives and own characteristics, with the drive and curve each sequence must leave,
// worked out by hand: the moved value stops at its range and at |B| + A = 1, a third decimal
// rounds, sqrt(x+0,5) takes bands down to -0.5 and stops the drive there, the standard drive
// is refused where it cannot take it, and results shown are shown again for a new drive.
TEST(Zufallsspiel, TypedDrivesAndOwnCurves) {
  struct Fall {
    std::vector<TAktion> folge;
    long double a, b;
    int kurve_nr;
    bool ergebnisse;
  };
  const std::vector<Fall> faelle = {
      {{{A::amplitude, 1200}}, 1, 0, 1, false},
      {{{A::offset, 300}}, 1, 0, 1, false},
      {{{A::amplitude, 20}}, 0.05L, 0, 1, false},
      {{{A::amplitude, 345}, {A::offset, 700}}, 0.35L, 0.65L, 1, false},
      {{{A::amplitude, 500}, {A::offset, -1250}}, 0.5L, -0.5L, 1, false},
      {{{A::amplitude, 500}, {A::offset, 450}, {A::amplitude, 900}}, 0.55L, 0.45L, 1, false},
      {{{A::eigene_formel, 3}}, 1, 0, 1, false},
      {{{A::amplitude, 500}, {A::eigene_formel, 3}}, 0.5L, 0, 16, false},
      {{{A::amplitude, 250}, {A::eigene_formel, 3}, {A::amplitude, 1000}}, 0.5L, 0, 16, false},
      {{{A::amplitude, 250}, {A::eigene_formel, 3}, {A::offset, -500}}, 0.25L, -0.25L, 16, false},
      {{{A::amplitude, 250}, {A::eigene_formel, 3}, {A::standard, 0}}, 0.25L, 0, 16, false},
      {{{A::amplitude, 250}, {A::eigene_formel, 3}, {A::kurve, 2}, {A::standard, 0}},
       1,
       0,
       3,
       false},
      {{{A::eigene_tabelle, 1}, {A::koeff, 0}, {A::amplitude, 504}}, 0.5L, 0, 16, true},
      {{{A::kurve, 8}, {A::koeff, 0}, {A::offset, -5}, {A::y, 0}}, 1, 0, 9, false},
      {{{A::kurve, 8}, {A::amplitude, 700}, {A::koeff, 0}, {A::offset, -295}},
       0.7L,
       -0.3L,
       9,
       true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(folge_als_text(f.folge));
    TSpiel spiel(referenz());
    ASSERT_FALSE(spiel.starten());
    for (const TAktion& a : f.folge) {
      const std::optional<TBefund> b = spiel.ausfuehren(a);
      ASSERT_FALSE(b) << aktion_als_text(a) << ": " << b->invariante << ": " << b->text;
    }
    EXPECT_EQ(spiel.programm().aussteuerung().amplitude, f.a);
    EXPECT_EQ(spiel.programm().aussteuerung().offset, f.b);
    EXPECT_EQ(spiel.programm().zustand().kurve_nr, f.kurve_nr);
    EXPECT_EQ(spiel.lauf().ergebnisse_gezeigt(), f.ergebnisse);
  }
}

// ---- the shrinker --------------------------------------------------------------------------

bool ein_minimal(const std::vector<TAktion>& folge,
                 const std::function<bool(const std::vector<TAktion>&)>& scheitert) {
  for (std::size_t i = 0; i < folge.size(); ++i) {
    std::vector<TAktion> ohne = folge;
    ohne.erase(ohne.begin() + static_cast<std::ptrdiff_t>(i));
    if (scheitert(ohne)) {
      return false;
    }
  }
  return scheitert(folge);
}

// Without the program: a predicate that needs three actions in order, hidden in 500.
TEST(Verkleinern, KeepsOnlyWhatTheFailureNeeds) {
  const auto scheitert = [](const std::vector<TAktion>& f) {
    const TAktion kette[] = {{A::invertieren, 0}, {A::kurve, 5}, {A::koeff, 0}};
    std::size_t gefunden = 0;
    for (const TAktion& a : f) {
      if (gefunden < 3 && a == kette[gefunden]) {
        ++gefunden;
      }
    }
    return gefunden == 3;
  };
  std::vector<TAktion> lang;
  for (int i = 0; i < 500; ++i) {
    lang.push_back({static_cast<A>(i % 9), i % 13});
    if (i == 100) lang.push_back({A::invertieren, 0});
    if (i == 311) lang.push_back({A::kurve, 5});
    if (i == 499) lang.push_back({A::koeff, 0});
  }
  ASSERT_TRUE(scheitert(lang));
  const std::vector<TAktion> kurz = verkleinern(lang, scheitert);
  EXPECT_EQ(kurz, (std::vector<TAktion>{{A::invertieren, 0}, {A::kurve, 5}, {A::koeff, 0}}));

  // A failure that needs nothing shrinks to nothing; one that needs one action to it.
  EXPECT_TRUE(verkleinern(lang, [](const std::vector<TAktion>&) { return true; }).empty());
  const auto mit_koeff = [](const std::vector<TAktion>& f) {
    return std::find(f.begin(), f.end(), TAktion{A::koeff, 0}) != f.end();
  };
  EXPECT_EQ(verkleinern(lang, mit_koeff), (std::vector<TAktion>{{A::koeff, 0}}));
}

// A deliberate fault injected through the extra check is found by the random run, and the
// report gives the seed and the shortest sequence that shows it.
TEST(Verkleinern, InjectedFaultShrinksToItsCause) {
  struct Fall {
    const char* was;
    Zusatzpruefung fehler;
    std::vector<TAktion> erwartet;  // in some order, last action last
  };
  const std::vector<Fall> faelle = {
      {"curve 6 right after an invert",
       [](const std::optional<TAktion>& vorige, const TAktion& a,
          const TProgramm&) -> std::optional<std::string> {
         if (vorige && vorige->art == A::invertieren && a == TAktion{A::kurve, 5}) {
           return "curve 6 after invert";
         }
         return std::nullopt;
       },
       {{A::invertieren, 0}, {A::kurve, 5}}},
      {"koeff on curve 9 with cosine input in the x/y labelling",
       [](const std::optional<TAktion>&, const TAktion& a,
          const TProgramm& p) -> std::optional<std::string> {
         if (a.art == A::koeff && p.zustand().kurve_nr == 9 && p.eingang() == Eingang::kosinus &&
             p.zustand().xy_modus) {
           return "koeff 9 cos xy";
         }
         return std::nullopt;
       },
       {{A::xy, 0}, {A::kurve, 8}, {A::phase, 1}, {A::koeff, 0}}},
      {"koeff in monochrome without the output trace",
       [](const std::optional<TAktion>&, const TAktion& a,
          const TProgramm& p) -> std::optional<std::string> {
         if (a.art == A::koeff && !p.zustand().farbig && !p.zustand().y_zeigen) {
           return "koeff mono no trace";
         }
         return std::nullopt;
       },
       {{A::invertieren, 0}, {A::sw, 0}, {A::y, 0}, {A::koeff, 0}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    TLaufOptionen o;
    o.zusatz = f.fehler;
    const TLaufErgebnis e = zufallslauf(4711, 3000, referenz(), o);
    ASSERT_TRUE(e.befund);
    EXPECT_EQ(e.befund->invariante, "zusatz");
    ASSERT_TRUE(e.befund_kuerzeste);
    EXPECT_EQ(e.befund_kuerzeste->invariante, "zusatz");
    EXPECT_EQ(e.befund_kuerzeste->aktion_nr, e.kuerzeste.size());

    // The expected actions in some order, the trigger last.
    ASSERT_EQ(e.kuerzeste.size(), f.erwartet.size()) << folge_als_text(e.kuerzeste);
    EXPECT_EQ(e.kuerzeste.back().art, f.erwartet.back().art);
    const auto sortiert = [](std::vector<TAktion> v) {
      std::sort(v.begin(), v.end(), [](const TAktion& x, const TAktion& y) {
        return std::tie(x.art, x.wert) < std::tie(y.art, y.wert);
      });
      return v;
    };
    EXPECT_EQ(sortiert(e.kuerzeste), sortiert(f.erwartet)) << folge_als_text(e.kuerzeste);
    EXPECT_TRUE(ein_minimal(e.kuerzeste, [&](const std::vector<TAktion>& k) {
      const std::optional<TBefund> b = abspielen(k, referenz(), f.fehler);
      return b && b->invariante == "zusatz";
    }));

    const std::string text = bericht(e);
    EXPECT_NE(text.find("seed 4711"), std::string::npos) << text;
    EXPECT_NE(text.find(folge_als_text(e.kuerzeste)), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace fk::zufall
