// The window under the user's locale: with LC_ALL=de_DE.UTF-8 it must show the same texts
// and pictures as with LC_ALL=C. ctest runs `schreiben` once per locale, each run writing
// the window's texts, the drawing operations and the back buffer's pictures into its own
// directory; `vergleichen` then compares the two directories.
//
//   FK_GEBIETSSCHEMA_DIR   directory of the runs (without it `schreiben` uses a temporary
//                          directory and `vergleichen` skips)
//   FK_GEBIETSSCHEMA_LAUF  name of this run's subdirectory ("C", "de")

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "fenster/anwendung.h"
#include "hilfen.h"
#include "surface/aufzeichnung.h"

using namespace fk;
using fk::test::TFensterProbe;

namespace {

// The stages drawn onto the back buffer and what the results panel must read in each.
struct TStufe {
  const char* name;
  int kurve;  // item of the curve selector; -1: the start picture
  std::vector<const char*> texte;
};

// Curve 3, the half-wave rectified sine: RMS 1/2, mean 1/π, b[1] = 1/2, a[2] = −2/(3π),
// distortion √(1/4 − 1/π² − 1/8) / √(1/4 − 1/π²) = 0.399; S = √2·0.5·0.5, P = b[1]/2,
// Q = √(1/8 − 1/16). Curve 15 with the sine input: the values of the numeric analysis.
const std::vector<TStufe> stufen{
    {"start", -1, {"Formkurve"}},
    {"kurve3",
     2,
     {"0.5000 A", "0.3183 A", " 39.9%", "3.183E-001", "5.000E-001", "-2.122E-001",
      "Scheinleistung S = 0.3536 VA", "Wirkleistung     P = 0.2500 W",
      "Blindleistung    Q = 0.2500 var"}},
    {"kurve15",
     14,
     {"0.5031 A", "0.1549 A", " 23.6%", "1.549E-001", "6.578E-001", "-1.580E-001", "-2.579E-002"}},
};

bool datei_schreiben(const QString& pfad, const std::string& inhalt) {
  QFile datei(pfad);
  if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return datei.write(inhalt.data(), static_cast<qint64>(inhalt.size())) ==
         static_cast<qint64>(inhalt.size());
}

QByteArray lesen(const QString& pfad) {
  QFile datei(pfad);
  return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

std::string zeile(const QString& name, const QString& text) {
  return name.toStdString() + " \"" + text.toStdString() + "\"\n";
}

// What the window shows in its controls: title, captions, items.
std::string fenster_texte(TForm1& f) {
  std::string t = zeile("title", f.windowTitle()) + zeile("Label1", f.Label1->text());
  for (const QPushButton* b :
       {f.Bende, f.B_invertieren, f.B_kenn, f.B_xy, f.B_linien, f.B_sw, f.B_y}) {
    t += zeile(b->objectName(), b->text());
  }
  for (int i = 0; i < f.CB_kenn->count(); ++i) {
    t += zeile("CB_kenn item " + QString::number(i), f.CB_kenn->itemText(i));
  }
  t += zeile("CB_kenn text", f.CB_kenn->currentText());
  t += zeile("rg_x item 0", f.rg_x_item(0)->text()) + zeile("rg_x item 1", f.rg_x_item(1)->text());
  return t;
}

// The curve selector is moved with the Down and Up keys, as a user would.
void kurve_waehlen(TForm1& f, int item) {
  QTest::mouseClick(f.CB_kenn->lineEdit(), Qt::LeftButton);
  while (f.CB_kenn->currentIndex() < item) QTest::keyClick(f.CB_kenn, Qt::Key_Down);
  while (f.CB_kenn->currentIndex() > item) QTest::keyClick(f.CB_kenn, Qt::Key_Up);
}

}  // namespace

class TestGebietsschema : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }

  void schreiben();
  void vergleichen();
};

