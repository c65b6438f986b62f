/*
 * Shows the ruling of one game in number fields and a memo, and turns the buttons into calls of
 * wertung::. Both constructors build the widgets with aufbauen() first and then load the game with
 * FormCreate(), which needs them to exist. anzeigen() and felder() carry values between the edits
 * and a WertungsFelder and must cover the same members. m_offen watches the edits for input not
 * yet stored; it is told shown() after loading, saving and deleting, and uses speichern() to store
 * what is pending when the window closes.
 */
#include "results/entry/ruling_window.h"

#include "core/competition/match_length.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/labels.h"
#include "results/entry/entry_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes the ten score and point fields alike. The parent owns the edit, so nobody has to delete
// it.
widgets::NumberEdit* zahlFeld(QWidget* parent) {
    auto* e = new widgets::NumberEdit(parent);
    e->setRange(-32768, 32767); // the range of the goal and point fields
    e->setValue(0);
    e->setAlignment(Qt::AlignCenter);
    e->setMaxLength(6);   // "-32768"
    e->setFixedWidth(50); // room for six digits
    return e;
}

} // namespace

TErgTabWertung::TErgTabWertung(QWidget* parent) : ui::Window(parent) {
    aufbauen();
    int spielNr = 0;
    QString heim, gast;
    // Without an open results window or a marked row above 0, the number stays 0 and the names
    // stay empty; the window then opens without a game.
    if (auto* erg = ui::openWindow<TStartErgTab>(); erg && erg->markierteZeile() > 0) {
        const TStartErgTab::Zeile& z = erg->zeile(erg->markierteZeile());
        spielNr = z.nr->text().toInt();
        heim = z.heim->text();
        gast = z.gast->text();
    }
    FormCreate(spielNr, heim, gast);
}

TErgTabWertung::TErgTabWertung(int spielNr, const QString& heim, const QString& gast, QWidget* parent)
    : ui::Window(parent) {
    aufbauen();
    FormCreate(spielNr, heim, gast);
}

