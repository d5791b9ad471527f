/*
 * Turns WAV data back into samples so that tests can compare them with what was written. Two
 * openers, one for a path and one for a byte string, hand their libsndfile handle to one shared
 * reader, which fills the result and closes the handle. Failure shows in the result's flag, not as
 * an exception, so check that first.
 */
#pragma once

// Reads a WAV file back with libsndfile, from disk or from memory.

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fk::test {

struct TWavInhalt {
  // True only if as many samples arrived as the header announces; a file of zero frames counts as
  // read.
  bool gelesen = false;
  SF_INFO info{};
  std::vector<std::int16_t> pcm;
};

// Takes over `f` and closes it; a null handle from a failed open gives the default result.
inline TWavInhalt wav_auslesen(SNDFILE* f, const SF_INFO& info) {
  TWavInhalt w;
  if (f == nullptr) return w;
  w.info = info;
  w.pcm.resize(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t n = sf_read_short(f, w.pcm.data(), static_cast<sf_count_t>(w.pcm.size()));
  w.gelesen = n == static_cast<sf_count_t>(w.pcm.size());
  sf_close(f);
  return w;
}

inline TWavInhalt wav_datei_lesen(const std::string& pfad) {
  SF_INFO info{};
  SNDFILE* f = sf_open(pfad.c_str(), SFM_READ, &info);
  return wav_auslesen(f, info);
}

inline TWavInhalt wav_bytes_lesen(const std::string& bytes) {
  struct TQuelle {
    const std::string* bytes;
    sf_count_t stelle = 0;
  } quelle{&bytes};
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* q) {
    return static_cast<sf_count_t>(static_cast<TQuelle*>(q)->bytes->size());
  };
  io.seek = [](sf_count_t versatz, int woher, void* q) {
    auto* s = static_cast<TQuelle*>(q);
    const auto groesse = static_cast<sf_count_t>(s->bytes->size());
    // SEEK_SET starts from 0.
    s->stelle = (woher == SEEK_CUR ? s->stelle : woher == SEEK_END ? groesse : 0) + versatz;
    return s->stelle;
  };
  io.read = [](void* ziel, sf_count_t anzahl, void* q) {
    auto* s = static_cast<TQuelle*>(q);
    // Clamped to what is left: with 50 bytes, position 44 and 100 asked for, 6 are copied; at the
    // end, 0.
    const auto n =
        std::clamp<sf_count_t>(static_cast<sf_count_t>(s->bytes->size()) - s->stelle, 0, anzahl);
    std::memcpy(ziel, s->bytes->data() + s->stelle, static_cast<std::size_t>(n));
    s->stelle += n;
    return n;
  };
  io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
  io.tell = [](void* q) { return static_cast<TQuelle*>(q)->stelle; };
  SF_INFO info{};
  // `quelle` and `io` are locals, which is enough because wav_auslesen closes the handle before
  // this function returns.
  SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &quelle);
  return wav_auslesen(f, info);
}

}  // namespace fk::test
