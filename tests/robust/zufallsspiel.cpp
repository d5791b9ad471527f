/*
 * Plays sequences of user actions on a program whose drawing is recorded, and after each action
 * compares it with a model of what the clicks should have produced. TSpiel first moves its own
 * model, then works the real program, then checks state, numbers and drawn operations in a fixed
 * order, stopping at the first broken invariant. The expected numbers and pictures come from
 * TReferenz, which brings freshly started programs to the same display state and caches their
 * results under reduced keys. zufallslauf draws the actions from a seed, and when an invariant
 * breaks it replays shorter and shorter sequences, each on a new TSpiel, as long as the same
 * invariant still breaks. Sequences can be written as text and read back, so a shrunken run can be
 * replayed.
 */
#include "zufallsspiel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <utility>

#include "analysis/tabelle.h"
#include "app/eigene_quelle.h"
#include "model/kurven.h"

namespace fk::zufall {

namespace {

constexpr int anzahl_phasen = 2;
// A snapshot's index times this distance is the index of the first action played after it;
// zufallslauf relies on that when it cuts a long run.
constexpr std::size_t raster_abstand = 256;  // actions between two snapshots of the state

// Ties an action to its text form, used in both directions: aktion_als_text searches by art,
// aktion_aus_text by name. With mit_wert set the name is followed by a number in parentheses.
struct TName {
  AktionsArt art;
  std::string_view name;
  bool mit_wert;
};
// An action needs a row here to survive the way through text: without one aktion_als_text gives
// "?", which aktion_aus_text cannot read back.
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
    {AktionsArt::amplitude, "A_feld", true},
    {AktionsArt::offset, "B_feld", true},
    {AktionsArt::standard, "A_B_standard", false},
    {AktionsArt::eigene_formel, "eigene_formel", true},
    {AktionsArt::eigene_tabelle, "eigene_tabelle", true},
}};

// A typed number of thousandths rounded to hundredths, halves away from zero.
int auf_hundertstel(int tausendstel) {
  // The sign is set aside before rounding, because integer division cuts towards zero and would
  // treat negative halves differently: 345 gives 350 / 10 = 35, -345 gives -35, 344 gives 349 / 10
  // = 34.
  const int betrag = (std::abs(tausendstel) + 5) / 10;
  return tausendstel < 0 ? -betrag : betrag;
}

// The drive is kept in whole hundredths and divided once at the end. aussteuerung_pruefen compares
// the result bit for bit with the program's, so another way of calculating, such as adding up
// steps of 0.01, could differ in the last bit and be reported.
TAussteuerung drive_aus(int a_hundertstel, int b_hundertstel) {
  TAussteuerung s;
  s.amplitude = static_cast<long double>(a_hundertstel) / 100;
  s.offset = static_cast<long double>(b_hundertstel) / 100;
  return s;
}

// The own characteristic `eigene` (see TSchluessel) read afresh, not through the panel.
std::shared_ptr<const TEigeneKennlinie> eigene_frisch(int eigene) {
  // One index covers both lists, formulas first and tables after them: if there were four
  // formulas, index 5 would be table 1. The index must not be negative, since it is cast to an
  // unsigned type.
  if (eigene < static_cast<int>(eigene_formeln.size())) {
    std::string grund;
    return eigene_aus_formel(eigene_formeln[static_cast<std::size_t>(eigene)].text, grund);
  }
  const TEigeneTabelle& t =
      eigene_tabellen[static_cast<std::size_t>(eigene) - eigene_formeln.size()];
  TTabellenFehler f;
  std::optional<TTabelle> tabelle = tabelle_lesen(t.text, f);
  // A table text that cannot be read yields a null pointer; the details in f are dropped.
  if (!tabelle) {
    return nullptr;
  }
  auto k = std::make_shared<TEigeneKennlinie>();
  k->tabelle = std::make_shared<const TTabelle>(std::move(*tabelle));
  k->tabellen_name = std::string(t.name);
  return k;
}

// Splits the index as eigene_frisch does and has the same precondition; both callers test for a
// value of at least 0 first.
std::string eigene_name(int eigene) {
  if (eigene < static_cast<int>(eigene_formeln.size())) {
    return "formula " + std::string(eigene_formeln[static_cast<std::size_t>(eigene)].text);
  }
  return "table " +
         std::string(
             eigene_tabellen[static_cast<std::size_t>(eigene) - eigene_formeln.size()].name);
}

