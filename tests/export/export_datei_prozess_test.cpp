// formkurve-export writing its files as a process: '-' for the standard output, symbolic
// links followed to their target, permissions kept, and devices written as streams, with a
// write error reported. Every node is made in a temporary folder of the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gemeinsam/ordner.h"
#include "gemeinsam/unterbrechen.h"
#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::datei_lesen;
using test::inhalt;
using test::Lauf;
using test::Umgebung;
namespace fs = std::filesystem;

mode_t modus(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode;
}

class ExportDatei : public testing::Test {
 protected:
  void SetUp() override { ordner_ = test::frischer_ordner("formkurve-export-datei"); }
  void TearDown() override { fs::remove_all(ordner_); }

  std::string pfad(const std::string& name) const { return (ordner_ / name).string(); }

  fs::path ordner_;
};

// Each picture output given '-' writes to the standard output the same bytes it writes to a
// file, and nothing else is created.
TEST_F(ExportDatei, StrichIstDieStandardausgabe) {
  for (const std::string option : {"--ops", "--svg", "--png"}) {
    SCOPED_TRACE(option);
    const Lauf strom = ausfuehren({"--curve", "3", "--results", option, "-"});
    const Lauf datei = ausfuehren({"--curve", "3", "--results", option, pfad("bild")});
    ASSERT_EQ(strom.status, 0) << strom.fehler;
    ASSERT_EQ(datei.status, 0) << datei.fehler;
    EXPECT_EQ(strom.fehler, "");
    EXPECT_GT(strom.aus.size(), 1000u);
    EXPECT_EQ(strom.aus, datei_lesen(pfad("bild")));
    fs::remove(pfad("bild"));
  }
  EXPECT_TRUE(inhalt(ordner_).empty());
}

TEST_F(ExportDatei, StrichNurEinmalUndNichtNebenDerAnalyse) {
  struct Fall {
    std::vector<std::string> argumente;
    std::string genannt;
  };
  const Fall faelle[] = {
      {{"--analysis", "json", "--png", "-"}, "--analysis writes to the standard output, so --png"},
      {{"--ops", "-", "--analysis=text"}, "so --ops cannot be '-'"},
      {{"--svg", "-", "--ops", "-"}, "--svg and --ops both name the standard output '-'"},
  };
  for (const Fall& f : faelle) {
    const Lauf l = ausfuehren(f.argumente);
    EXPECT_EQ(l.status, 2) << f.genannt;
    EXPECT_EQ(l.aus, "");
    EXPECT_NE(l.fehler.find(f.genannt), std::string::npos) << l.fehler;
  }
}

// A link to a file in another folder, a link to a name not yet there: the links stay, their
// targets are written in their own folder, a replaced file keeps its permissions.
TEST_F(ExportDatei, LinksWerdenGefolgt) {
  fs::create_directory(ordner_ / "ziel");
  std::ofstream(ordner_ / "ziel" / "bild.svg") << "alt";
  fs::permissions(ordner_ / "ziel" / "bild.svg", fs::perms(0640));
  fs::create_symlink("ziel/bild.svg", ordner_ / "link.svg");
  fs::create_symlink(ordner_ / "ziel" / "neu.ops", ordner_ / "neu.ops");
  const Lauf l = ausfuehren({"--svg", pfad("link.svg"), "--ops", pfad("neu.ops")});
  ASSERT_EQ(l.status, 0) << l.fehler;
  EXPECT_TRUE(fs::is_symlink(ordner_ / "link.svg"));
  EXPECT_TRUE(fs::is_symlink(ordner_ / "neu.ops"));
  EXPECT_TRUE(datei_lesen(ordner_ / "ziel" / "bild.svg").ends_with("</svg>\n"));
  EXPECT_TRUE(datei_lesen(ordner_ / "ziel" / "neu.ops").starts_with("rect 0 0 1024 768 "));
  EXPECT_EQ(modus(ordner_ / "ziel" / "bild.svg") & 07777, 0640u);
  EXPECT_EQ(inhalt(ordner_), (std::vector<std::string>{"link.svg", "neu.ops", "ziel"}));
  EXPECT_EQ(inhalt(ordner_ / "ziel"), (std::vector<std::string>{"bild.svg", "neu.ops"}));
}

