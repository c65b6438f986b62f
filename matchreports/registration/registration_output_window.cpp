/*
 * Collects the heading of a player registration for one club, then prints it, saves it as a CSV
 * file or prepares an e-mail about it. The constructor builds the form and ends with FormCreate,
 * which fills in what the caller handed over in m_daten. Kopf gathers the fields into one heading
 * for both the print and the CSV file. The players take two routes: the print reads them from
 * MTemp.DB in TempVerz, while the CSV file takes them from m_daten.spieler. The e-mail button
 * first runs btnCSVClick and opens its panel when that returns true.
 */
#include "matchreports/registration/registration_output_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/print_open.h"
#include "core/shared_routines.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/buttons.h"
#include "platform/ui/ui.h"

#include "platform/text/file_writer.h"
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* feld(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

TSpMeldDruck::TSpMeldDruck(const Daten& daten, QWidget* parent) : ui::Window(parent), m_daten(daten) {
    setObjectName(QStringLiteral("TSpMeldDruck"));
    setWindowTitle(QStringLiteral("Spielermeldung drucken / speichern"));
    // The height grows with the e-mail panel when it is shown.
    setMinimumWidth(620);
    resize(620, 520);
    setHilfeKontext(this, 57);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    auto* meldung = new QGroupBox(QStringLiteral("Meldung"), this);
    auto* mf = new QFormLayout(meldung);
    edVerein = feld(QStringLiteral("edVerein"), meldung);
    edVNr = feld(QStringLiteral("edVNr"), meldung);
    // Shown for information: Kopf takes the number from m_daten.vnr, so print and file carry the
    // caller's number.
    edVNr->setReadOnly(true);
    edStaffel = feld(QStringLiteral("edStaffel"), meldung);
    edKennung = feld(QStringLiteral("edKennung"), meldung);
    cmbSpielzeit = new QComboBox(meldung);
    cmbSpielzeit->setObjectName(QStringLiteral("cmbSpielzeit"));
    mf->addRow(QStringLiteral("Verein"), edVerein);
    mf->addRow(QStringLiteral("Nummer"), edVNr);
    mf->addRow(QStringLiteral("Staffel"), edStaffel);
    mf->addRow(QStringLiteral("Kennung"), edKennung);
    mf->addRow(QStringLiteral("Spielzeit"), cmbSpielzeit);
    l->addWidget(meldung);

    auto* absender = new QGroupBox(QStringLiteral("erstellt von"), this);
    auto* af = new QFormLayout(absender);
    edName = feld(QStringLiteral("edName"), absender);
    edStrasse = feld(QStringLiteral("edStrasse"), absender);
    edOrt = feld(QStringLiteral("edOrt"), absender);
    edTelefon = feld(QStringLiteral("edTelefon"), absender);
    edFax = feld(QStringLiteral("edFax"), absender);
    edEMail = feld(QStringLiteral("edEMail"), absender);
    af->addRow(QStringLiteral("Name"), edName);
    af->addRow(QStringLiteral("Straße"), edStrasse);
    af->addRow(QStringLiteral("PLZ / Ort"), edOrt);
    af->addRow(QStringLiteral("Telefon"), edTelefon);
    af->addRow(QStringLiteral("Fax"), edFax);
    af->addRow(QStringLiteral("EMail"), edEMail);
    l->addWidget(absender);

    auto* dl = new QHBoxLayout;
    dl->addWidget(new QLabel(QStringLiteral("Die Meldung kann im Export-Verzeichnis"), this));
    lblExport = new QLabel(this);
    lblExport->setObjectName(QStringLiteral("lblExport"));
    QFont fett = lblExport->font();
    fett.setBold(true);
    lblExport->setFont(fett);
    dl->addWidget(lblExport);
    dl->addStretch(1);
    l->addLayout(dl);
    auto* dl2 = new QHBoxLayout;
    dl2->addWidget(new QLabel(QStringLiteral("unter dem Namen"), this));
    edDateiName = feld(QStringLiteral("edDateiName"), this);
    // The limit covers the bare name. ".CSV" is a label beside the field and is appended in
    // btnCSVClick and DateiPfad.
    edDateiName->setMaxLength(32);
    dl2->addWidget(edDateiName);
    dl2->addWidget(new QLabel(QStringLiteral(".CSV"), this));
    dl2->addWidget(new QLabel(QStringLiteral("gespeichert werden"), this));
    dl2->addStretch(1);
    l->addLayout(dl2);

    // The panel sits in the same layout as the rest and starts hidden, so it takes no room until
    // btnEMailClick shows it.
    PnlEMail = new QFrame(this);
    PnlEMail->setObjectName(QStringLiteral("PnlEMail"));
    PnlEMail->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(PnlEMail);
    pl->addWidget(new QLabel(QStringLiteral("<b>Spielermeldung als EMail versenden</b>"), PnlEMail));
    pl->addWidget(new QLabel(
        QStringLiteral("Der EMail-Versand funktioniert nur mit eingerichtetem DFÜ-Netzwerk !"), PnlEMail));
    pl->addWidget(new QLabel(QStringLiteral("EMail-Adresse des Empfängers"), PnlEMail));
    edEMailAdresse = feld(QStringLiteral("edEMailAdresse"), PnlEMail);
    pl->addWidget(edEMailAdresse);
    auto* pk = new QHBoxLayout;
    LMDShapeButton1 =
        ui::namedButton(QStringLiteral("als EMail versenden"), QStringLiteral("LMDShapeButton1"), PnlEMail,
                        ui::ButtonExtras().withPicture(ui::pic::Einladungen));
    LMDShapeButton2 =
        ui::namedButton(QStringLiteral("schließen"), QStringLiteral("LMDShapeButton2"), PnlEMail);
    pk->addWidget(LMDShapeButton1);
    pk->addStretch(1);
    pk->addWidget(LMDShapeButton2);
    pl->addLayout(pk);
    PnlEMail->hide();
    ui::opensForTyping(PnlEMail, edEMailAdresse);
    l->addWidget(PnlEMail);
    l->addStretch(1);

    auto* unten = new QHBoxLayout;
    btnDruck = ui::namedButton(QStringLiteral("drucken"), QStringLiteral("btnDruck"), this,
                               ui::ButtonExtras().withPicture(ui::pic::Drucken));
    btnCSV = ui::namedButton(QStringLiteral("als Datei speichern"), QStringLiteral("btnCSV"), this,
                             ui::ButtonExtras().withPicture(ui::pic::Speichern));
    btnEMail = ui::namedButton(QStringLiteral("als EMail versenden"), QStringLiteral("btnEMail"), this,
                               ui::ButtonExtras().withPicture(ui::pic::Einladungen));
    LMDShapeButton3 = ui::namedButton(QStringLiteral("Hilfe"), QStringLiteral("LMDShapeButton3"), this,
                                      ui::ButtonExtras().withPicture(ui::pic::Hilfe));
    btnBeenden = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnBeenden"), this,
                                 ui::ButtonExtras().withPicture(ui::pic::Beenden));
    for (QPushButton* b : {btnDruck, btnCSV, btnEMail})
        unten->addWidget(b);
    unten->addStretch(1);
    unten->addWidget(LMDShapeButton3);
    unten->addWidget(btnBeenden);
    l->addLayout(unten);

    connect(btnDruck, &QPushButton::clicked, this, &TSpMeldDruck::btnDruckClick);
    connect(btnCSV, &QPushButton::clicked, this, &TSpMeldDruck::btnCSVClick);
    connect(btnEMail, &QPushButton::clicked, this, &TSpMeldDruck::btnEMailClick);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TSpMeldDruck::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &TSpMeldDruck::LMDShapeButton2Click);
    // The same help context is set for the window above; the two numbers have to be changed
    // together.
    connect(LMDShapeButton3, &QPushButton::clicked, this, [] { HilfeAnzeigen(57); });
    connect(btnBeenden, &QPushButton::clicked, this, &QWidget::close);

    // Comes last because it writes into the widgets created above.
    FormCreate();
}

