#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fk {

// The samples as a WAV file (16-bit PCM, mono, at `abtastrate`), made in memory by
// libsndfile. Nothing when the library fails; `fehler`, when given, then gets its reason.
std::optional<std::string> wav_bytes(std::span<const std::int16_t> pcm, int abtastrate,
                                     std::string* fehler = nullptr);

}  // namespace fk
