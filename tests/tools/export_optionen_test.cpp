/*
 * Checks how command-line arguments become export options, without starting a process. Each case
 * passes its arguments through one helper to the parser, then looks at the validity, the error
 * text or the parsed fields of the result. The cases share no state, so their order does not
 * matter.
 */
#include "tools/export_optionen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace fk {
namespace {

TOptionenErgebnis lesen(std::initializer_list<std::string_view> argumente) {
  const std::vector<std::string_view> v(argumente);
  return optionen_lesen(v);
}

TEST(ExportOptionen, VorgabenUndBeideSchreibweisen) {
  const TOptionenErgebnis vorgabe = lesen({"--analysis", "text"});
  ASSERT_TRUE(vorgabe.gueltig()) << vorgabe.fehler;
  EXPECT_EQ(vorgabe.optionen.kurve, 1);
  EXPECT_EQ(vorgabe.optionen.eingang, Eingang::sinus);
  EXPECT_FALSE(vorgabe.optionen.xy);
  EXPECT_EQ(vorgabe.optionen.analyse, AnalyseFormat::text);

  // Separate and '=' spellings must give the same options, so both results go through one set of
  // expectations.
  for (const auto& r : {lesen({"--curve", "12", "--input", "cos", "--xy", "--analysis", "json"}),
                        lesen({"--curve=12", "--input=cos", "--xy", "--analysis=json"})}) {
    ASSERT_TRUE(r.gueltig()) << r.fehler;
    EXPECT_EQ(r.optionen.kurve, 12);
    EXPECT_EQ(r.optionen.eingang, Eingang::kosinus);
    EXPECT_TRUE(r.optionen.xy);
    EXPECT_EQ(r.optionen.analyse, AnalyseFormat::json);
  }
}

TEST(ExportOptionen, HilfeGehtVor) {
  EXPECT_TRUE(lesen({"--help"}).optionen.hilfe);
  // 99 lies outside the accepted curve numbers, yet the help flag must still be set.
  EXPECT_TRUE(lesen({"--curve", "99", "--help"}).optionen.hilfe);
  EXPECT_TRUE(lesen({"--help"}).gueltig());
}

TEST(ExportOptionen, KurvenNummerGanzUndImBereich) {
  // A leading zero is allowed. The analysis output is given so that a missing output cannot cause
  // the rejections below.
  for (std::string_view gut : {"1", "15", "07"}) {
    EXPECT_TRUE(lesen({"--curve", gut, "--analysis", "text"}).gueltig()) << gut;
  }
  for (std::string_view schlecht :
       {"0", "16", "-1", "abc", "3x", "", " 3", "3.0", "+3", "99999999999999999999"}) {
    const TOptionenErgebnis r = lesen({"--curve", schlecht, "--analysis", "text"});
    EXPECT_FALSE(r.gueltig()) << "'" << schlecht << "'";
    EXPECT_NE(r.fehler.find("'" + std::string(schlecht) + "'"), std::string::npos) << r.fehler;
  }
}

TEST(ExportOptionen, OhneAusgabeNichtsZuTun) {
  const TOptionenErgebnis r = lesen({"--curve", "3"});
  EXPECT_FALSE(r.gueltig());
  EXPECT_NE(r.fehler.find("--analysis"), std::string::npos);
}

}  // namespace
}  // namespace fk
