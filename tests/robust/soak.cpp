// fk_soak: plays a long seeded random sequence of user actions against the headless program
// and checks every invariant after each action; or replays a sequence a report printed.
//
//   fk_soak [--actions N] [--seed S] [--progress N]
//   fk_soak --replay "invertieren_click; kenn_click(5)"
//
// Exit status: 0 all invariants held, 1 one was broken (the report names the seed and the
// shortest sequence that breaks it), 2 bad command line.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "zufallsspiel.h"

namespace {

using Uhr = std::chrono::steady_clock;

// Reads an unsigned decimal number and yields nothing for a null pointer, an empty text or
// trailing characters, as in "12x". Callers can therefore pass a missing argument straight in.
std::optional<std::uint64_t> zahl_lesen(const char* text) {
  if (text == nullptr || *text == '\0') {
    return std::nullopt;
  }
  char* ende = nullptr;
  const unsigned long long wert = std::strtoull(text, &ende, 10);
  // strtoull accepts a minus sign and wraps the result round, so "-1" would become the largest
  // number; the sign has to be looked for separately.
  if (*ende != '\0' || text[0] == '-') {
    return std::nullopt;
  }
  return wert;
}

// Prints the reason and the usage and returns the exit status 2, so that main can return the call
// directly.
int fehlbedienung(const char* was) {
  std::fprintf(stderr,
               "fk_soak: %s\nusage: fk_soak [--actions N] [--seed S] [--progress N]\n"
               "       fk_soak --replay \"ACTION; ACTION; ...\"\n",
               was);
  return 2;
}

double sekunden_seit(Uhr::time_point start) {
  return std::chrono::duration<double>(Uhr::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t aktionen = 1000000;
  std::uint64_t seed = 1;
  std::uint64_t melden = 100000;
  std::optional<std::string> nachspielen;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Null after the last argument. A final --replay then fails the test below, matches none of
    // the numeric options either and is reported as unknown.
    const char* wert = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--replay" && wert != nullptr) {
      nachspielen = wert;
      ++i;
      continue;
    }
    // Picks the variable the option sets, so the three numeric options share one path for reading
    // and errors.
    std::uint64_t* ziel = a == "--actions"    ? &aktionen
                          : a == "--seed"     ? &seed
                          : a == "--progress" ? &melden
                                              : nullptr;
    if (ziel == nullptr) {
      return fehlbedienung(("unknown argument " + std::string(a)).c_str());
    }
    const std::optional<std::uint64_t> n = zahl_lesen(wert);
    if (!n) {
      return fehlbedienung(("a number must follow " + std::string(a)).c_str());
    }
    *ziel = *n;
    // Steps over the number just read, which would otherwise be taken for the next option.
    ++i;
  }

  fk::zufall::TReferenz referenz;
  const Uhr::time_point start = Uhr::now();

  // A replay plays the given sequence alone; the seed, the number of actions and the progress
  // interval have no effect on it.
  if (nachspielen) {
    const auto folge = fk::zufall::folge_aus_text(*nachspielen);
    // A sequence that cannot be read counts as a bad command line, status 2, and not as a broken
    // invariant, status 1.
    if (!folge) {
      return fehlbedienung("the sequence contains something that is not an action");
    }
    const auto befund = fk::zufall::abspielen(*folge, referenz);
    if (befund) {
      std::printf("invariant \"%s\" broken by action %zu of %zu:\n  %s\n",
                  befund->invariante.c_str(), befund->aktion_nr, folge->size(),
                  befund->text.c_str());
      return 1;
    }
    std::printf("%zu actions replayed, every invariant held\n", folge->size());
    return 0;
  }

  fk::zufall::TLaufOptionen optionen;
  optionen.melden_alle = melden;
  optionen.fortschritt = [&](std::size_t n) {
    // Progress goes to stderr, so the report on stdout stays free of it when redirected.
    std::fprintf(stderr, "fk_soak: %zu actions, %.1f s\n", n, sekunden_seit(start));
  };
  std::printf("fk_soak: seed %llu, %llu actions\n", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(aktionen));
  // Redirected output is buffered, so without the flush the seed would be lost if the program died
  // during the run, and with it the means to repeat it.
  std::fflush(stdout);
  const fk::zufall::TLaufErgebnis e = fk::zufall::zufallslauf(seed, aktionen, referenz, optionen);
  const double sekunden = sekunden_seit(start);

  std::printf("%s", fk::zufall::bericht(e).c_str());
  std::printf("actions by kind:");
  for (std::size_t k = 0; k < fk::zufall::anzahl_aktionsarten; ++k) {
    // The argument 0 merely completes the action so that it can be turned into text; the name is
    // then cut at the bracket, so "kenn_click(0)" is listed as "kenn_click".
    const fk::zufall::TAktion muster{static_cast<fk::zufall::AktionsArt>(k), 0};
    std::string name = fk::zufall::aktion_als_text(muster);
    if (const std::size_t klammer = name.find('('); klammer != std::string::npos) {
      name.resize(klammer);
    }
    std::printf(" %s %zu", name.c_str(), e.je_art[k]);
  }
  std::printf(
      "; koeff on curve 9 or 15: %zu, at another drive: %zu, of the own curve: %zu; "
      "refused or cut short: %zu\n",
      e.koeff_9_15, e.koeff_ausgesteuert, e.koeff_eigene, e.abgelehnt);
  std::printf("time: %.1f s (%.1f µs per action)\n", sekunden,
              e.gespielt == 0 ? 0.0 : sekunden * 1e6 / static_cast<double>(e.gespielt));
  return e.befund ? 1 : 0;
}
