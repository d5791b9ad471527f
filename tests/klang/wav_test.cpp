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

// The header field by field, written out from the format's layout: a reader that trusts the
// byte rate or the block size (as players do) would go wrong where libsndfile still reads.
TEST(Wav, der_kopf_hat_44_bytes_in_little_endian) {
  const std::vector<std::int16_t> pcm = {1, -2, 0x1234};
  const std::optional<std::string> bytes = wav_bytes(pcm, 8000);
  ASSERT_TRUE(bytes);
  const std::string soll = std::string("RIFF\x2a\0\0\0WAVEfmt \x10\0\0\0", 20) +
                           std::string("\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0", 16) +
                           std::string("data\x06\0\0\0\x01\0\xfe\xff\x34\x12", 14);
  EXPECT_EQ(*bytes, soll);
}

TEST(Wav, ohne_gueltige_abtastrate_nichts_und_ein_grund) {
  for (const int rate : {0, -44100}) {
    std::string grund;
    EXPECT_FALSE(wav_bytes(std::vector<std::int16_t>{1, 2}, rate, &grund)) << rate;
    EXPECT_FALSE(grund.empty()) << rate;
  }
}

}  // namespace
}  // namespace fk