void TSpMeldDruck::FormCreate() {
    cmbSpielzeit->addItems(meldeliste::SaisonAuswahl(QDate::currentDate().year()));
    // Index 1 preselects the second season of the list built from the current year, so a new order
    // in SaisonAuswahl would change the default here.
    cmbSpielzeit->setCurrentIndex(1);
    edVerein->setText(m_daten.verein);
    edVNr->setText(m_daten.vnr);
    // The competition is not part of m_daten. The user has to type it, since printing and saving
    // both refuse an empty field.
    edStaffel->clear();
    lblExport->setText(ImportExportVerz);
    edDateiName->setText(meldeliste::DateiVorschlag(ImportExportVerz));
}

// Joins the parts without adding a separator, so ImportExportVerz has to end with one. The name is
// trimmed as in btnCSVClick: " Meldung1 " gives the folder followed by Meldung1.CSV. Whether the
// file exists is not checked.
QString TSpMeldDruck::DateiPfad() const {
    return ImportExportVerz + edDateiName->text().trimmed() + QStringLiteral(".CSV");
}

// The values go in by position, so their order has to follow MeldungKopf. Two of them do not come
// from the form: the number, and the cut-off day, which StichtagText forms from m_daten.tag and
// m_daten.monat. The texts are passed on as typed; the trimming in the checks before printing and
// saving serves the test alone.
meldeliste::MeldungKopf TSpMeldDruck::Kopf() const {
    return {edVerein->text(),
            m_daten.vnr,
            edStaffel->text(),
            edKennung->text(),
            cmbSpielzeit->currentText(),
            meldeliste::StichtagText(m_daten.tag, m_daten.monat),
            edName->text(),
            edStrasse->text(),
            edOrt->text(),
            edTelefon->text(),
            edFax->text(),
            edEMail->text()};
}