// The result is a view into the caller's text, so that text must outlive it. A text of nothing but
// blanks becomes empty, which folge_aus_text uses to recognise the end.
std::string_view trimmen(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

// Reads one action, the reverse of aktion_als_text: " x_click(1) " gives the phase action with
// value 1. The result is empty when no name fits or the number is malformed; whether the value
// makes sense for the action is not checked here.
std::optional<TAktion> aktion_aus_text(std::string_view t) {
  t = trimmen(t);
  for (const TName& n : namen) {
    // A matching beginning is not enough: what follows must be nothing at all, or a value in
    // parentheses. Otherwise the search goes on, so a name that is the beginning of another one
    // does no harm.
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
    // Three characters are the least that can hold a value, as in "(1)"; "()" is passed over.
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
    // Six digits at most keep wert within 999999, so the multiplication below cannot overflow an
    // int. "(-)" ends here too, because nothing is left after the sign.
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

// Twenty-one significant digits are enough to tell apart two 80-bit extended values, so a mismatch
// in the last bit found by gleich is visible in the message. A negative zero is printed with its
// sign.
std::string zahl(long double x) {
  std::ostringstream s;
  s.precision(21);
  s << x;
  return s.str();
}

std::string farbe(TColor c) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string s = "#";
  // Takes four bits at a time from bit 20 down to bit 0, which gives six digits with the highest
  // first: 0xFF8000 becomes "#FF8000". Higher bits are ignored.
  for (int i = 20; i >= 0; i -= 4) {
    s += hex[(c >> i) & 0xF];
  }
  return s;
}

// Describes a display state for messages. Curves are counted from 0 in the key but from 1 in the
// text, so kurve 8 appears as "curve 9"; the drive and the own characteristic are named only when
// they depart from A = 1, B = 0 and from none.
std::string schluessel_text(const TReferenz::TSchluessel& s) {
  std::ostringstream t;
  t << "curve " << s.kurve + 1 << (s.phase == 0 ? " sine" : " cosine") << (s.xy ? " x/y" : " u/i")
    << (s.farbig ? (s.invertiert ? " white" : " black") : " mono")
    << (!s.farbig && s.invertiert ? " (inverted)" : "") << (s.y_zeigen ? "" : " no-output-trace");
  if (s.a_hundertstel != 100 || s.b_hundertstel != 0) {
    t << " A " << s.a_hundertstel << "/100 B " << s.b_hundertstel << "/100";
  }
  if (s.eigene >= 0) {
    t << " (" << eigene_name(s.eigene) << ")";
  }
  return t.str();
}

// The remaining fields keep their defaults, which makes this the base of the reduced cache keys.
TReferenz::TSchluessel nur_kurve_und_phase(int kurve, int phase) {
  TReferenz::TSchluessel s;
  s.kurve = kurve;
  s.phase = phase;
  return s;
}

// What the numbers depend on: curve, phase, drive and own characteristic (and the labelling,
// which moves the construction's strokes around the input's formula at another drive).
TReferenz::TSchluessel nur_werte(const TReferenz::TSchluessel& s, bool mit_xy) {
  TReferenz::TSchluessel w = nur_kurve_und_phase(s.kurve, s.phase);
  w.a_hundertstel = s.a_hundertstel;
  w.b_hundertstel = s.b_hundertstel;
  w.eigene = s.eigene;
  // In the standard state both labellings share one entry, and callers that pass false share it at
  // other drives as well. Colours and the output trace never enter this key, so states that differ
  // only in those use the same numbers.
  w.xy = mit_xy && !s.standard() && s.xy;
  return w;
}

// One word into the checksum (multiply-rotate; only used to compare pictures).
void mischen(std::uint64_t& h, std::uint64_t wert) {
  // The old sum goes into the product, so the order of the words matters and two swapped
  // operations give another result. The unsigned multiplications wrap around by definition.
  h = (h ^ (wert * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
  // A multiplication carries changes only towards the higher bits; this brings the high bits back
  // down so that the next word meets them.
  h ^= h >> 31;
}

// Tolerates an index past the end, so that lists of different lengths can be compared without a
// special case.
std::string op_text(const std::vector<TOperation>& ops, std::size_t i) {
  return i < ops.size() ? operation_als_zeile(ops[i]) : std::string("(none)");
}

// Where two operation lists part: "operation 17: <a> instead of <b>".
std::string erster_unterschied(const std::vector<TOperation>& ist, std::size_t ist_von,
                               const std::vector<TOperation>& soll) {
  // ist_von must not exceed ist.size(), or the unsigned subtraction would wrap to a huge count.
  // Taking the longer length lets the loop also find a list that merely stops early.
  const std::size_t n = std::max(ist.size() - ist_von, soll.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool ist_da = ist_von + i < ist.size();
    const bool soll_da = i < soll.size();
    if (ist_da && soll_da && ist[ist_von + i] == soll[i]) {
      continue;
    }
    // The number counts from ist_von, not from the start of the recording: with ist_von 3,
    // "operation 0" is the fourth one recorded.
    return "operation " + std::to_string(i) + ": " + op_text(ist, ist_von + i) + " instead of " +
           op_text(soll, i) + " (" + std::to_string(ist.size() - ist_von) + " drawn, " +
           std::to_string(soll.size()) + " expected)";
  }
  return "no difference found";
}

}  // namespace

// A program started and brought to a display state by the ordinary handlers; it serves as
// the reference and is used for nothing else.
// `vorrat`: quadrature rules made by earlier reference programs, lent to this one for its life
// (the rules are fixed numbers; making them afresh for each reference costs most of its time).
struct TFrisch {
  explicit TFrisch(const TReferenz::TSchluessel& s, TGaussVorrat* vorrat = nullptr)
      : geliehen(vorrat) {
    if (geliehen != nullptr) {
      // Done before starten() so that the lent rules are there for whatever the program calculates
      // from then on. While this object lives, *geliehen holds the new program's own store.
      std::swap(programm.gauss_vorrat(), *geliehen);
    }
    programm.starten();
    // The drive set directly, not through the panel's step.
    if (s.a_hundertstel != 100 || s.b_hundertstel != 0) {
      programm.aussteuerung_setzen(drive_aus(s.a_hundertstel, s.b_hundertstel));
    }
    for (const TAktion& a : weg_zu(s)) {
      // The recording would otherwise hold the pictures of all the steps on the way.
      flaeche.leeren();  // only the last picture is looked at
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
        case AktionsArt::eigene_formel:
          programm.eigene_kennlinie_setzen(eigene_frisch(a.wert));
          break;
        case AktionsArt::eigene_tabelle:
          // The action counts within the tables, eigene_frisch across both lists; this undoes the
          // subtraction made in weg_zu.
          programm.eigene_kennlinie_setzen(
              eigene_frisch(static_cast<int>(eigene_formeln.size()) + a.wert));
          break;
        // The amplitude and offset steps of weg_zu land here and are skipped, because the drive
        // has already been set before the loop.
        default:
          break;
      }
    }
  }
  // Hands the rules back, including those made during this program's life. The body runs before
  // the members are destroyed, so programm still exists; the lent store must still exist too.
  ~TFrisch() {
    if (geliehen != nullptr) {
      std::swap(programm.gauss_vorrat(), *geliehen);
    }
  }
  // A copy would swap the lent store a second time on destruction, and hand back the wrong rules.
  TFrisch(const TFrisch&) = delete;
  TFrisch& operator=(const TFrisch&) = delete;
  // Declared before programm, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the surface outlives the program.
  AufzeichnungsFlaeche flaeche;
  TProgramm programm{flaeche};
  // Null when nothing was lent; then the program makes its own rules and keeps them.
  TGaussVorrat* geliehen;
};

// Defined here, where TFrisch is complete, because destroying the program held in letzter_ needs
// the full type.
TReferenz::TReferenz() = default;
TReferenz::~TReferenz() = default;

// Away from the standard state the references of one display state come from one program,
// started and brought there and used for nothing else: the one made last is kept for the
// next reference of the same state.
TFrisch& TReferenz::frisch_fuer(const TSchluessel& s) {
  // The returned reference holds until the next call with a different key, which destroys this
  // program. Callers therefore copy what they need into the caches.
  if (!letzter_ || !(letzter_schluessel_ == s)) {
    // The old program must go before the new one is built: its destructor puts the quadrature
    // rules back into vorrat_, and the new constructor takes them from there. Plain assignment
    // would build the new one first, and it would find the store without them.
    letzter_.reset();
    letzter_ = std::make_unique<TFrisch>(s, &vorrat_);
    letzter_schluessel_ = s;
  }
  return *letzter_;
}

// The coefficients of a fresh program at a display state away from the standard one, and what
// its coefficient button draws there.
void TReferenz::koeff_frisch(const TSchluessel& s) {
  TFrisch& frisch = frisch_fuer(s);
  // Leaves just the operations of the coefficient button in the recording.
  frisch.flaeche.leeren();
  frisch.programm.koeff();
  // One press fills two caches with different keys: the numbers without the colours, the picture
  // with the full state. try_emplace leaves an existing entry alone, as when the same numbers were
  // already obtained under another colour.
  koeff_.try_emplace(nur_werte(s, false),
                     TKoeffWerte{frisch.programm.tabellen(), frisch.programm.kennwerte()});
  koeff_bild_.try_emplace(s, frisch.flaeche.operationen());
}

// Writes thousandths as a person would type them. A third decimal appears only when it is not
// zero: 350 gives "0,35", 1000 gives "1.00", -345 gives "-0.345".
std::string feld_text(int tausendstel) {
  const int betrag = std::abs(tausendstel);
  const int rest = betrag % 1000;
  std::string s = tausendstel < 0 ? "-" : "";
  s += std::to_string(betrag / 1000);
  // The separator follows the parity of the hundredths, so both comma and point get typed while
  // the same value always gives the same text, which a replay needs. For 350 the 35 is odd and
  // gives a comma; for 345 the 34 is even and gives a point.
  s += (betrag / 10) % 2 == 1 ? ',' : '.';
  if (rest % 10 == 0) {
    s += static_cast<char>('0' + rest / 100);
    s += static_cast<char>('0' + rest / 10 % 10);
  } else {
    s += static_cast<char>('0' + rest / 100);
    s += static_cast<char>('0' + rest / 10 % 10);
    s += static_cast<char>('0' + rest % 10);
  }
  return s;
}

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

// The separators are those folge_aus_text splits at, so the text can be fed back for a replay.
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

// An empty text is an empty sequence and a semicolon at the end is accepted, but an empty piece
// between two semicolons fails. One unreadable action rejects the whole text rather than playing a
// different sequence.
std::optional<std::vector<TAktion>> folge_aus_text(std::string_view text) {
  std::vector<TAktion> folge;
  while (!trimmen(text).empty()) {
    const std::size_t ende = text.find(';');
    // Without a further semicolon ende is npos, and substr then takes all that is left.
    const std::optional<TAktion> a = aktion_aus_text(text.substr(0, ende));
    if (!a) {
      return std::nullopt;
    }
    folge.push_back(*a);
    text = ende == std::string_view::npos ? std::string_view{} : text.substr(ende + 1);
  }
  return folge;
}

// Covers the operations from von up to but not including bis, and stops at the end of the list if
// bis lies beyond it. The number of operations is not part of the sum, so bild_pruefen compares it
// separately.
std::uint64_t pruefsumme(const std::vector<TOperation>& ops, std::size_t von, std::size_t bis) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (std::size_t i = von; i < bis && i < ops.size(); ++i) {
    const TOperation& op = ops[i];
    // Each field gets its own bits: art from 0, the pen style from 8, the brush style from 16, the
    // width from 32.
    mischen(h, static_cast<std::uint64_t>(op.art) | static_cast<std::uint64_t>(op.stil) << 8 |
                   static_cast<std::uint64_t>(op.pinsel.stil) << 16 |
                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(op.breite)) << 32);
    // Going through 32 bits first keeps a negative coordinate in its own half. Widened directly, a
    // y0 of -1 would set the upper 32 bits as well and wipe out x0.
    mischen(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(op.x0)) << 32 |
                   static_cast<std::uint32_t>(op.y0));
    mischen(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(op.x1)) << 32 |
                   static_cast<std::uint32_t>(op.y1));
    mischen(h, static_cast<std::uint64_t>(op.farbe) << 32 | op.pinsel.farbe);
    // The length goes in first, because the last word of a text is filled up with zeros and would
    // otherwise look the same as a text that really ends in zero bytes.
    mischen(h, op.text.size());
    for (std::size_t k = 0; k < op.text.size(); k += 8) {
      std::uint64_t w = 0;
      // Copies at most the bytes that remain: "Formkurve" with its nine characters gives one full
      // word and one with a single byte. The words follow the machine's byte order, so sums are
      // meant for comparison within one run.
      std::memcpy(&w, op.text.data() + k, std::min<std::size_t>(8, op.text.size() - k));
      mischen(h, w);
    }
  }
  return h;
}

