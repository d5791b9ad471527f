#include "fenster/anwendung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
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
  qt_deutsch_laden();
}

bool qt_deutsch_laden() {
  // Owned by the application object; installed once.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
    return true;
  }
  delete qt;
  return false;
}

}  // namespace fk