// A link to /proc/self/fd/1 is what /dev/stdout is: the operation log reaches the standard
// output and the link stays.
TEST_F(ExportDatei, LinkAufDieStandardausgabe) {
  fs::create_symlink("/proc/self/fd/1", ordner_ / "aus");
  const Lauf l = ausfuehren({"--curve", "1", "--ops", pfad("aus")});
  ASSERT_EQ(l.status, 0) << l.fehler;
  EXPECT_TRUE(l.aus.starts_with("rect 0 0 1024 768 #000000 3 solid")) << l.aus.substr(0, 80);
  EXPECT_TRUE(fs::is_symlink(ordner_ / "aus"));
  EXPECT_EQ(inhalt(ordner_), std::vector<std::string>{"aus"});
}

// A copy of the full device made here: the write error is reported and gives status 1, the
// node stays a device, the other output is still written; the same for '-' when the
// standard output is that device.
TEST_F(ExportDatei, VollesGeraet) {
  const fs::path voll = ordner_ / "full";
  if (::mknod(voll.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "mknod of a copy of the full device (c 1 7) needs root";
  }
  const Lauf l = ausfuehren({"--png", voll.string(), "--ops", pfad("gut.ops")});
  EXPECT_EQ(l.status, 1);
  EXPECT_EQ(l.fehler,
            "formkurve-export: cannot write \"" + voll.string() + "\": No space left on device\n");
  EXPECT_TRUE(S_ISCHR(modus(voll)));
  EXPECT_TRUE(datei_lesen(pfad("gut.ops")).starts_with("rect "));

  Umgebung u;
  const std::string ziel = voll.string();
  u.stdout_nach = ziel.c_str();
  const Lauf strich = ausfuehren({"--svg", "-"}, u);
  EXPECT_EQ(strich.status, 1);
  EXPECT_EQ(strich.fehler,
            "formkurve-export: cannot write to the standard output: No space left on device\n");
  EXPECT_TRUE(S_ISCHR(modus(voll)));
  EXPECT_EQ(inhalt(ordner_), (std::vector<std::string>{"full", "gut.ops"}));
}

// One file under two spellings is refused before anything is written: "./a" and "a", an
// absolute and a relative path, a folder's "..", a link (to a file, to a name not yet there),
// a hard link.
TEST_F(ExportDatei, EineDateiUnterZweiNamen) {
  std::ofstream(ordner_ / "da.png") << "alt";
  fs::create_directory(ordner_ / "unter");
  fs::create_symlink("da.png", ordner_ / "link.svg");
  fs::create_symlink("neu.png", ordner_ / "link_neu.svg");
  fs::create_hard_link(ordner_ / "da.png", ordner_ / "hart.ops");
  const std::string o = ordner_.string();
  struct Fall {
    std::vector<std::string> argumente;
  };
  const Fall faelle[] = {
      {{"--png", "./neu.png", "--svg", "neu.png"}},
      {{"--png", o + "/neu.png", "--ops", "neu.png"}},
      {{"--png", "unter/../neu.png", "--wav", "./neu.png"}},
      {{"--png", "da.png", "--svg", "link.svg"}},
      {{"--png", "neu.png", "--svg", "link_neu.svg"}},
      {{"--png", o + "/da.png", "--ops", "hart.ops"}},
  };
  for (const Fall& f : faelle) {
    Umgebung u;
    u.ordner = o.c_str();
    const Lauf l = ausfuehren(f.argumente, u);
    EXPECT_EQ(l.status, 2) << f.argumente[1] << " " << f.argumente[3];
    EXPECT_NE(
        l.fehler.find(" name the same file '" + f.argumente[1] + "' and '" + f.argumente[3] + "'"),
        std::string::npos)
        << l.fehler;
  }
  EXPECT_EQ(inhalt(ordner_),
            (std::vector<std::string>{"da.png", "hart.ops", "link.svg", "link_neu.svg", "unter"}));
  EXPECT_EQ(datei_lesen(ordner_ / "da.png"), "alt");
  // Two different files in one folder are fine.
  Umgebung u;
  u.ordner = o.c_str();
  EXPECT_EQ(ausfuehren({"--png", "./a.png", "--svg", "a.svg"}, u).status, 0);
}

// A reader that quits early: that output fails with a message, the others are still
// written, and the status is 1, not a silent death by SIGPIPE.
TEST_F(ExportDatei, LeserHoertFrueherAuf) {
  const struct {
    std::vector<std::string> argumente;
  } faelle[] = {{{"--svg", "-", "--wav", pfad("danach.wav")}},
                {{"--analysis", "json", "--wav", pfad("danach.wav")}}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.argumente[0]);
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    ::close(rohr[0]);  // the reader has gone before the first byte
    Umgebung u;
    u.stdout_fd = rohr[1];
    const Lauf l = ausfuehren(f.argumente, u);
    ::close(rohr[1]);
    EXPECT_EQ(l.signal, 0);
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.fehler, "formkurve-export: cannot write to the standard output: Broken pipe\n");
    EXPECT_TRUE(datei_lesen(pfad("danach.wav")).starts_with("RIFF"));
    fs::remove(pfad("danach.wav"));
  }
}