// Gives the actions that lead from the state after starten() to s. It restores what the key
// describes, not a construction in progress or results on show. TFrisch uses it to build
// references, zufallslauf to replace the beginning of a long run.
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
    // Monochrome on black thus takes three actions: to white, B_sw, back to black. Monochrome on
    // white takes the first two.
    if (!s.invertiert) {
      w.push_back({AktionsArt::invertieren, 0});
    }
  }
  // A first: the target's |B| + A <= 1 holds with B still 0.
  if (s.a_hundertstel != 100) {
    // Actions carry thousandths, the key hundredths, hence the factor 10. With the target A =
    // 0.30, B = 0.70, setting B first would stop it at 0, because A = 1 leaves no room.
    w.push_back({AktionsArt::amplitude, 10 * s.a_hundertstel});
  }
  if (s.b_hundertstel != 0) {
    w.push_back({AktionsArt::offset, 10 * s.b_hundertstel});
  }
  const int formeln = static_cast<int>(eigene_formeln.size());
  // The own characteristic follows the drive because the panel checks it at the current one: a
  // formula with band_unten_min -50 would be refused at A = 1, B = 0, where B - A is -100. It also
  // selects its own curve item, so no curve action is needed.
  if (s.eigene >= 0) {
    w.push_back(s.eigene < formeln ? TAktion{AktionsArt::eigene_formel, s.eigene}
                                   : TAktion{AktionsArt::eigene_tabelle, s.eigene - formeln});
  } else if (s.kurve != 0) {
    w.push_back({AktionsArt::kurve, s.kurve});
  }
  if (s.phase != 0) {
    w.push_back({AktionsArt::phase, s.phase});
  }
  return w;
}

// ---- reference -----------------------------------------------------------------------------

const TReferenz::TKoeffWerte& TReferenz::koeff_werte(const TSchluessel& s) {
  const TSchluessel key = nur_werte(s, false);
  auto it = koeff_.find(key);
  if (it == koeff_.end()) {
    // A standard key is served by a separate program worked through the plain click handlers;
    // other drives and own characteristics go through the program kept in letzter_.
    if (key.standard()) {
      AufzeichnungsFlaeche f;
      TProgramm p(f);
      p.starten();
      p.kenn_click(key.kurve);
      p.x_click(key.phase);
      p.koeff();
      it = koeff_.emplace(key, TKoeffWerte{p.tabellen(), p.kennwerte()}).first;
    } else {
      // Passes s rather than the reduced key, so that the picture cached along with the numbers
      // belongs to the full state. The numbers land under nur_werte(s, false), which is key, so
      // the search that follows finds them.
      koeff_frisch(s);
      it = koeff_.find(key);
    }
  }
  return it->second;
}

const TAnalyseTabellen& TReferenz::abtastung(const TSchluessel& s) {
  const TSchluessel key = nur_werte(s, false);
  auto it = abtastung_.find(key);
  if (it == abtastung_.end()) {
    if (key.standard()) {
      TAnalyseTabellen t;
      tabellen_zuruecksetzen(t, n_abtast_max);
      // Here the samples come straight from the analysis functions with no program in between.
      // Curves are numbered from 1 there, hence kurve + 1.
      ausgang_abtasten(t, static_cast<std::uint8_t>(key.kurve + 1), eingang_aus_index(key.phase));
      it = abtastung_.emplace(key, t).first;
    } else {
      // What a fresh program's redraw stored.
      TFrisch& frisch = frisch_fuer(s);
      frisch.programm.neu_zeichnen();
      // The whole table is stored, but tabellen_pruefen reads only phi and y_abtast from this
      // entry; the coefficients in it are not used as a reference.
      it = abtastung_.emplace(key, frisch.programm.tabellen()).first;
    }
  }
  return it->second;
}