void TErgTabWertung::aufbauen() {
    setWindowTitle(QStringLiteral("Spielwertung"));
    setHilfeKontext(this, 34);
    setMinimumSize(386, 494);
    setEnterMovesFocus(true); // Enter moves on, except in the memo
    ui::setBackground(this, ui::kWindowColour);

    edOrigHeim = zahlFeld(this);
    edOrigAusw = zahlFeld(this);
    edToreV1 = zahlFeld(this);
    edToreV2 = zahlFeld(this);
    edPunkteV1 = zahlFeld(this);
    edToreV1Wert = zahlFeld(this);
    edGToreV1Wert = zahlFeld(this);
    edPunkteV2 = zahlFeld(this);
    edToreV2Wert = zahlFeld(this);
    edGToreV2Wert = zahlFeld(this);
    edWertText = new QPlainTextEdit(this);
    // Ties the memo's length to the WText column it is stored in.
    widgets::limitToField(edWertText, SpielplanVerz, QStringLiteral("WertText"), QStringLiteral("WText"));
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    // These labels are storage, not display: saving and deleting parse Label1 as the game number,
    // and btnTextClick() takes the club names from the other two.
    for (QLabel* l : {Label1, Label2, Label3})
        l->hide();
    lblPaarung = new QLabel(this);
    QFont fett = lblPaarung->font();
    fett.setBold(true);
    lblPaarung->setFont(fett);
    lblPaarung->setAlignment(Qt::AlignCenter);
    btnText = new QPushButton(QStringLiteral("Text erzeugen"), this);
    btnTextLoeschen = new QPushButton(QStringLiteral("Text löschen"), this);
    btnSpeichern = new QPushButton(QStringLiteral("Spielwertung speichern"), this);
    btnLoeschen = new QPushButton(QStringLiteral("Spielwertung löschen"), this);
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblPaarung);
    auto paar = [this](const QString& caption, QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        auto* l = new QLabel(caption, this);
        // The common minimum width lines up the fields of the two rows.
        l->setMinimumWidth(170);
        h->addWidget(l);
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral(" : "), this));
        h->addWidget(b);
        h->addStretch();
        return h;
    };
    lay->addLayout(paar(QStringLiteral("Original Spielergebnis"), edOrigHeim, edOrigAusw));
    lay->addLayout(paar(QStringLiteral("Ausgabe im Ausdruck"), edToreV1, edToreV2));

    auto* tab = new QGroupBox(QStringLiteral("Tabellenberechnung"), this);
    auto* tl = new QGridLayout(tab);
    tl->addWidget(new QLabel(QStringLiteral("Spiel wird gewertet"), tab), 0, 0, 1, 7);
    // Takes up two grid rows, the caption and the line of fields. Row 0 is the heading, so the
    // home side starts at 1 and the away side at 3.
    auto seite = [tab, tl](int row, const QString& caption, QWidget* pkt, QWidget* tore, QWidget* gegen) {
        tl->addWidget(new QLabel(caption, tab), row, 0, 1, 7);
        tl->addWidget(new QLabel(QStringLiteral("mit"), tab), row + 1, 0);
        tl->addWidget(pkt, row + 1, 1);
        tl->addWidget(new QLabel(QStringLiteral("Punkten  und"), tab), row + 1, 2);
        tl->addWidget(tore, row + 1, 3);
        tl->addWidget(new QLabel(QStringLiteral(" : "), tab), row + 1, 4);
        tl->addWidget(gegen, row + 1, 5);
        tl->addWidget(new QLabel(QStringLiteral("Toren"), tab), row + 1, 6);
    };
    seite(1, QStringLiteral("für die Heim-Mannschaft"), edPunkteV1, edToreV1Wert, edGToreV1Wert);
    seite(3, QStringLiteral("für die Auswärts-Mannschaft"), edPunkteV2, edToreV2Wert, edGToreV2Wert);
    // Column 7 is empty and takes the spare width, which keeps the fields in columns 0 to 6 close
    // together.
    tl->setColumnStretch(7, 1);
    lay->addWidget(tab);

    // The stretch factor gives the memo the spare height when the window grows.
    lay->addWidget(edWertText, 1);
    auto* textKnoepfe = new QHBoxLayout;
    textKnoepfe->addWidget(btnText);
    textKnoepfe->addWidget(btnTextLoeschen);
    lay->addLayout(textKnoepfe);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnSpeichern);
    knoepfe->addWidget(btnLoeschen);
    knoepfe->addWidget(btnEnde);
    lay->addLayout(knoepfe);

    connect(btnSpeichern, &QPushButton::clicked, this, &TErgTabWertung::btnSpeichernClick);
    connect(btnLoeschen, &QPushButton::clicked, this, &TErgTabWertung::btnLoeschenClick);
    connect(btnText, &QPushButton::clicked, this, &TErgTabWertung::btnTextClick);
    connect(btnTextLoeschen, &QPushButton::clicked, this, &TErgTabWertung::btnTextLoeschenClick);
    connect(btnEnde, &QPushButton::clicked, this, &TErgTabWertung::btnEndeClick);

    m_offen.setQuestion(ui::PendingEdits::unsaved(QStringLiteral("Die eingegebenen Werte der Spielwertung")),
                        QStringLiteral("Spielwertung"));
    // An edit added to the window must be listed here too, or changes to it would not count as
    // unsaved.
    m_offen.watchTexts({edOrigHeim, edOrigAusw, edToreV1, edToreV2, edPunkteV1, edToreV1Wert, edGToreV1Wert,
                        edPunkteV2, edToreV2Wert, edGToreV2Wert, edWertText});
    m_offen.answerSaveOf(this);
    // speichern() returns whether the values were stored, so a failed save can be told from a
    // successful one.
    m_offen.setStore([this] { return speichern(); });
}

bool TErgTabWertung::FormCloseQuery() {
    // The result of settle() decides whether the window may close.
    return m_offen.settle();
}

void TErgTabWertung::FormCreate(int spielNr, const QString& heim, const QString& gast) {
    Label1->setText(QString::number(spielNr));
    Label2->setText(heim);
    Label3->setText(gast);
    lblPaarung->setText(heim + QStringLiteral(" - ") + gast);
    edWertText->clear();
    // Must be read before loading, because an unruled game's points are worked out with it. The
    // member is kept for a later deletion.
    m_siegpunkte = wertung::siegpunkte(AktPlanID);
    anzeigen(wertung::wertungLaden(AktPlanID, spielNr, m_siegpunkte));
}

void TErgTabWertung::firstShown() {
    edOrigHeim->setFocus();
}

void TErgTabWertung::anzeigen(const wertung::WertungsFelder& f) {
    edOrigHeim->setValue(f.OrigHeim);
    edOrigAusw->setValue(f.OrigAusw);
    edToreV1->setValue(f.ToreV1);
    edToreV2->setValue(f.ToreV2);
    edPunkteV1->setValue(f.PunkteV1);
    edToreV1Wert->setValue(f.ToreV1Wert);
    edGToreV1Wert->setValue(f.GToreV1Wert);
    edPunkteV2->setValue(f.PunkteV2);
    edToreV2Wert->setValue(f.ToreV2Wert);
    edGToreV2Wert->setValue(f.GToreV2Wert);
    edWertText->setPlainText(f.WertText);
    // Comes after the last field is filled, so that values just loaded do not count as typed ones.
    m_offen.shown();
}

