#pragma once
// TFrmErstellenVorh: asks for another name when the club choice of a league or a cup would take
// a club twice under the same name. "übernehmen" is enabled only while the trimmed new name
// differs from the old one; "nicht übernehmen" answers an empty name (the club is not taken).
//
//   TFrmErstellenVorh d;  d.setzen("Adler", " wurde bereits ...");  d.exec();  d.NeuerVereinsname
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFrmErstellenVorh : public ui::Window {
    Q_OBJECT
public:
    explicit TFrmErstellenVorh(QWidget* parent = nullptr);

    // The old name (also put into the edit) and the caller's explanation.
    void setzen(const QString& alterName, const QString& erklaerung);

    QString AlterName;
    QString NeuerVereinsname; // the answer; empty: not taken

    QLabel *lblVerein, *lblAlterName, *lblErklaerung;
    QLineEdit* edNeuerName;
    QPushButton *btnUebernehmen, *btnNichtUebernehmen;

public slots:
    void btnUebernehmenClick();
    void btnNichtUebernehmenClick();
    void edNeuerNameKeyUp();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Shows the dialog through the modal runner (its opener reactivated afterwards) and returns the
// new name or "".
QString VereinsnameErfragen(QWidget* opener, const QString& name, const QString& erklaerung);
