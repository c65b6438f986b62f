#include "core/competition_chooser.h"

#include "core/globals.h"
#include "core/value_combo.h"

StaffelAuswahl::StaffelAuswahl(QComboBox* spielzeit, TQZComboBox* staffel, TQZComboBox* vereine,
                               Optionen optionen, QObject* parent)
    : QObject(parent), m_spielzeit(spielzeit), m_staffel(staffel), m_vereine(vereine),
      m_opt(std::move(optionen)) {
    if (!m_opt.vereine) m_opt.vereine = [](int planId) { return planlisten::Vereine(planId); };
    // `activated`, not `currentIndexChanged`: only the user's choice refills the boxes below.
    connect(m_spielzeit, qOverload<int>(&QComboBox::activated), this, &StaffelAuswahl::spielzeitGewaehlt);
    connect(m_staffel, qOverload<int>(&QComboBox::activated), this, &StaffelAuswahl::staffelGewaehlt);
    if (m_vereine)
        connect(m_vereine, qOverload<int>(&QComboBox::activated), this, &StaffelAuswahl::vereinGewaehlt);
}

void StaffelAuswahl::fuellen() {
    m_spielzeit->clear();
    m_spielzeit->addItems(planlisten::Spielzeiten(m_opt.plaene));
    int i = m_spielzeit->count() > 0 ? 0 : -1;
    if (m_opt.saisonVorwaehlen && m_spielzeit->findText(AktSpielzeit) >= 0)
        i = m_spielzeit->findText(AktSpielzeit);
    m_spielzeit->setCurrentIndex(i);
    if (m_opt.saisonAbschalten) m_spielzeit->setEnabled(m_spielzeit->count() > 0);
    staffelnFuellen(true);
    if (m_opt.staffelVorwaehlen) {
        m_staffel->setCurrentIndex(-1);
        for (int k = 0; k < m_staffel->Count(); ++k)
            if (m_staffel->ValueList().at(k).toInt() == AktPlanID) m_staffel->setCurrentIndex(k);
        if (m_opt.sonstErsteStaffel && m_staffel->currentIndex() < 0 && m_staffel->count() > 0)
            m_staffel->setCurrentIndex(0);
    }
    vereineFuellen();
    emit geaendert(auswahl(), Ebene::Geoeffnet);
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
    if (m_opt.saisonAbschalten && m_staffel->count() == 0) m_spielzeit->setEnabled(false);
}

void StaffelAuswahl::vereineFuellen() {
    if (!m_vereine) return;
    m_vereine->Clear();
    const int s = m_staffel->currentIndex();
    const int planId = s >= 0 ? m_staffel->ValueList().value(s).toInt() : 0;
    if (planId > 0) m_vereine->AddEntries(m_opt.vereine(planId));
    m_vereine->setCurrentIndex(m_vereine->count() > 0 ? 0 : -1);
}

void StaffelAuswahl::spielzeitGewaehlt() {
    emit wechselt();
    staffelnFuellen(false);
    vereineFuellen();
    emit geaendert(auswahl(), Ebene::Spielzeit);
}

void StaffelAuswahl::staffelGewaehlt() {
    emit wechselt();
    vereineFuellen();
    emit geaendert(auswahl(), Ebene::Staffel);
}

void StaffelAuswahl::vereinGewaehlt() {
    emit wechselt();
    emit geaendert(auswahl(), Ebene::Verein);
}
