#include "results/spektrum_db.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "results/dezibel.h"
#include "results/spektrum.h"
#include "surface/schriftmass.h"
#include "zeichnen/pixel.h"

namespace fk {

namespace {

constexpr int betrag_achse_x = 394;
constexpr int phase_achse_x = 740;
constexpr int null_db_y = 440;
constexpr int grund_y = null_db_y - static_cast<int>(db_unten);  // the -240 dB line, 680
constexpr int null_phase_y = 560;

// The tip stays within the frame's height, whatever the value.
int begrenzt(std::int32_t y) { return std::clamp<std::int32_t>(y, 400, 720); }

// A label right-aligned 4 pixels left of the axis, centred on row y as the linear charts' are.
void skala_text(Zeichenflaeche& f, int X0, int y, std::string_view text) {
  f.text_out(X0 - 4 - text_breite(text), y - 5, text);
}

// Grid every 20 dB from +20 to -220, labels every 40 dB.
void betrag_rahmen(const TZeichenKontext& k, std::string_view titel) {
  Zeichenflaeche& f = k.flaeche;
  const int X0 = betrag_achse_x;
  spektrum_achsen(k, X0, grund_y, titel);
  for (int db = static_cast<int>(db_oben); db > static_cast<int>(db_unten); db -= 20) {
    strich(f, X0, db_zeile(db), X0 + 240, db_zeile(db));
  }
  f.stift_stil(StiftStil::solid);
  f.stift_farbe(k.palette.farbe_text);
  for (int db = 0; db >= static_cast<int>(db_unten); db -= 40) {
    skala_text(f, X0, db_zeile(db), db == 0 ? "0" : std::to_string(db));
  }
  f.text_out(X0 + 262 - text_breite("dB"), 415, "dB");
}

// Grid every 30° up to ±180°, labels every 90°.
void phase_rahmen(const TZeichenKontext& k, std::string_view titel) {
  Zeichenflaeche& f = k.flaeche;
  const int X0 = phase_achse_x;
  spektrum_achsen(k, X0, null_phase_y, titel);
  for (int j = 1; j <= 6; ++j) {
    strich(f, X0, phase_zeile(30 * j), X0 + 240, phase_zeile(30 * j));
    strich(f, X0, phase_zeile(-30 * j), X0 + 240, phase_zeile(-30 * j));
  }
  f.stift_stil(StiftStil::solid);
  f.stift_farbe(k.palette.farbe_text);
  for (int grad : {180, 90, 0, -90, -180}) {
    skala_text(f, X0, phase_zeile(grad),
               grad > 0 ? "+" + std::to_string(grad) : std::to_string(grad));
  }
  f.text_out(X0 + 262 - text_breite("Grad"), 415, "Grad");
}

}  // namespace

int db_zeile(long double db) { return begrenzt(null_db_y - pixel_runden(db)); }

int phase_zeile(long double grad) { return begrenzt(null_phase_y - pixel_runden(grad * 22 / 30)); }

void spektrum_db_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t) {
  Zeichenflaeche& f = k.flaeche;
  const bool xy = k.zustand.xy_modus;
  betrag_rahmen(k, xy ? "Betrag   c [ n ]  in dB ;    n = 0 ( 1 ) 20"
                      : "Betrag   c [ n ]  in dB  ( 0 dB = 1 A ) ;    n = 0 ( 1 ) 20");
  phase_rahmen(k, "Phase   \u03C6 [ n ]  in Grad ;    n = 1 ( 1 ) 20");
  // Above both charts: what the panel's two distortion figures compare.
  f.text_out(betrag_achse_x + 1, 372,
             "k = Oberschwingungen / Wechselanteil ,   THD = Oberschwingungen / Grundschwingung");
  for (int n = 0; n <= 20; ++n) {
    const std::optional<long double> db = betrag_db(t.a[n], t.b[n]);
    if (!db) {
      continue;
    }
    // An own characteristic's coefficient may reach above +20 dB.
    spektrum_balken_im_rahmen(k, betrag_achse_x + 12 * n, grund_y,
                              null_db_y - std::clamp<std::int32_t>(pixel_runden(*db), -1000, 1000));
    if (n > 0) {
      spektrum_balken(k, phase_achse_x + 12 * n, null_phase_y,
                      phase_zeile(phase_grad(t.a[n], t.b[n])));
    }
  }
  f.stift_farbe(k.palette.farbe_y);
}

}  // namespace fk
