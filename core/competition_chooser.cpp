/*
 * Keeps three dependent combo boxes in step from the top down: the season decides which
 * competitions are listed, the competition which clubs. Each refill reads the current index of the
 * box above it, so that box has to be settled first. A choice by the user emits wechselt, refills
 * the boxes below and then emits the signal of its level with the result of auswahl(); filling by
 * code ends in spielzeitGewaehlt alone.
 */
#include "core/competition_chooser.h"

#include "core/globals.h"
#include "core/value_combo.h"

namespace {

TQZComboBox* box(const char* name, QWidget* parent) {
    auto* c = new TQZComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

StaffelAuswahl::StaffelAuswahl(QWidget* boxen, Optionen optionen)
    : QObject(boxen), m_spielzeit(new QComboBox(boxen)), m_staffel(box("cmbStaffel", boxen)),
      m_vereine(box("cmbVereine", boxen)), m_opt(std::move(optionen)) {
    m_spielzeit->setObjectName(m_opt.spielzeitName);
    verbinden();
}

StaffelAuswahl::StaffelAuswahl(QComboBox* spielzeit, TQZComboBox* staffel, TQZComboBox* vereine,
                               Optionen optionen, QObject* parent)
    : QObject(parent), m_spielzeit(spielzeit), m_staffel(staffel), m_vereine(vereine),
      m_opt(std::move(optionen)) {
    verbinden();
}

void StaffelAuswahl::verbinden() {
    // vereineFuellen calls this function without testing it, and calling an empty std::function
    // throws, so both constructors have to come through here.
    if (!m_opt.vereine) m_opt.vereine = [](int planId) { return planlisten::Vereine(planId); };
    // `activated`, not `currentIndexChanged`: only the user's choice refills the boxes below.
    connect(m_spielzeit, qOverload<int>(&QComboBox::activated), this, &StaffelAuswahl::spielzeitAktiviert);
    connect(m_staffel, qOverload<int>(&QComboBox::activated), this, &StaffelAuswahl::staffelAktiviert);
    if (m_vereine)
        connect(m_vereine, qOverload<int>(&QComboBox::activated), this, &StaffelAuswahl::vereinAktiviert);
}

void StaffelAuswahl::fuellen() {
    fuellen(Auswahl{});
}

void StaffelAuswahl::fuellen(const Auswahl& vorwahl) {
    m_spielzeit->clear();
    m_spielzeit->addItems(planlisten::Spielzeiten(m_opt.plaene));
    // Later rules override earlier ones: the first season, then the loaded one, then that of
    // vorwahl. A season that is not listed leaves the earlier pick standing.
    int i = m_spielzeit->count() > 0 ? 0 : -1;
    if (m_opt.saisonVorwaehlen && m_spielzeit->findText(AktSpielzeit) >= 0)
        i = m_spielzeit->findText(AktSpielzeit);
    if (!vorwahl.spielzeit.isEmpty() && m_spielzeit->findText(vorwahl.spielzeit) >= 0)
        i = m_spielzeit->findText(vorwahl.spielzeit);
    m_spielzeit->setCurrentIndex(i);
    if (m_opt.saisonAbschalten) m_spielzeit->setEnabled(m_spielzeit->count() > 0);
    staffelnFuellen(true);
    if (m_opt.staffelVorwaehlen) {
        // Drops the first entry that staffelnFuellen has just chosen; otherwise it would look like
        // a match when AktPlanID is not listed.
        m_staffel->setCurrentIndex(-1);
        for (int k = 0; k < m_staffel->Count(); ++k)
            if (m_staffel->ValueList().at(k).toInt() == AktPlanID) m_staffel->setCurrentIndex(k);
        if (m_opt.sonstErsteStaffel && m_staffel->currentIndex() < 0 && m_staffel->count() > 0)
            m_staffel->setCurrentIndex(0);
    }
    if (vorwahl.planId > 0) {
        const int k = m_staffel->ValueList().indexOf(QString::number(vorwahl.planId));
        if (k >= 0) m_staffel->setCurrentIndex(k);
    }
    // Has to wait until the competition is final: setCurrentIndex does not raise `activated`, so
    // no slot would refill the clubs afterwards.
    vereineFuellen();
    if (m_vereine && vorwahl.vereinNr > 0) {
        const int k = m_vereine->ValueList().indexOf(QString::number(vorwahl.vereinNr));
        if (k >= 0) m_vereine->setCurrentIndex(k);
    }
    emit spielzeitGewaehlt(auswahl());
}

StaffelAuswahl::Auswahl StaffelAuswahl::auswahl() const {
    Auswahl a;
    if (m_spielzeit->currentIndex() >= 0) a.spielzeit = m_spielzeit->currentText();
    const int s = m_staffel->currentIndex();
    if (s >= 0) {
        a.planId = m_staffel->ValueList().value(s).toInt();
        a.staffel = m_staffel->currentText();
    }
    const int v = m_vereine ? m_vereine->currentIndex() : -1;
    if (v >= 0) {
        a.vereinNr = m_vereine->ValueList().value(v).toInt();
        a.verein = m_vereine->currentText();
    }
    return a;
}

void StaffelAuswahl::staffelnFuellen(bool beimOeffnen) {
    m_staffel->Clear();
    if (m_spielzeit->currentIndex() >= 0)
        m_staffel->AddEntries(planlisten::Staffeln(m_spielzeit->currentText(), m_opt.plaene,
                                                   beimOeffnen && m_opt.archivBeimOeffnenAus));
    m_staffel->setCurrentIndex(m_staffel->count() > 0 ? 0 : -1);
    // Runs after fuellen has enabled the box by its season count, so an empty competition list has
    // the last word.
    if (m_opt.saisonAbschalten && m_staffel->count() == 0) m_spielzeit->setEnabled(false);
}

void StaffelAuswahl::vereineFuellen() {
    if (!m_vereine) return;
    m_vereine->Clear();
    const int s = m_staffel->currentIndex();
    // Plan 0 stands for no competition and leaves the club box empty.
    const int planId = s >= 0 ? m_staffel->ValueList().value(s).toInt() : 0;
    if (planId > 0) m_vereine->AddEntries(m_opt.vereine(planId));
    m_vereine->setCurrentIndex(m_vereine->count() > 0 ? 0 : -1);
}

void StaffelAuswahl::spielzeitAktiviert() {
    // The season box already shows the new choice here while the boxes below still hold the old
    // entries, so auswahl() called from a slot of wechselt returns a mixture of both.
    emit wechselt();
    staffelnFuellen(false);
    vereineFuellen();
    emit spielzeitGewaehlt(auswahl());
}

void StaffelAuswahl::staffelAktiviert() {
    emit wechselt();
    vereineFuellen();
    emit staffelGewaehlt(auswahl());
}

void StaffelAuswahl::vereinAktiviert() {
    emit wechselt();
    emit vereinGewaehlt(auswahl());
}
