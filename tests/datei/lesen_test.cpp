#include "datei/lesen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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

// Another program rewrites the file while it is read (after the first block of 64 KiB): the
// reading starts again and gives the new version whole; a file rewritten during every reading
// is refused, never taken cut.
TEST_F(DateiLesen, AFileRewrittenWhileReadIsReadWholeOrRefused) {
  const std::string a(300000, 'a');
  const std::string b(200000, 'b');
  const fs::path pfad = schreiben("t.csv", a);
  bool einmal = false;
  std::string inhalt;
  std::string grund;
  ASSERT_TRUE(datei_lesen(pfad.string(), 1 << 20, inhalt, grund, [&] {
    if (!einmal) schreiben("t.csv", b);
    einmal = true;
  })) << grund;
  EXPECT_TRUE(inhalt == b) << "a reading of " << inhalt.size() << " bytes";

  // (It grows with every rewrite, so each reading sees it change.)
  schreiben("t.csv", a);
  std::size_t laenger = a.size();
  EXPECT_FALSE(datei_lesen(pfad.string(), 1 << 20, inhalt, grund,
                           [&] { schreiben("t.csv", std::string(laenger += 1000, 'c')); }));
  EXPECT_EQ(grund, "the file changed while it was read");
  EXPECT_TRUE(inhalt.empty());
}

}  // namespace
}  // namespace fk
