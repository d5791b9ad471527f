#include "klang/wav.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace fk {

namespace {

// A growing file in memory for libsndfile's virtual I/O: it writes the header, the samples,
// then seeks back to fill in the sizes.
struct TSpeicherDatei {
  std::string bytes;
  sf_count_t stelle = 0;
};

TSpeicherDatei& datei(void* nutzer) { return *static_cast<TSpeicherDatei*>(nutzer); }

sf_count_t laenge(void* nutzer) { return static_cast<sf_count_t>(datei(nutzer).bytes.size()); }

sf_count_t suchen(sf_count_t versatz, int woher, void* nutzer) {
  TSpeicherDatei& d = datei(nutzer);
  const sf_count_t basis = woher == SEEK_CUR   ? d.stelle
                           : woher == SEEK_END ? static_cast<sf_count_t>(d.bytes.size())
                                               : 0;
  d.stelle = std::max<sf_count_t>(0, basis + versatz);
  return d.stelle;
}

sf_count_t lesen(void* ziel, sf_count_t anzahl, void* nutzer) {
  TSpeicherDatei& d = datei(nutzer);
  const sf_count_t rest = std::max<sf_count_t>(0, laenge(nutzer) - d.stelle);
  const sf_count_t n = std::clamp<sf_count_t>(anzahl, 0, rest);
  std::memcpy(ziel, d.bytes.data() + d.stelle, static_cast<std::size_t>(n));
  d.stelle += n;
  return n;
}

sf_count_t schreiben(const void* quelle, sf_count_t anzahl, void* nutzer) {
  TSpeicherDatei& d = datei(nutzer);
  if (anzahl <= 0) return 0;
  const auto ende = static_cast<std::size_t>(d.stelle + anzahl);
  if (d.bytes.size() < ende) d.bytes.resize(ende);
  std::memcpy(d.bytes.data() + d.stelle, quelle, static_cast<std::size_t>(anzahl));
  d.stelle += anzahl;
  return anzahl;
}

sf_count_t wo(void* nutzer) { return datei(nutzer).stelle; }

void melden(std::string* fehler, SNDFILE* f) {
  if (fehler != nullptr) *fehler = sf_strerror(f);
}

}  // namespace

std::optional<std::string> wav_bytes(std::span<const std::int16_t> pcm, int abtastrate,
                                     std::string* fehler) {
  SF_VIRTUAL_IO io{laenge, suchen, lesen, schreiben, wo};
  TSpeicherDatei speicher;
  SF_INFO info{};
  info.samplerate = abtastrate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &speicher);
  if (f == nullptr) {
    melden(fehler, nullptr);
    return std::nullopt;
  }
  const auto anzahl = static_cast<sf_count_t>(pcm.size());
  // sf_write_short only reads the samples; its parameter is not const.
  if (sf_write_short(f, const_cast<std::int16_t*>(pcm.data()), anzahl) != anzahl) {
    melden(fehler, f);
    sf_close(f);
    return std::nullopt;
  }
  // Closing writes the sizes into the header.
  if (sf_close(f) != 0) {
    melden(fehler, nullptr);
    return std::nullopt;
  }
  return std::move(speicher.bytes);
}

}  // namespace fk
