// formkurve-export --wav run as a process: the file reads back as the synthesis' samples, and
// bad sound options are refused before anything is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ausgabe/klang_ausgabe.h"
#include "klang/wav_lesen.h"
#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::Lauf;

// The process id in the name keeps test processes running side by side off each other's files.
// Only a path is built here, nothing is created, so each test removes what its run wrote.
std::filesystem::path temp_datei(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("formkurve-klang-" + std::to_string(getpid()) + "-" + name);
}

// The command line and, beside it, the same request as the library call takes it. The two halves
// are matched by hand: a changed argument needs its counterpart in kurve, eingang or parameter, or
// the sample comparison fails.
struct TWavFall {
  std::vector<std::string> argumente;
  int kurve;
  Eingang eingang;
  TKlangParameter parameter;
};

TEST(ExportWav, LiestSichAlsDieSyntheseZurueck) {
  const TWavFall faelle[] = {
      {{}, 1, Eingang::sinus, {}},  // 220 Hz, 2 s
      {{"--curve", "5", "--input", "cos", "--frequency", "441", "--seconds", "0.5"},
       5,
       Eingang::kosinus,
       {441, 0.5L}},
      {{"--curve=15", "--frequency=20", "--seconds=0.1"}, 15, Eingang::sinus, {20, 0.1L}},
      {{"--curve", "9", "--frequency", "2000", "--seconds", "60"}, 9, Eingang::sinus, {2000, 60}},
      {{"--curve", "3", "--frequency", "123.25", "--seconds", "1.25"},
       3,
       Eingang::sinus,
       {123.25L, 1.25L}},
  };
  // One path serves all cases, so each run has to replace the previous file completely. The 0.1 s
  // case before the 60 s one and the 1.25 s case after it would show a leftover length in the
  // frame count.
  const auto pfad = temp_datei("ausgang.wav");
  for (const TWavFall& f : faelle) {
    std::vector<std::string> argumente = f.argumente;
    argumente.insert(argumente.end(), {"--wav", pfad.string()});
    SCOPED_TRACE(::testing::PrintToString(argumente));
    const Lauf l = ausfuehren(argumente);
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(l.fehler, "");
    const test::TWavInhalt w = test::wav_datei_lesen(pfad.string());
    ASSERT_TRUE(w.gelesen);
    EXPECT_EQ(w.info.samplerate, 44100);
    EXPECT_EQ(w.info.channels, 1);
    EXPECT_EQ(w.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(w.info.frames, static_cast<sf_count_t>(klang_laenge(f.parameter)));
    // Compared without tolerance: the process must pass on exactly the parameters given here, and
    // the 16-bit file must hold the samples unchanged. A failure says only that they differ, not
    // where.
    EXPECT_TRUE(w.pcm == ausgang_klang(f.kurve, f.eingang, f.parameter));
  }
  std::filesystem::remove(pfad);
}

// The analysis and the sound in one run; the sound does not depend on the picture's options.
TEST(ExportWav, MitAnalyseUndBild) {
  const auto wav = temp_datei("mit.wav");
  const auto ops = temp_datei("mit.ops");
  // Neither --invert nor --xy has a counterpart in the ausgang_klang call below. If either reached
  // the sound, the samples would no longer be equal.
  const Lauf l = ausfuehren({"--curve", "4", "--invert", "--xy", "--analysis", "text", "--ops",
                             ops.string(), "--wav", wav.string()});
  ASSERT_EQ(l.status, 0) << l.fehler;
  EXPECT_NE(l.aus.find("Gleichanteil"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(ops));
  EXPECT_TRUE(test::wav_datei_lesen(wav.string()).pcm == ausgang_klang(4, Eingang::sinus, {}));
  std::filesystem::remove(wav);
  std::filesystem::remove(ops);
}

// The driven output without its DC: on the straight line, u = 0.3 + 0.5·sin gives a sine of
// amplitude 0.5 around zero, half of the unit's 16384 (−12 dBFS), not a signal up to 0.8.
TEST(ExportWav, AusgesteuerterAusgangOhneGleichanteil) {
  const auto pfad = temp_datei("ausgesteuert.wav");
  // No --curve, --input or --frequency is given, so the run also relies on the defaults that the
  // last comparison spells out: curve 1, sine, 220 Hz.
  const Lauf l = ausfuehren(
      {"--amplitude", "0.5", "--offset", "0.3", "--seconds", "0.5", "--wav", pfad.string()});
  ASSERT_EQ(l.status, 0) << l.fehler;
  const std::vector<std::int16_t> pcm = test::wav_datei_lesen(pfad.string()).pcm;
  std::filesystem::remove(pfad);
  // An empty vector would make the mean below a division by zero.
  ASSERT_FALSE(pcm.empty());
  long long summe = 0;
  // Both start values lie outside the 16-bit range, so the first sample replaces them.
  int hoechster = -40000, tiefster = 40000;
  for (const std::int16_t s : pcm) {
    summe += s;
    hoechster = std::max<int>(hoechster, s);
    tiefster = std::min<int>(tiefster, s);
  }
  // 0.5 · 16384 = 8192, with ±1 for rounding. With the DC kept, the peaks would be near 0.8 ·
  // 16384 = 13107 and −0.2 · 16384 = −3277.
  EXPECT_NEAR(hoechster, 8192, 1);
  EXPECT_NEAR(tiefster, -8192, 1);
  // 0.5 s at 220 Hz is 110 whole periods, so the sine itself adds almost nothing to the mean. The
  // offset would add 0.3 · 16384, about 4915.
  EXPECT_LT(std::abs(static_cast<double>(summe) / static_cast<double>(pcm.size())), 1.0);
  TAussteuerung s;
  s.amplitude = 0.5L;
  s.offset = 0.3L;
  EXPECT_TRUE(pcm == ausgang_klang(1, Eingang::sinus, {220, 0.5L}, s));
}

// genannt is a piece of text stderr must contain. The quotes belong to it: '0' does not match
// inside '0.09'.
struct TFehlerfall {
  std::vector<std::string> argumente;
  std::string genannt;
};

TEST(ExportWav, FalscheWerteOhneDatei) {
  // 19.99 and 2000.5, 0.09 and 60.001 lie just outside the values 20 and 2000, 0.1 and 60 that the
  // read-back test has accepted.
  const TFehlerfall faelle[] = {
      {{"--frequency", "19.99"}, "'19.99'"},
      {{"--frequency", "2000.5"}, "'2000.5'"},
      {{"--frequency", "0"}, "'0'"},
      {{"--frequency", "-220"}, "'-220'"},
      {{"--frequency", "+220"}, "'+220'"},
      {{"--frequency", "220Hz"}, "'220Hz'"},
      {{"--frequency", "220,5"}, "'220,5'"},
      {{"--frequency", " 220"}, "' 220'"},
      {{"--frequency", "nan"}, "'nan'"},
      {{"--frequency", "inf"}, "'inf'"},
      {{"--frequency", "1e400"}, "'1e400'"},
      {{"--frequency="}, "''"},
      {{"--seconds", "0.09"}, "'0.09'"},
      {{"--seconds", "60.001"}, "'60.001'"},
      {{"--seconds", "0"}, "'0'"},
      {{"--seconds", "zwei"}, "'zwei'"},
      {{"--seconds", "1e-400"}, "'1e-400'"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--frequency", "220", "--frequency", "440"}, "--frequency given more than once"},
  };
  const auto pfad = temp_datei("falsch.wav");
  for (const TFehlerfall& f : faelle) {
    std::vector<std::string> argumente{"--wav", pfad.string()};
    // The case's arguments go last because the lone --seconds lacks a value only at the end of the
    // line.
    argumente.insert(argumente.end(), f.argumente.begin(), f.argumente.end());
    SCOPED_TRACE(f.genannt);
    const Lauf l = ausfuehren(argumente);
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_NE(l.fehler.find(f.genannt), std::string::npos) << l.fehler;
    EXPECT_FALSE(std::filesystem::exists(pfad));
  }
  // Without --wav the sound options have nothing to act on.
  for (const auto& argumente : std::vector<std::vector<std::string>>{
           {"--frequency", "440", "--analysis", "text"}, {"--seconds", "3", "--png", "x.png"}}) {
    const Lauf l = ausfuehren(argumente);
    EXPECT_EQ(l.status, 2);
    EXPECT_NE(l.fehler.find("needs --wav"), std::string::npos) << l.fehler;
  }
}

// Written as the pictures are: a file that cannot be written is named, the others still come.
TEST(ExportWav, NichtSchreibbarGibtStatus1) {
  // This folder is never created, so the sound file cannot be opened although the arguments are
  // valid. That is why status 1 is expected, not the 2 of refused options.
  const auto ordner = temp_datei("gibt-es-nicht");
  const auto ops = temp_datei("daneben.ops");
  const std::string ziel = (ordner / "klang.wav").string();
  const Lauf l = ausfuehren({"--wav", ziel, "--ops", ops.string()});
  EXPECT_EQ(l.status, 1);
  EXPECT_NE(l.fehler.find(ziel), std::string::npos) << l.fehler;
  EXPECT_FALSE(std::filesystem::exists(ordner));
  EXPECT_TRUE(std::filesystem::exists(ops));
  std::filesystem::remove(ops);
}

}  // namespace
}  // namespace fk
