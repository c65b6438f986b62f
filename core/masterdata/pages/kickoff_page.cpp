#include "core/masterdata/pages/kickoff_page.h"

#include "core/masterdata/data_module.h"
#include "core/masterdata/pages/page_fields.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/edits.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
int zahl(const QLineEdit* e) {
    return e->text().trimmed().toInt();
}
QString feld(const char* name, int n) {
    return QString::fromLatin1(name) + QString::number(n);
}
} // namespace

AnstossSeite::AnstossSeite(TStammStart* editor, TStammDatMod* dm)
    : StammPage(editor, dm, 9, dm->TAnstoss, QStringLiteral("A n s t o ß z e i t e n")) {
    auto* binder = new widgets::FieldBinder(table(), this);
    QWidget* b = body();
    auto* l = new QHBoxLayout(b);
    auto* kat = new QGroupBox(QStringLiteral("Kategorie"), b);
    auto* kl = new QVBoxLayout(kat);
    cmbAnstoss = new QListWidget(kat);
    cmbAnstoss->setObjectName(QStringLiteral("cmbAnstoss"));
    cmbAnstoss->setSortingEnabled(true);
    QPalette p = cmbAnstoss->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    cmbAnstoss->setPalette(p);
    kl->addWidget(cmbAnstoss);
    l->addWidget(kat, 1);

    auto* zeiten = new QGroupBox(QStringLiteral("Anstoßzeiten"), b);
    auto* g = new QGridLayout(zeiten);
    edKategorie =
        stamm2::feld<QLineEdit>(binder, zeiten, QStringLiteral("Bezeichnung"), QStringLiteral("edKategorie"));
    g->addWidget(new QLabel(QStringLiteral("Kategorie"), zeiten), 0, 0);
    g->addWidget(edKategorie, 0, 1, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("von"), zeiten), 1, 1, 1, 2, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("bis"), zeiten), 1, 3, 1, 2, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("Anstoß"), zeiten), 1, 5, Qt::AlignCenter);
    const char* kopf[] = {"Tag", "Monat", "Tag", "Monat"};
    for (int i = 0; i < 4; ++i)
        g->addWidget(new QLabel(QString::fromLatin1(kopf[i]), zeiten), 2, 1 + i, Qt::AlignCenter);
    const char* namen[] = {"TV", "MV", "TB", "MB"};
    for (int n = 1; n <= 8; ++n) {
        g->addWidget(new QLabel(QStringLiteral("Zeile %1").arg(n), zeiten), 2 + n, 0);
        for (int i = 0; i < 4; ++i) {
            auto* e = new widgets::Edit(zeiten);
            e->setObjectName(feld(namen[i], n));
            e->setMaxLength(2);
            e->setTag(n);
            e->setMaximumWidth(40);
            e->setAlignment(Qt::AlignCenter);
            // ZiffernTest: only digits and Backspace.
            e->setKeyPressHandler([](QChar& key) {
                if (key != QChar(8) && !(key >= QLatin1Char('0') && key <= QLatin1Char('9'))) key = QChar();
            });
            e->setPasteRule(widgets::digitsPaste(2));
            connect(e, &widgets::Edit::exited, this, [this, n] { AZeitTest(n); });
            g->addWidget(e, 2 + n, 1 + i);
        }
        auto* t = new widgets::TimeEdit(zeiten);
        t->setObjectName(feld("EditN", n));
        t->setAlignment(Qt::AlignCenter);
        t->setMaximumWidth(70);
        connect(t, &QLineEdit::textEdited, this, [this] {
            if (table()->isOpen()) table()->edit();
        });
        connect(t, &widgets::Edit::exited, this, [t] {
            if (t->text().size() > 6) t->clear();
        });
        g->addWidget(t, 2 + n, 5);
    }
    g->setRowStretch(11, 1);
    l->addWidget(zeiten, 2);
    m_offen.setQuestion(ui::PendingEdits::unsaved(QStringLiteral("Die eingegebenen Anstoßzeiten")),
                        QStringLiteral("Daten speichern"));
    m_offen.setPending([this] { return !TV.isEmpty() && eingabe() != m_gezeigt; });
    m_offen.answerSaveOf(this);
    m_offen.setStore([this] {
        Speichern();
        return eingabe() == m_gezeigt;
    });
    connect(cmbAnstoss, &QListWidget::itemClicked, this, &AnstossSeite::cmbAnstossClick);
    // Choosing with the arrow keys shows the scheme as a click does.
    connect(cmbAnstoss, &QListWidget::currentRowChanged, this, [this] {
        if (cmbAnstoss->hasFocus() && !(QApplication::mouseButtons() & Qt::LeftButton)) cmbAnstossClick();
    });
}

