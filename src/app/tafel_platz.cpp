#include "app/tafel_platz.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/anzeige.h"

namespace fk {

long long ueberdeckung(const TOrt& a, const TOrt& b) {
  const long long w = std::min(a.links + a.breite, b.links + b.breite) - std::max(a.links, b.links);
  const long long h = std::min(a.oben + a.hoehe, b.oben + b.hoehe) - std::max(a.oben, b.oben);
  return w > 0 && h > 0 ? w * h : 0;
}

namespace {

// `v` into [von, bis], `von` where the range is empty.
int klemmen(int v, int von, int bis) { return std::max(von, std::min(v, bis)); }

// A rectangle of the picture on the screen: its edges scaled and rounded outward.
TOrt abgebildet(const TOrt& bild, const TOrt& r) {
  const long double s = static_cast<long double>(bild.breite) / client_breite;
  const int l = bild.links + static_cast<int>(std::floor(r.links * s));
  const int t = bild.oben + static_cast<int>(std::floor(r.oben * s));
  const int re = bild.links + static_cast<int>(std::ceil((r.links + r.breite) * s));
  const int u = bild.oben + static_cast<int>(std::ceil((r.oben + r.hoehe) * s));
  return {l, t, re - l, u - t};
}

// Beside the block on one side: the room the screen leaves there (with the block moved as far
// as it may), the panel's place and the block's move. Empty when the room is too small.
bool daneben(TTafelLage lage, const TOrt& schirm, const TOrt& block, int breite, int hoehe,
             bool verschiebbar, int abstand, TTafelPlatz& p) {
  const bool waagrecht = lage == TTafelLage::rechts || lage == TTafelLage::links;
  if (breite > schirm.breite || hoehe > schirm.hoehe) return false;
  const int schirm_von = waagrecht ? schirm.links : schirm.oben;
  const int schirm_bis = waagrecht ? schirm.links + schirm.breite : schirm.oben + schirm.hoehe;
  const int von = waagrecht ? block.links : block.oben;
  const int laenge = waagrecht ? block.breite : block.hoehe;
  const int noetig = (waagrecht ? breite : hoehe) + abstand;
  const bool vorn = lage == TTafelLage::links || lage == TTafelLage::oben;
  int neu = von;
  if (vorn) {
    if (von - schirm_von < noetig) {
      if (!verschiebbar) return false;
      neu = schirm_von + noetig;
    }
    if (neu + laenge > schirm_bis) return false;
  } else {
    if (schirm_bis - (von + laenge) < noetig) {
      if (!verschiebbar) return false;
      neu = schirm_bis - noetig - laenge;
    }
    if (neu < schirm_von) return false;
  }
  p = {};
  p.lage = lage;
  const int ort = vorn ? neu - noetig : neu + laenge + abstand;
  if (waagrecht) {
    p.block_dx = neu - von;
    p.links = ort;
    p.oben = klemmen(block.oben, schirm.oben, schirm.oben + schirm.hoehe - hoehe);
  } else {
    p.block_dy = neu - von;
    p.oben = ort;
    // Below or above the picture's right part, where the controls are.
    p.links = klemmen(block.links + block.breite - breite, schirm.links,
                      schirm.links + schirm.breite - breite);
  }
  return true;
}

}  // namespace

TTafelPlatz tafel_platz(const TOrt& bildschirm, const TOrt& block, const TOrt& bild, int breite,
                        int hoehe, bool verschiebbar, int abstand) {
  TTafelPlatz p;
  for (const TTafelLage lage :
       {TTafelLage::rechts, TTafelLage::unten, TTafelLage::links, TTafelLage::oben}) {
    if (daneben(lage, bildschirm, block, breite, hoehe, verschiebbar, abstand, p)) return p;
  }
  // Over the picture: what it would hide there, the diagrams and the controls alike.
  std::vector<TOrt> hindernisse;
  for (const TOrt& d : aussteuerung_diagramme) hindernisse.push_back(abgebildet(bild, d));
  TOrt knopf;
  for (const TSteuerelement& e : steuerelemente) {
    if (e.ort.breite == 0) continue;  // the caption, part of the picture's title line
    hindernisse.push_back(abgebildet(bild, e.ort));
    if (e.id == "B_aussteuerung") knopf = hindernisse.back();
  }
  const int x_bis = bildschirm.links + std::max(0, bildschirm.breite - breite);
  const int y_bis = bildschirm.oben + std::max(0, bildschirm.hoehe - hoehe);
  const long long kx = knopf.links + knopf.breite / 2;
  const long long ky = knopf.oben + knopf.hoehe / 2;
  long long beste = std::numeric_limits<long long>::max();
  long long naehe = 0;
  // Every place on a grid of 4 units, and the screen's far edges.
  const auto pruefen = [&](int x, int y) {
    const TOrt t{x, y, breite, hoehe};
    long long flaeche = 0;
    for (const TOrt& h : hindernisse) flaeche += ueberdeckung(t, h);
    const long long dx = x + breite / 2 - kx;
    const long long dy = y + hoehe / 2 - ky;
    const long long d = dx * dx + dy * dy;
    if (flaeche < beste || (flaeche == beste && d < naehe)) {
      beste = flaeche;
      naehe = d;
      p.links = x;
      p.oben = y;
    }
  };
  for (int y = bildschirm.oben;; y = std::min(y + 4, y_bis)) {
    for (int x = bildschirm.links;; x = std::min(x + 4, x_bis)) {
      pruefen(x, y);
      if (x == x_bis) break;
    }
    if (y == y_bis) break;
  }
  p.lage = TTafelLage::im_bild;
  p.ueberdeckt = beste;
  return p;
}

}  // namespace fk
