#pragma once

#include <QKeySequence>
#include <string_view>

namespace fk {

class TForm1;

inline constexpr std::string_view text_eingang_anhoeren = "Eingang anhören";
inline constexpr std::string_view text_ausgang_anhoeren = "Ausgang anhören";
// Ctrl+1 and Ctrl+2: no standard key of the window or of the curve selector's edit field
// (Ctrl+A, Ctrl+E, Ctrl+C, Ctrl+S ... are taken there).
inline const QKeySequence taste_eingang_anhoeren{QKeyCombination(Qt::CTRL, Qt::Key_1)};
inline const QKeySequence taste_ausgang_anhoeren{QKeyCombination(Qt::CTRL, Qt::Key_2)};
// Length of each sound; the fundamental is TKlangParameter's 220 Hz.
inline constexpr long double klang_sekunden_fenster = 2.0L;

// Adds "Eingang anhören" and "Ausgang anhören" to the window's context menu (its actions),
// with their shortcuts. Each plays the input, or the output of the current curve and input,
// through TForm1::klang_abspielen; nothing is drawn.
void klang_aktionen_anlegen(TForm1& form);

}  // namespace fk
