#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/programm.h"
#include "fenster/fenster.h"
#include "fenster/rasterbild.h"
#include "surface/raster.h"

namespace fk::test {

// A screen on which window creation shows no notice.
inline TBildschirm normaler_bildschirm() { return {1280, 1024, 96}; }

// A window on a given screen whose notices are only recorded, never shown; its save dialog
// answers `dateiwahl` at once and records the filters it was shown with.
struct TFensterProbe {
  std::vector<std::string> hinweise;
  std::vector<bool> fenster_sichtbar_beim_hinweis;
  std::optional<TDateiWahl> dateiwahl;
  std::vector<std::vector<std::string>> dialog_filter;
  std::vector<std::string> dialog_vorschlag;
  QTemporaryDir einstellungen_ordner;  // the user's settings stay untouched
  std::unique_ptr<TForm1> form;

  explicit TFensterProbe(TBildschirm schirm = normaler_bildschirm(), bool pausen = true) {
    TFensterUmgebung u;
    u.bildschirm = [schirm] { return schirm; };
    u.hinweis = [this](std::string_view text) {
      hinweise.emplace_back(text);
      fenster_sichtbar_beim_hinweis.push_back(form->isVisible());
    };
    u.speichern_unter = [this](std::string_view, const std::vector<std::string>& filter,
                               std::string_view vorschlag) {
      dialog_filter.push_back(filter);
      dialog_vorschlag.emplace_back(vorschlag);
      return dateiwahl;
    };
    u.pausen = pausen;
    u.einstellungen = einstellungen_ordner.filePath(QStringLiteral("formkurve.ini")).toStdString();
    form = std::make_unique<TForm1>(std::move(u));
  }
};

// The same program without a window, for the picture the window must show.
struct TReferenz {
  RasterFlaeche raster{client_breite, client_hoehe};
  TProgramm programm{raster};
  TReferenz() { programm.starten(); }
  QImage bild() const { return rasterbild(raster); }
};

// What the window shows where no control covers the picture equals the back buffer.
// The label is not left out: it must not paint over the picture.
inline bool zeigt_bild(TForm1& form) {
  const QImage gezeigt = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage bild = form.bild().convertToFormat(QImage::Format_RGB32);
  if (gezeigt.size() != bild.size()) return false;
  QRegion controls;
  const QWidget* alle[] = {form.Bende,          form.B_invertieren, form.CB_kenn,
                           form.rg_x,           form.B_kenn,        form.B_xy,
                           form.B_linien,       form.B_sw,          form.B_y,
                           form.B_aussteuerung, form.B_db,          form.konstruktion_hinweis,
                           form.hilfe_knopf};
  for (const QWidget* w : alle) {
    if (w->isVisible()) controls += w->geometry();
  }
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      if (!controls.contains(QPoint(x, y)) && gezeigt.pixel(x, y) != bild.pixel(x, y)) {
        return false;
      }
    }
  }
  return true;
}

// A click on the round indicator of a radio item, where a user would click.
inline void radio_klicken(QRadioButton* item) {
  QStyleOptionButton opt;
  opt.initFrom(item);
  const QRect ind = item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, item);
  QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, ind.center());
}

inline TColor farbe_bei(const QImage& bild, int x, int y) { return bild.pixel(x, y) & 0xFFFFFFu; }

}  // namespace fk::test