// A terminating signal while the exporter writes: the temporary file goes, the process ends by
// the signal. The exporter is stopped as soon as its temporary file appears and tried again
// where it was done before.
TEST_F(ExportDatei, SignalWaehrendDesSchreibens) {
  for (const int signal_nr : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_nr);
    bool getroffen = false;
    for (int versuch = 0; versuch < 8 && !getroffen; ++versuch) {
      const std::string ziel = pfad("lang.wav");
      const test::TUnterbrechung u =
          test::beim_schreiben_unterbrechen(ordner_, "lang.wav", signal_nr, [&] {
            for (const int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
            ::execl(FORMKURVE_EXPORT_PFAD, FORMKURVE_EXPORT_PFAD, "--wav", ziel.c_str(),
                    "--seconds", "60", static_cast<char*>(nullptr));
            ::_exit(127);
          });
      getroffen = u.getroffen;
      if (getroffen) {
        EXPECT_TRUE(WIFSIGNALED(u.status) && WTERMSIG(u.status) == signal_nr) << u.status;
        EXPECT_TRUE(inhalt(ordner_).empty());
      }
      fs::remove(pfad("lang.wav"));
    }
    EXPECT_TRUE(getroffen) << "the exporter always finished before it could be stopped";
  }
}

// Out of memory: the address space is limited step by step, from too small for a 60 s sound
// to enough for both outputs. At every step each output is either written whole or gets one
// message naming it, the status is 0 or 1, and nothing aborts or is left half-written.
TEST_F(ExportDatei, KeinSpeicher) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs a large address space";
#else
  if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "prlimit (util-linux) is missing";
  const std::string wav = pfad("lang.wav"), png = pfad("bild.png");
  int ohne_speicher = 0;
  for (int kib = 16000; kib <= 40000; kib += 2000) {
    SCOPED_TRACE(kib);
    Umgebung u;
    u.adressraum = std::to_string(kib * 1024);
    const Lauf l = ausfuehren({"--png", png, "--wav", wav, "--seconds", "60"}, u);
    if (l.status == 127) continue;  // too small for the program to be loaded at all
    EXPECT_EQ(l.signal, 0) << l.fehler;
    ASSERT_TRUE(l.status == 0 || l.status == 1) << l.status << l.fehler;
    for (const std::string& datei : {png, wav}) {
      const std::string meldung =
          "formkurve-export: cannot write \"" + datei + "\": out of memory\n";
      const bool gemeldet = l.fehler.find(meldung) != std::string::npos;
      if (gemeldet) {
        EXPECT_FALSE(fs::exists(datei));
        ohne_speicher += datei == wav;
      } else {
        EXPECT_EQ(datei_lesen(datei).size(), datei == wav ? 5292044u : datei_lesen(datei).size());
        EXPECT_TRUE(datei_lesen(datei).starts_with(datei == wav ? "RIFF" : "\x89PNG")) << datei;
      }
    }
    EXPECT_EQ(l.status == 1, !l.fehler.empty()) << l.fehler;
    fs::remove(wav);
    fs::remove(png);
    EXPECT_TRUE(inhalt(ordner_).empty());
  }
  EXPECT_GT(ohne_speicher, 0) << "no limit tried was small enough to fail the sound";
