#include "klang/wav.h"

#include <cstddef>
#include <limits>

namespace fk {

namespace {

constexpr int kanaele = 1;
constexpr int bytes_je_wert = 2;
// "RIFF" size "WAVE", the 24 bytes of the "fmt " chunk and the "data" chunk's 8: 44 bytes.
constexpr std::size_t kopf_laenge = 44;

void text(std::string& ziel, const char (&kennung)[5]) { ziel.append(kennung, 4); }

// Little-endian, whatever the machine's order.
void le16(std::string& ziel, std::uint16_t wert) {
  ziel.push_back(static_cast<char>(wert & 0xFFU));
  ziel.push_back(static_cast<char>(wert >> 8U));
}

void le32(std::string& ziel, std::uint32_t wert) {
  le16(ziel, static_cast<std::uint16_t>(wert & 0xFFFFU));
  le16(ziel, static_cast<std::uint16_t>(wert >> 16U));
}

}  // namespace

std::optional<std::string> wav_bytes(std::span<const std::int16_t> pcm, int abtastrate,
                                     std::string* fehler) {
  // The RIFF size counts everything after its own field, so the data may hold at most
  // 2^32 − 1 − 36 bytes.
  constexpr std::size_t groesste_daten = std::numeric_limits<std::uint32_t>::max() - 36;
  if (abtastrate <= 0 || pcm.size() > groesste_daten / bytes_je_wert) {
    if (fehler != nullptr) {
      *fehler = abtastrate <= 0 ? "no valid sample rate" : "too many samples for a WAV file";
    }
    return std::nullopt;
  }
  const auto daten = static_cast<std::uint32_t>(pcm.size() * bytes_je_wert);
  const auto rate = static_cast<std::uint32_t>(abtastrate);
  std::string bytes;
  bytes.reserve(kopf_laenge + daten);
  text(bytes, "RIFF");
  le32(bytes, daten + static_cast<std::uint32_t>(kopf_laenge) - 8);
  text(bytes, "WAVE");
  text(bytes, "fmt ");
  le32(bytes, 16);  // the size of the PCM format chunk
  le16(bytes, 1);   // PCM
  le16(bytes, kanaele);
  le32(bytes, rate);
  le32(bytes, rate * kanaele * bytes_je_wert);  // bytes per second
  le16(bytes, kanaele * bytes_je_wert);         // bytes per frame
  le16(bytes, 8 * bytes_je_wert);               // bits per sample
  text(bytes, "data");
  le32(bytes, daten);
  for (const std::int16_t wert : pcm) {
    le16(bytes, static_cast<std::uint16_t>(wert));  // two's complement, as WAV stores it
  }
  return bytes;
}

}  // namespace fk
