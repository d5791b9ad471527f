// formkurve-export writing its files as a process: '-' for the standard output, symbolic
// links followed to their target, permissions kept, and devices written as streams, with a
// write error reported. Every node is made in a temporary folder of the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::datei_lesen;
using test::Lauf;
using test::Umgebung;
namespace fs = std::filesystem;

std::vector<std::string> inhalt(const fs::path& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename());
  std::sort(namen.begin(), namen.end());
  return namen;
}

mode_t modus(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode;
}

class ExportDatei : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    ordner_ = fs::temp_directory_path() /
              ("formkurve-export-datei-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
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

}  // namespace
}  // namespace fk
