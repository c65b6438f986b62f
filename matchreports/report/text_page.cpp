/*
 * Shows the report text of a match for editing and can compose the complete report into the same
 * field. m_unveraendert decides whether speichern writes: an edit clears it, while changes made
 * under m_laedt do not count as edits. btnBerichtAusgabeClick settles what happens to text already
 * there, appends the generated runs and stores the result at once. The store receives plain text,
 * so colours and sizes last only until laden runs again. The window supplies goals and header
 * through toreQuelle and kopfQuelle.
 */
#include "matchreports/report/text_page.h"

#include "core/globals.h"
#include "platform/sys/word_processor.h"
#include "platform/text/file_names.h"
#include "platform/text/rtf_writer.h"
#include "platform/ui/prompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace bericht;

TBerichtText::TBerichtText(BerichtKontext& kontext, QWidget* parent) : QWidget(parent), k(kontext) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    RE = new QTextEdit(this);
    RE->setObjectName(QStringLiteral("RE"));
    // Pasted text loses its formatting on entry, which fits a store that keeps plain text.
    RE->setAcceptRichText(false);
    l->addWidget(RE, 1);
    auto* rechts = new QVBoxLayout;
    btnBText = new QPushButton(QStringLiteral("Spielberichtstext erfassen"), this);
    btnBerichtAusgabe = new QPushButton(QStringLiteral("vollständiger Spielbericht"), this);
    btnBerichtAusgabe->setToolTip(QStringLiteral("vollständigen Spielbericht ausgeben"));
    btnTextModul = new QPushButton(QStringLiteral("Spielbericht in Textmodul ausgeben"), this);
    btnBTextLoeschen = new QPushButton(QStringLiteral("löschen"), this);
    btnBTextLoeschen->setToolTip(QStringLiteral("Spielberichtstext löschen"));
    for (QPushButton* b : {btnBText, btnBerichtAusgabe, btnTextModul, btnBTextLoeschen})
        rechts->addWidget(b);
    chkAuswahl = new QGroupBox(QStringLiteral("Auswahl"), this);
    auto* al = new QVBoxLayout(chkAuswahl);
    // The order matters: btnBerichtAusgabeClick reads the boxes by index, from 0 for substitutions
    // to 6 for injuries. A caption inserted in between would shift the meaning of those after it.
    for (const char* t :
         {"Ein-/Auswechslungen", "Torschützen", "rote Karten", "gelb-rote Karten", "gelbe Karten",
          "Zeitstrafen", "ausgeschieden (Verletzung...)", "Spielberichtstext"}) {
        auto* c = new QCheckBox(QString::fromUtf8(t), chkAuswahl);
        c->setChecked(true);
        al->addWidget(c);
        auswahl << c;
        // clicked fires for the user but not for setChecked, so presetting a box in code writes no
        // report.
        connect(c, &QCheckBox::clicked, this, &TBerichtText::btnBerichtAusgabeClick);
    }
    rechts->addWidget(chkAuswahl);
    chkVornamen = new QGroupBox(QStringLiteral("Vornamen der Spieler"), this);
    auto* vl = new QVBoxLayout(chkVornamen);
    optAbgekuerzt = new QRadioButton(QStringLiteral("abgekürzt"), chkVornamen);
    optAusgeschrieben = new QRadioButton(QStringLiteral("ausgeschrieben"), chkVornamen);
    optAbgekuerzt->setChecked(true);
    vl->addWidget(optAbgekuerzt);
    vl->addWidget(optAusgeschrieben);
    connect(optAbgekuerzt, &QRadioButton::clicked, this, &TBerichtText::btnBerichtAusgabeClick);
    connect(optAusgeschrieben, &QRadioButton::clicked, this, &TBerichtText::btnBerichtAusgabeClick);
    rechts->addWidget(chkVornamen);
    rechts->addStretch();
    l->addLayout(rechts);
    gruppenAktiv(false);
    connect(RE, &QTextEdit::textChanged, this, [this] {
        if (!m_laedt) m_unveraendert = false;
    });
    connect(btnBText, &QPushButton::clicked, this, &TBerichtText::btnBTextClick);
    connect(btnBerichtAusgabe, &QPushButton::clicked, this, &TBerichtText::btnBerichtAusgabeClick);
    connect(btnTextModul, &QPushButton::clicked, this, &TBerichtText::btnTextModulClick);
    connect(btnBTextLoeschen, &QPushButton::clicked, this, &TBerichtText::btnBTextLoeschenClick);
}

// The options affect the complete report, so btnBerichtAusgabeClick switches them on and
// btnBTextClick switches them off.
void TBerichtText::gruppenAktiv(bool on) {
    chkAuswahl->setEnabled(on);
    chkVornamen->setEnabled(on);
}

void TBerichtText::laden() {
    // Clearing and inserting both raise textChanged; without the guard, loading would count as an
    // edit.
    m_laedt = true;
    RE->clear();
    laeufeAnhaengen({{textLaden(k), QColor(Qt::black), 8, false}});
    m_laedt = false;
    m_unveraendert = true;
}

void TBerichtText::speichern() {
    // Does nothing for unchanged text, nor when the competition has gone from the database.
    if (!m_unveraendert && planVorhanden(k.planId)) textSpeichern(k, RE->toPlainText());
    m_unveraendert = true;
}

