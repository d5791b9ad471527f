#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fk {

// The samples as a WAV file (16-bit PCM, mono, at `abtastrate`), made in memory: the
// 44-byte RIFF header with its sizes, then the samples, all little-endian. Nothing for a rate
// that is not positive or more samples than a WAV file can hold; `fehler`, when given, then
// gets the reason.
std::optional<std::string> wav_bytes(std::span<const std::int16_t> pcm, int abtastrate,
                                     std::string* fehler = nullptr);

}  // namespace fk
