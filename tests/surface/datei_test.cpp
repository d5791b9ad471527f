/*
 * Exercises datei_atomar_schreiben on a real folder. It returns nullopt on success and an error
 * text on failure, and the tests then check the contents and the folder listing, where a leftover
 * temporary would show.
 */
#include "surface/datei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fk {
namespace {

namespace fs = std::filesystem;

// A fresh, empty folder per test.
class AtomarSchreiben : public testing::Test {
 protected:
  // The test's name keeps the folders of different tests apart. Removing first clears what an
  // aborted run left, since TearDown did not run then.
  void SetUp() override {
    ordner_ = fs::path(testing::TempDir()) /
              ("datei_test_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }

  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::vector<std::string> inhalt_des_ordners() const {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner_)) namen.push_back(e.path().filename());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  // Binary mode keeps the bytes as they are. A file that cannot be opened also reads as empty, so
  // an empty result does not prove that it exists.
  static std::string lesen(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path ordner_;
};

TEST_F(AtomarSchreiben, WritesAndReplacesTheWholeContent) {
  const std::string pfad = (ordner_ / "bild.svg").string();
  // The explicit length 22 carries the text past the null byte; without it the string would end
  // after 13 characters.
  ASSERT_EQ(datei_atomar_schreiben(pfad, std::string("erste Fassung\0mit Null", 22)), std::nullopt);
  EXPECT_EQ(lesen(pfad), std::string("erste Fassung\0mit Null", 22));

  // Shorter than the first content, so any old bytes left behind would show.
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
  // The stream is destroyed at the end of this statement, so the text is on file before the call
  // below.
  std::ofstream(ordner_ / "bild.png" / "alt") << "alt";
  const auto fehler = datei_atomar_schreiben((ordner_ / "bild.png").string(), "neu");
  ASSERT_TRUE(fehler.has_value());
  EXPECT_NE(fehler->find("bild.png"), std::string::npos) << *fehler;
  EXPECT_EQ(inhalt_des_ordners(), std::vector<std::string>{"bild.png"});
  EXPECT_EQ(lesen(ordner_ / "bild.png" / "alt"), "alt");

  // Appending an empty path adds a trailing separator, so this target names a folder and no file.
  EXPECT_TRUE(datei_atomar_schreiben((ordner_ / "").string(), "x").has_value());
  EXPECT_TRUE(datei_atomar_schreiben("", "x").has_value());
}

}  // namespace
}  // namespace fk
