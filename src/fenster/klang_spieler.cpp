#include "fenster/klang_spieler.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QString>
#include <cstdio>

#include "fenster/klang_modul.h"

namespace fk {

namespace {

// The plug-in from Qt's library paths (the program's own folder first: the build tree) and
// from its installed folder, FK_KLANG_MODUL_RELATIV from the program's.
std::unique_ptr<TKlangWiedergabe> modul_laden() {
  const QString installiert = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/" FK_KLANG_MODUL_RELATIV));
  QCoreApplication::addLibraryPath(installiert);
  QPluginLoader lader(QString::fromLatin1(klang_modul_name));
  auto* modul = qobject_cast<TKlangModul*>(lader.instance());
  if (modul == nullptr) {
    std::fprintf(stderr, "formkurve: %s\n", lader.errorString().toLocal8Bit().constData());
    return nullptr;
  }
  return modul->wiedergabe();
}

}  // namespace

TKlangSpieler::TKlangSpieler(QObject* eltern) : QObject(eltern) {}

TKlangSpieler::~TKlangSpieler() = default;

bool TKlangSpieler::abspielen(std::span<const std::int16_t> pcm) {
  if (!geladen_) {
    geladen_ = true;
    wiedergabe_ = modul_laden();
  }
  if (wiedergabe_ == nullptr) {
    hinweis_ = hinweis_kein_klangmodul;
    return false;
  }
  hinweis_ = hinweis_kein_klang;
  return wiedergabe_->abspielen(pcm);
}

}  // namespace fk
