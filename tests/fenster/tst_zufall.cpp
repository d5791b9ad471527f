// Randomized use of the real window: seeded sequences of clicks and key presses on TForm1's
// controls, constructions interrupted at any stroke, the window closed at any moment. After
// every action the controls, the palette, the picture and the coefficients are checked
// against what the clicks so far must have produced.
//
// FK_FENSTER_ZUFALL_AKTIONEN raises the number of actions per seed, FK_FENSTER_ZUFALL_SEED
// plays one other seed, FK_FENSTER_ZUFALL_FOLGE replays a reported sequence (the text after
// "Folge:" in a failure report; the window's pauses are its first item).

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fenster/anwendung.h"
#include "fenster/eigene_dialog.h"
#include "hilfen.h"
#include "zufallsspiel.h"

using namespace fk;
using fk::test::TFensterProbe;

namespace {

// ---------------------------------------------------------------------------------------
// Actions

enum class Art {
  taste,        // Up (0) or Down (1) on the curve selector's edit field
  liste,        // the list opened by its arrow, item `wert` chosen with the keys; -1: Escape
  phase,        // click on the indicator of item `wert` of the phase selector
  invertieren,  // B_invertieren
  sw,           // B_sw, only while it is visible
  y,            // B_y
  xy,           // B_xy
  koeff,        // B_kenn
  linien,       // B_linien
  warten,       // the event loop runs: `wert` passes, or `wert` · 40 ms with real pauses
  schliessen,   // bit 0: by the title bar's close box instead of Bende; bit 1: the next
                // window has real pauses. A fresh window takes over at once.
};

struct TAktion {
  Art art = Art::koeff;
  int wert = 0;
};

struct TName {
  Art art;
  const char* name;
  bool mit_wert;
};
constexpr std::array<TName, 11> namen{{
    {Art::taste, "taste", true},
    {Art::liste, "liste", true},
    {Art::phase, "phase", true},
    {Art::invertieren, "invertieren", false},
    {Art::sw, "sw", false},
    {Art::y, "y", false},
    {Art::xy, "xy", false},
    {Art::koeff, "koeff", false},
    {Art::linien, "linien", false},
    {Art::warten, "warten", true},
    {Art::schliessen, "schliessen", true},
}};

std::string als_text(const TAktion& a) {
  for (const TName& n : namen) {
    if (n.art == a.art) {
      return n.mit_wert ? std::string(n.name) + "(" + std::to_string(a.wert) + ")" : n.name;
    }
  }
  return "?";
}

// A sequence as text: "pausen(0); linien; warten(3); koeff; ...".
std::string folge_als_text(bool pausen, const std::vector<TAktion>& folge) {
  std::string t = pausen ? "pausen(1)" : "pausen(0)";
  for (const TAktion& a : folge) t += "; " + als_text(a);
  return t;
}

std::optional<std::pair<bool, std::vector<TAktion>>> folge_aus_text(const std::string& text) {
  std::vector<std::string> teile;
  std::stringstream s(text);
  for (std::string teil; std::getline(s, teil, ';');) {
    const auto a = teil.find_first_not_of(" \t\n");
    const auto e = teil.find_last_not_of(" \t\n");
    if (a != std::string::npos) teile.push_back(teil.substr(a, e - a + 1));
  }
  if (teile.empty() || (teile[0] != "pausen(0)" && teile[0] != "pausen(1)")) return std::nullopt;
  std::vector<TAktion> folge;
  for (std::size_t i = 1; i < teile.size(); ++i) {
    const std::string& t = teile[i];
    const std::string name = t.substr(0, t.find('('));
    bool gefunden = false;
    for (const TName& n : namen) {
      if (name != n.name) continue;
      TAktion a{n.art, 0};
      if (n.mit_wert) {
        if (t.size() < name.size() + 3 || t.back() != ')') return std::nullopt;
        a.wert = std::atoi(t.substr(name.size() + 1).c_str());
      } else if (t != name) {
        return std::nullopt;
      }
      folge.push_back(a);
      gefunden = true;
    }
    if (!gefunden) return std::nullopt;
  }
  return std::make_pair(teile[0] == "pausen(1)", folge);
}

// ---------------------------------------------------------------------------------------
// What the clicks must have produced, written down independently of the program

constexpr TColor schwarz = 0x000000, weiss = 0xFFFFFF;

// Entries in declared order, then the window colour.
struct TPalettenZeile {
  std::array<TColor, 7> eintraege;
  TColor fenster;
};
constexpr TPalettenZeile farbig_auf_schwarz{
    {0xFFFFFF, 0xFF00FF, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x00FFFF, 0xFFFF00}, schwarz};
constexpr TPalettenZeile farbig_auf_weiss{
    {0x000000, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0, 0x0000FF, 0xFF0000}, weiss};
constexpr TPalettenZeile einfarbig{{0, 0, 0, 0, 0, 0, 0}, weiss};

const char* const text_sin_ui = "u ( t ) = 1 V · sin ( w1 · t )";
const char* const text_cos_ui = "u ( t ) = 1 V · cos ( w1 · t )";
const char* const text_sin_xy = "x ( t ) = sin ( w1 · t )";
const char* const text_cos_xy = "x ( t ) = cos ( w1 · t )";

// Something the window draws over the picture of the last redraw: the results, or the
// construction's steps [von, bis).
struct TUeber {
  bool koeff = false;
  std::size_t von = 0, bis = 0;
};

struct TModell {
  zufall::TReferenz::TSchluessel zustand;  // curve, phase, labelling, palette, output trace
  bool b_sw = false;                       // the first redraw hides it
  std::vector<TUeber> ueber;               // since the last redraw, in drawing order
  bool koeff_gezeigt = false;
  bool laeuft = false;  // a construction is being played
  std::size_t schritte = 0, stand = 0;

