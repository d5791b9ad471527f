#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>

#include "model/anzeige.h"
#include "surface/zeichenflaeche.h"

class QFont;

namespace fk {

// A picture of the client area in a 32-bit image, drawn by our own pixel rules (see
// rasterung.h): lines without their end point, dotted pens on-off pixel by pixel, round
// brushes for wide pens, boxes without their right and bottom edge. Only text is left to
// Qt: "Arial" at 11 pixels, two colours (no antialiasing), top-left at the given point.
//
// Drawing text needs a QGuiApplication (on the offscreen platform where there is no
// display); text_out without one throws std::logic_error. A surface made with
// TextModus::weglassen draws no text and no text background and needs no application.
class RasterFlaeche : public Zeichenflaeche {
 public:
  enum class TextModus { zeichnen, weglassen };

  explicit RasterFlaeche(TextModus text = TextModus::zeichnen, int breite = client_breite,
                         int hoehe = client_hoehe);
  ~RasterFlaeche() override;
  RasterFlaeche(const RasterFlaeche&) = delete;
  RasterFlaeche& operator=(const RasterFlaeche&) = delete;

  const QImage& bild() const { return bild_; }

  // Encodes the picture as PNG and writes the file whole or not at all. Returns the error
  // text naming the file, or nothing on success.
  [[nodiscard]] std::optional<std::string> speichern_png(const std::string& pfad) const;

 protected:
  void linie(const TStift& stift, int x0, int y0, int x1, int y1) override;
  void text(int x, int y, TColor farbe, const TPinsel& pinsel, std::string_view utf8) override;
  void rechteck(int l, int t, int r, int b, const TStift& stift, const TPinsel& pinsel) override;
  void ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                        const TPinsel& pinsel) override;
  void alles_fuellen(TColor farbe) override;

 private:
  class BildZiel;
  // The span sink writing into the picture in one colour; valid until the next call.
  BildZiel& ziel(TColor farbe);

  QImage bild_;
  TextModus text_modus_;
  std::unique_ptr<BildZiel> ziel_;
  std::unique_ptr<QFont> schrift_;
};

}  // namespace fk