void AnstossSeite::Erstellt() {
    TV.clear();
    MV.clear();
    TB.clear();
    MB.clear();
    EditN.clear();
    for (int n = 1; n <= 8; ++n) {
        TV << findChild<widgets::Edit*>(feld("TV", n));
        MV << findChild<widgets::Edit*>(feld("MV", n));
        TB << findChild<widgets::Edit*>(feld("TB", n));
        MB << findChild<widgets::Edit*>(feld("MB", n));
        EditN << findChild<widgets::TimeEdit*>(feld("EditN", n));
    }
}

void AnstossSeite::aktiviert() {
    if (!TV.isEmpty()) TV[0]->setFocus();
}

void AnstossSeite::ListeFuellen() {
    {
        // Filled by the page, not chosen by the user: the first scheme is shown below.
        const QSignalBlocker block(cmbAnstoss);
        cmbAnstoss->clear();
        db::Table* t = table();
        if (!t->isOpen() || t->recordCount() == 0) return;
        for (t->first(); !t->eof(); t->next())
            cmbAnstoss->addItem(t->asString(QStringLiteral("Bezeichnung")));
        t->first();
        cmbAnstoss->setCurrentRow(0);
    }
    zeigen();
}

QStringList AnstossSeite::eingabe() const {
    QStringList r{edKategorie->text()};
    for (int n = 0; n < TV.size(); ++n)
        r << TV[n]->text() << MV[n]->text() << TB[n]->text() << MB[n]->text() << EditN[n]->text();
    return r;
}

void AnstossSeite::listeZurueck() {
    const QSignalBlocker block(cmbAnstoss);
    const auto gefunden = cmbAnstoss->findItems(m_gezeigtName, Qt::MatchExactly);
    if (!gefunden.isEmpty()) cmbAnstoss->setCurrentItem(gefunden.first());
}

// Another scheme chosen: typing not stored is asked about first; "Abbrechen" keeps it and the
// list shows the scheme it belongs to again.
void AnstossSeite::cmbAnstossClick() {
    const QString name = cmbAnstoss->currentItem() ? cmbAnstoss->currentItem()->text() : QString();
    // The scheme shown chosen again (or put back): its boxes stay as they are.
    if (name == m_gezeigtName) return;
    if (!m_offen.settle([this] { listeZurueck(); })) return;
    // Storing a new scheme chose its own entry: the user's choice is shown all the same.
    if (const auto f = cmbAnstoss->findItems(name, Qt::MatchExactly);
        !f.isEmpty() && cmbAnstoss->currentItem() != f.first()) {
        const QSignalBlocker block(cmbAnstoss);
        cmbAnstoss->setCurrentItem(f.first());
    }
    zeigen();
}

void AnstossSeite::zeigen() {
    db::Table* t = table();
    if (!t->isOpen() || t->recordCount() == 0) return;
    const QString name = cmbAnstoss->currentItem() ? cmbAnstoss->currentItem()->text() : QString();
    const qint64 vorher = t->state() == db::Table::Insert ? -1 : t->rowId();
    t->cancel();
    for (t->first(); !t->eof(); t->next())
        if (t->asString(QStringLiteral("Bezeichnung")) == name) break;
    if (t->eof()) {
        // A renamed scheme: the list keeps its former name until the next switch. The page stays
        // on the row it showed and shows that row, so that the boxes always belong to the current
        // row and the next store cannot write them into another scheme.
        if (vorher >= 0)
            for (t->first(); !t->eof() && t->rowId() != vorher; t->next()) {
            }
        if (t->eof()) t->last();
    }
    auto feldZeigen = [t](QLineEdit* e, const QString& f) {
        const int v = t->asInt(f);
        e->setText(v > 0 ? QString::number(v) : QString());
        return v > 0;
    };
    for (int n = 1; n <= 8; ++n) {
        bool voll = feldZeigen(TV[n - 1], feld("TagVon", n));
        voll = feldZeigen(MV[n - 1], feld("MonatVon", n)) && voll;
        voll = feldZeigen(TB[n - 1], feld("TagBis", n)) && voll;
        voll = feldZeigen(MB[n - 1], feld("MonatBis", n)) && voll;
        const QString zeit = t->asString(feld("Zeit", n));
        EditN[n - 1]->setText(voll && zeit.size() == 5 ? zeit.trimmed() : QString());
    }
    m_gezeigt = eingabe();
    m_gezeigtName = name;
}

