// formkurve-export --analysis csv run as a process: the same numbers as the JSON, row by row,
// and the characteristic values that belong to the curve and the labelling.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "json_lesen.h"
#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::JsonWert;
using test::Lauf;
using test::zeilen;

std::vector<std::string> felder(const std::string& zeile) {
  std::vector<std::string> f;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t komma = zeile.find(',', anfang);
    f.push_back(zeile.substr(anfang, komma - anfang));
    if (komma == std::string::npos) return f;
    anfang = komma + 1;
  }
}

std::string aus(const std::vector<std::string>& argumente) {
  const Lauf l = ausfuehren(argumente);
  EXPECT_EQ(l.status, 0) << l.fehler;
  EXPECT_EQ(l.fehler, "");
  return l.aus;
}

// The characteristic rows the JSON implies, by name, with the JSON's number texts.
std::vector<std::pair<std::string, std::string>> kennwerte_laut_json(const JsonWert& j) {
  std::vector<std::pair<std::string, std::string>> k = {{"rms", j["rms"].text},
                                                        {"dc", j["dc"].text}};
  if (j["distortion"].art != JsonWert::Art::null) {
    k.emplace_back("distortion", j["distortion"].text);
  }
  if (j["thd_fundamental"].art != JsonWert::Art::null) {
    k.emplace_back("thd_fundamental", j["thd_fundamental"].text);
  }
  if (j.hat("power")) {
    for (const char* name : {"S", "P", "Q", "lambda", "Q1", "D"}) {
      if (j["power"][name].art != JsonWert::Art::null) k.emplace_back(name, j["power"][name].text);
    }
  }
  k.emplace_back("amplitude", j["amplitude"].text);
  k.emplace_back("offset", j["offset"].text);
  return k;
}

struct Fall {
  std::vector<std::string> argumente;
  std::vector<std::string> kennwert_namen;
};

// Each case: the CSV holds the header, 201 coefficient rows with the JSON's number texts
// (b empty for n = 0), then exactly the characteristic rows that belong to it.
TEST(ExportCsv, ZeilenWieDasJson) {
  const Fall faelle[] = {
      // numeric integration, u/i labelling: every row
      {{"--curve", "15", "--input", "cos"},
       {"rms", "dc", "distortion", "thd_fundamental", "S", "P", "Q", "lambda", "Q1", "D",
        "amplitude", "offset"}},
      // closed form with a DC component
      {{"--curve", "3"},
       {"rms", "dc", "distortion", "thd_fundamental", "S", "P", "Q", "lambda", "Q1", "D",
        "amplitude", "offset"}},
      // no fundamental and x/y labelling: no distortion factors, no powers
      {{"--curve", "4", "--xy"}, {"rms", "dc", "amplitude", "offset"}},
      // a driven output: the true analysis, the drive's values
      {{"--curve", "7", "--amplitude", "0.8", "--offset", "-0.2"},
       {"rms", "dc", "distortion", "thd_fundamental", "S", "P", "Q", "lambda", "Q1", "D",
        "amplitude", "offset"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.argumente[1]);
    std::vector<std::string> csv_arg = f.argumente, json_arg = f.argumente;
    csv_arg.insert(csv_arg.end(), {"--analysis", "csv"});
    json_arg.insert(json_arg.end(), {"--analysis", "json"});
    const std::string csv = aus(csv_arg);
    const JsonWert j = test::json_lesen(aus(json_arg));
    ASSERT_TRUE(csv.ends_with("\n"));
    const std::vector<std::string> z = zeilen(csv);
    const auto kennwerte = kennwerte_laut_json(j);
    ASSERT_EQ(z.size(), 1 + 201 + kennwerte.size());
    EXPECT_EQ(z[0], "n,a,b");
    for (int n = 0; n <= 200; ++n) {
      const std::vector<std::string> f3 = felder(z[1 + n]);
      ASSERT_EQ(f3.size(), 3u) << z[1 + n];
      EXPECT_EQ(f3[0], std::to_string(n));
      EXPECT_EQ(f3[1], j["a"].elemente[n].text) << n;
      EXPECT_EQ(f3[2], n == 0 ? "" : j["b"].elemente[n].text) << n;
    }
    std::vector<std::string> namen;
    for (std::size_t i = 0; i < kennwerte.size(); ++i) {
      const std::vector<std::string> f2 = felder(z[202 + i]);
      ASSERT_EQ(f2.size(), 2u) << z[202 + i];
      namen.push_back(f2[0]);
      EXPECT_EQ(f2, (std::vector<std::string>{kennwerte[i].first, kennwerte[i].second}));
    }
    EXPECT_EQ(namen, f.kennwert_namen);
  }
}

// 21 significant digits with a point: one digit, the point, 20 digits, the exponent.
TEST(ExportCsv, EinundzwanzigStellen) {
  const std::vector<std::string> z = zeilen(aus({"--curve", "14", "--analysis", "csv"}));
  ASSERT_GE(z.size(), 3u);
  const std::string a1 = felder(z[2])[1];  // n = 1
  const std::size_t e = a1.find('e');
  ASSERT_NE(e, std::string::npos) << a1;
  const std::string mantisse = a1.substr(a1.starts_with('-') ? 1 : 0, e);
  EXPECT_EQ(mantisse.size(), 22u) << a1;
  EXPECT_EQ(mantisse[1], '.') << a1;
}

}  // namespace
}  // namespace fk
