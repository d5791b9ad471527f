// The WAV file made in memory reads back as 16-bit mono PCM with the same samples.

#include "klang/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "klang/klang.h"
#include "klang/wav_lesen.h"

namespace fk {
namespace {

TEST(Wav, liest_sich_mit_denselben_abtastwerten_zurueck) {
  // Both limits, zero and an odd length, besides a real sound.
  std::vector<std::int16_t> pcm = eingang_klang(Eingang::kosinus, {441, 0.25L});
  pcm.insert(pcm.end(), {32767, -32768, 0, -1, 1});
  const std::optional<std::string> bytes = wav_bytes(pcm, klang_abtastrate);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 4), "RIFF");
  EXPECT_EQ(bytes->substr(8, 4), "WAVE");
  const test::TWavInhalt w = test::wav_bytes_lesen(*bytes);
  ASSERT_TRUE(w.gelesen);
  EXPECT_EQ(w.info.samplerate, 44100);
  EXPECT_EQ(w.info.channels, 1);
  EXPECT_EQ(w.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(w.info.frames, static_cast<sf_count_t>(pcm.size()));
  EXPECT_EQ(w.pcm, pcm);
}

TEST(Wav, ein_leerer_klang_ist_eine_gueltige_leere_datei) {
  const std::optional<std::string> bytes = wav_bytes({}, klang_abtastrate);
  ASSERT_TRUE(bytes);
  const test::TWavInhalt w = test::wav_bytes_lesen(*bytes);
  ASSERT_TRUE(w.gelesen);
  EXPECT_EQ(w.info.frames, 0);
}

}  // namespace
}  // namespace fk
