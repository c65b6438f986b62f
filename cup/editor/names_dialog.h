#pragma once
// "Vereins- / Staffelnamen ändern": the cup's name, one club's name and the match length, stored at
// once through the cup schedule editor's logic; the loaded competition in memory and the settings
// follow. Each store is announced by datenGeaendert(), for the editor to show it.
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace pokal {
class EditorLogik;
}

class TPokalNamen : public ui::Window {
    Q_OBJECT
public:
    explicit TPokalNamen(pokal::EditorLogik& logik, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // cup name
    QComboBox* cmbVereine = nullptr;
    QLineEdit* Edit2 = nullptr; // new club name
    QLineEdit* Edit3 = nullptr; // match length
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnEnde = nullptr;
    QList<int> lstVereine; // the position of each club of cmbVereine
    QString gewaehltePosition() const { return m_position; }

public slots:
    void ListeFuellen();
    void cmbVereineClick();
    void btnSpeichernClick();
    void btnEndeClick();
    void VereineSpeichern();

signals:
    // The names, the match length and the cup's games were stored and read again.
    void datenGeaendert();

protected:
    bool FormCloseQuery() override;

private:
    pokal::EditorLogik& m_logik;
    int m_index = 0;
    QString m_position = QStringLiteral("0");
    // Another club or the close would drop the names typed: they ask first.
    ui::PendingEdits m_offen;
};
