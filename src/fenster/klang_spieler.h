#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace fk {

class TKlangWiedergabe;

// The notice when no sound can be played (no audio device, as on a server).
inline constexpr std::string_view hinweis_kein_klang =
    "Der Klang kann nicht abgespielt werden:\r"
    "Es ist kein Audiogerät für die Wiedergabe vorhanden.";

// The notice when the sound plug-in is missing or cannot be loaded (a broken installation).
inline constexpr std::string_view hinweis_kein_klangmodul =
    "Der Klang kann nicht abgespielt werden:\r"
    "Das Wiedergabemodul formkurve_klang fehlt oder lässt sich nicht laden.";

// Plays 16-bit mono PCM at 44.1 kHz on the default audio output through the sound plug-in
// (Qt Multimedia), which it loads at its first sound. A new sound replaces one still playing.
class TKlangSpieler : public QObject {
  Q_OBJECT

 public:
  explicit TKlangSpieler(QObject* eltern);
  ~TKlangSpieler() override;

  // False, and nothing played, when there is no audio output for this format or no plug-in;
  // hinweis() then says which.
  bool abspielen(std::span<const std::int16_t> pcm);
  std::string_view hinweis() const { return hinweis_; }

 private:
  std::unique_ptr<TKlangWiedergabe> wiedergabe_;
  bool geladen_ = false;  // the plug-in was looked for
  std::string_view hinweis_ = hinweis_kein_klang;
};

}  // namespace fk