// Club and competition are required, and a field of blanks counts as empty because of trimmed().
// The other heading fields may be empty and go to the report as they are.
void TSpMeldDruck::btnDruckClick() {
    const QString caption = QStringLiteral("Spielermeldung drucken");
    if (edVerein->text().trimmed().isEmpty()) {
        ui::ask(QStringLiteral("Das Feld VEREIN ist leer.\n\nDas Drucken der Meldung ist nicht möglich !"),
                caption, ui::Icon::Error);
        return;
    }
    if (edStaffel->text().trimmed().isEmpty()) {
        ui::ask(
            QStringLiteral("Kein Eintrag im Feld STAFFEL !\n\nDas Drucken der Meldung ist nicht möglich !"),
            caption, ui::Icon::Error);
        return;
    }
    ui::Hourglass busy;
    const meldeliste::MeldungKopf k = Kopf();
    report::Report r(this);
    // If the template cannot be opened the method ends here, before a table or formula is set.
    if (!druck::Oeffnen(r, QStringLiteral("ZT6_Meldung.RPT"), QStringLiteral("Spielermeldung"))) return;
    // Data saved inside the template is dropped, so that execute prints from the table set below.
    r.discardSavedData();
    // Points the report's first table at MTemp.DB. Nothing here fills that table: it must hold the
    // players before this is called, and m_daten.spieler plays no part in the print.
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("MTemp.DB"));
    r.handOnTablePath(TempVerz);
    // The formula names have to match those in ZT6_Meldung.RPT; a new heading field needs an entry
    // here and in the template.
    r.setFormulaText(QStringLiteral("Verein"), k.verein);
    r.setFormulaText(QStringLiteral("VNr"), k.vnr);
    r.setFormulaText(QStringLiteral("Staffel"), k.staffel);
    r.setFormulaText(QStringLiteral("Kennung"), k.kennung);
    r.setFormulaText(QStringLiteral("Spielzeit"), k.spielzeit);
    r.setFormulaText(QStringLiteral("Name"), k.name);
    r.setFormulaText(QStringLiteral("Strasse"), k.strasse);
    r.setFormulaText(QStringLiteral("Ort"), k.ort);
    r.setFormulaText(QStringLiteral("Telefon"), k.telefon);
    r.setFormulaText(QStringLiteral("Fax"), k.fax);
    r.setFormulaText(QStringLiteral("Email"), k.email);
    r.setFormulaText(QStringLiteral("Stichtag"), k.stichtag);
    r.execute();
}