#endif
}

// --help and --version on a full device: a message with the reason and status 1.
TEST_F(ExportDatei, HilfeUndVersionAufVollemGeraet) {
  const fs::path voll = ordner_ / "full";
  if (::mknod(voll.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "mknod of a copy of the full device (c 1 7) needs root";
  }
  Umgebung u;
  const std::string ziel = voll.string();
  u.stdout_nach = ziel.c_str();
  for (const char* option : {"--help", "--version"}) {
    const Lauf l = ausfuehren({option}, u);
    EXPECT_EQ(l.status, 1) << option;
    EXPECT_EQ(l.fehler,
              "formkurve-export: cannot write to the standard output: No space left on device\n")
        << option;
  }
}

// Control characters of an argument are shown escaped, never sent to the terminal as they are.
TEST_F(ExportDatei, SteuerzeichenMaskiert) {
  const struct {
    std::vector<std::string> argumente;
    std::string meldung;
  } faelle[] = {
      {{"--curve", "\x1b[2J"}, "invalid value '\\x1b[2J' for --curve"},
      {{"--png=" + pfad("fehlt") + "/\x1b]0;x\x07"}, "/\\x1b]0;x\\x07\": No such file"},
      {{"--\xc2\x9b"
        "31m"},
       "unknown option '--\\u009b31m'"},
      {{"--ops", "a\nb", "--png", "a\nb"}, "name the same file 'a\\nb'"},
      {{"--png", pfad("fehlt") + "/\x1b[31mrot.png"}, "fehlt/\\x1b[31mrot.png\": No such file"},
  };
  for (const auto& f : faelle) {
    const Lauf l = ausfuehren(f.argumente);
    const std::string zeile = l.fehler.substr(0, l.fehler.find('\n'));
    EXPECT_EQ(zeile.find_first_of("\x1b\x07"), std::string::npos) << zeile;
    EXPECT_EQ(zeile.find("\xc2\x9b"), std::string::npos) << zeile;
    EXPECT_NE(zeile.find(f.meldung), std::string::npos) << l.fehler;
    EXPECT_NE(l.status, 0);
  }
}

// An option's value is the next argument, whatever it looks like: --png -h writes the file
// "-h" instead of printing the help.
TEST_F(ExportDatei, WertIstDasNaechsteArgument) {
  Umgebung u;
  const std::string o = ordner_.string();
  u.ordner = o.c_str();
  const Lauf l = ausfuehren({"--png", "-h", "--ops", "--help"}, u);
  EXPECT_EQ(l.status, 0) << l.fehler;
  EXPECT_EQ(l.aus, "");
  EXPECT_TRUE(datei_lesen(ordner_ / "-h").starts_with("\x89PNG"));
  EXPECT_TRUE(datei_lesen(ordner_ / "--help").starts_with("rect "));
}

}  // namespace
}  // namespace fk
