#include "surface/speicherblock.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define FK_EIGENE_ABBILDUNG 1
#endif

namespace fk {

Speicherblock::Speicherblock(std::size_t bytes) {
#ifdef FK_EIGENE_ABBILDUNG
  constexpr std::uintptr_t gross = std::uintptr_t{1} << 21;
  const auto seite = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (bytes >= (std::size_t{1} << 16) && seite > 0 && gross % seite == 0) {
    const std::size_t laenge = (bytes + seite - 1) / seite * seite;
    const std::size_t rand = laenge >= gross ? gross : 0;  // room to move to a boundary
    void* roh =
        mmap(nullptr, laenge + rand, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (roh != MAP_FAILED) {
      const auto anfang = reinterpret_cast<std::uintptr_t>(roh);
      std::uintptr_t block = anfang;
      if (rand != 0) {
        // Keep the part from the first 2 MiB boundary on, as long as the block; give the
        // rest back.
        block = (anfang + gross - 1) / gross * gross;
        if (block > anfang) munmap(roh, block - anfang);
        const std::uintptr_t ende = anfang + laenge + rand;
        if (ende > block + laenge) {
          munmap(reinterpret_cast<void*>(block + laenge), ende - (block + laenge));
        }
      }
      daten_ = reinterpret_cast<unsigned char*>(block);
      abgebildet_ = laenge;
      // Wishes: without them, ordinary pages and faults.
      if (rand != 0) madvise(daten_, laenge, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
      madvise(daten_, laenge, MADV_POPULATE_WRITE);
#endif
      return;
    }
  }
#endif
  feld_.reset(new unsigned char[bytes]());
  daten_ = feld_.get();
}

Speicherblock::~Speicherblock() {
  if (abgebildet_ == 0) return;  // feld_ holds the bytes
#ifdef FK_EIGENE_ABBILDUNG
  munmap(daten_, abgebildet_);
#endif
}

}  // namespace fk
