#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <string_view>

namespace fk {

// A new entry at the end of the window's context menu (the window's actions), with its
// object name and shortcut. The window owns it.
inline QAction* menue_eintrag(QWidget& fenster, std::string_view text, const char* name,
                              const QKeySequence& taste) {
  auto* a =
      new QAction(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), &fenster);
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(taste);
  fenster.addAction(a);
  return a;
}

}  // namespace fk
