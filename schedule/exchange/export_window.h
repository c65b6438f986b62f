#pragma once
// The schedule export window: the plans of a season, one exchange archive per marked plan into
// the Import-Export folder, optionally copied to drive A.
#include "core/backup/archive.h"
#include "platform/ui/window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QToolButton;
namespace widgets {
class ListBox;
}

class TFrmExport : public ui::Window {
    Q_OBJECT
public:
    explicit TFrmExport(QWidget* parent = nullptr);

    QComboBox* cmbSaison = nullptr;
    widgets::ListBox* lstStaffel = nullptr;
    QListWidget* ListBox1 = nullptr; // hidden: the files handed to the archive
    QCheckBox* ChkUeberschreiben = nullptr;
    QRadioButton* chkDiskette = nullptr;
    QRadioButton* chkExportVerz = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton* btnExport = nullptr;
    QToolButton* btnAlleMarkieren = nullptr;
    QToolButton* btnMarkierungLoeschen = nullptr;
    QToolButton* btnHilfe = nullptr;
    QToolButton* btnBeenden = nullptr;
    TBackupFile BF1;

public slots:
    void cmbSaisonClick();
    void btnExportClick();
    void btnAlleMarkierenClick();
    void btnMarkierungLoeschenClick();
    void btnHilfeClick();

private:
    void FormCreate();
    void markieren(bool an);
};
