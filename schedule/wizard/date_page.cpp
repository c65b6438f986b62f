#include "schedule/wizard/date_page.h"

#include "core/globals.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/wizard_calendar.h"

#include <QComboBox>
#include <QHeaderView>

namespace {

QVector<AnstossSchema> SchemataLaden() {
    QVector<AnstossSchema> liste;
    db::Table t(StammVerz, QStringLiteral("Anstoss"));
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        AnstossSchema s;
        s.Bezeichnung = t.asString(QStringLiteral("Bezeichnung"));
        for (int n = 0; n < 8; ++n) {
            const QString k = QString::number(n + 1);
            s.fenster[n] = {t.asInt(QStringLiteral("TagVon") + k), t.asInt(QStringLiteral("MonatVon") + k),
                            t.asInt(QStringLiteral("TagBis") + k), t.asInt(QStringLiteral("MonatBis") + k)};
            s.zeit[n] = t.asString(QStringLiteral("Zeit") + k);
        }
        liste << s;
    }
    return liste;
}

} // namespace

void TerminSeite::verbinden(widgets::ListBox* liste, WizardKalender* kalender, QComboBox* zeit,
                            widgets::Grid* grid, TerminPlanung* termine) {
    m_liste = liste;
    m_kalender = kalender;
    m_zeit = zeit;
    m_grid = grid;
    m_termine = termine;
}

bool TerminSeite::anstossPruefen() {
    if (db::tableExists(StammVerz, QStringLiteral("Anstoss"))) return true;
    ui::ask(
        QStringLiteral("Die Datenbank \"Anstoßzeiten\" ist nicht vorhanden!\nWenn Sie Anstoßzeiten in den "
                       "Spielplan übernehmen möchten,\nerfassen Sie in der Stammdatenverwaltung zunächst "
                       "diese Daten!"),
        QStringLiteral("Anstoßzeiten"), ui::Icon::Error, ui::Ok);
    return false;
}

void TerminSeite::gridBauen(widgets::Grid* grid) {
    grid->setColCount(3);
    grid->setFixedRows(1);
    grid->setRowCount(9);
    grid->setRowTexts(0, {QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Anstoß")});
    grid->verticalHeader()->hide();
}

bool TerminSeite::schemataLaden() {
    if (m_geladen) return false;
    m_geladen = true;
    m_zeit->clear();
    m_zeit->addItem(QStringLiteral("< keine >"));
    m_schemata.clear();
    if (anstossPruefen()) {
        m_schemata = SchemataLaden();
        for (const AnstossSchema& s : m_schemata)
            m_zeit->addItem(s.Bezeichnung);
    }
    m_zeit->setCurrentIndex(0);
    return true;
}

bool TerminSeite::schemaWaehlen(int index) {
    if (index <= 0) {
        m_termine->keinSchema();
    } else {
        if (m_zeit->count() <= 1 || index - 1 >= m_schemata.size()) return false;
        m_termine->schemaSetzen(m_schemata[index - 1]);
    }
    m_termine->zeitenAnwenden();
    gridZeigen();
    listeZeigen(index > 0 ? 0 : -1);
    return true;
}

void TerminSeite::listeZeigen(int auswahl) {
    const int alt = auswahl >= 0 ? auswahl : m_liste->itemIndex();
    m_liste->clearItems();
    for (int i = 0; i < m_termine->anzahl(); ++i)
        m_liste->addItem(m_termine->zeilenText(i));
    if (alt >= 0 && alt < m_liste->count()) m_liste->setItemIndex(alt);
}

void TerminSeite::gridZeigen() {
    const AnstossSchema& s = m_termine->schema();
    for (int n = 0; n < 8; ++n) {
        const AnstossFenster& f = s.fenster[n];
        if (m_termine->schemaGewaehlt() && f.vollstaendig())
            m_grid->setRowTexts(n + 1, {QStringLiteral("%1.%2.").arg(f.tagVon).arg(f.monatVon),
                                        QStringLiteral("%1.%2.").arg(f.tagBis).arg(f.monatBis), s.zeit[n]});
        else
            m_grid->setRowTexts(n + 1, {QString(), QString(), QString()});
    }
}

void TerminSeite::kalenderGeklickt(const QDate& datum) {
    const int i = m_liste->itemIndex();
    if (i < 0) return;
    m_termine->datumZuweisen(i, datum);
    listeZeigen(i);
}

void TerminSeite::zeileGeklickt(int index) {
    if (index < 0 || index >= m_termine->anzahl()) return;
    if (m_termine->zeileGeklickt(index)) listeZeigen(index);
    const QDate d = m_termine->zeilen()[index].datum;
    if (d.isValid()) m_kalender->setDatum(d);
}

void TerminSeite::zeileDoppelt(int index) {
    if (index < 0 || index >= m_termine->anzahl()) return;
    m_termine->zeileLeeren(index);
    listeZeigen(index);
}