const std::vector<TKonstruktionsSchritt>& TReferenz::konstruktion(const TSchluessel& s) {
  // Unlike the samples, the construction keeps the labelling in its key away from the standard
  // state, since it moves the strokes.
  const TSchluessel key = nur_werte(s, true);
  auto it = konstruktion_.find(key);
  if (it == konstruktion_.end()) {
    if (key.standard()) {
      const auto frisch = std::make_unique<TFrisch>(key);
      it = konstruktion_.emplace(key, frisch->programm.konstruktion()).first;
    } else {
      it = konstruktion_.emplace(key, frisch_fuer(s).programm.konstruktion()).first;
    }
  }
  return it->second;
}

const TReferenz::TKoeffWerte& TReferenz::koeff_werte(int kurve, int phase) {
  return koeff_werte(nur_kurve_und_phase(kurve, phase));
}

const TAnalyseTabellen& TReferenz::abtastung(int kurve, int phase) {
  return abtastung(nur_kurve_und_phase(kurve, phase));
}

const std::vector<TKonstruktionsSchritt>& TReferenz::konstruktion(int kurve, int phase) {
  return konstruktion(nur_kurve_und_phase(kurve, phase));
}

const std::pair<std::string, std::string>& TReferenz::phasen_texte(const TSchluessel& s) {
  // The phase captions are cached by labelling and drive alone, so states with different curves or
  // colours share an entry. The program is still asked for with the full s, so that the one
  // already kept for that state can serve.
  TSchluessel key;
  key.xy = s.xy;
  key.a_hundertstel = s.a_hundertstel;
  key.b_hundertstel = s.b_hundertstel;
  auto it = phasen_texte_.find(key);
  if (it == phasen_texte_.end()) {
    const TBedienelemente& b = frisch_fuer(s).programm.bedienelemente();
    it = phasen_texte_.emplace(key, std::make_pair(b.rg_x_item0, b.rg_x_item1)).first;
  }
  return it->second;
}

// Returns a copy of the redraw without its first three operations: the clearing rectangle, the
// repaint and the label, which bild_pruefen checks itself. Taking the smaller of 3 and the length
// keeps the range valid if fewer were drawn.
std::vector<TOperation> TReferenz::bild(const TSchluessel& s) {
  if (!s.standard()) {
    TFrisch& frisch = frisch_fuer(s);
    frisch.flaeche.leeren();
    frisch.programm.neu_zeichnen();
    const std::vector<TOperation>& ops = frisch.flaeche.operationen();
    return std::vector<TOperation>(ops.begin() + std::min<std::size_t>(3, ops.size()), ops.end());
  }
  const auto frisch = std::make_unique<TFrisch>(s);
  frisch->flaeche.leeren();
  frisch->programm.neu_zeichnen();
  const std::vector<TOperation>& ops = frisch->flaeche.operationen();
  return std::vector<TOperation>(ops.begin() + std::min<std::size_t>(3, ops.size()), ops.end());
}

// Keeps just the count and the checksum of a picture. When they do not match, bild_pruefen has the
// full picture drawn again to name the first difference.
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
    if (!s.standard()) {
      koeff_frisch(s);
      // koeff_frisch has just stored the picture under this same full key, so at() finds it.
      return koeff_bild_.at(s);
    }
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

// Checks the start-up picture as a redraw, reported as action 0. The null action keeps the
// additional check out, since it needs an action to look at.
std::optional<TBefund> TSpiel::starten() {
  aktion_nr_ = 0;
  modell_ = TReferenz::TSchluessel{};
  eigene_gespeichert_ = -1;
  koeff_nach_neuzeichnen_ = false;
  programm_.starten();
  b_sw_sichtbar_ = false;
  std::string invariante;
  if (std::optional<std::string> fehler = pruefen(nullptr, true, invariante)) {
    return TBefund{0, invariante, *fehler};
  }
  return std::nullopt;
}

