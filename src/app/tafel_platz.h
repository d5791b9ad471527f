#pragma once

#include <array>

#include "app/steuerelemente.h"

namespace fk {

// What the drive changes in the picture, in its pixels: the characteristic, the output and the
// input diagrams, the results' values, the coefficient table and the two bar charts, each with
// its title and scale's labels, in every view, and the construction's lines between them.
inline constexpr std::array<TOrt, 8> aussteuerung_diagramme{{
    {8, 34, 335, 324},     // characteristic, down to the input (the construction's lines)
    {334, 34, 332, 320},   // output
    {8, 358, 350, 355},    // input
    {674, 54, 168, 176},   // the values: RMS, DC, distortion, powers (dB view: its table)
    {841, 4, 169, 344},    // the coefficient table
    {366, 368, 300, 345},  // a[n] or magnitude chart
    {708, 368, 302, 345},  // b[n] or phase chart
    {366, 368, 644, 17},   // the dB view's definitions over both charts
}};

// Where the drive panel goes.
enum class TTafelLage { rechts, unten, links, oben, im_bild };

struct TTafelPlatz {
  TTafelLage lage = TTafelLage::im_bild;
  int links = 0;  // the panel's corner, in the screen's units
  int oben = 0;
  int block_dx = 0;  // how far the picture's block moves to make room (only a movable block)
  int block_dy = 0;
  long long ueberdeckt = 0;  // area of diagrams and controls the panel covers, screen units²
};

// The drive panel's place on a screen (`bildschirm`, the area a panel may take) for a panel of
// `breite` × `hoehe`: beside the picture's block (the picture with what stands around it: the
// window's frame, the page's buttons) where there is room, right, below, left or above, `abstand`
// from it; with `verschiebbar` the block may move within the screen to make that room (the page
// moves its picture; a window is left where the user put it). Where no side has room the panel
// goes where it covers the least of the diagrams the drive changes and of the controls (the
// picture at `bild`, scaled by bild.breite / client_breite), nearest to the button that opens
// it. The window and the page place their panels by this rule.
TTafelPlatz tafel_platz(const TOrt& bildschirm, const TOrt& block, const TOrt& bild, int breite,
                        int hoehe, bool verschiebbar, int abstand);

// The area of `a` ∩ `b`.
long long ueberdeckung(const TOrt& a, const TOrt& b);

}  // namespace fk
