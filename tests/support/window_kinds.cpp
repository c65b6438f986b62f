#include "tests/support/window_kinds.h"

#include "core/globals.h"
#include "core/masterdata/labels_window.h"
#include "core/masterdata/officials_window.h"
#include "cup/editor/editor_window.h"
#include "cup/editor/kickoff_dialog.h"
#include "cup/editor/names_dialog.h"
#include "cup/planner/planner_window.h"
#include "matchreports/fairplay/quick_entry_window.h"
#include "matchreports/goalstats/goal_list_window.h"
#include "matchreports/playerstats/detail_window.h"
#include "matchreports/playerstats/stats_window.h"
#include "matchreports/registration/master_list_logic.h"
#include "matchreports/registration/master_list_window.h"
#include "matchreports/registration/registration_output_window.h"
#include "platform/report/preview.h"
#include "publishing/text/word_processor_window.h"
#include "publishing/web/preview_window.h"
#include "schedule/editor/editor_window.h"
#include "schedule/editor/kickoff_dialog.h"
#include "schedule/editor/names_dialog.h"
#include "schedule/editor/swap_days_dialog.h"
#include "schedule/wizard/duplicate_name_dialog.h"
#include "schedule/wizard/edit_league_dialog.h"
#include "tests/support/drive.h"

#include <QDate>
#include <QHash>

namespace windowkinds {

namespace {

// Keeps what a window was handed (its opener, a value it writes back) until the window is gone.
template <class T> T* keptBy(QWidget* window, T* kept) {
    QObject::connect(window, &QObject::destroyed, [kept] { delete kept; });
    return kept;
}

// A dialog of an editor, on the logic of the editor opened on the loaded competition, as the
// editor's button opens it.
template <class Editor, class Dialog> ui::WindowFactory fromEditor() {
    return []() -> QDialog* {
        auto* editor = new Editor;
        auto* d = new Dialog(editor->logik());
        keptBy(d, editor);
        return d;
    };
}

// Keeps the first window of `kind` a button opens instead of running it.
class CapturingRunner : public ui::ModalRunner {
public:
    explicit CapturingRunner(QString kind) : m_kind(std::move(kind)), m_before(&ui::modalRunner()) {
        ui::setModalRunner(this);
    }
    ~CapturingRunner() override { ui::setModalRunner(m_before == this ? nullptr : m_before); }
    CapturingRunner(const CapturingRunner&) = delete;
    CapturingRunner& operator=(const CapturingRunner&) = delete;
    int run(const QString& kind, const ui::WindowFactory& factory, QWidget*) override {
        if (kind == m_kind && !window) window = factory();
        return QDialog::Rejected;
    }
    QDialog* window = nullptr;

private:
    QString m_kind;
    ui::ModalRunner* m_before;
};

// What the player statistics window (on its first player) opens by `click`.
template <class Click> QDialog* fromPlayerStats(const QString& kind, Click click) {
    TSpStatStart stats;
    testsupport::showWindow(&stats);
    CapturingRunner capture(kind);
    click(stats);
    // Outlives the statistics window, as the guard holds it.
    if (QDialog* w = capture.window; w && w->parentWidget()) w->setParent(nullptr, w->windowFlags());
    return capture.window;
}

// The registration list of the first master club with players, as the list window hands it on.
QDialog* registrationOutput() {
    const QDate heute = QDate::currentDate();
    for (const meldeliste::StammKlub& k : meldeliste::StammVereine()) {
        const QVector<meldeliste::MeldeSpieler> spieler =
            meldeliste::StammSpielerLaden(k.vLfdNr, heute.year(), heute.month(), heute.day());
        if (spieler.isEmpty()) continue;
        meldeliste::MTempSchreiben(spieler);
        return new TSpMeldDruck({k.name, k.vnr, heute.day(), heute.month(), spieler});
    }
    // No club has players with a pass: the first club's empty list.
    const QVector<meldeliste::StammKlub> klubs = meldeliste::StammVereine();
    if (klubs.isEmpty()) return nullptr;
    return new TSpMeldDruck({klubs.first().name, klubs.first().vnr, heute.day(), heute.month(), {}});
}

} // namespace

const QHash<QString, ui::WindowFactory>& openedWithParameters() {
    static const QHash<QString, ui::WindowFactory> t{
        // The planner on the editor's round, the first.
        {QStringLiteral("TPokalPlanen"),
         []() -> QDialog* {
             auto* runde = new int(1);
             auto* d = new TPokalPlanen(runde);
             keptBy(d, runde);
             return d;
         }},
        {QStringLiteral("TPokalAnstoss"), fromEditor<TPokalBearbStart, TPokalAnstoss>()},
        {QStringLiteral("TPokalNamen"), fromEditor<TPokalBearbStart, TPokalNamen>()},
        {QStringLiteral("TPBAnstoss"), fromEditor<TPBStart, TPBAnstoss>()},
        {QStringLiteral("TPBNamen"), fromEditor<TPBStart, TPBNamen>()},
        {QStringLiteral("TPBTauschen"), fromEditor<TPBStart, TPBTauschen>()},
        // The wizard asks for another name of a club that is in a league already.
        {QStringLiteral("TFrmErstellenVorh"),
         []() -> QDialog* {
             auto* d = new TFrmErstellenVorh;
             d->setzen(QStringLiteral("FC Adler"),
                       QStringLiteral(" ist bereits in einer Staffel vorhanden."));
             return d;
         }},
        {QStringLiteral("TfrmErstellenBearbeiten"),
         []() -> QDialog* {
             auto* a = new BearbeitAuswahl;
             auto* d = new TfrmErstellenBearbeiten(a);
             keptBy(d, a);
             return d;
         }},
        // A print's preview: the player statistics' print.
        {QStringLiteral("TReportPreview"),
         [] {
             return fromPlayerStats(QStringLiteral("TSpStatQR1"), [](TSpStatStart& s) { s.btnDruckClick(); });
         }},
        {QStringLiteral("TTextEinstell"), [] { return new TTextEinstell; }},
        {QStringLiteral("THTMLVorschau"), [] { return new THTMLVorschau; }},
        {QStringLiteral("TSpMeldStamm"), [] { return new TSpMeldStamm; }},
        {QStringLiteral("TSpMeldDruck"), registrationOutput},
        {QStringLiteral("TTorStatTore"), [] { return new TTorStatTore; }},
        {QStringLiteral("TFairplayKurz"), [] { return new TFairplayKurz; }},
        // The details of every player's appearances in every season.
        {QStringLiteral("TSpStatDetail"),
         []() -> QDialog* {
             if (QDialog* d = fromPlayerStats(QStringLiteral("TSpStatDetail"),
                                              [](TSpStatStart& s) { s.btnDetailEinsatzClick(); }))
                 return d;
             // A player without appearances shows no details; every player's then.
             return new TSpStatDetail(spielerstat::Auswahl{}, 1);
         }},
        {QStringLiteral("TStammEtikett"), [] { return new TStammEtikett; }},
        {QStringLiteral("TfrmVereine2"), [] { return new TfrmVereine2; }},
    };
    return t;
}

} // namespace windowkinds
