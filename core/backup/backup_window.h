/*
 * Declares one window with three pages that work on the same archive object and the same state
 * fields. User actions arrive at the public slots, while the private helpers take a backup kind, a
 * drive letter, a folder or a combo box as argument, so one routine can serve several buttons or
 * pages. The getters give out the current state without a way to change it.
 */
#pragma once
// TSicherStart: backup, restore and compaction of the data folders.
#include "core/backup/archive.h"
#include "core/backup/backup_logic.h"
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QWidget;

class TSicherStart : public ui::Window {
    Q_OBJECT
public:
    explicit TSicherStart(QWidget* parent = nullptr);
    ~TSicherStart() override;

    // Picture buttons.
    QToolButton* sbBeenden;
    QToolButton* sbHilfe;
    QToolButton* sbKomprimieren;
    QToolButton* sbSichern;
    QToolButton* sbWiederherstellen;
    QToolButton* sbLoeschen;
    QStackedWidget* Seiten;
    QWidget* pageSichern;
    QWidget* pageZurueck;
    QWidget* pageKomprimieren;
    QProgressBar* ProgressBar1;

    // Backup page.
    QPushButton* btnKomplett;
    QPushButton* btnStamm;
    QPushButton* btnStaffel;
    QLabel* lblBeschreibung;
    QListWidget* lstDateien;
    QLabel* lblGroesse;
    QComboBox* cbLaufwerk;
    QLabel* lblZiel;
    QPushButton* btnAusfuehren;
    QPushButton* btnAbbrechen;

    // Restore page.
    QPushButton* btnLetzteKomplett;
    QPushButton* btnLetzteStamm;
    QPushButton* btnLetzteStaffel;
    QComboBox* cbRLaufwerk;
    QLabel* lblOrdner;
    QListWidget* lstOrdner;
    QListWidget* lstSicherungen;
    QLineEdit* edtInfo;
    QLineEdit* edtTitel;
    QPlainTextEdit* memDateien;
    QPushButton* btnRestore;

    // Compaction page.
    QPushButton* btnKStaffel;
    QPushButton* btnKStamm;
    QTableWidget* Grid;
    QPushButton* btnKomprimieren;
    QLabel* lblStatus;

    // State, visible to tests.
    sicherung::Art art() const { return m_art; }
    QString ziel() const { return m_ziel; }
    QChar laufwerk() const { return m_laufwerk; }
    QString ordner() const { return m_ordner; }
    qint32 maxSize() const { return BackupFile1.MaxSize(); }
    // Refers to the window's own list rather than a copy: it shows later changes and must not be
    // used after the window is gone.
    const sicherung::DateiListe& dateiListe() const { return m_liste; }
    bool staffelListe() const { return m_staffelListe; }

public slots:
    void sbBeendenClick();
    void sbHilfeClick();
    void sbKomprimierenClick();
    void sbSichernClick();
    void sbWiederherstellenClick();
    void sbLoeschenClick();
    void btnKomplettClick();
    void btnStammClick();
    void btnStaffelClick();
    // Qt's currentIndexChanged passes -1 when a combo box is cleared or has no selection, so the
    // index is not always a valid row.
    void cbLaufwerkChange(int index);
    void btnAusfuehrenClick();
    void btnAbbrechenClick();
    void btnLetzteKomplettClick();
    void btnLetzteStammClick();
    void btnLetzteStaffelClick();
    void cbRLaufwerkChange(int index);
    void lstOrdnerClick();
    void lstSicherungenClick();
    void btnRestoreClick();
    void btnKStaffelClick();
    void btnKStammClick();
    void btnKomprimierenClick();

protected:
    bool FormCloseQuery() override;
    void firstShown() override;
    void reactivated() override;

private:
    void FormCreate();
    void aktivieren();
    void laufwerkWahl(int index);
    void artWaehlen(sicherung::Art art);
    void letzteSicherung(sicherung::Art art);
    void ordnerSetzen(const QString& ordner);
    void laufwerkOrdner(QChar letter);
    void dateienFuellen();
    void infoZeigen();
    void listeZeigen(bool staffel);
    void laufwerkeFuellen(QComboBox* box);
    void arbeit(bool laeuft);
    // The answer goes back through cont, so it has to be written before the call returns.
    void needDisk(quint16 diskId, bool& cont);

    // Held by value, which needs the full type from archive.h; it is built before the fields below
    // and destroyed after them.
    TBackupFile BackupFile1;
    sicherung::Art m_art = sicherung::Art::Komplett;
    sicherung::DateiListe m_liste;
    QString m_ziel;
    // A default QChar is the null character, so isNull() is true until a drive letter is assigned.
    QChar m_laufwerk;
    QString m_basis;
    QString m_archivOrdner;
    bool m_modusBackup = true;
    bool m_staffelListe = true;
    QString m_ordner;
};
