/*
 * Builds the question about a damaged table file and returns true for Yes alone. The kind of
 * damage picks both the wording and whether a kept copy is promised; the files themselves are not
 * touched here.
 */
#include "core/store/damaged_table_dialog.h"

#include "core/init.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFileInfo>

bool leerBeginnenFragen(const BeschaedigteTabelle& t) {
    const QString name = QFileInfo(t.path).fileName();
    const QString ordner = QDir::toNativeSeparators(QFileInfo(t.path).absolutePath());
    const QString was = t.schaden == Schaden::Leer ? QStringLiteral("ist leer")
                        : t.schaden == Schaden::KeineTabelle
                            ? QStringLiteral("ist keine Tabelle dieses Programms")
                            : QStringLiteral("ist beschädigt");
    QString text =
        QStringLiteral("Die Tabelle \u201E%1\u201C im Ordner \u201E%2\u201C %3.\n\n"
                       "Stellen Sie die Daten aus einer Datensicherung wieder her: Wählen Sie "
                       "\u201ENein\u201C und danach im Programm die Datenwiederherstellung.\n\n"
                       "Mit \u201EJa\u201C beginnt ZELTRA 6 mit einer leeren Tabelle \u201E%1\u201C; "
                       "die Daten darin gehen dann verloren.")
            .arg(name, ordner, was);
    // An empty file holds nothing worth keeping, so the promise of a ".defekt" copy is left out
    // for it.
    if (t.schaden != Schaden::Leer)
        text += QStringLiteral(" Die bisherige Datei wird als \u201E%1.defekt\u201C aufbewahrt.").arg(name);
    StartFrageVorbereiten();
    // No is the preset button, so a hasty Enter does not give up the data.
    return ui::ask(text, ui::applicationTitle(), ui::Icon::Warning, ui::Yes | ui::No, ui::No) == ui::Yes;
}
