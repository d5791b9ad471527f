#include "app/fenster/anwendung.h"

#include <QApplication>
#include <QStyleFactory>
#include <QtGlobal>

namespace fk {

void anwendung_vorbereiten() {
  if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // These scale the window whatever the setting above says; a factor below 1 would show
    // only a corner of the picture.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
  }
}

QFont fenster_schrift() {
  QFont schrift(QStringLiteral("Arial"));
  schrift.setPixelSize(11);
  return schrift;
}

void anwendung_einrichten() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(fenster_schrift());
}

}  // namespace fk
