#pragma once

// The interface between the window and its sound plug-in. The plug-in (formkurve_klang, built
// from klang_modul.cpp) is the only part of the program that links Qt Multimedia; the window
// loads it at the first sound, so a start without sound loads none of it.

#include <QObject>
#include <QtPlugin>
#include <cstdint>
#include <memory>
#include <span>

namespace fk {

// Plays 16-bit mono PCM at 44.1 kHz on the default audio output. A new sound replaces one
// still playing.
class TKlangWiedergabe {
 public:
  virtual ~TKlangWiedergabe() = default;
  // False, and nothing played, when there is no audio output for this format.
  virtual bool abspielen(std::span<const std::int16_t> pcm) = 0;
};

// The plug-in's root object makes the player.
class TKlangModul {
 public:
  virtual ~TKlangModul() = default;
  virtual std::unique_ptr<TKlangWiedergabe> wiedergabe() = 0;
};

// The plug-in's file name without prefix and suffix, searched in Qt's library paths.
inline constexpr const char* klang_modul_name = "formkurve_klang";

}  // namespace fk

#define FK_KLANG_MODUL_IID "formkurve.TKlangModul/1"
Q_DECLARE_INTERFACE(fk::TKlangModul, FK_KLANG_MODUL_IID)
