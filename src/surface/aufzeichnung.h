#pragma once

#include <string>
#include <vector>

#include "surface/zeichenflaeche.h"

namespace fk {

// One drawing operation with the state it was drawn with.
struct TOperation {
  enum class Art { fuellen, linie, text, rechteck, ellipse };
  Art art = Art::linie;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // line: from, to; box: l, t, r, b; text: position
  TColor farbe = 0;                    // pen colour; fill colour; font colour for text
  int breite = 1;
  StiftStil stil = StiftStil::solid;
  TPinsel pinsel;
  std::string text;
  bool operator==(const TOperation&) const = default;
};

// Keeps every operation, for tests and for the exporter's operation log.
class AufzeichnungsFlaeche : public Zeichenflaeche {
 public:
  const std::vector<TOperation>& operationen() const { return ops_; }
  void leeren() { ops_.clear(); }

 protected:
  void linie(const TStift& stift, int x0, int y0, int x1, int y1) override;
  void text(int x, int y, TColor farbe, const TPinsel& pinsel, std::string_view utf8) override;
  void rechteck(int l, int t, int r, int b, const TStift& stift, const TPinsel& pinsel) override;
  void ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                        const TPinsel& pinsel) override;
  void alles_fuellen(TColor farbe) override;

 private:
  std::vector<TOperation> ops_;
};

// The operation log: one line per operation, integers in decimal, colours as #RRGGBB:
//   fill COLOR
//   line X0 Y0 X1 Y1 COLOR WIDTH solid|dot
//   rect L T R B COLOR WIDTH solid|dot clear|#RRGGBB
//   ellipse L T R B COLOR WIDTH solid|dot clear|#RRGGBB
//   text X Y COLOR "TEXT"        (" and \ escaped by a backslash)
std::string operation_als_zeile(const TOperation& op);
std::string operationen_als_text(const std::vector<TOperation>& ops);

}  // namespace fk