// Checks the file name, then the club, then the competition; the first failure shows its message
// and returns false. btnEMailClick relies on the result, so true has to mean that the file was
// written.
bool TSpMeldDruck::btnCSVClick() {
    const QString caption = QStringLiteral("Spielermeldung speichern");
    const QString name = edDateiName->text().trimmed();
    if (name.isEmpty()) {
        ui::ask(QStringLiteral(
                    "Geben Sie einen Dateinamen ein !\n\nDas Speichern der Meldung ist nicht möglich !"),
                caption, ui::Icon::Error);
        return false;
    }
    // Tested before the name is joined to the folder, so an entry with a directory part is turned
    // away and cannot lead out of ImportExportVerz.
    if (!meldeliste::DateinameZulaessig(name)) {
        ui::ask(QStringLiteral(
                    "Geben Sie nur einen Dateinamen ohne Verzeichnis ein !\n\nDas Speichern der Meldung ist "
                    "nicht möglich !"),
                caption, ui::Icon::Error);
        return false;
    }
    if (edVerein->text().trimmed().isEmpty()) {
        ui::ask(QStringLiteral("Das Feld VEREIN ist leer.\n\nDas Speichern der Meldung ist nicht möglich !"),
                caption, ui::Icon::Error);
        return false;
    }
    if (edStaffel->text().trimmed().isEmpty()) {
        ui::ask(
            QStringLiteral("Kein Eintrag im Feld STAFFEL !\n\nDas Speichern der Meldung ist nicht möglich !"),
            caption, ui::Icon::Error);
        return false;
    }
    const QString datei = name + QStringLiteral(".CSV");
    // The question appears only if the file exists, because && stops at the first false. No is the
    // default button, and an answer other than Yes keeps the old file and returns false.
    if (text::exists(ImportExportVerz, datei) &&
        ui::ask(QStringLiteral("Die Datei ") + datei +
                    QStringLiteral(
                        " ist im Exportverzeichnis bereits vorhanden.\n\nSoll sie überschrieben werden ?"),
                caption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return false;
    // The content is built at this moment from the fields and the players in m_daten, so changes
    // made after an earlier save enter the file with the next one.
    if (!text::writeFile(text::forWrite(ImportExportVerz, datei),
                         meldeliste::CsvInhalt(Kopf(), m_daten.spieler))) {
        ui::ask(
            QStringLiteral("Die Datei ") + datei +
                QStringLiteral(" konnte im Exportverzeichnis nicht geschrieben werden.\n\nPrüfen Sie, ob das "
                               "Verzeichnis beschreibbar ist und genug Platz hat !"),
            caption, ui::Icon::Error);
        return false;
    }
    ui::ask(QStringLiteral("Die Meldung wurde im Exportverzeichnis\n\n") + lblExport->text() +
                QStringLiteral("\n\nunter dem Namen\n\n") + datei + QStringLiteral("\n\ngespeichert !"),
            caption, ui::Icon::Information);
    return true;
}

void TSpMeldDruck::btnEMailClick() {
    // The recipient needs the file: the panel opens only once it was written.
    if (btnCSVClick()) PnlEMail->show();
}

// Opens the mail program with a link made from the address, the club and the competition. The file
// is not part of that link, which is why the user is first told its full path and asked to attach
// it.
void TSpMeldDruck::LMDShapeButton1Click() {
    const QString caption = QStringLiteral("Spielermeldung versenden");
    const QString adresse = edEMailAdresse->text().trimmed();
    // An invalid address ends the method with the panel still open, so it can be corrected.
    if (!meldeliste::EMailAdresseGueltig(adresse)) {
        ui::ask(QStringLiteral("Die EMail-Adresse ist ungültig !"), caption, ui::Icon::Error);
        return;
    }
    ui::ask(QStringLiteral("Vergessen Sie nicht, der EMail die Datei\n\n") + DateiPfad() +
                QStringLiteral("\n\nals Anlage anzufügen !"),
            caption, ui::Icon::Warning);
    if (!meldeliste::LinkOeffnen(meldeliste::MailtoLink(adresse, edVerein->text(), edStaffel->text())))
        ui::ask(QStringLiteral(
                    "Das EMail-Programm konnte nicht geöffnet werden.\n\nPrüfen Sie, ob ein EMail-Programm "
                    "eingerichtet ist !"),
                caption, ui::Icon::Error);
    // The panel closes even if the mail program did not open. btnEMail brings it back after saving
    // the file again.
    PnlEMail->hide();
}

void TSpMeldDruck::LMDShapeButton2Click() {
    PnlEMail->hide();
}