void AnstossSeite::AZeitTest(int n) {
    auto korrigieren = [](QLineEdit* e, int max) {
        const QString s = e->text().trimmed();
        if (s.isEmpty() || s == QLatin1String("0")) {
            e->clear();
            return 0;
        }
        int v = s.toInt();
        if (v > max) {
            v = max;
            e->setText(QString::number(max));
        }
        return v;
    };
    auto paar = [&](QLineEdit* tag, QLineEdit* monat) {
        const int t = korrigieren(tag, 31);
        const int m = korrigieren(monat, 12);
        if (t > 0 && m > 0) tag->setText(QString::number(TagErmitteln(m, t)));
    };
    paar(TV[n - 1], MV[n - 1]);
    paar(TB[n - 1], MB[n - 1]);
}

AnstossFenster AnstossSeite::Zeile(int n) const {
    return {zahl(TV[n - 1]), zahl(MV[n - 1]), zahl(TB[n - 1]), zahl(MB[n - 1])};
}

void AnstossSeite::Speichern() {
    db::Table* t = table();
    if (!t->isOpen()) return;
    // Nothing typed since the scheme was shown: nothing is stored, whatever the row holds (a
    // window stored empty is NULL in older folders, and would become 0).
    if (t->state() != db::Table::Insert && !m_offen.pending()) return;
    for (widgets::TimeEdit* e : std::as_const(EditN))
        if (e && !e->checkInput()) return;
    AnstossFenster fenster[8];
    for (int n = 1; n <= 8; ++n) {
        // The editor's buttons take no focus, so the box being typed in was never left: its line
        // is corrected here, or a day of 35 would be stored.
        AZeitTest(n);
        fenster[n - 1] = Zeile(n);
    }
    // Checked before anything changes, so a refused store leaves the list, the row and the typing.
    if (const int n = ErsteUngueltigeZeile(fenster); n > 0) {
        ui::ask(QStringLiteral("Überprüfen Sie die Daten in Zeile ") + QString::number(n) +
                    QStringLiteral(".\nDas \"Datum von\" ist größer als das \"Datum bis\".\n"
                                   "Die neuen Anstosszeiten können nicht gespeichert werden !"),
                QStringLiteral("Anstosszeiten"), ui::Icon::Error, ui::Ok);
        return;
    }
    if (t->recordCount() == 0 && t->state() != db::Table::Insert) return;
    if (t->state() == db::Table::Insert) {
        // Chosen by the store, not by the user: the scheme is shown below, once it is stored.
        const QSignalBlocker block(cmbAnstoss);
        cmbAnstoss->addItem(edKategorie->text());
        const auto gefunden = cmbAnstoss->findItems(edKategorie->text(), Qt::MatchExactly);
        if (!gefunden.isEmpty()) cmbAnstoss->setCurrentItem(gefunden.first());
    }
    // One store for the whole row: a failure leaves the scheme as it was.
    t->edit();
    for (int n = 1; n <= 8; ++n) {
        const AnstossFenster& f = fenster[n - 1];
        const bool voll = f.vollstaendig();
        t->setInt(feld("TagVon", n), voll ? f.tagVon : 0);
        t->setInt(feld("TagBis", n), voll ? f.tagBis : 0);
        t->setInt(feld("MonatVon", n), voll ? f.monatVon : 0);
        t->setInt(feld("MonatBis", n), voll ? f.monatBis : 0);
        if (voll)
            t->setString(feld("Zeit", n), EditN[n - 1]->text());
        else
            t->clearField(feld("Zeit", n));
    }
    t->post();
    zeigen();
}

void AnstossSeite::Neu() {
    edKategorie->setFocus();
    for (int n = 0; n < 8; ++n) {
        for (QLineEdit* e :
             {static_cast<QLineEdit*>(TV[n]), static_cast<QLineEdit*>(MV[n]), static_cast<QLineEdit*>(TB[n]),
              static_cast<QLineEdit*>(MB[n]), static_cast<QLineEdit*>(EditN[n])})
            e->clear();
    }
    table()->append();
    m_gezeigt = eingabe();
}

StammPage* AnstossSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new AnstossSeite(editor, dm);
}
