#pragma once

#include <QFont>

namespace fk {

// Before the application object exists: the picture is drawn pixel for pixel, so the
// window system must not scale it (unless the user asks for scaling explicitly with
// QT_ENABLE_HIGHDPI_SCALING): QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS are ignored.
void anwendung_vorbereiten();

// After it exists: the same look on every desktop, the Fusion style and the window font
// "Arial" of 11 pixels for every control and box, and Qt's own texts in German.
void anwendung_einrichten();

// Qt's German translations (its dialogs and buttons: "Speichern", "Abbrechen"), whatever
// the locale; false where they are not installed (Qt's texts then stay English).
bool qt_deutsch_laden();

QFont fenster_schrift();

}  // namespace fk
