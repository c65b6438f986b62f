/*
 * Runs the stores of the report inside one transaction and steers which page is loaded, stored and
 * shown. The depth counter and the message queue are shared by speicherpunkt() and melden(): while
 * the depth is above 0, messages are queued, and the outermost save point shows them. A page
 * change goes through in a fixed order: store the old page, set the number, reload or show, then
 * betreten().
 */
#include "matchreports/report/page_controller.h"

#include "core/globals.h"
#include "platform/db/transaction.h"

#include <QList>

namespace bericht {
namespace {

struct Meldung {
    QString text, caption;
    ui::Icon icon;
};
int g_tiefe = 0;
QList<Meldung> g_meldungen;

// Every table a store of the report writes or reads on the way (SQLite attaches nothing inside a
// transaction).
QList<db::TableRef> berichtTabellen() {
    return {
        {SpielplanVerz, QStringLiteral("Bericht")},      {SpielplanVerz, QStringLiteral("Auswechslungen")},
        {SpielplanVerz, QStringLiteral("Torschuetzen")}, {SpielplanVerz, QStringLiteral("StSpieler")},
        {SpielplanVerz, QStringLiteral("Spielplan")},    {SpielplanVerz, QStringLiteral("PlanID")},
        {StammVerz, QStringLiteral("Spieler")},          {StammVerz, QStringLiteral("Torart")}};
}

void zeigen(const Meldung& m) {
    ui::ask(m.text, m.caption, m.icon);
}

} // namespace

void speicherpunkt(const std::function<void()>& schritte) {
    // An inner call runs its steps bare; an exception passes up to the outermost call, which drops
    // the queue.
    if (g_tiefe > 0) {
        schritte();
        return;
    }
    // Counting down in a destructor keeps an exception from leaving the depth raised, which would
    // queue every later message unseen.
    struct Tiefe {
        Tiefe() { ++g_tiefe; }
        ~Tiefe() { --g_tiefe; }
    };
    QList<Meldung> meldungen;
    {
        Tiefe t;
        db::Transaction tr(berichtTabellen());
        try {
            schritte();
        } catch (...) {
            g_meldungen.clear();
            throw;
        }
        tr.commit();
        meldungen.swap(g_meldungen);
    }
    // The block above has ended, so the depth is 0 again and the transaction object is gone before
    // a message box opens.
    for (const Meldung& m : std::as_const(meldungen))
        zeigen(m);
}

void melden(const QString& text, const QString& caption, ui::Icon icon) {
    const Meldung m{text, caption, icon};
    if (g_tiefe > 0)
        g_meldungen.append(m);
    else
        zeigen(m);
}

void SeitenSteuerung::setSeite(int nr, BerichtSeite* seite) {
    // Pages count from 1, so slot 0 of the array stays empty; other numbers are ignored.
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
    if (BerichtSeite* s = seite(m_akt)) speicherpunkt([s] { s->speichern(); });
}

void SeitenSteuerung::wechseln(int nr) {
    if (nr < 1 || nr > kSeiten) return;
    // Pressed on its own page, "Bericht" and "weiteres ..." reload: what was typed is stored first.
    if (nr != m_akt || nr == 1 || nr == 4) aktuelleSpeichern();
    // Set before the reload, because allesLaden() hands m_akt to anzeigen.
    m_akt = nr;
    if (nr == 1 || nr == 4)
        allesLaden();
    else if (anzeigen)
        anzeigen(nr);
    if (BerichtSeite* s = seite(nr)) s->betreten();
}

} // namespace bericht
