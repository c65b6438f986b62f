#include "matchreports/report/page_controller.h"

namespace bericht {

void SeitenSteuerung::setSeite(int nr, BerichtSeite* seite) {
    if (nr >= 1 && nr <= kSeiten) m_seiten[nr] = seite;
}

BerichtSeite* SeitenSteuerung::seite(int nr) const {
    return nr >= 1 && nr <= kSeiten ? m_seiten[nr] : nullptr;
}

void SeitenSteuerung::allesLaden() {
    for (int nr = 1; nr <= kSeiten; ++nr)
        if (m_seiten[nr]) m_seiten[nr]->laden();
    if (anzeigen) anzeigen(m_akt);
}

void SeitenSteuerung::aktuelleSpeichern() {
    if (BerichtSeite* s = seite(m_akt)) s->speichern();
}

void SeitenSteuerung::aktuelleSpeichernOhneText() {
    if (m_akt <= 3) aktuelleSpeichern();
}

void SeitenSteuerung::wechseln(int nr) {
    if (nr < 1 || nr > kSeiten) return;
    if (nr != m_akt || nr == 1) aktuelleSpeichern();
    m_akt = nr;
    if (nr == 1 || nr == 4)
        allesLaden();
    else if (anzeigen)
        anzeigen(nr);
    if (BerichtSeite* s = seite(nr)) s->betreten();
}

} // namespace bericht