void TestGebietsschema::schreiben() {
  // This run's directory is emptied first, so that a skipped run leaves nothing behind
  // that the comparison could take for its result.
  QTemporaryDir temporaer;
  const QByteArray basis = qgetenv("FK_GEBIETSSCHEMA_DIR");
  const QString lauf = QString::fromLocal8Bit(qgetenv("FK_GEBIETSSCHEMA_LAUF"));
  QDir ziel(basis.isEmpty() ? temporaer.path()
                            : QString::fromLocal8Bit(basis) + QLatin1Char('/') + lauf);
  if (!basis.isEmpty()) {
    QVERIFY(!lauf.isEmpty());
    QVERIFY(ziel.removeRecursively());
    QVERIFY(ziel.mkpath(QStringLiteral(".")));
  }

  // The application object has taken up the locale of the environment. A German one must
  // really be in force, or the run proves nothing.
  const QByteArray lc_all = qgetenv("LC_ALL");
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  if (lc_all.startsWith("de_DE")) {
    if (std::string(probe) != "0,5") {
      QSKIP(
          "LC_ALL=de_DE.UTF-8 is not in force: locale -a does not list it "
          "(scripts/setup.sh generates it)");
    }
  }

  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  std::string texte = fenster_texte(f);

  // The same clicks on a program without a window, recording what it draws; its raster
  // twin must give the window's picture, so the recorded texts are the window's.
  AufzeichnungsFlaeche aufzeichnung;
  TProgramm zeuge(aufzeichnung);
  RasterFlaeche raster{client_breite, client_hoehe};
  TProgramm zwilling(raster);
  for (TProgramm* q : {&zeuge, &zwilling}) q->starten();

  for (const TStufe& s : stufen) {
    if (s.kurve >= 0) {
      kurve_waehlen(f, s.kurve);
      QCOMPARE(f.programm().zustand().kurve_nr, s.kurve + 1);
      QTest::mouseClick(f.B_kenn, Qt::LeftButton);
      for (TProgramm* q : {&zeuge, &zwilling}) {
        q->kenn_click(s.kurve);
        q->koeff();
      }
    }
    QCOMPARE(f.bild(), rasterbild(raster));
    QVERIFY(test::zeigt_bild(f));
    QVERIFY(f.bild().save(ziel.filePath(QString::fromLatin1(s.name) + ".png")));

    // Where the redraw of this stage begins: its clearing rectangle.
    const std::vector<TOperation>& ops = aufzeichnung.operationen();
    std::vector<TOperation> stufe_ops;
    for (std::size_t i = ops.size(); i-- > 0;) {
      if (ops[i].art == TOperation::Art::fuellen) {
        stufe_ops.assign(ops.begin() + static_cast<long>(i), ops.end());
        break;
      }
    }
    texte += std::string("== ") + s.name + "\n" + operationen_als_text(stufe_ops);
    for (const char* soll : s.texte) {
      bool da = false;
      for (const TOperation& op : stufe_ops) da = da || op.text == soll;
      QVERIFY2(da, (std::string(s.name) + ": no text \"" + soll + "\"").c_str());
    }
    // No number anywhere in the picture is written with a decimal comma.
    for (const TOperation& op : stufe_ops) {
      const std::string& t = op.text;
      for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        const bool komma = t[i] == ',' && std::isdigit(static_cast<unsigned char>(t[i - 1])) &&
                           std::isdigit(static_cast<unsigned char>(t[i + 1]));
        QVERIFY2(!komma, t.c_str());
      }
    }
  }
  QVERIFY(datei_schreiben(ziel.filePath(QStringLiteral("texte.txt")), texte));

  // Number texts keep their point after the window is up, whatever the locale said.
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  QCOMPARE(std::string(probe), std::string("0.5"));
}

void TestGebietsschema::vergleichen() {
  const QByteArray basis = qgetenv("FK_GEBIETSSCHEMA_DIR");
  if (basis.isEmpty()) QSKIP("FK_GEBIETSSCHEMA_DIR is not set: ctest runs the comparison");
  const QDir c(QString::fromLocal8Bit(basis) + QStringLiteral("/C"));
  const QDir de(QString::fromLocal8Bit(basis) + QStringLiteral("/de"));
  QVERIFY2(c.exists(QStringLiteral("texte.txt")), "the run under LC_ALL=C wrote nothing");
  if (!de.exists(QStringLiteral("texte.txt"))) {
    QSKIP("no run under de_DE.UTF-8 (locale -a does not list it; scripts/setup.sh generates it)");
  }
  const QByteArray texte_c = lesen(c.filePath(QStringLiteral("texte.txt")));
  const QByteArray texte_de = lesen(de.filePath(QStringLiteral("texte.txt")));
  QVERIFY(!texte_c.isEmpty());
  if (texte_c != texte_de) {
    const QList<QByteArray> zc = texte_c.split('\n');
    const QList<QByteArray> zd = texte_de.split('\n');
    for (qsizetype i = 0; i < std::max(zc.size(), zd.size()); ++i) {
      const QByteArray a = i < zc.size() ? zc[i] : QByteArray("(none)");
      const QByteArray b = i < zd.size() ? zd[i] : QByteArray("(none)");
      if (a != b)
        QFAIL(("line " + QByteArray::number(i + 1) + ": C " + a + " / de " + b).constData());
    }
  }
  for (const TStufe& s : stufen) {
    const QString name = QString::fromLatin1(s.name) + ".png";
    const QImage bild_c(c.filePath(name));
    const QImage bild_de(de.filePath(name));
    QVERIFY2(!bild_c.isNull() && !bild_de.isNull(), s.name);
    QVERIFY2(bild_c == bild_de, s.name);
  }
}

QTEST_MAIN(TestGebietsschema)
#include "tst_gebietsschema.moc"
