#include "datei/datei.h"

#include <grp.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>

#include "gemeinsam/ordner.h"
#include "gemeinsam/unterbrechen.h"

namespace fk {
namespace {

namespace fs = std::filesystem;

// A fresh, empty folder per test.
class AtomarSchreiben : public testing::Test {
 protected:
  void SetUp() override { ordner_ = test::frischer_ordner("datei_test"); }
  void TearDown() override { fs::remove_all(ordner_); }

  std::vector<std::string> inhalt_des_ordners(const fs::path& unter = {}) const {
    return test::inhalt(ordner_ / unter);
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

// ---- As another user, as the kernel decides ---------------------------------------------

constexpr uid_t niemand = 65534;

// Runs `tun` in a child process as the user and group nobody; returns what it returned, or a
// text starting with "!" when the child could not run.
std::string als_niemand(const std::function<std::string()>& tun) {
  int rohr[2];
  if (::pipe(rohr) != 0) return "!pipe";
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    std::string antwort = "!setuid";
    if (::setgroups(0, nullptr) == 0 && ::setgid(niemand) == 0 && ::setuid(niemand) == 0) {
      antwort = tun();
    }
    (void)!::write(rohr[1], antwort.data(), antwort.size());
    ::_exit(0);
  }
  ::close(rohr[1]);
  std::string antwort;
  char puffer[4096];
  for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) antwort.append(puffer, n);
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  return antwort;
}

// The writer's answer as one text: "ok" or the error.
std::string ergebnis(const std::optional<std::string>& fehler) { return fehler.value_or("ok"); }

bool links_geschuetzt() {
  std::ifstream f("/proc/sys/fs/protected_symlinks");
  int wert = 0;
  return f >> wert && wert != 0;
}

// A folder for everyone, as /tmp is: world-writable with the sticky bit, owned by root.
class AndererNutzer : public AtomarSchreiben {
 protected:
  void SetUp() override {
    AtomarSchreiben::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "another user's cases need root to become nobody";
    fs::permissions(ordner_, fs::perms(01777));
    fs::permissions(ordner_.parent_path(), fs::perms::others_exec, fs::perm_options::add);
  }
};

// The user's own read-only file is refused as `>` refuses it, a writable one is replaced; the
// kernel decides for both.
TEST_F(AndererNutzer, NurEineSchreibbareDateiWirdErsetzt) {
  const struct {
    const char* name;
    mode_t modus;
    bool erlaubt;
  } faelle[] = {{"nur_lesen.png", 0444, false},
                {"keine_rechte.png", 0000, false},
                {"schreibbar.png", 0644, true},
                {"nur_schreiben.png", 0200, true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string pfad = (ordner_ / f.name).string();
    const std::string antwort = als_niemand([&] {
      std::ofstream(pfad) << "alt";
      ::chmod(pfad.c_str(), f.modus);
      return ergebnis(datei_atomar_schreiben(pfad, "neu"));
    });
    if (f.erlaubt) {
      EXPECT_EQ(antwort, "ok");
      EXPECT_EQ(lesen(pfad), "neu");
    } else {
      EXPECT_EQ(antwort, "cannot write \"" + pfad + "\": Permission denied");
      EXPECT_EQ(lesen(pfad), "alt");
    }
    EXPECT_EQ(rechte(pfad) & 07777, f.modus);
  }
  EXPECT_EQ(inhalt_des_ordners().size(), std::size(faelle)) << "no temporary left";
}

// A link planted by another user in the shared folder is not followed where the kernel's link
// protection forbids it: neither onto an existing file of root's nor to create one.
TEST_F(AndererNutzer, FremderLinkImGeteiltenOrdner) {
  if (!links_geschuetzt()) {
    GTEST_SKIP() << "fs.protected_symlinks is 0 here: the kernel follows every link, so "
                    "there is no protection to keep";
  }
  const fs::path opfer = ordner_.string() + "_opfer";
  fs::create_directories(opfer);
  std::ofstream(opfer / "wichtig.txt") << "alt";
  const std::string fremd = (ordner_ / "bild.png").string();
  const std::string fremd_neu = (ordner_ / "neu.png").string();
  ASSERT_EQ(als_niemand([&] {
              return ::symlink((opfer / "wichtig.txt").c_str(), fremd.c_str()) == 0 &&
                             ::symlink((opfer / "neu.txt").c_str(), fremd_neu.c_str()) == 0
                         ? "ok"
                         : std::strerror(errno);
            }),
            "ok");
  EXPECT_EQ(ergebnis(datei_atomar_schreiben(fremd, "neu")),
            "cannot write \"" + fremd + "\": Permission denied");
  EXPECT_EQ(ergebnis(datei_atomar_schreiben(fremd_neu, "neu")),
            "cannot write \"" + fremd_neu + "\": Permission denied");
  EXPECT_EQ(lesen(opfer / "wichtig.txt"), "alt");
  EXPECT_FALSE(fs::exists(opfer / "neu.txt"));
  EXPECT_TRUE(fs::is_symlink(fremd));
  // root's own link in the same folder is followed.
  fs::create_symlink(opfer / "wichtig.txt", ordner_ / "eigen.png");
  EXPECT_EQ(ergebnis(datei_atomar_schreiben((ordner_ / "eigen.png").string(), "eigen")), "ok");
  EXPECT_EQ(lesen(opfer / "wichtig.txt"), "eigen");
  fs::remove_all(opfer);
}

// ---- Names, attributes ----------------------------------------------------------------------

// Every valid name can be written, up to the file system's 255 bytes, whatever the temporary
// file's name; one byte more is the kernel's "File name too long".
TEST_F(AtomarSchreiben, LangeNamen) {
  for (const std::size_t laenge : {240u, 243u, 250u, 255u}) {
    const std::string name = std::string(laenge - 4, 'n') + ".png";
    SCOPED_TRACE(laenge);
    EXPECT_EQ(ergebnis(datei_atomar_schreiben((ordner_ / name).string(), "neu")), "ok");
    EXPECT_EQ(ergebnis(datei_atomar_schreiben((ordner_ / name).string(), "wieder")), "ok");
    EXPECT_EQ(lesen(ordner_ / name), "wieder");
    fs::remove(ordner_ / name);
  }
  const std::string zu_lang = (ordner_ / std::string(256, 'n')).string();
  EXPECT_EQ(ergebnis(datei_atomar_schreiben(zu_lang, "x")),
            "cannot write \"" + zu_lang + "\": File name too long");
  EXPECT_TRUE(inhalt_des_ordners().empty());
}

std::optional<std::string> attribut(const fs::path& p, const char* name) {
  char wert[256];
  const ssize_t n = ::getxattr(p.c_str(), name, wert, sizeof wert);
  if (n < 0) return std::nullopt;
  return std::string(wert, static_cast<std::size_t>(n));
}

// A POSIX ACL in the kernel's xattr form: user::rw-, user:65534:r--, group::r--, mask::r--,
// other::---.
std::string acl_mit_niemand() {
  std::string acl;
  const auto u16 = [&](unsigned v) { acl += char(v & 0xFF), acl += char(v >> 8); };
  const auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  u32(2);
  const unsigned eintraege[][3] = {{0x01, 6, 0xFFFFFFFF},
                                   {0x02, 4, 65534},
                                   {0x04, 4, 0xFFFFFFFF},
                                   {0x10, 4, 0xFFFFFFFF},
                                   {0x20, 0, 0xFFFFFFFF}};
  for (const auto& e : eintraege) u16(e[0]), u16(e[1]), u32(e[2]);
  return acl;
}

// A replaced file keeps its extended attributes and its ACL; a file that had none gets none.
TEST_F(AtomarSchreiben, AttributeUndAclBleiben) {
  const fs::path p = ordner_ / "mit.png";
  std::ofstream(p) << "alt";
  if (::setxattr(p.c_str(), "user.formkurve", "Kurve 3", 7, 0) != 0) {
    GTEST_SKIP() << "no user attributes on this file system: " << std::strerror(errno);
  }
  const std::string acl = acl_mit_niemand();
  const bool mit_acl =
      ::setxattr(p.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  const mode_t vorher = rechte(p) & 07777;
  ASSERT_EQ(ergebnis(datei_atomar_schreiben(p.string(), "neu")), "ok");
  EXPECT_EQ(lesen(p), "neu");
  EXPECT_EQ(attribut(p, "user.formkurve"), "Kurve 3");
  if (mit_acl) {
    EXPECT_EQ(attribut(p, "system.posix_acl_access"), acl);
  } else {
    std::cerr << "ACLs not supported here; only the user attribute was checked\n";
  }
  EXPECT_EQ(rechte(p) & 07777, vorher);

  const fs::path ohne = ordner_ / "ohne.png";
  std::ofstream(ohne) << "alt";
  ASSERT_EQ(ergebnis(datei_atomar_schreiben(ohne.string(), "neu")), "ok");
  EXPECT_EQ(::listxattr(ohne.c_str(), nullptr, 0), 0);
  EXPECT_EQ(inhalt_des_ordners(), (std::vector<std::string>{"mit.png", "ohne.png"}));
}

// ---- Signals ----------------------------------------------------------------------------

// Names in the folder other than `ziel`: temporary files.
std::vector<std::string> fremde(const fs::path& ordner, const std::string& ziel) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().filename() != ziel) namen.push_back(e.path().filename());
  return namen;
}

// A terminating signal while the temporary file is written removes it, and the process still
// ends by that signal. The writer is stopped as soon as its temporary file appears; a writer
// that was already done by then is tried again with more bytes.
TEST_F(AtomarSchreiben, SignalEntferntDieTemporaereDatei) {
  for (const int signal_nr : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_nr));
    bool getroffen = false;
    for (std::size_t groesse = std::size_t{32} << 20;
         !getroffen && groesse <= (std::size_t{256} << 20); groesse *= 2) {
      const test::TUnterbrechung u =
          test::beim_schreiben_unterbrechen(ordner_, "lang.wav", signal_nr, [&] {
            const std::string bytes(groesse, 'w');
            (void)datei_atomar_schreiben((ordner_ / "lang.wav").string(), bytes);
          });
      getroffen = u.getroffen;
      if (getroffen) {
        EXPECT_TRUE(WIFSIGNALED(u.status) && WTERMSIG(u.status) == signal_nr) << u.status;
      }
      EXPECT_EQ(fremde(ordner_, "lang.wav"), std::vector<std::string>{});
      fs::remove(ordner_ / "lang.wav");
    }
    EXPECT_TRUE(getroffen) << "the writer always finished before it could be stopped";
  }
}

// The file size limit sends SIGXFSZ in the middle of the write, every time: the temporary file
// goes, the file named is not created, and the process ends by that signal.
TEST_F(AtomarSchreiben, DateigroessenGrenze) {
  const pid_t kind = ::fork();
  if (kind == 0) {
    const rlimit grenze{1 << 20, 1 << 20}, kein_abbild{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &grenze);
    ::setrlimit(RLIMIT_CORE, &kein_abbild);
    (void)datei_atomar_schreiben((ordner_ / "gross.wav").string(), std::string(4 << 20, 'g'));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_TRUE(inhalt_des_ordners().empty());
}

// A control character in a name is shown escaped in the message, never sent to the terminal.
TEST_F(AtomarSchreiben, SteuerzeichenImNamenMaskiert) {
  const std::string pfad = (ordner_ / "fehlt\x1b[2J\n" / "x.png").string();
  const std::string text = ergebnis(datei_atomar_schreiben(pfad, "x"));
  EXPECT_EQ(text, "cannot write \"" + ordner_.string() +
                      "/fehlt\\x1b[2J\\n/x.png\": No such file or directory");
}

}  // namespace
}  // namespace fk