// A field left out here would be saved as 0 over the stored value.
wertung::WertungsFelder TErgTabWertung::felder() const {
    wertung::WertungsFelder f;
    f.OrigHeim = edOrigHeim->value();
    f.OrigAusw = edOrigAusw->value();
    f.ToreV1 = edToreV1->value();
    f.ToreV2 = edToreV2->value();
    f.PunkteV1 = edPunkteV1->value();
    f.ToreV1Wert = edToreV1Wert->value();
    f.GToreV1Wert = edGToreV1Wert->value();
    f.PunkteV2 = edPunkteV2->value();
    f.ToreV2Wert = edToreV2Wert->value();
    f.GToreV2Wert = edGToreV2Wert->value();
    f.WertText = edWertText->toPlainText();
    return f;
}

// The game was removed since the window opened (by a second copy, say): nothing was written.
void TErgTabWertung::spielFehlt(const QString& was) {
    // The parameter is the participle for %2, "gespeichert" or "gelöscht". Passing both texts to
    // one arg() call fills them in together.
    ui::ask(QStringLiteral("Das Spiel Nr. %1 steht nicht mehr im Spielplan; die Spielwertung wurde nicht %2. "
                           "Schließen Sie das Fenster und laden Sie die Ergebnisse neu.")
                .arg(Label1->text(), was),
            QStringLiteral("Spielwertung"), ui::Icon::Warning, ui::Ok);
}

void TErgTabWertung::btnSpeichernClick() {
    speichern();
}

bool TErgTabWertung::speichern() {
    // The search goes through nested widgets and so also finds the fields inside the group box.
    // The first one that fails its check stops the save before anything is read or written.
    for (widgets::NumberEdit* e : findChildren<widgets::NumberEdit*>())
        if (!e->checkInput()) return false;
    wertung::WertungsFelder f = felder();
    const auto frage = [](const QString& text) {
        // No is the default button, and an answer other than Yes counts as No.
        return ui::ask(text, QStringLiteral("Spielwertung"), ui::Icon::Question, ui::Yes | ui::No, ui::No) ==
               ui::Yes;
    };
    QStringList minutenFehler;
    if (!wertung::wertungSpeichern(AktPlanID, Label1->text().toInt(), f, LetzterErgSpieltag, frage,
                                   &minutenFehler)) {
        spielFehlt(QStringLiteral("gespeichert"));
        // Returns before shown(), so the typed values still count as unsaved.
        return false;
    }
    // The ruling is already committed at this point. Minutes that could not be counted lead to a
    // warning, not to a failed save.
    if (!minutenFehler.isEmpty())
        ui::ask(spieldauer::Warnung(minutenFehler), QStringLiteral("Fehler"), ui::Icon::Warning);
    // Only these two can differ from what was typed: with 0 points on both sides the save turns
    // them into 0 : 0.
    edToreV1->setValue(f.ToreV1);
    edToreV2->setValue(f.ToreV2);
    m_offen.shown();
    ui::ask(
        QStringLiteral("Der Spielwertung wurde gespeichert. Die Tabellen werden nach dem Schließen dieses "
                       "Fensters neu berechnet!"),
        QStringLiteral("Spielwertung"), ui::Icon::Information, ui::Ok);
    return true;
}

void TErgTabWertung::btnLoeschenClick() {
    // The fields are passed along because the original score in the window is what the game
    // returns to.
    wertung::WertungsFelder f = felder();
    const wertung::Loeschen r =
        wertung::wertungLoeschen(AktPlanID, Label1->text().toInt(), m_siegpunkte, f, LetzterErgSpieltag);
    // Nothing was written and f is unchanged, so the fields keep what the user typed.
    if (r == wertung::Loeschen::NichtGewertet) {
        ui::ask(
            QStringLiteral("Für dieses Spiel wurde keine Spielwertung erfasst. Es gibt nichts zu löschen."),
            QStringLiteral("Spielwertung"), ui::Icon::Information, ui::Ok);
        return;
    }
    if (r == wertung::Loeschen::SpielFehlt) {
        spielFehlt(QStringLiteral("gelöscht"));
        return;
    }
    // f now holds the restored result, and its empty text clears the memo.
    anzeigen(f);
    ui::ask(QStringLiteral("Die Spielwertung wurde gelöscht !"), QStringLiteral("speichern"),
            ui::Icon::Information, ui::Ok);
}

void TErgTabWertung::btnTextClick() {
    // Replaces the whole memo with a text made from the fields as they read now, saved or not. It
    // reaches the table only with the next save.
    edWertText->setPlainText(wertung::wertungsText(
        Label2->text(), Label3->text(), edPunkteV1->text(), edToreV1Wert->text(), edGToreV1Wert->text(),
        edPunkteV2->text(), edToreV2Wert->text(), edGToreV2Wert->text()));
}

void TErgTabWertung::btnTextLoeschenClick() {
    // Clears the memo only; the stored text becomes empty once the ruling is saved.
    edWertText->clear();
}

void TErgTabWertung::btnEndeClick() {
    // Goes through FormCloseQuery(), so unsaved input is still dealt with.
    close();
}
