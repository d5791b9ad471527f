#pragma once

// Formulas of at most 500 characters made to cost the most work to check: deep nests of fast
// functions, long sums of the costliest ones, many kinks and least values; with what the check
// at A = 1, B = 0 answers (nullptr: accepted). The test holds each check to its allowance of
// work, the benchmark times them.

#include <string>
#include <vector>

#include "analysis/formel_band.h"

namespace fk::test {

inline std::string wiederholt(const std::string& glied, const std::string& fuge,
                              std::size_t laenge = 500) {
  std::string s = glied;
  while (s.size() + fuge.size() + glied.size() <= laenge) s += fuge + glied;
  return s;
}

inline std::string verschachtelt(const std::string& vorne, const std::string& hinten, int tiefe) {
  std::string s = "x";
  for (int i = 0; i < tiefe; ++i) s = vorne + s + hinten;
  return s;
}

struct TSchwereFormel {
  std::string formel;
  const char* meldung;  // nullptr: accepted
};

inline std::vector<TSchwereFormel> schwere_formeln() {
  return {
      // Took 4 s: a golden-section search at each of thousands of least values of tan's
      // cosine, each through a tree 35 deep.
      {verschachtelt("tan(cos(9e3*", "))", 35), formel_zu_aufwendig},
      {verschachtelt("acos(cos(9*", "))", 30), formel_zu_aufwendig},
      {verschachtelt("cos(9e3*", ")", 40),
       "ändert sich zu schnell für eine genaue Analyse bei x = 1"},
      // Smooth, but thousands of nodes at 1 500 units each: the plan runs out.
      {wiederholt("log(2+sin(77*x))", "+"), formel_zu_aufwendig},
      {wiederholt("acos(0.9*sin(30*x))", "+"), formel_zu_aufwendig},
      {wiederholt("abs(sin(99*x))", "+"), "zu viele Knicke oder Sprünge im ausgesteuerten Bereich"},
      // Costly and accepted: the allowance leaves room for long formulas of the usual kind.
      {wiederholt("atan(3e2*x)", "+"), nullptr},
      {"min(" + wiederholt("atan(9*x-2)", ";", 495) + ")", nullptr},
      {wiederholt("tanh(200*x-0.3)", "+"), nullptr},
      {wiederholt("exp(-(x/0.01)^2)", "+"), nullptr},
      {wiederholt("(x<0.1)*sin(20*x)", "+"), nullptr},
      {"log(2+sin(77*x))", nullptr},
  };
}

}  // namespace fk::test
