#include "surface/raster.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "surface/datei.h"
#include "surface/rasterung.h"
#include "surface/schriftmass.h"

namespace fk {

class RasterFlaeche::BildZiel : public SpannenZiel {
 public:
  // Asks for the bits each time: a copy of bild() taken meanwhile must not see our writes.
  void vorbereiten(QImage& bild, TColor farbe) {
    bits_ = bild.bits();
    zeilen_abstand_ = bild.bytesPerLine();
    pixel_ = 0xFF000000u | (farbe & 0xFFFFFFu);
  }
  void spanne(int y, int x0, int x1) override {
    auto* zeile =
        reinterpret_cast<std::uint32_t*>(bits_ + static_cast<qsizetype>(y) * zeilen_abstand_);
    std::fill(zeile + x0, zeile + x1, pixel_);
  }
  // Fills the first row, then copies it: a full-picture fill runs at memcpy speed.
  void block(int y0, int y1, int x0, int x1) override {
    spanne(y0, x0, x1);
    const uchar* erste = bits_ + static_cast<qsizetype>(y0) * zeilen_abstand_ + 4 * x0;
    const auto laenge = static_cast<std::size_t>(x1 - x0) * 4;
    for (int y = y0 + 1; y < y1; ++y) {
      std::memcpy(bits_ + static_cast<qsizetype>(y) * zeilen_abstand_ + 4 * x0, erste, laenge);
    }
  }

 private:
  uchar* bits_ = nullptr;
  qsizetype zeilen_abstand_ = 0;
  std::uint32_t pixel_ = 0;
};

RasterFlaeche::RasterFlaeche(TextModus text, int breite, int hoehe)
    : bild_(std::max(breite, 1), std::max(hoehe, 1), QImage::Format_RGB32),
      text_modus_(text),
      ziel_(std::make_unique<BildZiel>()) {
  bild_.fill(QColor::fromRgb(clWhite));
}

RasterFlaeche::~RasterFlaeche() = default;

RasterFlaeche::BildZiel& RasterFlaeche::ziel(TColor farbe) {
  ziel_->vorbereiten(bild_, farbe);
  return *ziel_;
}

void RasterFlaeche::linie(const TStift& stift, int x0, int y0, int x1, int y1) {
  Rasterung(bild_.width(), bild_.height(), ziel(stift.farbe))
      .linie(x0, y0, x1, y1, stift.breite, stift.stil == StiftStil::punktiert);
}

void RasterFlaeche::rechteck(int l, int t, int r, int b, const TStift& stift,
                             const TPinsel& pinsel) {
  if (pinsel.stil == PinselStil::solid) {
    Rasterung(bild_.width(), bild_.height(), ziel(pinsel.farbe))
        .kasten(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
  }
  Rasterung(bild_.width(), bild_.height(), ziel(stift.farbe))
      .rechteck(l, t, r, b, stift.breite, stift.stil == StiftStil::punktiert);
}

void RasterFlaeche::ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                                     const TPinsel& pinsel) {
  if (pinsel.stil == PinselStil::solid) {
    Rasterung(bild_.width(), bild_.height(), ziel(pinsel.farbe)).ellipse_flaeche(l, t, r, b);
  }
  Rasterung(bild_.width(), bild_.height(), ziel(stift.farbe))
      .ellipse_rand(l, t, r, b, stift.breite);
}

void RasterFlaeche::alles_fuellen(TColor farbe) {
  Rasterung(bild_.width(), bild_.height(), ziel(farbe)).kasten(0, 0, bild_.width(), bild_.height());
}

void RasterFlaeche::text(int x, int y, TColor farbe, const TPinsel& pinsel, std::string_view utf8) {
  if (text_modus_ == TextModus::weglassen) return;
  if (!schrift_) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
      throw std::logic_error("RasterFlaeche: text needs a QGuiApplication");
    }
    schrift_ = std::make_unique<QFont>(QString::fromLatin1(schrift_familie));
    schrift_->setPixelSize(schrift_pixel);
    schrift_->setStyleStrategy(QFont::NoAntialias);
    schrift_->setHintingPreference(QFont::PreferFullHinting);
    schrift_->setKerning(false);
  }
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFontMetrics mass(*schrift_, &bild_);
  const std::int64_t rechts = std::int64_t{x} + mass.horizontalAdvance(s);
  const std::int64_t unten = std::int64_t{y} + mass.height();
  if (rechts <= 0 || unten <= 0 || x >= bild_.width() || y >= bild_.height()) return;
  if (pinsel.stil == PinselStil::solid) {
    Rasterung(bild_.width(), bild_.height(), ziel(pinsel.farbe)).kasten(x, y, rechts, unten);
  }
  QPainter maler(&bild_);
  maler.setFont(*schrift_);
  maler.setPen(QColor::fromRgb(farbe & 0xFFFFFFu));
  maler.drawText(x, y + mass.ascent(), s);
}

std::optional<std::string> RasterFlaeche::speichern_png(const std::string& pfad) const {
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  if (!bild_.save(&puffer, "PNG")) {
    return "cannot write \"" + pfad + "\": PNG encoding failed";
  }
  return datei_atomar_schreiben(pfad, std::string_view(daten.constData(), daten.size()));
}

}  // namespace fk
