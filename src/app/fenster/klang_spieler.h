#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <span>
#include <string_view>

class QAudioSink;

namespace fk {

// The notice when no sound can be played (no audio device, as on a server).
inline constexpr std::string_view hinweis_kein_klang =
    "Der Klang kann nicht abgespielt werden:\r"
    "Es ist kein Audiogerät für die Wiedergabe vorhanden.";

// Plays 16-bit mono PCM at 44.1 kHz on the default audio output with Qt Multimedia. A new
// sound replaces one still playing.
class TKlangSpieler : public QObject {
  Q_OBJECT

 public:
  explicit TKlangSpieler(QObject* eltern);
  ~TKlangSpieler() override;

  // False, and nothing played, when there is no audio output for this format.
  bool abspielen(std::span<const std::int16_t> pcm);

 private:
  void anhalten();

  QAudioSink* ausgabe_ = nullptr;
  QByteArray daten_;
  QBuffer puffer_;
};

}  // namespace fk
