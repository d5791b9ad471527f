#include "datei/lesen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "gemeinsam/ordner.h"

namespace fk {
namespace {

namespace fs = std::filesystem;

class DateiLesen : public testing::Test {
 protected:
  void SetUp() override { ordner_ = test::frischer_ordner("lesen_test"); }
  void TearDown() override { fs::remove_all(ordner_); }

  fs::path schreiben(const std::string& name, const std::string& inhalt) const {
    std::ofstream(ordner_ / name, std::ios::binary) << inhalt;
    return ordner_ / name;
  }
  fs::path ordner_;
};

TEST_F(DateiLesen, ReadsARegularFileWholeAndOneByteBeyondTheLimit) {
  std::string inhalt;
  std::string grund;
  ASSERT_TRUE(
      datei_lesen(schreiben("t.csv", std::string("0;0\n\0", 5)).string(), 100, inhalt, grund));
  EXPECT_EQ(inhalt, std::string("0;0\n\0", 5));
  ASSERT_TRUE(
      datei_lesen(schreiben("lang.csv", std::string(200000, 'x')).string(), 70000, inhalt, grund));
  EXPECT_EQ(inhalt.size(), 70001u);
}

// A FIFO without a writer would block the open and then the read for ever; a device never
// ends. Both are refused at once, with what they are.
TEST_F(DateiLesen, RefusesWhatIsNotARegularFileWithoutWaiting) {
  const fs::path fifo = ordner_ / "rohr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Fall {
    std::string pfad;
    std::string grund;
  };
  const Fall faelle[] = {{fifo.string(), "not a regular file (a FIFO)"},
                         {"/dev/zero", "not a regular file (a device)"},
                         {ordner_.string(), "Is a directory"},
                         {(ordner_ / "fehlt").string(), "No such file or directory"}};
  for (const Fall& f : faelle) {
    std::string inhalt = "alt";
    std::string grund;
    EXPECT_FALSE(datei_lesen(f.pfad, 100, inhalt, grund)) << f.pfad;
    EXPECT_EQ(grund, f.grund) << f.pfad;
  }
}

// Another program rewrites the file again and again (truncate, then write in two steps) while it
// is read: every successful reading is one whole version, never a cut one.
TEST_F(DateiLesen, AFileRewrittenWhileReadIsReadWholeOrRefused) {
  const std::string a(300000, 'a');
  const std::string b(200000, 'b');
  const fs::path pfad = schreiben("t.csv", a);
  std::atomic<bool> halt{false};
  std::thread schreiber([&] {
    for (int i = 0; !halt; ++i) {
      const std::string& v = i % 2 ? a : b;
      std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
      aus.write(v.data(), static_cast<std::streamsize>(v.size() / 2));
      aus.flush();
      aus.write(v.data() + v.size() / 2, static_cast<std::streamsize>(v.size() - v.size() / 2));
    }
  });
  int ganz = 0;
  int abgelehnt = 0;
  for (int i = 0; i < 10; ++i) {
    std::string inhalt;
    std::string grund;
    if (datei_lesen(pfad.string(), 1 << 20, inhalt, grund)) {
      EXPECT_TRUE(inhalt == a || inhalt == b) << "a reading of " << inhalt.size() << " bytes";
      ++ganz;
    } else {
      EXPECT_EQ(grund, "the file changed while it was read");
      ++abgelehnt;
    }
  }
  halt = true;
  schreiber.join();
  EXPECT_EQ(ganz + abgelehnt, 10);

  // Once the writer has stopped, the last version is read.
  std::string inhalt;
  std::string grund;
  ASSERT_TRUE(datei_lesen(pfad.string(), 1 << 20, inhalt, grund)) << grund;
  EXPECT_TRUE(inhalt == a || inhalt == b);
}

}  // namespace
}  // namespace fk
