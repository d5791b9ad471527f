#include "datei/datei.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

namespace fk {
namespace {

namespace fs = std::filesystem;

// A fresh, empty folder per test.
class AtomarSchreiben : public testing::Test {
 protected:
  void SetUp() override {
    ordner_ = fs::path(testing::TempDir()) /
              ("datei_test_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }

  std::vector<std::string> inhalt_des_ordners(const fs::path& unter = {}) const {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner_ / unter))
      namen.push_back(e.path().filename());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  static std::string lesen(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path ordner_;
};

TEST_F(AtomarSchreiben, WritesAndReplacesTheWholeContent) {
  const std::string pfad = (ordner_ / "bild.svg").string();
  ASSERT_EQ(datei_atomar_schreiben(pfad, std::string("erste Fassung\0mit Null", 22)), std::nullopt);
  EXPECT_EQ(lesen(pfad), std::string("erste Fassung\0mit Null", 22));

  ASSERT_EQ(datei_atomar_schreiben(pfad, "kurz"), std::nullopt);
  EXPECT_EQ(lesen(pfad), "kurz");
  ASSERT_EQ(datei_atomar_schreiben(pfad, ""), std::nullopt);
  EXPECT_EQ(lesen(pfad), "");
  EXPECT_EQ(inhalt_des_ordners(), std::vector<std::string>{"bild.svg"}) << "no temporary left";
}

TEST_F(AtomarSchreiben, MissingFolderIsAnErrorNamingTheFile) {
  const std::string pfad = (ordner_ / "fehlt" / "ops.txt").string();
  const auto fehler = datei_atomar_schreiben(pfad, "fill #000000\n");
  ASSERT_TRUE(fehler.has_value());
  EXPECT_NE(fehler->find("\"" + pfad + "\""), std::string::npos) << *fehler;
  EXPECT_NE(fehler->find("No such file or directory"), std::string::npos) << *fehler;
  EXPECT_FALSE(fs::exists(pfad));
  EXPECT_TRUE(inhalt_des_ordners().empty());
}

TEST_F(AtomarSchreiben, FailedRenameLeavesNoTemporaryAndTheOldFileAsItWas) {
  // The target is a folder: the temporary is written, the rename fails.
  fs::create_directory(ordner_ / "bild.png");
  std::ofstream(ordner_ / "bild.png" / "alt") << "alt";
  const auto fehler = datei_atomar_schreiben((ordner_ / "bild.png").string(), "neu");
  ASSERT_TRUE(fehler.has_value());
  EXPECT_NE(fehler->find("bild.png"), std::string::npos) << *fehler;
  EXPECT_EQ(inhalt_des_ordners(), std::vector<std::string>{"bild.png"});
  EXPECT_EQ(lesen(ordner_ / "bild.png" / "alt"), "alt");

  EXPECT_TRUE(datei_atomar_schreiben((ordner_ / "").string(), "x").has_value());
  EXPECT_TRUE(datei_atomar_schreiben("", "x").has_value());
}

mode_t rechte(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode;
}

// The link stays a link; its target, in another folder, is replaced there and keeps its
// permissions; a link to a link to a file, and a link to a name not yet there, likewise.
TEST_F(AtomarSchreiben, LinkWirdGefolgtUndBleibt) {
  fs::create_directory(ordner_ / "ziel");
  std::ofstream(ordner_ / "ziel" / "bild.png") << "alt";
  fs::permissions(ordner_ / "ziel" / "bild.png", fs::perms(0640));
  fs::create_symlink("ziel/bild.png", ordner_ / "link.png");
  fs::create_symlink("link.png", ordner_ / "link2.png");
  fs::create_symlink((ordner_ / "ziel" / "neu.svg").string(), ordner_ / "neu.svg");

  ASSERT_EQ(datei_atomar_schreiben((ordner_ / "link2.png").string(), "neu"), std::nullopt);
  ASSERT_EQ(datei_atomar_schreiben((ordner_ / "neu.svg").string(), "<svg/>"), std::nullopt);

  EXPECT_TRUE(fs::is_symlink(ordner_ / "link.png"));
  EXPECT_TRUE(fs::is_symlink(ordner_ / "link2.png"));
  EXPECT_TRUE(fs::is_symlink(ordner_ / "neu.svg"));
  EXPECT_EQ(lesen(ordner_ / "ziel" / "bild.png"), "neu");
  EXPECT_EQ(lesen(ordner_ / "ziel" / "neu.svg"), "<svg/>");
  EXPECT_EQ(rechte(ordner_ / "ziel" / "bild.png") & 07777, 0640u);
  EXPECT_EQ(inhalt_des_ordners(),
            (std::vector<std::string>{"link.png", "link2.png", "neu.svg", "ziel"}));
  EXPECT_EQ(inhalt_des_ordners("ziel"), (std::vector<std::string>{"bild.png", "neu.svg"}));
}

TEST_F(AtomarSchreiben, RechteBleibenNeueDateiNachUmask) {
  const fs::path alt = ordner_ / "alt.txt";
  std::ofstream(alt) << "x";
  for (const mode_t modus : {0600u, 0644u, 0750u, 04755u}) {
    ASSERT_EQ(::chmod(alt.c_str(), modus), 0);
    ASSERT_EQ(datei_atomar_schreiben(alt.string(), "y"), std::nullopt);
    EXPECT_EQ(rechte(alt) & 07777, modus);
  }
  const mode_t vorher = ::umask(027);
  const auto fehler = datei_atomar_schreiben((ordner_ / "neu.txt").string(), "z");
  ::umask(vorher);
  ASSERT_EQ(fehler, std::nullopt);
  EXPECT_EQ(rechte(ordner_ / "neu.txt") & 07777, 0640u);
}

// Reads from `fd` to its end.
std::string alles_lesen(int fd) {
  std::string s;
  char puffer[4096];
  for (ssize_t n; (n = ::read(fd, puffer, sizeof puffer)) > 0;) s.append(puffer, puffer + n);
  return s;
}

// A FIFO is written as a stream to whoever reads it, and stays a FIFO. The test holds both
// ends open itself, so a writer that renamed over the FIFO makes the reader see an empty
// stream instead of hanging.
TEST_F(AtomarSchreiben, FifoAlsStrom) {
  const fs::path fifo = ordner_ / "rohr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int lesen_fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(lesen_fd, 0);
  const int halter = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(halter, 0);
  ::fcntl(lesen_fd, F_SETFL, 0);
  auto gelesen = std::async(std::launch::async, [&] { return alles_lesen(lesen_fd); });
  const std::string bytes(200000, 'p');  // more than a pipe holds at once
  const auto fehler = datei_atomar_schreiben(fifo.string(), bytes);
  ::close(halter);
  EXPECT_EQ(gelesen.get(), bytes);
  ::close(lesen_fd);
  EXPECT_EQ(fehler, std::nullopt);
  EXPECT_TRUE(S_ISFIFO(rechte(fifo)));
  EXPECT_EQ(inhalt_des_ordners(), std::vector<std::string>{"rohr"});
}

// A link inside /proc names an open file, as /dev/stdout does: written as a stream into that
// file, here the write end of a pipe of this process.
TEST_F(AtomarSchreiben, OffeneDateiUeberProcAlsStrom) {
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  fs::create_symlink("/proc/self/fd/" + std::to_string(rohr[1]), ordner_ / "aus");
  const auto fehler = datei_atomar_schreiben((ordner_ / "aus").string(), "durch das Rohr");
  ::close(rohr[1]);
  EXPECT_EQ(alles_lesen(rohr[0]), "durch das Rohr");
  ::close(rohr[0]);
  EXPECT_EQ(fehler, std::nullopt);
  EXPECT_TRUE(fs::is_symlink(ordner_ / "aus"));
  EXPECT_EQ(inhalt_des_ordners(), std::vector<std::string>{"aus"});
}

// A copy of the full device, made here: every write fails with ENOSPC, which is reported; the
// node stays what it was and nothing is created beside it.
TEST_F(AtomarSchreiben, VollesGeraetIstEinFehler) {
  const fs::path voll = ordner_ / "full";
  if (::mknod(voll.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "mknod of a copy of the full device (c 1 7) needs root";
  }
  const auto fehler = datei_atomar_schreiben(voll.string(), "PNG");
  ASSERT_TRUE(fehler.has_value());
  EXPECT_NE(fehler->find("\"" + voll.string() + "\""), std::string::npos) << *fehler;
  EXPECT_NE(fehler->find("No space left on device"), std::string::npos) << *fehler;
  EXPECT_TRUE(S_ISCHR(rechte(voll)));
  EXPECT_EQ(inhalt_des_ordners(), std::vector<std::string>{"full"});
}

TEST_F(AtomarSchreiben, LinkSchleifeIstEinFehler) {
  fs::create_symlink("b", ordner_ / "a");
  fs::create_symlink("a", ordner_ / "b");
  const auto fehler = datei_atomar_schreiben((ordner_ / "a").string(), "x");
  ASSERT_TRUE(fehler.has_value());
  EXPECT_NE(fehler->find("Too many levels of symbolic links"), std::string::npos) << *fehler;
  EXPECT_EQ(inhalt_des_ordners(), (std::vector<std::string>{"a", "b"}));
}

// "-" is the standard output, caught here in a pipe; "./-" is a file of that name.
TEST_F(AtomarSchreiben, StrichIstDieStandardausgabe) {
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const int gerettet = ::dup(STDOUT_FILENO);
  ::dup2(rohr[1], STDOUT_FILENO);
  ::close(rohr[1]);
  const auto fehler = datei_atomar_schreiben("-", "auf die Standardausgabe");
  ::dup2(gerettet, STDOUT_FILENO);
  ::close(gerettet);
  EXPECT_EQ(alles_lesen(rohr[0]), "auf die Standardausgabe");
  ::close(rohr[0]);
  EXPECT_EQ(fehler, std::nullopt);

  ASSERT_EQ(datei_atomar_schreiben((ordner_ / "-").string(), "Datei"), std::nullopt);
  EXPECT_EQ(lesen(ordner_ / "-"), "Datei");
}

}  // namespace
}  // namespace fk
