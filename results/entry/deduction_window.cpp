/*
 * Edits the deduction and goal corrections of one club at a time, with m_eintraege as the copy of
 * what is stored. FormCreate fills that copy from AktVereinListe, AbzugComboClick shows an entry
 * in the boxes, and speichern writes the boxes through wertung::abzugSpeichern before it updates
 * the copy and AktVereinListe. m_geaendert marks unsaved input, which m_offen settles before
 * another club is shown or the window closes. Club positions start at 1, so position k is list
 * item k - 1. The league must be loaded before construction, because the clubs are read just once.
 */
#include "results/entry/deduction_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/ui.h"
#include "results/entry/ruling_logic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TErgTabAbzug::TErgTabAbzug(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 34);
    setWindowTitle(QStringLiteral("Punktabzug / Torkorrektur"));
    setMinimumSize(333, 300);
    resize(333, 300);
    ui::setBackground(this, ui::kWindowColour);

    AbzugCombo = new QComboBox(this);
    cmbPunkte = new QComboBox(this);
    cmbTore = new QComboBox(this);
    cmbGegenTore = new QComboBox(this);
    btnAbzugSpeichern = new QPushButton(QStringLiteral("Punktabzug speichern"), this);
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(AbzugCombo);
    auto* abzug = new QGroupBox(QStringLiteral("Punktabzug"), this);
    auto* al = new QHBoxLayout(abzug);
    al->addWidget(new QLabel(QStringLiteral("Punkte"), abzug));
    al->addWidget(cmbPunkte);
    al->addStretch();
    lay->addWidget(abzug);
    auto* korr = new QGroupBox(QStringLiteral("Torkorrektur"), this);
    auto* kl = new QGridLayout(korr);
    kl->addWidget(new QLabel(QStringLiteral("Tore"), korr), 0, 0);
    kl->addWidget(cmbTore, 0, 1);
    kl->addWidget(new QLabel(QStringLiteral("Gegentore"), korr), 1, 0);
    kl->addWidget(cmbGegenTore, 1, 1);
    kl->setColumnStretch(2, 1);
    lay->addWidget(korr);
    lay->addStretch();
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnAbzugSpeichern);
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnEnde);
    lay->addLayout(knoepfe);

    // A pick of another club would drop the values typed for the club shown: it asks first.
    m_offen.setQuestion(QStringLiteral("Die Änderungen wurden noch nicht gespeichert !\n\nJetzt speichern ?"),
                        QStringLiteral("speichern"));
    m_offen.setPending([this] { return m_geaendert; });
    m_offen.setStore([this] { return speichern(); });
    // Clearing the flag is enough: the boxes are then refilled for the new club, or the window
    // closes.
    m_offen.setDiscard([this] { m_geaendert = false; });
    m_offen.watch(AbzugCombo);
    // activated fires for picks by the user and not for setCurrentIndex, so filling the list in
    // FormCreate raises no question.
    connect(AbzugCombo, &QComboBox::activated, this, [this](int) {
        if (m_offen.settle(AbzugCombo)) AbzugComboClick();
    });
    // currentIndexChanged fires for changes made by code as well; m_fuellen tells those apart from
    // input.
    for (QComboBox* c : {cmbPunkte, cmbTore, cmbGegenTore})
        connect(c, &QComboBox::currentIndexChanged, this, [this](int) { cmbPunkteChange(); });
    connect(btnAbzugSpeichern, &QPushButton::clicked, this, &TErgTabAbzug::btnAbzugSpeichernClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TErgTabAbzug::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TErgTabAbzug::btnEndeClick);

    FormCreate();
}

void TErgTabAbzug::FormCreate() {
    // Stays set while the boxes are filled, because the first item added to an empty box becomes
    // its selection and fires currentIndexChanged.
    m_fuellen = true;
    m_geaendert = false;
    // Index 0 stays unused: 18 clubs give max(24, 18) + 1 = 25 entries, 30 clubs give 31.
    m_eintraege = QVector<Eintrag>(std::max(24, AktVereine) + 1);
    for (int i = 0; i <= 20; ++i)
        cmbPunkte->addItem(QString::number(i));
    for (int i = -20; i <= 20; ++i) {
        cmbTore->addItem(QString::number(i));
        cmbGegenTore->addItem(QString::number(i));
    }
    zeigen(cmbPunkte, 0);
    zeigen(cmbTore, 0);
    zeigen(cmbGegenTore, 0);
    for (int k = 1; k <= AktVereine && k < AktVereinListe.size(); ++k) {
        const Vereine& v = AktVereinListe[k];
        m_eintraege[k] = {v.Abzug, v.KorrTore, v.KorrGegen};
        AbzugCombo->addItem(v.Name);
    }
    AbzugCombo->setCurrentIndex(AbzugCombo->count() > 0 ? 0 : -1);
    m_gezeigt = AbzugCombo->count() > 0 ? 1 : 0;
    m_fuellen = false;
}

// Kept apart from the list's index, because the list already shows the new pick while the question
// about the old club's values is open.
int TErgTabAbzug::position() const {
    return m_gezeigt;
}

// The boxes still show 0 from FormCreate; this loads the first club's values and gives the notice
// about an existing deduction.
void TErgTabAbzug::firstShown() {
    AbzugComboClick();
}