// Plays one action in a fixed order: move the model, work the program, update what depends on a
// redraw, then check. The model must move first because pruefen compares the program with the
// state the action should lead to, and some branches need the model's answer to know whether a
// redraw is due.
std::optional<TBefund> TSpiel::ausfuehren(const TAktion& a) {
  ++aktion_nr_;
  // zuwachs_pruefen takes what lies beyond this count as drawn by the action. After a redraw the
  // recording has been emptied and the count is not used.
  ops_vorher_ = flaeche_.operationen().size();
  bool neu = false;
  antwort_.reset();
  entwurf_meldung_.reset();
  abgelehnt_ = false;
  antwort_erwartet_ = false;
  aenderung_erwartet_ = false;
  // Saved now because a redraw overwrites the flag further down.
  const bool ergebnisse_vorher = koeff_seit_neuzeichnen_;
  bool ergebnisse_wieder = false;  // a new drive shows the results again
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
        // Choosing from the list leaves the own characteristic, but eigene_gespeichert_ stays: the
        // program is expected to keep the last accepted one.
        modell_.eigene = -1;
        neuzeichnen([&] { lauf_.auswahl("CB_kenn", a.wert); });
      } else {
        programm_.kenn_click(a.wert);  // not an item: changes nothing
      }
      break;
    case AktionsArt::phase:
      if (a.wert >= 0 && a.wert < anzahl_phasen) {
        modell_.phase = a.wert;
        neuzeichnen([&] { lauf_.auswahl("rg_x", a.wert); });
      } else {
        programm_.x_click(a.wert);
      }
      break;
    case AktionsArt::invertieren:
      modell_.invertiert = !modell_.invertiert;
      neuzeichnen([&] { lauf_.klick("B_invertieren"); });
      break;
    case AktionsArt::sw:
      // Nobody can click a hidden button.
      if (b_sw_sichtbar_) {
        modell_.farbig = !modell_.farbig;
        neuzeichnen([&] { lauf_.klick("B_sw"); });
      }
      break;
    case AktionsArt::y:
      modell_.y_zeigen = !modell_.y_zeigen;
      neuzeichnen([&] { lauf_.klick("B_y"); });
      break;
    case AktionsArt::xy:
      modell_.xy = !modell_.xy;
      neuzeichnen([&] { lauf_.klick("B_xy"); });
      break;
    case AktionsArt::koeff:
      lauf_.klick("B_kenn");
      koeff_seit_neuzeichnen_ = true;
      break;
    case AktionsArt::konstruktion:
      // Just fetches the steps; drawing begins with konstruktion_weiter. Asking again while one is
      // running starts over from step 0.
      schritte_ = programm_.konstruktion();
      schritt_pos_ = 0;
      konstruktion_laeuft_ = true;
      break;
    case AktionsArt::konstruktion_weiter:
      if (konstruktion_laeuft_ && a.wert > 0) {
        // schritt_pos_ is not moved here, because zuwachs_pruefen needs the old position to work
        // out which steps should have been drawn. It advances after the check.
        const std::size_t bis =
            std::min(schritte_.size(), schritt_pos_ + static_cast<std::size_t>(a.wert));
        for (std::size_t i = schritt_pos_; i < bis; ++i) {
          programm_.schritt_zeichnen(schritte_[i]);
        }
      }
      break;
    case AktionsArt::amplitude:
    case AktionsArt::offset: {
      const bool amplitude = a.art == AktionsArt::amplitude;
      const std::string text = feld_text(a.wert);
      const TAussteuerungsWert wert =
          amplitude ? TAussteuerungsWert::amplitude : TAussteuerungsWert::offset;
      // The program gets the typed text, the model the same number rounded to hundredths.
      // aussteuerung_erwarten must run first: it moves the model and tells whether a redraw is
      // due, and a limited value may still bring one.
      if (aussteuerung_erwarten(amplitude, auf_hundertstel(a.wert))) {
        neuzeichnen([&] { antwort_ = lauf_.aussteuerung_text(wert, text); });
        ergebnisse_wieder = ergebnisse_vorher;
      } else {
        antwort_ = lauf_.aussteuerung_text(wert, text);
      }
      break;
    }
    case AktionsArt::standard: {
      grund_erwartet_.clear();
      grund_nur_anfang_ = false;
      antwort_erwartet_ = true;
      // At A = 1 and B = 0 the button has nothing to change, so no redraw is expected.
      bool nimmt = modell_.a_hundertstel != 100 || modell_.b_hundertstel != 0;
      // The step back to the standard drive is all or nothing, unlike a typed value, which moves
      // as far as the curve allows: if the formula cannot take A = 1, B = 0, the drive stays where
      // it is.
      if (nimmt && modell_.eigene >= 0 && !eigene_nimmt(modell_.eigene, 100, 0)) {
        nimmt = false;
        abgelehnt_ = true;
        grund_erwartet_ = "Nicht aussteuerbar";
        grund_nur_anfang_ = true;
      }
      aenderung_erwartet_ = nimmt;
      if (nimmt) {
        modell_.a_hundertstel = 100;
        modell_.b_hundertstel = 0;
        neuzeichnen([&] { antwort_ = lauf_.aussteuerung_standard(); });
        ergebnisse_wieder = ergebnisse_vorher;
      } else {
        antwort_ = lauf_.aussteuerung_standard();
      }
      break;
    }
    case AktionsArt::eigene_formel:
    case AktionsArt::eigene_tabelle: {
      const bool formel = a.art == AktionsArt::eigene_formel;
      const int anzahl = static_cast<int>(formel ? eigene_formeln.size() : eigene_tabellen.size());
      if (a.wert < 0 || a.wert >= anzahl) {
        break;  // not in the list: nothing typed, nothing accepted
      }
      const int eigene = formel ? a.wert : static_cast<int>(eigene_formeln.size()) + a.wert;
      const auto i = static_cast<std::size_t>(a.wert);
      // The panel checks the draft against the drive; OK takes what it gave.
      const TEigenerEntwurf e =
          formel ? lauf_.eigene_entwurf(false, "", eigene_formeln[i].text)
                 : lauf_.eigene_entwurf(true, eigene_tabellen[i].name, eigene_tabellen[i].text);
      entwurf_meldung_ = e.meldung;
      // The model decides from the formula's limit alone, independently of the panel's message,
      // which aussteuerung_pruefen then compares with this decision.
      const bool nimmt = eigene_nimmt(eigene, modell_.a_hundertstel, modell_.b_hundertstel);
      entwurf_abgelehnt_ = !nimmt;
      if (nimmt) {
        // Accepting selects the item of the own characteristic; the model counts items from 0,
        // eigene_kurve_nr from 1.
        modell_.kurve = eigene_kurve_nr - 1;
        modell_.eigene = eigene;
        eigene_gespeichert_ = eigene;
        neuzeichnen([&] { lauf_.eigene_kennlinie(e.kennlinie); });
      } else {
        abgelehnt_ = true;
        if (e.kennlinie) {
          lauf_.eigene_kennlinie(e.kennlinie);  // the model says no: the checks show what it did
        }
      }
      break;
    }
  }
  if (neu) {
    // A redraw wipes the results off, except after a change of drive made while they were on show.
    // The second flag tells bild_pruefen to expect them at the end of the recording.
    koeff_seit_neuzeichnen_ = ergebnisse_wieder;
    koeff_nach_neuzeichnen_ = ergebnisse_wieder;
    konstruktion_laeuft_ = false;  // the redraw interrupts a running construction
  }
  // B_sw: hidden on black, visible on white, unchanged in monochrome.
  sw_vorher_ = b_sw_sichtbar_;
  if (modell_.farbig) {
    b_sw_sichtbar_ = modell_.invertiert;
  }
  if (stoerung_) {
    // The hook runs between the action and the checks, so whatever it alters in the program or on
    // the surface is judged as if the action had done it.
    stoerung_(programm_, flaeche_, a);
  }
  std::string invariante;
  const std::optional<std::string> fehler = pruefen(&a, neu, invariante);
  // The position moves only now that the check has used it. With 20 steps at position 15, a value
  // of 24 ends at 20 and the construction is no longer running.
  if (a.art == AktionsArt::konstruktion_weiter && konstruktion_laeuft_ && a.wert > 0) {
    schritt_pos_ = std::min(schritte_.size(), schritt_pos_ + static_cast<std::size_t>(a.wert));
    konstruktion_laeuft_ = schritt_pos_ < schritte_.size();
  }
  // Set after the checks, because the additional check is given the action before the current one.
  vorige_ = a;
  if (fehler) {
    return TBefund{aktion_nr_, invariante, *fehler};
  }
  return std::nullopt;
}

// a and b are hundredths, and b - a is the lowest input the drive reaches. With band_unten_min
// -50, A = 0.75 and B = 0.25 give exactly -50 and pass; A = 0.76 gives -51 and is refused. A
// negative index, no own characteristic, passes as well.
bool TSpiel::eigene_nimmt(int eigene, int a, int b) const {
  if (eigene < 0 || eigene >= static_cast<int>(eigene_formeln.size())) {
    return true;  // a table can always be driven: beyond it its end values hold
  }
  return b - a >= eigene_formeln[static_cast<std::size_t>(eigene)].band_unten_min;
}

