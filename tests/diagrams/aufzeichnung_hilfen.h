#pragma once

// Small helpers for tests that read what was drawn on the recording surface. Operations are
// compared as their lines of the operation log ("line 15 343 15 54 #808080 1 dot"), which
// reads like the tables they are checked against.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "surface/aufzeichnung.h"

namespace fk::test {

using Art = TOperation::Art;

inline std::vector<std::string> zeilen(const std::vector<TOperation>& ops, std::size_t von,
                                       std::size_t anzahl) {
  std::vector<std::string> z;
  for (std::size_t i = von; i < von + anzahl && i < ops.size(); ++i) {
    z.push_back(operation_als_zeile(ops[i]));
  }
  return z;
}

inline std::vector<TOperation> nur(const std::vector<TOperation>& ops, Art art) {
  std::vector<TOperation> r;
  for (const TOperation& op : ops) {
    if (op.art == art) {
      r.push_back(op);
    }
  }
  return r;
}

// The points of a trace drawn as one MoveTo and a run of LineTo: the end point of each line.
inline std::vector<std::pair<int, int>> punkte(const std::vector<TOperation>& linien) {
  std::vector<std::pair<int, int>> p;
  for (const TOperation& op : linien) {
    p.emplace_back(op.x1, op.y1);
  }
  return p;
}

// Lines drawn with this pen colour and width.
inline std::vector<TOperation> linien_mit(const std::vector<TOperation>& ops, TColor farbe,
                                          int breite) {
  std::vector<TOperation> r;
  for (const TOperation& op : ops) {
    if (op.art == Art::linie && op.farbe == farbe && op.breite == breite) {
      r.push_back(op);
    }
  }
  return r;
}

}  // namespace fk::test
