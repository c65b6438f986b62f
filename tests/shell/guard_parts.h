#pragma once
// Which subsystem's executable of a window guard takes a window kind, so that each executable of a
// guard that visits every window kind runs in under a minute.
#include "shell/window_table.h"
#include "tests/support/window_kinds.h"

#include <QHash>
#include <QString>
#include <QTest>

namespace guardparts {

enum class Part { Core, MasterData, Schedule, Results, MatchReports, Cup, Publishing };

// The part of `kind`; Core takes every kind no other part names.
inline Part partOf(const QString& kind) {
    static const QHash<QString, Part> parts = [] {
        QHash<QString, Part> h;
        // The master-data editor has pages enough for an executable of its own.
        h.insert(QStringLiteral("TStammStart"), Part::MasterData);
        for (const char* k :
             {"TDruck", "TFrmExport", "TPBSpVerein", "TPBStart", "TTerminStart", "TfrmErstStart"})
            h.insert(QString::fromLatin1(k), Part::Schedule);
        for (const char* k :
             {"TEDienst", "TErgTabAbzug", "TErgTabDruck", "TErgTabEntwick", "TErgTabEwig", "TErgTabLigaStat",
              "TErgTabMatrix", "TErgTabRest", "TErgTabSerien", "TErgTabTab", "TErgTabVereinStat",
              "TErgTabWertung", "TErgTabZusch", "TImport_ZT6", "TStartErgTab", "TTextEntwick"})
            h.insert(QString::fromLatin1(k), Part::Results);
        for (const char* k : {"TBerichtGrafik", "TBerichtStamm", "TBerichtStart1", "TFairplayStart",
                              "TFrmStamm", "TRanglistStart", "TSpMeldEinsatz", "TSpMeldStart",
                              "TSpMeldUebEinsatz", "TSpStatStart", "TTorStatStart"})
            h.insert(QString::fromLatin1(k), Part::MatchReports);
        for (const char* k : {"TFreundschaft", "TPokalBearbStart", "TPokal_Ergebnisse"})
            h.insert(QString::fromLatin1(k), Part::Cup);
        for (const char* k : {"TEinladungenStart", "TInet", "TTextStart"})
            h.insert(QString::fromLatin1(k), Part::Publishing);
        return h;
    }();
    return parts.value(kind, Part::Core);
}

// Every window kind of `part` as a test row (column "kind").
inline void addKindRows(Part part) {
    shell::registerWindows();
    QTest::addColumn<QString>("kind");
    for (const QString& k : windowkinds::all())
        if (partOf(k) == part) QTest::newRow(qPrintable(k)) << k;
}

} // namespace guardparts
