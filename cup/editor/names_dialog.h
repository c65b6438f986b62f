#pragma once
// "Vereins- / Staffelnamen ändern": the cup's name, one club's name and the match length, stored at
// once; the loaded competition in memory and the settings follow.
#include "platform/ui/window.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class TPokalBearbStart;

class TPokalNamen : public ui::Window {
    Q_OBJECT
public:
    explicit TPokalNamen(TPokalBearbStart* editor = nullptr, QWidget* parent = nullptr);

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

private:
    TPokalBearbStart* m_editor;
    int m_index = 0;
    QString m_position = QStringLiteral("0");
    int m_spieldauer = 0;
};
