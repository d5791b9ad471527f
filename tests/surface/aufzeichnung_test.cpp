/*
 * Plays one fixed drawing sequence on the recording surface and compares its whole text form.
 * State setters and move_to add no line of their own; they show up in the drawing operations that
 * follow.
 */
#include "surface/aufzeichnung.h"

#include <gtest/gtest.h>

namespace fk {
namespace {

TEST(Operationsprotokoll, OneLinePerOperationWithTheStateItWasDrawnWith) {
  AufzeichnungsFlaeche f;
  f.fuellen(0x000000);
  f.stift_farbe(0xFF00FF);
  f.move_to(-3, 7);
  f.line_to(159, 55);
  f.stift_stil(StiftStil::punktiert);
  f.stift_farbe(0x808080);
  // No move_to comes before this, so the line must start at 159 55, where the last one ended.
  f.line_to(159, 343);
  f.stift_stil(StiftStil::solid);
  f.stift_breite(3);
  f.stift_farbe(0xFFFF00);
  f.pinsel_stil(PinselStil::klar);
  f.rectangle(405, 419, 408, 422);
  f.pinsel_farbe(0x0A0B0C);
  f.pinsel_stil(PinselStil::solid);
  f.rectangle(0, 0, 1024, 768);
  f.stift_breite(1);
  f.ellipse(210, 407, 219, 416);
  f.schrift_farbe(0xFFFFFF);
  f.text_out(395, 390, "a [ n ] / A ;    n = 0");
  // Quotes and backslashes come out escaped, while the non-ASCII characters pass unchanged.
  f.text_out(1, 2, R"(Pfad "C:\temp" · ä)");
  f.text_out(3, 4, "");

  EXPECT_EQ(operationen_als_text(f.operationen()),
            "fill #000000\n"
            "line -3 7 159 55 #FF00FF 1 solid\n"
            "line 159 55 159 343 #808080 1 dot\n"
            "rect 405 419 408 422 #FFFF00 3 solid clear\n"
            "rect 0 0 1024 768 #FFFF00 3 solid #0A0B0C\n"
            "ellipse 210 407 219 416 #FFFF00 1 solid #0A0B0C\n"
            "text 395 390 #FFFFFF \"a [ n ] / A ;    n = 0\"\n"
            "text 1 2 #FFFFFF \"Pfad \\\"C:\\\\temp\\\" · ä\"\n"
            "text 3 4 #FFFFFF \"\"\n");
  EXPECT_EQ(f.operationen()[4].pinsel.farbe, 0x0A0B0Cu);
  // Rectangles, ellipses and texts leave the pen position at the end of the last line.
  EXPECT_EQ(f.pos_x(), 159);
  EXPECT_EQ(f.pos_y(), 343);
}

}  // namespace
}  // namespace fk
