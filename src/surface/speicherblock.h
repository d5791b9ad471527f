#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fk {

// A zeroed block of memory for a picture's pixels or a file's rows, used once and whole. The
// first write to each 4 KiB page of fresh memory is a page fault, and a raster of the
// window's size has some 700 of them, which cost more than drawing and encoding the picture.
// So on Linux a block of 64 KiB or more is mapped for itself and filled in by the kernel in
// one call (MADV_POPULATE_WRITE); from 2 MiB on it starts on a 2 MiB boundary and asks for
// huge pages (MADV_HUGEPAGE). The mapping ends where the block ends: the memory used is what
// the block needs. Where the kernel says no, ordinary faults do the same; elsewhere, or if the
// mapping fails, an array from new.
class Speicherblock {
 public:
  explicit Speicherblock(std::size_t bytes);
  ~Speicherblock();
  Speicherblock(const Speicherblock&) = delete;
  Speicherblock& operator=(const Speicherblock&) = delete;

  unsigned char* data() { return daten_; }
  const unsigned char* data() const { return daten_; }

 private:
  unsigned char* daten_ = nullptr;
  std::size_t abgebildet_ = 0;  // bytes mapped by this object, 0 when feld_ holds them
  std::unique_ptr<unsigned char[]> feld_;
};

}  // namespace fk