// Looks the number up as text, since the boxes start at different values: 0 is index 0 in
// cmbPunkte but index 20 in cmbTore.
void TErgTabAbzug::zeigen(QComboBox* c, int wert) {
    // A stored value outside the list shows no selection.
    c->setCurrentIndex(c->findText(QString::number(wert)));
}

void TErgTabAbzug::AbzugComboClick() {
    const int k = AbzugCombo->currentIndex() + 1;
    if (k < 1 || k >= m_eintraege.size()) return;
    m_gezeigt = k;
    const Eintrag& e = m_eintraege[k];
    const bool war = m_geaendert;
    m_fuellen = true;
    zeigen(cmbPunkte, e.abzug);
    zeigen(cmbTore, e.korrTore);
    zeigen(cmbGegenTore, e.korrGegen);
    m_fuellen = false;
    m_geaendert = war; // choosing a club changes nothing
    // A save replaces the stored deduction and adds nothing to it: with 3 stored and 2 more due,
    // the user has to pick 5.
    if (e.abzug > 0)
        ui::ask(
            QStringLiteral("Der Verein ") + AbzugCombo->currentText().toUpper() +
                QStringLiteral(" wurde bereits mit einem Abzug von ") + QString::number(e.abzug) +
                QStringLiteral(" Punkten belegt.") + QStringLiteral("\n\n") +
                QStringLiteral("Wenn Sie einen weiteren Punktabzug erfassen möchten, addieren Sie die neue "
                               "Zahl zum bereits gespeicherten Abzug.") +
                QStringLiteral("\n\n") +
                QStringLiteral("Zum Löschen des Punktabzugs geben Sie eine '0' ein."),
            QStringLiteral("Punktabzug"), ui::Icon::Warning, ui::Ok);
}

// Serves all three boxes. A value set back to the stored one still counts as changed, as nothing
// is compared.
void TErgTabAbzug::cmbPunkteChange() {
    if (!m_fuellen) m_geaendert = true;
}

void TErgTabAbzug::btnAbzugSpeichernClick() {
    speichern();
}

// With 25 points stored, cmbPunkte has no matching item; saving new goal corrections then keeps
// the 25 instead of reading the empty text as 0.
int TErgTabAbzug::gewaehlt(const QComboBox* c, int gespeichert) {
    // A box that shows no selection (a stored value outside its list) keeps the stored value.
    return c->currentIndex() < 0 ? gespeichert : c->currentText().toInt();
}

bool TErgTabAbzug::speichern() {
    const int k = position();
    if (k < 1 || k >= m_eintraege.size()) return false;
    const Eintrag& alt = m_eintraege[k];
    const Eintrag e{gewaehlt(cmbPunkte, alt.abzug), gewaehlt(cmbTore, alt.korrTore),
                    gewaehlt(cmbGegenTore, alt.korrGegen)};
    bool gespeichert = false;
    {
        ui::Hourglass busy;
        gespeichert =
            wertung::abzugSpeichern(AktPlanID, k, e.abzug, e.korrTore, e.korrGegen, LetzterErgSpieltag);
    }
    if (!gespeichert) {
        ui::ask(
            QStringLiteral("Der Punktabzug / die Torkorrektur für ") + AbzugCombo->itemText(k - 1) +
                QStringLiteral(" wurde nicht gespeichert: Der Verein hat in dieser Staffel keinen Eintrag. "
                               "Laden Sie die Staffel neu und versuchen Sie es noch einmal."),
            QStringLiteral("Punktabzug"), ui::Icon::Warning, ui::Ok);
        // The copy, AktVereinListe and m_geaendert are untouched at this point, so the input stays
        // pending.
        return false;
    }
    // Copy and list follow only a successful write. From here on alt, a reference into
    // m_eintraege, reads the new values.
    m_eintraege[k] = e;
    if (k < AktVereinListe.size()) {
        AktVereinListe[k].Abzug = e.abzug;
        AktVereinListe[k].KorrTore = e.korrTore;
        AktVereinListe[k].KorrGegen = e.korrGegen;
    }
    m_geaendert = false;
    // The club is named: the values stored are those shown for it, whichever club the list shows.
    ui::ask(
        QStringLiteral("Der Punktabzug / die Torkorrektur für ") + AbzugCombo->itemText(k - 1) +
            QStringLiteral(" wurde gespeichert. Die Tabellen werden nach dem Schließen dieses Fensters neu "
                           "berechnet!"),
        QStringLiteral("Punktabzug"), ui::Icon::Information, ui::Ok);
    return true;
}

void TErgTabAbzug::btnHilfeClick() {
    HilfeAnzeigen(34);
}

void TErgTabAbzug::btnEndeClick() {
    close();
}

// Returning false keeps the window open. Otherwise AktVereinListe is set from m_eintraege, which
// holds the loaded values plus successful saves; discarded input never reached it.
bool TErgTabAbzug::FormCloseQuery() {
    if (!m_offen.settle()) return false;
    // Values changed but not saved stay as stored.
    for (int k = 1; k <= AktVereine && k < AktVereinListe.size() && k < m_eintraege.size(); ++k) {
        AktVereinListe[k].Abzug = m_eintraege[k].abzug;
        AktVereinListe[k].KorrTore = m_eintraege[k].korrTore;
        AktVereinListe[k].KorrGegen = m_eintraege[k].korrGegen;
    }
    return true;
}