  const TPalettenZeile& palette() const {
    if (!zustand.farbig) return einfarbig;
    return zustand.invertiert ? farbig_auf_weiss : farbig_auf_schwarz;
  }
  // The palette just applied by a redraw decides B_sw: hidden on black, shown on white,
  // left alone in monochrome.
  void neu_gezeichnet() {
    if (zustand.farbig) b_sw = zustand.invertiert;
    ueber.clear();
    koeff_gezeigt = false;
    laeuft = false;
  }
};

std::string farbe_text(TColor c) {
  char t[8];
  std::snprintf(t, sizeof t, "#%06X", static_cast<unsigned>(c & 0xFFFFFFu));
  return t;
}

TColor rolle(const QWidget* w, QPalette::ColorRole r) {
  return w->palette().color(r).rgb() & 0xFFFFFFu;
}

// The program on a raster surface of its own, started and brought to the display state by
// the ordinary handlers, then given the same clicks since the last redraw as the window.
QImage referenzbild(const TModell& m) {
  RasterFlaeche flaeche(client_breite, client_hoehe);
  TProgramm p(flaeche);
  p.starten();
  for (const zufall::TAktion& a : zufall::weg_zu(m.zustand)) {
    switch (a.art) {
      case zufall::AktionsArt::kurve:
        p.kenn_click(a.wert);
        break;
      case zufall::AktionsArt::phase:
        p.x_click(a.wert);
        break;
      case zufall::AktionsArt::invertieren:
        p.invertieren_click();
        break;
      case zufall::AktionsArt::sw:
        p.B_swClick();
        break;
      case zufall::AktionsArt::y:
        p.B_yClick();
        break;
      case zufall::AktionsArt::xy:
        p.B_xyClick();
        break;
      default:
        break;
    }
  }
  const std::vector<TKonstruktionsSchritt> schritte = p.konstruktion();
  for (const TUeber& u : m.ueber) {
    if (u.koeff) {
      p.koeff();
    } else {
      for (std::size_t i = u.von; i < u.bis; ++i) p.schritt_zeichnen(schritte[i]);
    }
  }
  return rasterbild(flaeche);
}

std::string bild_unterschied(const QImage& ist, const QImage& soll) {
  if (ist.size() != soll.size()) return "picture of another size";
  const QImage a = ist.convertToFormat(QImage::Format_RGB32);
  const QImage b = soll.convertToFormat(QImage::Format_RGB32);
  std::size_t anzahl = 0;
  QPoint erster(-1, -1);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        if (anzahl++ == 0) erster = QPoint(x, y);
      }
    }
  }
  std::ostringstream t;
  t << anzahl << " pixels differ, the first at (" << erster.x() << ", " << erster.y()
    << "): " << farbe_text(a.pixel(erster)) << " instead of " << farbe_text(b.pixel(erster));
  return t.str();
}