// The moved value stops at its own limits and where |B| + A reaches 1, and with the own
// characteristic shown at the last hundredth on the way that the curve can take.
bool TSpiel::aussteuerung_erwarten(bool amplitude, int k) {
  // k is the typed value in hundredths. Besides moving the model this sets the reason the panel
  // should give, and returns whether the drive changes.
  const int a0 = modell_.a_hundertstel;
  const int b0 = modell_.b_hundertstel;
  const int eigen_max = amplitude ? 100 : 95;
  // The room that |B| + A <= 1 leaves for the moved value, given the other one. With B = 0.20,
  // typing A = 1 finds a room of 80 and stops at 0.80.
  const int raum = 100 - (amplitude ? std::abs(b0) : a0);
  const int oben = std::min(eigen_max, raum);
  const int unten = amplitude ? 5 : -oben;
  // The clamp needs unten <= oben. That holds because the model keeps |B| at 95 or less, which
  // leaves at least 5 for A, and A at 100 or less, which leaves at least 0 for B.
  const int ziel = std::clamp(k, unten, oben);
  antwort_erwartet_ = true;
  grund_nur_anfang_ = false;
  grund_erwartet_.clear();
  if (ziel != k) {
    // The sum is blamed only when it is tighter than the value's own limit and is really exceeded.
    // An A of 0.03 with a room of 80 is simply too small and gets the message about the range.
    if (raum < eigen_max && std::abs(k) > raum) {
      grund_erwartet_ =
          amplitude ? "|B| + A ≤ 1: erst |B| verkleinern" : "|B| + A ≤ 1: erst A verkleinern";
    } else {
      grund_erwartet_ =
          amplitude ? "A liegt zwischen 0.05 und 1" : "B liegt zwischen −0.95 und 0.95";
    }
    abgelehnt_ = true;
  }
  const int von = amplitude ? a0 : b0;
  int gut = ziel;
  if (modell_.eigene >= 0 && ziel != von) {
    const int schritt = ziel > von ? 1 : -1;
    gut = von;
    // Walks one hundredth at a time and keeps the last one the curve takes. With band_unten_min
    // -50, A = 0.30 and B = 0, typing B = -0.50 stops at -0.20, since -21 - 30 is already -51. The
    // loop ends because each step moves towards ziel.
    for (int i = von + schritt;; i += schritt) {
      if (!eigene_nimmt(modell_.eigene, amplitude ? i : a0, amplitude ? b0 : i)) {
        // Replaces a reason set by the clamp above: the curve stopped the value before it got to
        // that limit.
        grund_erwartet_ = "Nicht aussteuerbar";
        grund_nur_anfang_ = true;
        abgelehnt_ = true;
        break;
      }
      gut = i;
      if (i == ziel) {
        break;
      }
    }
  }
  (amplitude ? modell_.a_hundertstel : modell_.b_hundertstel) = gut;
  aenderung_erwartet_ = gut != von;
  return aenderung_erwartet_;
}

// Checks the drive and what the panels said about it. Each part names its invariant before
// testing, so the name still stands in invariante when a message is returned.
std::optional<std::string> TSpiel::aussteuerung_pruefen(std::string& invariante) {
  invariante = "aussteuerung";
  const TAussteuerung soll = drive_aus(modell_.a_hundertstel, modell_.b_hundertstel);
  const TAussteuerung& ist = programm_.aussteuerung();
  // Compared bit for bit, so rounding left over from an earlier drive would show.
  if (!gleich(ist.amplitude, soll.amplitude) || !gleich(ist.offset, soll.offset)) {
    return "drive A = " + zahl(ist.amplitude) + ", B = " + zahl(ist.offset) +
           "; the steps asked for " + schluessel_text(modell_);
  }
  if (antwort_erwartet_) {
    invariante = "aussteuerung-antwort";
    if (!antwort_) {
      return std::string("the drive panel gave no answer");
    }
    const TNachKlick nach = aenderung_erwartet_ ? TNachKlick::gezeichnet : TNachKlick::nichts;
    if (antwort_->a_hundertstel != modell_.a_hundertstel ||
        antwort_->b_hundertstel != modell_.b_hundertstel || antwort_->nach != nach) {
      return "the drive panel shows A " + std::to_string(antwort_->a_hundertstel) + "/100, B " +
             std::to_string(antwort_->b_hundertstel) + "/100 (answer " +
             std::to_string(static_cast<int>(antwort_->nach)) + "); expected " +
             schluessel_text(modell_);
    }
    // A refusal by the curve is compared by its beginning only, while the other reasons must match
    // in full. An expected empty reason demands an empty answer.
    const bool grund_passt = grund_nur_anfang_ ? antwort_->grund.starts_with(grund_erwartet_)
                                               : antwort_->grund == grund_erwartet_;
    if (!grund_passt) {
      return "the drive panel says \"" + antwort_->grund + "\", expected \"" + grund_erwartet_ +
             (grund_nur_anfang_ ? "…" : "") + "\"";
    }
  }
  if (entwurf_meldung_) {
    invariante = "eigene-entwurf";
    // The message must be empty exactly when the draft is accepted. Both sides being equal means
    // either a refusal without a word or a complaint about a draft the model takes.
    if (entwurf_meldung_->empty() == entwurf_abgelehnt_) {
      return "the panel \"Eigene Kennlinie\" says \"" + *entwurf_meldung_ + "\" for " +
             schluessel_text(modell_) + (entwurf_abgelehnt_ ? ", which cannot take it" : "");
    }
  }
  invariante = "ergebnisse";
  if (lauf_.ergebnisse_gezeigt() != koeff_seit_neuzeichnen_) {
    return std::string("the runner says the results are ") +
           (lauf_.ergebnisse_gezeigt() ? "shown" : "not shown") + ", the clicks say otherwise";
  }
  invariante = "eigene";
  const std::shared_ptr<const TEigeneKennlinie>& k = programm_.eigene_kennlinie();
  // Looks at the characteristic the program keeps, which may not be the one on show. Formulas are
  // recognised by their text, tables by their name.
  if (eigene_gespeichert_ >= 0) {
    const auto i = static_cast<std::size_t>(eigene_gespeichert_);
    const bool gleich_gespeichert =
        k &&
        (i < eigene_formeln.size()
             ? k->formel && k->formel->text() == eigene_formeln[i].text
             : k->tabelle && k->tabellen_name == eigene_tabellen[i - eigene_formeln.size()].name);
    if (!gleich_gespeichert) {
      return "the own characteristic kept is not the " + eigene_name(eigene_gespeichert_) +
             " last accepted";
    }
  } else if (k) {
    return std::string("an own characteristic is kept though none was accepted");
  }
  return std::nullopt;
}

