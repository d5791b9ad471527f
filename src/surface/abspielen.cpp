/*
 * Turns recorded operations back into calls on a drawing surface. A list is played in its recorded
 * order, so later shapes cover earlier ones, and each operation sets the state it needs before it
 * draws, independent of what the one before left behind.
 */
#include "surface/abspielen.h"

namespace fk {

void abspielen(const std::vector<TOperation>& ops, Zeichenflaeche& ziel) {
  for (const TOperation& op : ops) {
    abspielen(op, ziel);
  }
}

void abspielen(const TOperation& op, Zeichenflaeche& ziel) {
  switch (op.art) {
    case TOperation::Art::fuellen:
      ziel.fuellen(op.farbe);
      break;
    case TOperation::Art::linie:
      ziel.stift_farbe(op.farbe);
      ziel.stift_breite(op.breite);
      ziel.stift_stil(op.stil);
      // The line starts at the current position, so move_to has to come first.
      ziel.move_to(op.x0, op.y0);
      ziel.line_to(op.x1, op.y1);
      break;
    case TOperation::Art::text:
      ziel.schrift_farbe(op.farbe);
      ziel.pinsel_farbe(op.pinsel.farbe);
      ziel.pinsel_stil(op.pinsel.stil);
      ziel.text_out(op.x0, op.y0, op.text);
      break;
    case TOperation::Art::rechteck:
    case TOperation::Art::ellipse:
      ziel.stift_farbe(op.farbe);
      ziel.stift_breite(op.breite);
      ziel.stift_stil(op.stil);
      ziel.pinsel_farbe(op.pinsel.farbe);
      ziel.pinsel_stil(op.pinsel.stil);
      // Both shapes need the same pen and brush; only the final call differs.
      if (op.art == TOperation::Art::rechteck) {
        ziel.rectangle(op.x0, op.y0, op.x1, op.y1);
      } else {
        ziel.ellipse(op.x0, op.y0, op.x1, op.y1);
      }
      break;
  }
}

}  // namespace fk
