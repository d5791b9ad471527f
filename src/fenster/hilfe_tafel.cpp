#include "fenster/hilfe_tafel.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace fk {

namespace {

QString html(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

}  // namespace

THilfeTafel::THilfeTafel(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("hilfe"));
  setWindowTitle(QStringLiteral("Hilfe – was die Zahlen bedeuten"));
  resize(560, 600);
  auto* layout = new QVBoxLayout(this);
  text = new QTextBrowser(this);
  text->setObjectName(QStringLiteral("hilfe_text"));
  text->setAccessibleName(QStringLiteral("Hilfe"));
  layout->addWidget(text);
  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
  knoepfe->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(knoepfe);
}

void THilfeTafel::zeigen(const std::vector<THilfeEintrag>& eintraege) {
  QString s;
  for (const THilfeEintrag& e : eintraege) {
    s += "<h3>" + html(e.titel) + "</h3><p><b>" + html(e.formel) + "</b></p><p>" + html(e.text) +
         "</p>";
  }
  text->setHtml(s);
  show();
  raise();
  activateWindow();
  text->setFocus();
}

}  // namespace fk