// Compares the whole program with the model and returns the first difference, or nothing. State
// and controls come before numbers and pictures, so a wrong state is named as such instead of
// appearing as a wrong picture. The name left in invariante also steers the shrinking, which
// accepts only failures with the same one.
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
  if (std::optional<std::string> fehler = aussteuerung_pruefen(invariante)) {
    return fehler;
  }

  invariante = "palette";
  // Monochrome has one palette and a white window on either background setting; with colours the
  // inverted flag chooses both.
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
  if (modell_.a_hundertstel == 100 && modell_.b_hundertstel == 0) {
    if (z.x_name != bz.x_name || z.y_name != bz.y_name || b.rg_x_item0 != bz.rg_item0 ||
        b.rg_x_item1 != bz.rg_item1) {
      return "labels \"" + z.x_name + "\", \"" + z.y_name + "\", \"" + b.rg_x_item0 + "\", \"" +
             b.rg_x_item1 + "\" do not match xy_modus " + std::to_string(z.xy_modus);
    }
  } else {
    // At another drive the phase items name it: as a fresh program at that drive names it.
    const std::pair<std::string, std::string>& soll = referenz_.phasen_texte(modell_);
    if (z.x_name != bz.x_name || z.y_name != bz.y_name || b.rg_x_item0 != soll.first ||
        b.rg_x_item1 != soll.second) {
      return "labels \"" + z.x_name + "\", \"" + z.y_name + "\", \"" + b.rg_x_item0 + "\", \"" +
             b.rg_x_item1 + "\"; a fresh program shows \"" + soll.first + "\", \"" + soll.second +
             "\" for " + schluessel_text(modell_);
    }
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
  // Applies after any action, not just a redraw: a solid brush left behind would fill the outlines
  // drawn next.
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
  const TAnalyseTabellen& soll = referenz_.abtastung(modell_);
  invariante = "abtastung";
  // Both ends are included, so n_abtast_max + 1 samples are compared. They are checked after each
  // action, which also catches one that disturbs the tables without redrawing.
  for (int k = 0; k <= n_abtast_max; ++k) {
    if (!gleich(t.phi[k], soll.phi[k])) {
      return "phi[" + std::to_string(k) + "] = " + zahl(t.phi[k]) + ", grid " + zahl(soll.phi[k]);
    }
    if (!gleich(t.y_abtast[k], soll.y_abtast[k])) {
      return "y_abtast[" + std::to_string(k) + "] = " + zahl(t.y_abtast[k]) + ", expected " +
             zahl(soll.y_abtast[k]) + " for " + schluessel_text(modell_);
    }
  }

  // With no results on show the coefficients must all be zero. Two names separate a redraw that
  // failed to clear them from an action that wrote to them without one; b[0] is left out here and
  // in the comparison below.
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
  const TReferenz::TKoeffWerte& r = referenz_.koeff_werte(modell_);
  for (int n = 0; n <= n_ordnung_max; ++n) {
    // Exact equality is reasonable because the fresh program goes through the same calculation;
    // anything left over from earlier actions shows up as a difference.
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
  // Guards the three fixed operations read below by index.
  if (ops.size() < 3) {
    return "the redraw drew " + std::to_string(ops.size()) + " operations";
  }
  const TOperation& r = ops[0];
  // The brush must have the colour of the outline, so that the rectangle wipes the whole 1024 by
  // 768 area in a single colour.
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
  // After a new drive the results shown before are drawn again over the new picture.
  std::size_t ende = ops.size();
  const std::vector<TOperation>* ergebnisse = nullptr;
  if (koeff_nach_neuzeichnen_) {
    ergebnisse = &referenz_.koeff_bild(modell_);
    // The results are expected as the last part of the recording. With 500 operations and 120 for
    // the results, the picture ends at 380 and has 377 of its own. If the recording is too short
    // to hold them, the picture counts as empty.
    ende = ops.size() >= 3 + ergebnisse->size() ? ops.size() - ergebnisse->size() : 3;
  }
  const std::uint64_t summe = pruefsumme(ops, 3, ende);
  if (ende - 3 != soll.anzahl || summe != soll.summe) {
    // The operations are cut off at ende before the comparison, so that the results drawn
    // afterwards are not counted as part of the picture.
    return "picture differs from a fresh program's for " + schluessel_text(modell_) + ": " +
           erster_unterschied(std::vector<TOperation>(
                                  ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(ende)),
                              3, referenz_.bild(modell_));
  }
  if (ergebnisse != nullptr) {
    invariante = "koeff-bild";
    const std::vector<TOperation> danach(ops.begin() + static_cast<std::ptrdiff_t>(ende),
                                         ops.end());
    if (danach != *ergebnisse) {
      return "the results shown again after the new drive differ from a fresh program's for " +
             schluessel_text(modell_) + ": " + erster_unterschied(danach, 0, *ergebnisse);
    }
  }
  // Noted for zuwachs_pruefen, which checks after later actions that this picture is still in
  // place. Results shown again lie beyond this end.
  bild_ende_ = ende;
  kopf_summe_ = pruefsumme(ops, 0, 3);
  bild_summe_ = summe;
  return std::nullopt;
}

// For actions without a redraw: the last picture must be untouched, and what was added must be
// exactly what the action should draw.
std::optional<std::string> TSpiel::zuwachs_pruefen(const TAktion& a, std::string& invariante) {
  const std::vector<TOperation>& ops = flaeche_.operationen();
  invariante = "veraltet";
  // The lengths are tested first, so that a recording that was emptied or replaced is reported
  // before the iterators below are formed from the old count.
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
      // Compares the steps the program handed out, then leaves the switch for the final test,
      // because fetching them must not draw anything.
      if (schritte_ != referenz_.konstruktion(modell_)) {
        return "construction steps differ from a fresh program's for " + schluessel_text(modell_);
      }
      break;
    case AktionsArt::konstruktion_weiter:
      if (konstruktion_laeuft_ && a.wert > 0) {
        invariante = "konstruktion-bild";
        const TColor c = programm_.palette().farbe_konstruktion;
        std::vector<TOperation> soll;
        // Computes the same range as ausfuehren did, which works because position and running flag
        // are advanced only after this check.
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
            // The colour of a clear brush has no visible effect but takes part in the comparison,
            // so it is taken from the surface.
            op.pinsel = TPinsel{flaeche_.pinsel().farbe, PinselStil::klar};
            // The marker's box reaches from 4 before the point to 5 after it: a point at 100 gives
            // 96 and 105.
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
  // Reached by fetching a construction, by continuing one that is not running, and by actions that
  // were refused or changed nothing.
  if (!neu.empty()) {
    return aktion_als_text(a) + " drew " + std::to_string(neu.size()) + " operations, first " +
           op_text(neu, 0);
  }
  return std::nullopt;
}

// ---- runs and shrinking --------------------------------------------------------------------

std::optional<TBefund> abspielen(const std::vector<TAktion>& folge, TReferenz& referenz,
                                 const Zusatzpruefung& zusatz, const Stoerung& stoerung) {
  // Each replay gets a new game, so nothing carries over from a previous attempt. The reference is
  // shared, and its caches make the many replays of the shrinking affordable.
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
  // folge must already fail when it comes in, and each shorter sequence kept fails too. A sequence
  // of fewer than two actions is returned as it is; verkleinern has tried the empty one
  // beforehand.
  std::size_t teile = 2;
  while (folge.size() >= 2) {
    // Rounded up, so the chunks cover the whole sequence: ten actions in four parts give chunks of
    // 3 starting at 0, 3, 6 and 9, the last holding one action.
    const std::size_t stueck = (folge.size() + teile - 1) / teile;
    bool entfernt = false;
    for (std::size_t von = 0; von < folge.size(); von += stueck) {
      std::vector<TAktion> rest(folge.begin(), folge.begin() + static_cast<std::ptrdiff_t>(von));
      rest.insert(rest.end(),
                  folge.begin() + static_cast<std::ptrdiff_t>(std::min(folge.size(), von + stueck)),
                  folge.end());
      if (scheitert(rest)) {
        folge = std::move(rest);
        // After a success the division gets one part coarser, but never below two, and the search
        // starts again from the front.
        teile = std::max<std::size_t>(teile - 1, 2);
        entfernt = true;
        break;
      }
    }
    if (!entfernt) {
      // With as many parts as actions each chunk is a single action, and none of them could go.
      // Otherwise the parts are doubled, up to that limit.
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
  // Each attempt is a complete replay: 64 actions already make 2016 pairs, so longer sequences are
  // limited to pairs of equal actions.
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
  // If nothing needs to be played the start itself fails, and no action belongs in the result.
  if (scheitert({})) {
    return {};
  }
  folge = ddmin(std::move(folge), scheitert);
  // Removing a pair can make single actions dispensable again, so each success is followed by
  // another ddmin. The loop ends because the sequence gets shorter each time.
  while (std::optional<std::vector<TAktion>> kuerzer = paar_entfernen(folge, scheitert)) {
    folge = ddmin(std::move(*kuerzer), scheitert);
  }
  return folge;
}

// Repeating a run takes the seed and the same course of the game, since naechste also looks at the
// state of the game.
TAktionsGenerator::TAktionsGenerator(std::uint64_t seed) : zufall_(seed) {}

// Gives a number from 0 to n - 1; n must be positive, as the remainder by zero is undefined. The
// slight preference for small numbers does not matter here.
int TAktionsGenerator::bis(int n) { return static_cast<int>(zufall_() % static_cast<unsigned>(n)); }

TAktion TAktionsGenerator::naechste(const TSpiel& spiel) {
  // A running construction gets every other action on average; the others are drawn by
  // weight (per 100), and one the window does not offer now is drawn again.
  struct TGewicht {
    AktionsArt art;
    int gewicht;
  };
  // The weights must add up to 100: the search below subtracts them from a number under 100 and
  // has no other bound. Continuing a construction is missing because it is chosen separately.
  static constexpr std::array<TGewicht, anzahl_aktionsarten - 1> gewichte{{
      {AktionsArt::kurve, 21},
      {AktionsArt::phase, 10},
      {AktionsArt::invertieren, 8},
      {AktionsArt::sw, 8},
      {AktionsArt::y, 6},
      {AktionsArt::xy, 6},
      {AktionsArt::koeff, 14},
      {AktionsArt::konstruktion, 10},
      {AktionsArt::amplitude, 4},
      {AktionsArt::offset, 4},
      {AktionsArt::standard, 5},
      {AktionsArt::eigene_formel, 3},
      {AktionsArt::eigene_tabelle, 1},
  }};
  for (;;) {
    AktionsArt art = AktionsArt::konstruktion_weiter;
    if (!spiel.konstruktion_laeuft() || bis(2) == 0) {
      int r = bis(100);
      std::size_t i = 0;
      // For r = 35 the curve takes 21 and leaves 14, the phase takes 10 and leaves 4, and 4 is
      // below the 8 of invertieren, which is chosen.
      while (r >= gewichte[i].gewicht) {
        r -= gewichte[i].gewicht;
        ++i;
      }
      art = gewichte[i].art;
    }
    // Asks the real program, not the model. Starting over also draws anew whether a running
    // construction continues.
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
      case AktionsArt::amplitude:
      case AktionsArt::offset: {
        // Mostly one of a few values within the limits (few drives, so that each reference is
        // made once and used often; among them the band ends B - A = -0.5, where the root of
        // sqrt(x+0,5) is just taken, and |B| + A = 1), a third of them typed with a third
        // decimal that rounds to it; one in six beyond the value's own range.
        static constexpr std::array<int, 6> a_werte{5, 25, 30, 50, 75, 100};
        static constexpr std::array<int, 7> b_werte{-95, -50, -25, 0, 20, 25, 70};
        const bool amplitude = art == AktionsArt::amplitude;
        if (bis(6) == 0) {
          // 960 to 1259 thousandths lie above the 0.95 allowed for B; 50 more puts them above the
          // 1 allowed for A. The low draws for A run from 0 to 49, of which 45 to 49 still round
          // up to its lower limit of 0.05.
          const int jenseits = 960 + bis(300);
          if (amplitude) {
            return {art, bis(2) == 0 ? jenseits + 50 : bis(50)};
          }
          return {art, bis(2) == 0 ? jenseits : -jenseits};
        }
        const int h =
            amplitude ? a_werte[static_cast<std::size_t>(bis(static_cast<int>(a_werte.size())))]
                      : b_werte[static_cast<std::size_t>(bis(static_cast<int>(b_werte.size())))];
        int d = 0;
        if (bis(3) == 0) {
          // The two ranges mirror each other because halves round away from zero: -245 to -254 all
          // give -25, while -255 would give -26.
          d = h < 0 ? bis(10) - 4 : bis(10) - 5;  // 0.345 … 0.354 are 0.35
        }
        return {art, 10 * h + d};
      }
      case AktionsArt::eigene_formel:
        return {art, bis(static_cast<int>(eigene_formeln.size()))};
      case AktionsArt::eigene_tabelle:
        return {art, bis(static_cast<int>(eigene_tabellen.size()))};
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
    // Taken before the action is drawn, so raster[0] is the state after starten() and raster[1]
    // the one before action 256, counted from 0.
    if (folge.size() % raster_abstand == 0) {
      raster.push_back(spiel->erwartet());
    }
    const TAktion a = generator.naechste(*spiel);
    // Recorded before it is played, so a failing action is the last one in the sequence and the
    // replay includes it.
    folge.push_back(a);
    ++e.je_art[static_cast<std::size_t>(a.art)];
    if (a.art == AktionsArt::koeff) {
      const TReferenz::TSchluessel& m = spiel->erwartet();
      // Items count from 0, so 8 and 14 are curves 9 and 15. The model may be read before the
      // action runs because koeff does not change it.
      if (m.kurve == 8 || m.kurve == 14) {
        ++e.koeff_9_15;
      }
      // An own characteristic at another drive counts as own only, not as driven.
      if (m.eigene >= 0) {
        ++e.koeff_eigene;
      } else if (m.a_hundertstel != 100 || m.b_hundertstel != 0) {
        ++e.koeff_ausgesteuert;
      }
    }
    e.befund = spiel->ausfuehren(a);
    if (spiel->abgelehnt()) {
      ++e.abgelehnt;
    }
    // A zero in melden_alle turns the reports off and must be tested first, since it would
    // otherwise be the divisor.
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
    // Demanding the same invariant keeps the shrinking from drifting to a different failure that
    // happens to need fewer actions.
    return b && b->invariante == invariante;
  };
  // A long run is cut first: the last few hundred actions after the clicks that set up the
  // display state they started from usually fail the same way, and shrink much faster.
  std::vector<TAktion> kandidat = folge;
  // Goes back 1, 4, 16 snapshots and so on. After 5000 actions there are 20, so the tail is tried
  // from action 4864, then 4096, then 1024. If none fails the same way, the whole run is shrunk.
  for (std::size_t zurueck = 1; zurueck < raster.size(); zurueck *= 4) {
    const std::size_t r = raster.size() - zurueck;
    // The snapshot holds the display state alone. Results on show, a running construction or a
    // characteristic kept but not displayed are lost by the cut, so each tail has to be replayed
    // before it is accepted.
    std::vector<TAktion> kurz = weg_zu(raster[r]);
    kurz.insert(kurz.end(), folge.begin() + static_cast<std::ptrdiff_t>(r * raster_abstand),
                folge.end());
    if (scheitert(kurz)) {
      kandidat = std::move(kurz);
      break;
    }
  }
  e.kuerzeste = verkleinern(std::move(kandidat), scheitert);
  // Played once more for its own message, as the action number and the values usually differ from
  // those of the long run.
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
  // Actions count from 1, and 0 stands for the check right after the start.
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
  // The sequence is written in the form folge_aus_text reads, so the line can be used as it
  // stands.
  t << "replay: fk_soak --replay \"" << folge_als_text(e.kuerzeste) << "\"\n";
  return t.str();
}

}  // namespace fk::zufall
