/*
 * Checks a screen's metrics independently, so none, one or both notices result.
 */
#include "fenster/erzeugung.h"

namespace fk {

std::vector<std::string_view> start_hinweise(const TBildschirm& b) {
  std::vector<std::string_view> hinweise;
  // 1280 × 720 gets this notice, exactly 1024 × 768 does not.
  if (b.breite < 1024 || b.hoehe < 768) hinweise.push_back(hinweis_bildschirm_groesse);
  if (!ist_96_dpi(b)) hinweise.push_back(hinweis_aufloesung);
  return hinweise;
}

}  // namespace fk
