#pragma once

namespace fk {

class TForm1;

// The picture's ways out, on the window's context menu and with their shortcuts:
// "Bild kopieren" (Ctrl+C), "Bild speichern …" (Ctrl+S), "Werte speichern …" (Ctrl+Shift+S).
// Called once from the window's constructor.
void ausgabe_aktionen_anlegen(TForm1& form);

// The back buffer to the clipboard as an image.
void bild_kopieren(TForm1& form);
// PNG (the back buffer) or SVG (the picture's operations drawn once more), whole or not at
// all; a failure is one notice.
void bild_speichern(TForm1& form);
// The analysis of the current curve and input as JSON or CSV, in the exporter's formats; it
// draws nothing.
void werte_speichern(TForm1& form);

}  // namespace fk