// What the window shows equals its back buffer wherever no visible control covers it (the
// same check as test::zeigt_bild, line by line, so that it can run after every action).
std::optional<std::string> zeigt_nicht_sein_bild(TForm1& f) {
  const QImage gezeigt = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage bild = f.bild().convertToFormat(QImage::Format_RGB32);
  if (gezeigt.size() != bild.size()) return "the window shows a picture of another size";
  std::vector<QRect> controls;
  const QWidget* alle[] = {f.Bende,          f.B_invertieren, f.CB_kenn,  f.rg_x,
                           f.B_kenn,         f.B_xy,          f.B_linien, f.B_sw,
                           f.B_aussteuerung, f.B_y,           f.B_db,     f.konstruktion_hinweis,
                           f.hilfe_knopf};
  for (const QWidget* w : alle) {
    if (w->isVisible()) controls.push_back(w->geometry());
  }
  for (int y = 0; y < bild.height(); ++y) {
    const auto* g = reinterpret_cast<const QRgb*>(gezeigt.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
    for (int x = 0; x < bild.width(); ++x) {
      if (g[x] == b[x]) continue;
      bool verdeckt = false;
      for (const QRect& r : controls) verdeckt = verdeckt || r.contains(x, y);
      if (!verdeckt) {
        return "the window shows " + farbe_text(g[x]) + " at (" + std::to_string(x) + ", " +
               std::to_string(y) + "), its picture " + farbe_text(b[x]);
      }
    }
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// One window after another, driven by real input events

// How the constructions went, to see that the sequences reach what they should.
struct TZahlen {
  std::size_t gestartet = 0;
  std::array<std::size_t, 2> unterbrochen{};  // before, after the first pause
  std::size_t fertig = 0;
  std::size_t koeff_waehrend = 0;
  std::size_t geschlossen_waehrend = 0;
  std::size_t fenster = 1;
};

// Meddles with the window behind the player's back after action `nr` (1-based), to show
// that the checks see it.
using Stoerung = std::function<void(TForm1& f, std::size_t nr)>;

class TSpieler {
 public:
  TSpieler(bool pausen, zufall::TReferenz& frisch, Stoerung stoerung = {})
      : frisch_(frisch), stoerung_(std::move(stoerung)), pausen_(pausen) {}

  std::optional<std::string> starten() {
    probe_.reset();
    probe_ = std::make_unique<TFensterProbe>(test::normaler_bildschirm(), pausen_);
    form().create_form();
    if (!QTest::qWaitForWindowExposed(&form())) return "the window was not shown";
    if (!probe_->hinweise.empty()) return "a start-up notice on a normal screen";
    modell_ = TModell{};
    modell_.neu_gezeichnet();
    return pruefen(/*bildschirm=*/true);
  }

  std::optional<std::string> ausfuehren(const TAktion& a) {
    ++nr_;
    if (auto f = nachziehen()) return f;
    TForm1& f = form();
    TModell& m = modell_;
    switch (a.art) {
      case Art::taste: {
        QTest::mouseClick(f.CB_kenn->lineEdit(), Qt::LeftButton);
        QTest::keyClick(f.CB_kenn, a.wert == 0 ? Qt::Key_Up : Qt::Key_Down);
        const int neu = m.zustand.kurve + (a.wert == 0 ? -1 : 1);
        if (neu >= 0 && neu < 15) kurve(neu);  // at the first item the key does nothing
        if (neu == 15) {
          // The last item opens the own characteristic's dialog; Escape changes nothing.
          TEigeneDialog* d = f.eigene_dialog();
          if (!d->isVisible()) return "the sixteenth item did not open its dialog";
          QTest::keyClick(d->formel_feld, Qt::Key_Escape);
          if (d->isVisible()) return "Escape did not close the own characteristic's dialog";
        }
        break;
      }
      case Art::liste: {
        QStyleOptionComboBox opt;
        opt.initFrom(f.CB_kenn);
        opt.editable = true;
        const QRect pfeil = f.CB_kenn->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                               QStyle::SC_ComboBoxArrow, f.CB_kenn);
        QAbstractItemView* liste = f.CB_kenn->view();
        const bool maus = a.wert >= 15;
        if (maus) {
          // The list takes no click on an item until a double-click time after it was last
          // opened with the mouse; no user is that quick.
          const qint64 rest = QApplication::doubleClickInterval() - seit_pfeil_.elapsed();
          if (seit_pfeil_.isValid() && rest >= 0) QTest::qWait(static_cast<int>(rest) + 20);
          QTest::mouseClick(f.CB_kenn->lineEdit(), Qt::LeftButton);
          QTest::keyClick(f.CB_kenn, Qt::Key_F4);
        } else {
          QTest::mouseClick(f.CB_kenn, Qt::LeftButton, Qt::NoModifier, pfeil.center());
          seit_pfeil_.start();
        }
        if (!liste->isVisible()) return "the list did not open";
        if (liste->currentIndex().row() != m.zustand.kurve) {
          return "the open list is not on the selected curve";
        }
        if (maus) {
          const QRect zeile = liste->visualRect(f.CB_kenn->model()->index(a.wert - 15, 0));
          QTest::mouseMove(liste->viewport(), zeile.center());
          QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, zeile.center());
          kurve(a.wert - 15);
        } else if (a.wert < 0) {
          QTest::keyClick(liste, Qt::Key_Escape);
        } else {
          const bool ab = a.wert > m.zustand.kurve;
          for (int i = m.zustand.kurve; i != a.wert; i += ab ? 1 : -1) {
            QTest::keyClick(liste, ab ? Qt::Key_Down : Qt::Key_Up);
          }
          QTest::keyClick(liste, Qt::Key_Return);
          kurve(a.wert);  // also the item already selected: a choice, so a redraw
        }
        if (liste->isVisible()) return "the list stayed open";
        break;
      }
      case Art::phase:
        test::radio_klicken(f.rg_x_item(a.wert));
        if (a.wert != m.zustand.phase) {  // the selected item again changes nothing
          m.zustand.phase = a.wert;
          neu();
        }
        break;
      case Art::invertieren:
        QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
        m.zustand.invertiert = !m.zustand.invertiert;
        neu();
        break;
      case Art::sw:
        if (f.B_sw->isHidden()) break;  // only in a shortened sequence: nothing to click
        QTest::mouseClick(f.B_sw, Qt::LeftButton);
        m.zustand.farbig = !m.zustand.farbig;
        neu();
        break;
      case Art::y:
        QTest::mouseClick(f.B_y, Qt::LeftButton);
        m.zustand.y_zeigen = !m.zustand.y_zeigen;
        neu();
        break;
      case Art::xy:
        QTest::mouseClick(f.B_xy, Qt::LeftButton);
        m.zustand.xy = !m.zustand.xy;
        neu();
        break;
      case Art::koeff: {
        const std::size_t vorher = f.konstruktion_stand();
        QTest::mouseClick(f.B_kenn, Qt::LeftButton);
        // Input events alone run no timer, so the results go between two known steps.
        if (f.konstruktion_stand() != vorher) return "the construction moved during the click";
        m.ueber.push_back({true, 0, 0});
        m.koeff_gezeigt = true;
        if (m.laeuft) ++zahlen_.koeff_waehrend;
        break;
      }
      case Art::linien:
        QTest::mouseClick(f.B_linien, Qt::LeftButton);
        if (!m.laeuft) {  // a click while it runs does nothing
          m.laeuft = true;
          m.stand = 0;
          const auto& schritte = frisch_.konstruktion(m.zustand.kurve, m.zustand.phase);
          m.schritte = schritte.size();
          erste_pause_ = 0;
          while (schritte[erste_pause_].art != TKonstruktionsSchritt::Art::pause) ++erste_pause_;
          ++zahlen_.gestartet;
          if (!f.konstruktion_laeuft()) return "the construction did not start";
        }
        break;
      case Art::warten:
        if (pausen_) {
          QTest::qWait(40 * a.wert);
        } else {
          for (int i = 0; i < a.wert; ++i) QCoreApplication::processEvents();
        }
        break;
      case Art::schliessen:
        return schliessen(a.wert);
    }
    if (stoerung_) stoerung_(f, nr_);
    return pruefen(/*bildschirm=*/true);
  }

  bool b_sw_sichtbar() const { return modell_.b_sw; }
  bool pausen() const { return pausen_; }
  bool konstruktion_laeuft() const { return modell_.laeuft; }
  const TZahlen& zahlen() const { return zahlen_; }

 private:
  TForm1& form() { return *probe_->form; }

  void kurve(int nr) {
    modell_.zustand.kurve = nr;
    neu();
  }

  // A redraw: it stops a running construction wherever it is.
  void neu() {
    if (modell_.laeuft) ++zahlen_.unterbrochen[modell_.stand <= erste_pause_ + 1 ? 0 : 1];
    modell_.neu_gezeichnet();
  }

  // Takes in the steps the window has played since the last look.
  std::optional<std::string> nachziehen() {
    TForm1& f = form();
    TModell& m = modell_;
    if (!m.laeuft) {
      if (f.konstruktion_laeuft()) return "a construction runs that was stopped or never started";
      return std::nullopt;
    }
    const std::size_t stand = f.konstruktion_laeuft() ? f.konstruktion_stand() : m.schritte;
    if (stand < m.stand || stand > m.schritte) return "the construction jumped back or overran";
    if (stand > m.stand) {
      if (!m.ueber.empty() && !m.ueber.back().koeff && m.ueber.back().bis == m.stand) {
        m.ueber.back().bis = stand;
      } else {
        m.ueber.push_back({false, m.stand, stand});
      }
      m.stand = stand;
    }
    if (!f.konstruktion_laeuft()) {
      m.laeuft = false;
      ++zahlen_.fertig;
    }
    return std::nullopt;
  }

  std::optional<std::string> schliessen(int wert) {
    TForm1& f = form();
    const QImage vorher = f.bild();
    const bool lief = f.konstruktion_laeuft();
    if (lief) ++zahlen_.geschlossen_waehrend;
    if ((wert & 1) != 0) {
      f.windowHandle()->close();  // what the title bar's close box asks of the window
    } else {
      QTest::mouseClick(f.Bende, Qt::LeftButton);
    }
    if (f.isVisible()) return "the window is still open";
    if (f.konstruktion_laeuft()) return "the construction still runs in the closed window";
    // A stray timer of the construction would draw within its longest pause.
    if (lief && pausen_) {
      QTest::qWait(400);
    } else {
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    if (f.bild() != vorher) return "the closed window's picture changed";
    pausen_ = (wert & 2) != 0;
    ++zahlen_.fenster;
    return starten();
  }

  std::optional<std::string> pruefen(bool bildschirm) {
    if (auto fehler = nachziehen()) return fehler;
    TForm1& f = form();
    const TModell& m = modell_;
    const TProgramm& p = f.programm();
    const zufall::TReferenz::TSchluessel& z = m.zustand;
    std::ostringstream t;

    // The program's state follows the clicks.
    const TAnzeigeZustand& a = p.zustand();
    if (a.kurve_nr != z.kurve + 1 || p.bedienelemente().rg_x_index != z.phase ||
        a.xy_modus != z.xy || a.farbig != z.farbig || a.invertiert != z.invertiert ||
        a.y_zeigen != z.y_zeigen) {
      t << "program state: curve " << int{a.kurve_nr} << " phase " << p.bedienelemente().rg_x_index
        << " xy " << a.xy_modus << " farbig " << a.farbig << " invertiert " << a.invertiert << " y "
        << a.y_zeigen << "; expected curve " << z.kurve + 1 << " phase " << z.phase << " xy "
        << z.xy << " farbig " << z.farbig << " invertiert " << z.invertiert << " y " << z.y_zeigen;
      return t.str();
    }

    // The controls mirror it.
    if (f.CB_kenn->currentIndex() != z.kurve || f.CB_kenn->count() != 16) {
      t << "curve selector on item " << f.CB_kenn->currentIndex() << " of " << f.CB_kenn->count()
        << ", expected " << z.kurve;
      return t.str();
    }
    const QString sin_text = QString::fromUtf8(z.xy ? text_sin_xy : text_sin_ui);
    const QString cos_text = QString::fromUtf8(z.xy ? text_cos_xy : text_cos_ui);
    if (f.rg_x_item(0)->text() != sin_text || f.rg_x_item(1)->text() != cos_text) {
      return "phase selector reads \"" + f.rg_x_item(0)->text().toStdString() + "\", \"" +
             f.rg_x_item(1)->text().toStdString() + "\"";
    }
    if (!f.rg_x_item(z.phase)->isChecked() || f.rg_x_item(1 - z.phase)->isChecked()) {
      t << "phase selector: item " << z.phase << " is not the only one selected";
      return t.str();
    }
    if (f.B_sw->isHidden() == m.b_sw || f.B_y->isHidden()) {
      t << "B_sw " << (f.B_sw->isHidden() ? "hidden" : "visible") << ", expected "
        << (m.b_sw ? "visible" : "hidden") << "; B_y " << (f.B_y->isHidden() ? "hidden" : "shown");
      return t.str();
    }
    if (!f.isVisible()) return "the window is not visible";

    // The palette and the window colour.
    const TPalettenZeile& soll = m.palette();
    const TFarbPalette& pal = p.palette();
    const std::array<TColor, 7> ist{pal.farbe_text, pal.farbe_kurve,  pal.farbe_konstruktion,
                                    pal.farbe_null, pal.farbe_gitter, pal.farbe_x,
                                    pal.farbe_y};
    for (std::size_t i = 0; i < ist.size(); ++i) {
      if (ist[i] != soll.eintraege[i]) {
        t << "palette entry " << i << " is " << farbe_text(ist[i]) << ", expected "
          << farbe_text(soll.eintraege[i]);
        return t.str();
      }
    }
    const TColor text = soll.eintraege[0];
    const std::array<std::pair<const char*, TColor>, 6> farben{{
        {"window colour of rg_x", rolle(f.rg_x, QPalette::Window) ^ soll.fenster},
        {"text colour of rg_x", rolle(f.rg_x_item(0), QPalette::WindowText) ^ text},
        {"window colour of Label1", rolle(f.Label1, QPalette::Window) ^ soll.fenster},
        {"field colour of CB_kenn", rolle(f.CB_kenn, QPalette::Base) ^ soll.fenster},
        {"text colour of CB_kenn", rolle(f.CB_kenn, QPalette::Text) ^ text},
        {"program's window colour", p.bedienelemente().fenster_farbe ^ soll.fenster},
    }};
    for (const auto& [name, abweichung] : farben) {
      if (abweichung != 0) return std::string(name) + " is wrong";
    }

    // After the coefficient button the analysis equals a fresh program's.
    if (m.koeff_gezeigt) {
      const auto& w = frisch_.koeff_werte(z.kurve, z.phase);
      // a[201] and b[201] only take the last term of an odd series and outlive the reset.
      for (int n = 0; n <= n_ordnung_max; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (p.tabellen().a[i] != w.tabellen.a[i] ||
            (n > 0 && p.tabellen().b[i] != w.tabellen.b[i])) {
          t << "coefficients of order " << n << " differ from a fresh program's";
          return t.str();
        }
      }
      if (p.kennwerte().effektivwert != w.kennwerte.effektivwert ||
          p.kennwerte().klirrfaktor != w.kennwerte.klirrfaktor) {
        return "characteristic values differ from a fresh program's";
      }
    }
    // The picture: a fresh program given the same clicks, pixel for pixel.
    const QImage soll_bild = referenzbild(m);
    if (f.bild() != soll_bild) return "picture: " + bild_unterschied(f.bild(), soll_bild);
    // What the window shows (only now and then: grabbing the window is slow).
    if (bildschirm) {
      if (auto fehler = zeigt_nicht_sein_bild(f)) return fehler;
    }

    return std::nullopt;
  }

  zufall::TReferenz& frisch_;
  Stoerung stoerung_;
  bool pausen_;
  std::unique_ptr<TFensterProbe> probe_;
  TModell modell_;
  std::size_t erste_pause_ = 0;  // index of the construction's first pause
  std::size_t nr_ = 0;
  QElapsedTimer seit_pfeil_;  // since the list was last opened by its arrow
  TZahlen zahlen_;
};

struct TBefund {
  std::size_t nr = 0;  // 1-based; 0: the first window's start
  std::string text;
};

std::optional<TBefund> abspielen(bool pausen, const std::vector<TAktion>& folge,
                                 zufall::TReferenz& frisch, const Stoerung& stoerung = {}) {
  TSpieler s(pausen, frisch, stoerung);
  if (auto f = s.starten()) return TBefund{0, *f};
  for (std::size_t i = 0; i < folge.size(); ++i) {
    if (auto f = s.ausfuehren(folge[i])) return TBefund{i + 1, *f};
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Drawing actions

class TGenerator {
 public:
  explicit TGenerator(std::uint64_t seed) : zufall_(seed) {}

  // Below n, from the generator's raw output, the same on every platform.
  int bis(int n) { return static_cast<int>(zufall_() % static_cast<std::uint64_t>(n)); }

  TAktion naechste(const TSpieler& s) {
    struct TGewicht {
      Art art;
      int gewicht;
    };
    // Constructions and the results often, so that many are interrupted; closing rarely.
    constexpr std::array<TGewicht, 11> gewichte{{{Art::taste, 7},
                                                 {Art::liste, 6},
                                                 {Art::phase, 8},
                                                 {Art::invertieren, 7},
                                                 {Art::sw, 8},
                                                 {Art::y, 5},
                                                 {Art::xy, 5},
                                                 {Art::koeff, 11},
                                                 {Art::linien, 13},
                                                 {Art::warten, 12},
                                                 {Art::schliessen, 2}}};
    // While a construction runs without pauses, waiting is likelier, so that it is stopped
    // at every stage. (With real pauses each wait costs real time.)
    const auto gewicht = [&](const TGewicht& g) {
      const bool oefter = g.art == Art::warten && s.konstruktion_laeuft() && !s.pausen();
      return oefter ? 3 * g.gewicht : g.gewicht;
    };
    for (;;) {
      int summe = 0;
      for (const TGewicht& g : gewichte) summe += gewicht(g);
      int w = bis(summe);
      Art art = Art::koeff;
      for (const TGewicht& g : gewichte) {
        if (w < gewicht(g)) {
          art = g.art;
          break;
        }
        w -= gewicht(g);
      }
      switch (art) {
        case Art::taste:
          return {art, bis(2)};
        case Art::liste:
          return {art, bis(31) - 1};
        case Art::phase:
          return {art, bis(2)};
        case Art::sw:
          if (!s.b_sw_sichtbar()) continue;
          return {art, 0};
        case Art::warten:
          // With real pauses 40 or 80 ms, or 360 ms, just past a short pause. Without, each
          // pass of the event loop plays about one pause of the 68: a few passes, or now and
          // then enough to reach or nearly reach the end.
          if (s.pausen()) return {art, bis(3) == 0 ? 9 : 1 + bis(2)};
          return {art, bis(4) == 0 ? 50 + bis(40) : 1 + bis(8)};
        case Art::schliessen:
          // Most windows play without pauses; some with the real ones.
          return {art, bis(2) + (bis(3) == 0 ? 2 : 0)};
        default:
          return {art, 0};
      }
    }
  }

 private:
  std::mt19937_64 zufall_;
};

// Removes chunks of actions while the shorter sequence still fails with the same text,
// within a time budget.
std::vector<TAktion> verkleinern(bool pausen, std::vector<TAktion> folge, const std::string& fehler,
                                 zufall::TReferenz& frisch) {
  QElapsedTimer uhr;
  uhr.start();
  const auto scheitert = [&](const std::vector<TAktion>& f) {
    const auto b = abspielen(pausen, f, frisch);
    return b && b->text == fehler;
  };
  for (std::size_t stueck = folge.size() / 2; stueck >= 1 && uhr.elapsed() < 30000;) {
    bool weg = false;
    for (std::size_t von = 0; von + stueck <= folge.size() && uhr.elapsed() < 30000;) {
      std::vector<TAktion> kuerzer(folge.begin(), folge.begin() + static_cast<long>(von));
      kuerzer.insert(kuerzer.end(), folge.begin() + static_cast<long>(von + stueck), folge.end());
      if (scheitert(kuerzer)) {
        folge = std::move(kuerzer);
        weg = true;
      } else {
        von += stueck;
      }
    }
    if (!weg) stueck /= 2;
  }
  return folge;
}

std::uint64_t aus_umgebung(const char* name, std::uint64_t vorgabe) {
  const QByteArray wert = qgetenv(name);
  return wert.isEmpty() ? vorgabe : std::strtoull(wert.constData(), nullptr, 10);
}

}  // namespace

Q_DECLARE_METATYPE(Stoerung)

class TestZufall : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }

  void folge_als_text_hin_und_zurueck();
  void pruefungen_sehen_stoerungen_data();
  void pruefungen_sehen_stoerungen();
  void zufaellige_bedienung_data();
  void zufaellige_bedienung();
  void laeufe_erreichen_jede_lage();
  void gemeldete_folge();

 private:
  zufall::TReferenz frisch_;
  std::array<std::size_t, namen.size()> je_art_{};
  TZahlen zahlen_;  // of all runs together
  std::size_t aktionen_ = 0;
};

void TestZufall::folge_als_text_hin_und_zurueck() {
  const std::vector<TAktion> folge{
      {Art::liste, -1}, {Art::warten, 17}, {Art::koeff, 0}, {Art::schliessen, 3}, {Art::phase, 1}};
  const std::string text = folge_als_text(true, folge);
  QCOMPARE(text, std::string("pausen(1); liste(-1); warten(17); koeff; schliessen(3); phase(1)"));
  const auto zurueck = folge_aus_text(text);
  QVERIFY(zurueck.has_value());
  QVERIFY(zurueck->first);
  QCOMPARE(folge_als_text(zurueck->first, zurueck->second), text);
  QVERIFY(!folge_aus_text("koeff; y").has_value());  // the pauses come first
  QVERIFY(!folge_aus_text("pausen(0); klick").has_value());
}

// Each row meddles with the window after the last action of a short sequence; the checks
// must report it there, with the expected complaint.
void TestZufall::pruefungen_sehen_stoerungen_data() {
  QTest::addColumn<QString>("folge");
  QTest::addColumn<Stoerung>("stoerung");
  QTest::addColumn<QString>("meldung");
  const auto nach_letzter = [](std::size_t letzte, std::function<void(TForm1&)> tun) {
    return Stoerung([=](TForm1& f, std::size_t nr) {
      if (nr == letzte) tun(f);
    });
  };
  QTest::newRow("stroke left after a redraw")
      << "pausen(0); linien; warten(5); y"
      << nach_letzter(
             3,
             [](TForm1& f) { f.programm().schritt_zeichnen(f.programm().konstruktion().front()); })
      << "picture:";
  QTest::newRow("results left after a redraw")
      << "pausen(0); koeff; invertieren" << nach_letzter(2, [](TForm1& f) { f.programm().koeff(); })
      << "picture:";
  QTest::newRow("construction still running after a redraw")
      << "pausen(1); linien; xy" << nach_letzter(2, [](TForm1& f) { f.B_linien->click(); })
      << "a construction runs";
  QTest::newRow("tables cleared after the results")
      << "pausen(0); koeff" << nach_letzter(1, [](TForm1& f) { f.programm().neu_zeichnen(); })
      << "coefficients of order 1";
  QTest::newRow("program state behind the controls")
      << "pausen(0); koeff" << nach_letzter(1, [](TForm1& f) { f.programm().B_yClick(); })
      << "program state";
  QTest::newRow("B_sw shown on black")
      << "pausen(0); invertieren; invertieren" << nach_letzter(2, [](TForm1& f) { f.B_sw->show(); })
      << "B_sw visible";
  QTest::newRow("curve selector not following")
      << "pausen(0); taste(1)"
      << nach_letzter(1,
                      [](TForm1& f) {
                        const QSignalBlocker still(f.CB_kenn);
                        f.CB_kenn->setCurrentIndex(5);
                      })
      << "curve selector";
  QTest::newRow("phase items with the old labelling")
      << "pausen(0); phase(1); xy"
      << nach_letzter(2, [](TForm1& f) { f.rg_x_item(1)->setText(QString::fromUtf8(text_cos_ui)); })
      << "phase selector reads";
  QTest::newRow("label keeps the old window colour")
      << "pausen(0); invertieren"
      << nach_letzter(1,
                      [](TForm1& f) {
                        QPalette p = f.Label1->palette();
                        p.setColor(QPalette::Window, Qt::black);
                        f.Label1->setPalette(p);
                      })
      << "window colour of Label1";
  QTest::newRow("something painted over the picture")
      << "pausen(0); sw"
      << nach_letzter(1,
                      [](TForm1& f) {
                        auto* fleck = new QWidget(&f);
                        fleck->setGeometry(400, 500, 20, 20);
                        fleck->setAutoFillBackground(true);
                        QPalette p = fleck->palette();
                        p.setColor(QPalette::Window, Qt::red);
                        fleck->setPalette(p);
                        fleck->show();
                      })
      << "the window shows #FF0000";
}

void TestZufall::pruefungen_sehen_stoerungen() {
  QFETCH(QString, folge);
  QFETCH(Stoerung, stoerung);
  QFETCH(QString, meldung);
  const auto f = folge_aus_text(folge.toStdString());
  QVERIFY(f.has_value());
  QVERIFY(!abspielen(f->first, f->second, frisch_).has_value());  // undisturbed it passes
  const auto befund = abspielen(f->first, f->second, frisch_, stoerung);
  QVERIFY(befund.has_value());
  QCOMPARE(befund->nr, f->second.size());
  QVERIFY2(befund->text.find(meldung.toStdString()) != std::string::npos, befund->text.c_str());
}

void TestZufall::zufaellige_bedienung_data() {
  QTest::addColumn<quint64>("seed");
  const QByteArray eigener = qgetenv("FK_FENSTER_ZUFALL_SEED");
  if (!eigener.isEmpty()) {
    QTest::newRow(("seed " + eigener).constData()) << quint64{eigener.toULongLong()};
    return;
  }
  for (quint64 seed : {20250906ull, 7ull, 31337ull}) {
    QTest::newRow(("seed " + std::to_string(seed)).c_str()) << seed;
  }
}

void TestZufall::zufaellige_bedienung() {
  QFETCH(quint64, seed);
  const std::size_t anzahl = aus_umgebung("FK_FENSTER_ZUFALL_AKTIONEN", 150);
  TGenerator gen(seed);
  const bool pausen = gen.bis(3) == 0;
  const qsizetype widgets_vorher = QApplication::allWidgets().size();
  auto spieler = std::make_unique<TSpieler>(pausen, frisch_);
  TSpieler& s = *spieler;
  std::vector<TAktion> folge;
  std::optional<TBefund> befund;
  if (auto f = s.starten()) befund = TBefund{0, *f};
  QElapsedTimer uhr;
  uhr.start();
  while (!befund && folge.size() < anzahl) {
    folge.push_back(gen.naechste(s));
    ++je_art_[static_cast<std::size_t>(folge.back().art)];
    if (auto f = s.ausfuehren(folge.back())) befund = TBefund{folge.size(), *f};
  }
  if (befund) {
    const std::string text = befund->text;
    const std::vector<TAktion> kurz = verkleinern(pausen, folge, text, frisch_);
    const std::string bericht =
        "seed " + std::to_string(seed) + ", action " + std::to_string(befund->nr) + " (" +
        (befund->nr == 0 ? std::string("start") : als_text(folge[befund->nr - 1])) + "): " + text +
        "\nFolge: " + folge_als_text(pausen, folge) +
        "\nShortest failing sequence found: " + folge_als_text(pausen, kurz);
    QFAIL(bericht.c_str());
  }
  const TZahlen& z = s.zahlen();
  qInfo(
      "seed %llu: %zu actions in %zu windows, %lld ms; %zu constructions: %zu stopped in "
      "their first stroke, %zu later, %zu finished, %zu with results drawn into them, %zu "
      "closed",
      static_cast<unsigned long long>(seed), folge.size(), z.fenster,
      static_cast<long long>(uhr.elapsed()), z.gestartet, z.unterbrochen[0], z.unterbrochen[1],
      z.fertig, z.koeff_waehrend, z.geschlossen_waehrend);
  aktionen_ += folge.size();
  zahlen_.gestartet += z.gestartet;
  zahlen_.unterbrochen[0] += z.unterbrochen[0];
  zahlen_.unterbrochen[1] += z.unterbrochen[1];
  zahlen_.fertig += z.fertig;
  zahlen_.koeff_waehrend += z.koeff_waehrend;
  zahlen_.geschlossen_waehrend += z.geschlossen_waehrend;
  // Every window closed along the way is gone with all it made: no box, list or widget
  // is left over once the last window goes too.
  spieler.reset();
  QCOMPARE(QApplication::allWidgets().size(), widgets_vorher);
}

// The runs together played every action and met every situation a construction can be in.
void TestZufall::laeufe_erreichen_jede_lage() {
  if (aktionen_ < 300) QSKIP("too few random actions to expect every situation");
  for (std::size_t i = 0; i < namen.size(); ++i) {
    QVERIFY2(je_art_[i] > 0, namen[i].name);
  }
  QVERIFY(zahlen_.unterbrochen[0] > 0);
  QVERIFY(zahlen_.unterbrochen[1] > 0);
  QVERIFY(zahlen_.fertig > 0);
  QVERIFY(zahlen_.koeff_waehrend > 0);
  QVERIFY(zahlen_.geschlossen_waehrend > 0);
}

void TestZufall::gemeldete_folge() {
  const QByteArray text = qgetenv("FK_FENSTER_ZUFALL_FOLGE");
  if (text.isEmpty()) QSKIP("FK_FENSTER_ZUFALL_FOLGE is not set");
  const auto folge = folge_aus_text(text.toStdString());
  QVERIFY2(folge.has_value(), "FK_FENSTER_ZUFALL_FOLGE is not a sequence of actions");
  if (const auto b = abspielen(folge->first, folge->second, frisch_)) {
    QFAIL(("action " + std::to_string(b->nr) + ": " + b->text).c_str());
  }
}

QTEST_MAIN(TestZufall)
#include "tst_zufall.moc"
