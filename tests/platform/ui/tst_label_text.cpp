// Labels and message texts show their text as it is: a name with tags shows its tags; only a
// label made for the program's own markup reads it.
#include "platform/ui/label_text.h"
#include "platform/ui/window.h"
#include "tests/support/drive.h"
#include "tests/support/test_main.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const QString kName = QStringLiteral("Hertha <b>BSC</b> & \"Berlin\"");

// What the label paints, read back as the document Qt lays it out with.
QString shown(const QLabel* l) {
    if (!ui::readAsRichText(l)) return l->text();
    QTextDocument d;
    d.setHtml(l->text());
    return d.toPlainText();
}
} // namespace

class TestLabelText : public QObject {
    Q_OBJECT
private slots:
    void labelsOfAWindow() {
        ui::Window w;
        auto* lay = new QVBoxLayout(&w);
        auto* vorher = new QLabel(kName, &w);
        lay->addWidget(vorher);
        auto* eigen = ui::markupLabel(QStringLiteral("<b>Spielermeldung</b>"), &w);
        lay->addWidget(eigen);
        testsupport::showWindow(&w);
        // A label made and filled after the window was shown.
        auto* spaeter = new QLabel(&w);
        lay->addWidget(spaeter);
        spaeter->show();
        spaeter->setText(kName);
        QCOMPARE(shown(vorher), kName);
        QCOMPARE(shown(spaeter), kName);
        QCOMPARE(shown(eigen), QString("Spielermeldung"));
        QVERIFY(ui::isMarkupLabel(eigen) && !ui::isMarkupLabel(vorher));
    }

    void messageText() {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Wertung"),
                        QStringLiteral("Das Spiel %1 - Borussia wird gewertet.").arg(kName));
        box.show();
        QCoreApplication::processEvents();
        auto* l = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(l);
        QCOMPARE(shown(l), QStringLiteral("Das Spiel %1 - Borussia wird gewertet.").arg(kName));
        box.close();
    }
};

ZELTRA_TEST_MAIN(TestLabelText)
#include "tst_label_text.moc"
