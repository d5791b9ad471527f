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
  // The style draws no focus on a read-only text: a frame in the highlight colour shows a
  // keyboard user where the arrow keys and Page Down act (the text keeps its place).
  text->setStyleSheet(
      QStringLiteral("QTextBrowser { border: 1px solid palette(mid); padding: 1px; }"
                     "QTextBrowser:focus { border: 2px solid palette(highlight); padding: 0px; }"));
  layout->addWidget(text);
  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* schliessen = knoepfe->button(QDialogButtonBox::Close);
  schliessen->setText(QStringLiteral("Schließen"));
  // Not the default button: the style draws a default button framed as if it had the focus,
  // so Tab onto it would show nothing. Escape closes the help.
  schliessen->setAutoDefault(false);
  schliessen->setDefault(false);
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