void TBerichtText::betreten() {
    // Entering the page marks the text changed, so it is written back when the page is left.
    m_unveraendert = false;
    RE->moveCursor(QTextCursor::Start);
}

// Reads the stored text again in place of whatever RE shows, then marks it as changed, so the next
// speichern writes it back.
void TBerichtText::btnBTextClick() {
    gruppenAktiv(false);
    laden();
    m_unveraendert = false;
}

// Empties the field and the stored text without asking; the two callers here ask the user first.
void TBerichtText::BTextLoeschen() {
    m_laedt = true;
    RE->clear();
    m_laedt = false;
    if (planVorhanden(k.planId)) textSpeichern(k, QString());
    m_unveraendert = true;
}

void TBerichtText::btnBTextLoeschenClick() {
    if (ui::ask(QStringLiteral("Soll der Spielberichtstext dieses Spiels gelöscht werden ?"),
                QStringLiteral("Spielberichtstext löschen"), ui::Icon::Question, ui::Yes | ui::No,
                ui::No) != ui::Yes)
        return;
    BTextLoeschen();
}

// Appends at the end of the document through a cursor of its own, so the user's cursor position
// does not decide where text lands. Each run brings its colour, size and weight, so a bold run
// does not carry over into the next. The insertion raises textChanged; a caller that must not
// count as an edit sets m_laedt first.
void TBerichtText::laeufeAnhaengen(const QVector<TextLauf>& laeufe) {
    QTextCursor c(RE->document());
    c.movePosition(QTextCursor::End);
    for (const TextLauf& l : laeufe) {
        QTextCharFormat f;
        f.setForeground(l.Farbe);
        f.setFontPointSize(l.Groesse);
        f.setFontWeight(l.Fett ? QFont::Bold : QFont::Normal);
        c.insertText(l.Text, f);
    }
}

void TBerichtText::btnBerichtAusgabeClick() {
    gruppenAktiv(true);
    // Text of nothing but blanks and line breaks counts as empty and is not asked about. Clicks on
    // the option boxes come through here too, so changing one while a report is shown asks again.
    if (!RE->toPlainText().trimmed().isEmpty()) {
        const ui::Button b = ui::ask(
            QStringLiteral("Für dieses Spiel wurde bereits ein Text gespeichert !\n\n"
                           "Soll der gespeicherte Text überschrieben werden ? ( = JA)\n\n"
                           "Spielberichtstext hinzufügen = NEIN\nkeine Aktion = ABBRECHEN\n\n"),
            QStringLiteral("Spielbericht"), ui::Icon::Question, ui::Yes | ui::No | ui::Cancel, ui::No);
        if (b == ui::Cancel) return;
        if (b == ui::Yes) {
            BTextLoeschen();
        } else {
            // The old text is put back in plain black 8 point with a line break after it, so the
            // new report starts on its own line: "abc" becomes "abc" and a break, then the report.
            const QString alt = RE->toPlainText();
            RE->clear();
            laeufeAnhaengen({{alt + QStringLiteral("\n"), QColor(Qt::black), 8, false}});
        }
    }
    TextAuswahl a;
    a.Wechsel = auswahl[0]->isChecked();
    a.Tore = auswahl[1]->isChecked();
    a.Rot = auswahl[2]->isChecked();
    a.GelbRot = auswahl[3]->isChecked();
    a.Gelb = auswahl[4]->isChecked();
    a.Zeit = auswahl[5]->isChecked();
    a.Verletzt = auswahl[6]->isChecked();
    a.VornamenAusgeschrieben = optAusgeschrieben->isChecked();
    // Calling an empty std::function throws, so a source that has not been set yields a blank
    // header or no goals.
    laeufeAnhaengen(spielberichtText(k, kopfQuelle ? kopfQuelle() : BerichtKopf(),
                                     toreQuelle ? toreQuelle() : QVector<TorZeile>(), a));
    // After a Yes, BTextLoeschen has left the flag set, and speichern would skip the write;
    // clearing it here makes sure the report is stored.
    m_unveraendert = false;
    speichern();
}

void TBerichtText::btnTextModulClick() {
    const QString caption = QString::fromUtf16(sys::kWordProcessorMissingCaption);
    // Asked before any file is written: an empty message means the word processor can be used.
    const QString fehlt = sys::wordProcessorMissingMessage(StandardTextverarbeitung);
    if (!fehlt.isEmpty()) {
        ui::ask(fehlt, caption, ui::Icon::Error, ui::Ok);
        return;
    }
    const QString pfad = text::forCreate(TempVerz, bericht::kRtfDatei);
    QString fehler;
    // The file is made from the document in RE, so it has the colours and sizes on screen and any
    // edits not stored yet.
    if (!text::saveRtf(text::rtfFromDocument(*RE->document()), pfad, &fehler)) {
        ui::ask(fehler, QStringLiteral("Spielbericht in Textmodul ausgeben"), ui::Icon::Error, ui::Ok);
        return;
    }
    // Returns the error text; empty means that the report was opened.
    fehler = sys::openInWordProcessor(StandardTextverarbeitung, pfad);
    if (!fehler.isEmpty()) ui::ask(fehler, caption, ui::Icon::Error, ui::Ok);
}
