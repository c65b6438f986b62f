/*
 * Fills a window from the settings globals and either stores the edited values through
 * IniSpeichern or puts the old look back. The look globals double as the preview channel: a change
 * is written into them, then the callback m_farbenanzeigen is called to apply them. FormCreate
 * therefore copies the look to m_stored before anything else, and FormClose writes that copy back
 * unless m_saved is set. Rules, points, club and button colours stay in the controls until
 * btnSpeichernClick. While FormCreate fills the controls, m_filling keeps the change handlers from
 * writing half-filled values into the globals.
 */
#include "core/settings/standard_settings_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/db/table.h"
#include "platform/text/file_names.h"
#include "platform/ui/chooser.h"
#include "platform/ui/colors.h"
#include "platform/ui/hints.h"
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/shape_button.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The position in this list is the number kept in StandardVerlaufStil, so the order is fixed:
// "kreisförmig" is 2 and "vertikal" is 9. Inserting or sorting entries would change the meaning of
// a number already stored.
const QStringList kRichtungen = {QStringLiteral("links unten -> rechts oben"),
                                 QStringLiteral("rechts unten > links oben"),
                                 QStringLiteral("kreisförmig"),
                                 QStringLiteral("horizontal"),
                                 QStringLiteral("quadratisch"),
                                 QStringLiteral("links oben -> rechts unten"),
                                 QStringLiteral("links oben diagonal"),
                                 QStringLiteral("rechts oben -> links unten"),
                                 QStringLiteral("rechts oben diagonal"),
                                 QStringLiteral("vertikal")};

// Enabled groups show their caption blue, disabled ones grey.
const QString kGroupStyle = QStringLiteral("QGroupBox::title:enabled { color: blue; } "
                                           "QGroupBox::title:disabled { color: gray; }");

// QSpinBox clamps what it is given to the range 1 to 100: a stored 0 shows as 1, and the next save
// writes that 1. The box has no parent here; the form layout it is added to supplies one.
QSpinBox* points(const char* name) {
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(1, 100);
    return s;
}

widgets::ColourCombo* picker(const char* name) {
    auto* c = new widgets::ColourCombo;
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QGroupBox* group(const QString& caption, const char* name) {
    auto* g = new QGroupBox(caption);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}
} // namespace

// Must name the same settings as toGlobals. A look setting missing from either of them would keep
// its previewed value after the window is left without saving.
LookSettings LookSettings::fromGlobals() {
    LookSettings l;
    l.Hintergrund = StandardHintergrund;
    l.HintergrundBild = StandardHintergrundBild;
    l.HintergrundStil = StandardHintergrundStil;
    l.HintergrundAnzeig = StandardHintergrundAnzeig;
    l.StartFarbe = StandardStartFarbe;
    l.EndFarbe = StandardEndFarbe;
    l.VerlaufStil = StandardVerlaufStil;
    l.SchaltFarbe = StandardSchaltFarbe;
    l.SchaltMaus = StandardSchaltMaus;
    l.SchaltDruck = StandardSchaltDruck;
    l.SchaltSchrift = StandardSchaltSchrift;
    return l;
}

// Only sets the globals; nothing is redrawn. A caller that wants the main window to follow has to
// call m_farbenanzeigen afterwards, as FormClose does.
void LookSettings::toGlobals() const {
    StandardHintergrund = Hintergrund;
    StandardHintergrundBild = HintergrundBild;
    StandardHintergrundStil = HintergrundStil;
    StandardHintergrundAnzeig = HintergrundAnzeig;
    StandardStartFarbe = StartFarbe;
    StandardEndFarbe = EndFarbe;
    StandardVerlaufStil = VerlaufStil;
    StandardSchaltFarbe = SchaltFarbe;
    StandardSchaltMaus = SchaltMaus;
    StandardSchaltDruck = SchaltDruck;
    StandardSchaltSchrift = SchaltSchrift;
}

// Builds the controls, connects them and only then fills them in FormCreate, so filling can raise
// the change signals as well. `farbenanzeigen` may be empty: previews then still change the
// globals, but nothing is applied to a main window.
TfrmStandard::TfrmStandard(std::function<void()> farbenanzeigen, QWidget* parent)
    : ui::Window(parent), m_farbenanzeigen(std::move(farbenanzeigen)) {
    setObjectName(QStringLiteral("frmStandard"));
    setWindowTitle(QStringLiteral("ZELTRA 6 - Standardeinstellungen"));
    // The same context number as in btnHilfeClick; change both together.
    setHilfeKontext(this, 8);

    // Left column: rules, points, own club.
    auto* grpTabelle = group(QStringLiteral(" Tabellenberechnung "), "grpTabelle");
    cmbPunkte = new QComboBox;
    cmbPunkte->setObjectName(QStringLiteral("cmbPunkte"));
    // Index 0 stands for true in StandardDreiPunkte, index 1 for false. cmbTore follows the same
    // pattern for StandardTorDifferenz. FormCreate and btnSpeichernClick both depend on this
    // order.
    cmbPunkte->addItems({QStringLiteral("Dreipunktewertung"), QStringLiteral("Zweipunktewertung")});
    cmbTore = new QComboBox;
    cmbTore->setObjectName(QStringLiteral("cmbTore"));
    cmbTore->addItems({QStringLiteral("Tordifferenz"), QStringLiteral("Torquotient")});
    auto* tl = new QVBoxLayout(grpTabelle);
    tl->addWidget(cmbPunkte);
    tl->addWidget(cmbTore);

    auto* grpFairplay = group(QStringLiteral(" Punkte für Fairplaytabelle "), "grpFairplay");
    edtRot = points("edtRot");
    edtGR = points("edtGR");
    edtGelb = points("edtGelb");
    edtZeit = points("edtZeit");
    auto* fl = new QFormLayout(grpFairplay);
    fl->addRow(QStringLiteral("rote Karte"), edtRot);
    fl->addRow(QStringLiteral("gelb-rote Karte"), edtGR);
    fl->addRow(QStringLiteral("gelbe Karte"), edtGelb);
    fl->addRow(QStringLiteral("Zeitstrafe"), edtZeit);

    auto* grpScorer = group(QStringLiteral(" Punkte für Scorerliste "), "grpScorer");
    edtTore = points("edtTore");
    edtVorarbeit = points("edtVorarbeit");
    auto* sl = new QFormLayout(grpScorer);
    sl->addRow(QStringLiteral("Tore"), edtTore);
    sl->addRow(QStringLiteral("Vorarbeit"), edtVorarbeit);

    auto* grpVerein = group(QStringLiteral(" eigener Verein "), "grpVerein");
    cmbVerein = new TQZComboBox;
    cmbVerein->setObjectName(QStringLiteral("cmbVerein"));
    cmbVerein->setMinimumWidth(220);
    (new QVBoxLayout(grpVerein))->addWidget(cmbVerein);

    auto* left = new QVBoxLayout;
    left->addWidget(grpTabelle);
    left->addWidget(grpFairplay);
    left->addWidget(grpScorer);
    left->addWidget(grpVerein);
    left->addStretch();

    // Right column: the look of the main window.
    auto* grpHaupt = group(QStringLiteral("ZELTRA 6 - Hauptbildschirm"), "grpHaupt");
    // The index of an entry is the value of StandardHintergrundStil (0, 1 or 2), and StilChange
    // enables the groups by it.
    rgStil = new widgets::RadioGroup(QStringLiteral("Stil"),
                                     {QStringLiteral("Farbe (kein Bild)"), QStringLiteral("Farbe / Bild"),
                                      QStringLiteral("Farbverlauf (kein Bild)")});
    rgStil->setObjectName(QStringLiteral("rgStil"));

    grpFarbe = group(QStringLiteral(" Farbe "), "grpFarbe");
    cmbHintergrund = picker("cmbHintergrund");
    auto* farbL = new QFormLayout(grpFarbe);
    farbL->addRow(QStringLiteral("Hintergrundfarbe"), cmbHintergrund);

    grpVerlauf = group(QStringLiteral(" Farbverlauf "), "grpVerlauf");
    cmbStartFarbe = picker("cmbStartFarbe");
    cmbEndFarbe = picker("cmbEndFarbe");
    cmbAusrichtung = new QComboBox;
    cmbAusrichtung->setObjectName(QStringLiteral("cmbAusrichtung"));
    cmbAusrichtung->addItems(kRichtungen);
    auto* verlaufL = new QFormLayout(grpVerlauf);
    verlaufL->addRow(QStringLiteral("Startfarbe"), cmbStartFarbe);
    verlaufL->addRow(QStringLiteral("Endfarbe"), cmbEndFarbe);
    verlaufL->addRow(QStringLiteral("Ausrichtung"), cmbAusrichtung);

    grpBild = group(QStringLiteral(" Bild "), "grpBild");
    btnBild = new QPushButton(QStringLiteral("Hintergrundbild"));
    btnBild->setObjectName(QStringLiteral("btnBild"));
    auto* grpGewaehlt = group(QStringLiteral("gewähltes Bild"), "grpGewaehlt");
    imgBild = new QLabel;
    imgBild->setObjectName(QStringLiteral("imgBild"));
    imgBild->setFixedSize(120, 90);
    imgBild->setAlignment(Qt::AlignCenter);
    // A child of imgBild that covers its whole area, so showPicture only has to show or hide it.
    lblKeinBild = new QLabel(QStringLiteral("kein Bild gewählt"), imgBild);
    lblKeinBild->setObjectName(QStringLiteral("lblKeinBild"));
    lblKeinBild->setAlignment(Qt::AlignCenter);
    lblKeinBild->setGeometry(imgBild->rect());
    (new QVBoxLayout(grpGewaehlt))->addWidget(imgBild);
    rgAnzeige = new widgets::RadioGroup(
        QStringLiteral("Anzeige"),
        {QStringLiteral("zentriert"), QStringLiteral("ganzer Hintergrund"), QStringLiteral("als Muster")});
    rgAnzeige->setObjectName(QStringLiteral("rgAnzeige"));
    auto* bildL = new QGridLayout(grpBild);
    bildL->addWidget(btnBild, 0, 0);
    bildL->addWidget(rgAnzeige, 1, 0);
    bildL->addWidget(grpGewaehlt, 0, 1, 2, 1);

    grpSchalt = group(QStringLiteral(" Schaltflächen "), "grpSchalt");
    cmbSchaltFarbe = picker("cmbSchaltFarbe");
    cmbSchaltMaus = picker("cmbSchaltMaus");
    cmbSchaltDruck = picker("cmbSchaltDruck");
    cmbSchaltSchrift = picker("cmbSchaltSchrift");
    // A sample without a click handler: SchaltChange gives it the four chosen colours so that they
    // can be tried with the mouse.
    btnTest = new widgets::ShapeButton(QStringLiteral("T E S T"));
    btnTest->setObjectName(QStringLiteral("btnTest"));
    btnTest->setFixedSize(125, 61);
    auto* schaltForm = new QFormLayout;
    schaltForm->addRow(QStringLiteral("Farbe"), cmbSchaltFarbe);
    schaltForm->addRow(QStringLiteral("Mausbewegung"), cmbSchaltMaus);
    schaltForm->addRow(QStringLiteral("gedrückt"), cmbSchaltDruck);
    schaltForm->addRow(QStringLiteral("Schrift"), cmbSchaltSchrift);
    auto* schaltL = new QHBoxLayout(grpSchalt);
    schaltL->addLayout(schaltForm);
    schaltL->addWidget(btnTest, 0, Qt::AlignCenter);

    // Only these three groups are switched on and off by StilChange, so only they need the two
    // caption colours.
    for (QGroupBox* g : {grpFarbe, grpVerlauf, grpBild})
        g->setStyleSheet(kGroupStyle);

    auto* hauptL = new QGridLayout(grpHaupt);
    hauptL->addWidget(rgStil, 0, 0);
    hauptL->addWidget(grpFarbe, 0, 1);
    hauptL->addWidget(grpVerlauf, 1, 0, 1, 2);
    hauptL->addWidget(grpBild, 2, 0, 1, 2);
    hauptL->addWidget(grpSchalt, 3, 0, 1, 2);

    btnSpeichern = new QPushButton(QStringLiteral("speichern"));
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    ui::setHint(btnSpeichern, QStringLiteral("speichern"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"));
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    btnBeenden = new QPushButton(QStringLiteral("beenden"));
    btnBeenden->setObjectName(QStringLiteral("btnBeenden"));
    ui::setHint(btnBeenden, QStringLiteral("beenden ohne speichern"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSpeichern);
    buttons->addWidget(btnHilfe);
    buttons->addWidget(btnBeenden);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(grpHaupt, 1);
    // The only layout installed on the window itself. Adding the nested layouts to it makes the
    // window the parent of the groups and buttons they hold, which also settles who deletes them.
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addLayout(buttons);

    connect(btnSpeichern, &QPushButton::clicked, this, &TfrmStandard::btnSpeichernClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TfrmStandard::btnHilfeClick);
    connect(btnBeenden, &QPushButton::clicked, this, &TfrmStandard::btnBeendenClick);
    connect(btnBild, &QPushButton::clicked, this, &TfrmStandard::btnBildClick);
    connect(rgStil, &widgets::RadioGroup::changed, this, &TfrmStandard::StilChange);
    connect(rgAnzeige, &widgets::RadioGroup::changed, this, &TfrmStandard::AnzeigeChange);
    connect(cmbHintergrund, &widgets::ColourCombo::colorChanged, this, &TfrmStandard::FarbeChange);
    connect(cmbStartFarbe, &widgets::ColourCombo::colorChanged, this, &TfrmStandard::VerlaufChange);
    connect(cmbEndFarbe, &widgets::ColourCombo::colorChanged, this, &TfrmStandard::VerlaufChange);
    connect(cmbAusrichtung, &QComboBox::currentIndexChanged, this, &TfrmStandard::VerlaufChange);
    // The button colours go to the test button only. The main window gets them after a save, not
    // as a preview.
    for (widgets::ColourCombo* c : {cmbSchaltFarbe, cmbSchaltMaus, cmbSchaltDruck, cmbSchaltSchrift})
        connect(c, &widgets::ColourCombo::colorChanged, this, &TfrmStandard::SchaltChange);

    m_offen.setQuestion(ui::PendingEdits::unsaved(QStringLiteral("Die eingegebenen Standardwerte")),
                        QStringLiteral("Daten speichern"));
    // Only the six point fields are watched here. Changes of the look or the combo boxes are not
    // passed to m_offen.
    m_offen.watchTexts({edtRot, edtGR, edtGelb, edtZeit, edtTore, edtVorarbeit});
    m_offen.answerSaveOf(this);
    // Lets the closing question save through the same path as the button. m_saved is returned
    // because btnSpeichernClick itself has no result; if the save throws, the exception leaves
    // this function before the return.
    m_offen.setStore([this] {
        btnSpeichernClick();
        return m_saved;
    });
    // The fields get their stored values before shown() is called, so the values filled in by the
    // program are in place by then.
    FormCreate();
    m_offen.shown();
}

// Runs once, from the constructor. Values that the controls cannot represent are replaced by a
// default in the control, and the closing StilChange call carries the look values among them into
// the globals.
void TfrmStandard::FormCreate() {
    // Has to come first: the StilChange call at the end already writes to the look globals, and a
    // later copy would no longer hold the stored look.
    m_stored = LookSettings::fromGlobals();
    // The controls are connected already. Without this flag, moving cmbAusrichtung from 0 to 3
    // would run preview() while rgStil is still unfilled, and StandardHintergrundStil would be
    // overwritten before it is read further down.
    m_filling = true;
    edtRot->setValue(StandardFairplayRot);
    edtGR->setValue(StandardFairplayGR);
    edtGelb->setValue(StandardFairplayGelb);
    edtZeit->setValue(StandardFairplayZeit);
    edtTore->setValue(StandardPktTore);
    edtVorarbeit->setValue(StandardPktVorarbeit);
    cmbHintergrund->setColorValue(StandardHintergrund);
    cmbStartFarbe->setColorValue(StandardStartFarbe);
    cmbEndFarbe->setColorValue(StandardEndFarbe);
    cmbSchaltFarbe->setColorValue(StandardSchaltFarbe);
    cmbSchaltMaus->setColorValue(StandardSchaltMaus);
    cmbSchaltDruck->setColorValue(StandardSchaltDruck);
    cmbSchaltSchrift->setColorValue(StandardSchaltSchrift);
    // An index outside the list, such as 10 or -1, leaves the combo box on its first entry, which
    // addItems had selected.
    if (StandardVerlaufStil >= 0 && StandardVerlaufStil < kRichtungen.size())
        cmbAusrichtung->setCurrentIndex(StandardVerlaufStil);

    // A picture deleted since it was chosen counts as none.
    const QString bild =
        StandardHintergrundBild.isEmpty() ? QString() : text::lookup(StandardHintergrundBild);
    // For a missing file m_picture stays empty, and StilChange below then empties
    // StandardHintergrundBild too. A save therefore drops the old name, while leaving without
    // saving restores it from m_stored.
    if (!bild.isEmpty() && QFileInfo(bild).isFile()) {
        m_picture = bild;
        showPicture(bild);
    } else {
        showPicture(QString());
    }

    // Three entries, so 0 to 2 are valid; a stored 3 falls back to 0, "Farbe (kein Bild)". The
    // display mode below is treated likewise.
    rgStil->setItemIndex(
        StandardHintergrundStil >= 0 && StandardHintergrundStil <= 2 ? StandardHintergrundStil : 0);
    rgAnzeige->setItemIndex(
        StandardHintergrundAnzeig >= 0 && StandardHintergrundAnzeig <= 2 ? StandardHintergrundAnzeig : 0);
    cmbPunkte->setCurrentIndex(StandardDreiPunkte ? 0 : 1);
    cmbTore->setCurrentIndex(StandardTorDifferenz ? 0 : 1);

    // ValueList runs parallel to the entries: position i holds the club number of entry i as text.
    // Each addItem needs its append, or later entries would yield the wrong club. "kein Verein"
    // holds "0".
    cmbVerein->Clear();
    cmbVerein->addItem(QStringLiteral("kein Verein"));
    cmbVerein->ValueList().append(QStringLiteral("0"));
    {
        // The block ends the table's lifetime as soon as the list is filled. The index puts the
        // clubs in its order, so no sorting follows.
        db::Table t(StammVerz, QStringLiteral("Vereine"));
        t.setIndex(QStringLiteral("IdxVereinName"));
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            cmbVerein->addItem(t.asString(QStringLiteral("VereinName")));
            cmbVerein->ValueList().append(QString::number(t.asInt(QStringLiteral("VLfdNr"))));
        }
    }
    cmbVerein->setCurrentIndex(0);
    // The number is searched as text because ValueList holds text. If the club no longer exists,
    // indexOf gives -1 and "kein Verein" stays selected; a save would then store that choice.
    if (StandardEigenerVerein > 0) {
        const int i = cmbVerein->ValueList().indexOf(QString::number(StandardEigenerVerein));
        if (i >= 0) cmbVerein->setCurrentIndex(i);
    }
    // Must be cleared before the two calls below, since both return at once while it is set. They
    // colour the test button, enable the right groups and send the first preview.
    m_filling = false;
    SchaltChange();
    StilChange();
}

// Changes the thumbnail only, not m_picture or the globals. An empty name and a file that cannot
// be loaded both give a null pixmap and show "kein Bild gewählt".
void TfrmStandard::showPicture(const QString& file) {
    QPixmap p;
    if (!file.isEmpty()) p.load(file);
    if (p.isNull()) {
        imgBild->clear();
        lblKeinBild->show();
    } else {
        // The proportions are kept inside the 120 x 90 label: a picture of 800 x 400 becomes 120 x
        // 60.
        imgBild->setPixmap(p.scaled(imgBild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        lblKeinBild->hide();
    }
}

// Writes the background settings from the controls into the globals and has them applied. The
// picture name is not among them: callers that change it must set StandardHintergrundBild before
// calling this, or the old picture is previewed.
void TfrmStandard::preview() {
    if (m_filling) return;
    StandardHintergrund = int(cmbHintergrund->colorValue());
    StandardHintergrundStil = rgStil->itemIndex();
    StandardHintergrundAnzeig = rgAnzeige->itemIndex();
    StandardStartFarbe = int(cmbStartFarbe->colorValue());
    StandardEndFarbe = int(cmbEndFarbe->colorValue());
    StandardVerlaufStil = cmbAusrichtung->currentIndex();
    if (m_farbenanzeigen) m_farbenanzeigen();
}

// Style 0 enables the colour group, 1 the colour and picture groups, 2 the gradient group.
// Disabled groups keep their values, and preview() and the save still write them, so switching
// back loses nothing.
void TfrmStandard::StilChange() {
    if (m_filling) return;
    const int stil = rgStil->itemIndex();
    grpFarbe->setEnabled(stil == 0 || stil == 1);
    grpBild->setEnabled(stil == 1);
    grpVerlauf->setEnabled(stil == 2);
    // The picture goes into the global for every style; the style number tells whether it is to be
    // shown.
    StandardHintergrundBild = m_picture;
    preview();
}

void TfrmStandard::AnzeigeChange() {
    preview();
}
void TfrmStandard::FarbeChange() {
    preview();
}
void TfrmStandard::VerlaufChange() {
    preview();
}

// Affects the sample button only and leaves the globals alone, so there is nothing to undo here
// when the window is left without saving.
void TfrmStandard::SchaltChange() {
    if (m_filling) return;
    btnTest->setColors(cmbSchaltFarbe->selectedColor(), cmbSchaltMaus->selectedColor(),
                       cmbSchaltDruck->selectedColor());
    btnTest->setCaptionColor(cmbSchaltSchrift->selectedColor());
}

// Called for each file highlighted in the file dialog. It leaves m_picture alone, so that
// btnBildClick can return to the former picture after a cancel. An empty name or a folder counts
// as no picture for the preview.
void TfrmStandard::BildVorschau(const QString& file) {
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        showPicture(file);
        StandardHintergrundBild = file;
    } else {
        StandardHintergrundBild.clear();
    }
    preview();
}

void TfrmStandard::btnBildClick() {
    ui::FileRequest r;
    r.caption = QStringLiteral("Hintergrundbild");
    // Starts in the folder of the present picture, or in BilderVerz while none is chosen.
    r.folder = m_picture.isEmpty() ? BilderVerz : QFileInfo(m_picture).absolutePath();
    r.fileName = m_picture;
    r.filters = ui::filtersFromPipes(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    r.onCurrentChanged = [this](const QString& f) { BildVorschau(f); };
    const ui::FileChoice c = ui::fileChooser().openFile(r);
    // Only a confirmed choice reaches m_picture, the value that a save stores.
    if (c.ok()) m_picture = c.path;
    // After a cancel the preview goes back to the picture held before.
    showPicture(m_picture);
    // BildVorschau may have left the name of a merely highlighted file here. Setting it again is
    // needed after a cancel and harmless after a choice.
    StandardHintergrundBild = m_picture;
    preview();
}

namespace {
// The settings the window writes besides the look, kept so that a failed save leaves them.
struct Defaults {
    bool Farbe, DreiPunkte, TorDifferenz;
    int Rot, GR, Gelb, Zeit, EigenerVerein;
    SettingWord Tore, Vorarbeit;
    LookSettings look;
    static Defaults fromGlobals() {
        // The values are assigned by position and must follow the order of the members. Five
        // neighbouring members are int, so two swapped entries would compile without complaint.
        return {StandardFarbe,      StandardDreiPunkte,   StandardTorDifferenz,       StandardFairplayRot,
                StandardFairplayGR, StandardFairplayGelb, StandardFairplayZeit,       StandardEigenerVerein,
                StandardPktTore,    StandardPktVorarbeit, LookSettings::fromGlobals()};
    }
    void toGlobals() const {
        StandardFarbe = Farbe;
        StandardDreiPunkte = DreiPunkte;
        StandardTorDifferenz = TorDifferenz;
        StandardFairplayRot = Rot;
        StandardFairplayGR = GR;
        StandardFairplayGelb = Gelb;
        StandardFairplayZeit = Zeit;
        StandardEigenerVerein = EigenerVerein;
        StandardPktTore = Tore;
        StandardPktVorarbeit = Vorarbeit;
        look.toGlobals();
    }
};
} // namespace

// Copies all controls into the globals first, because IniSpeichern takes its values from there. On
// success the window closes; on an error the globals are rolled back and the exception goes on to
// the caller.
void TfrmStandard::btnSpeichernClick() {
    // Taken before the first assignment. Its look part holds the previewed look, not the one from
    // the start; that one stays in m_stored.
    const Defaults before = Defaults::fromGlobals();
    // The window has no control for this setting; each save turns it off.
    StandardFarbe = false;
    StandardFairplayRot = edtRot->value();
    StandardFairplayGR = edtGR->value();
    StandardFairplayGelb = edtGelb->value();
    StandardFairplayZeit = edtZeit->value();
    StandardPktTore = SettingWord(edtTore->value());
    StandardPktVorarbeit = SettingWord(edtVorarbeit->value());
    StandardDreiPunkte = cmbPunkte->currentIndex() == 0;
    StandardTorDifferenz = cmbTore->currentIndex() == 0;
    StandardHintergrund = int(cmbHintergrund->colorValue());
    StandardStartFarbe = int(cmbStartFarbe->colorValue());
    StandardEndFarbe = int(cmbEndFarbe->colorValue());
    StandardVerlaufStil = cmbAusrichtung->currentIndex();
    StandardHintergrundBild = m_picture;
    StandardHintergrundStil = rgStil->itemIndex();
    StandardHintergrundAnzeig = rgAnzeige->itemIndex();
    // The number belonging to the selected entry, 0 for "kein Verein".
    StandardEigenerVerein = cmbVerein->Actual().toInt();
    StandardSchaltFarbe = int(cmbSchaltFarbe->colorValue());
    StandardSchaltMaus = int(cmbSchaltMaus->colorValue());
    StandardSchaltDruck = int(cmbSchaltDruck->colorValue());
    StandardSchaltSchrift = int(cmbSchaltSchrift->colorValue());
    try {
        IniSpeichern();
    } catch (...) {
        // The error box follows; the window stays open with the preview still undoable.
        before.toGlobals();
        // Keeps the picture global in step with the one the window still holds.
        StandardHintergrundBild = m_picture;
        // Passing the error on also skips the lines below, so m_saved stays false and a later
        // close still restores the stored look.
        throw;
    }
    // Must be set before close(): FormCloseQuery would otherwise ask about unsaved values, and
    // FormClose would put the old look back over the saved one.
    m_saved = true;
    if (m_farbenanzeigen) m_farbenanzeigen();
    close();
}

void TfrmStandard::btnBeendenClick() {
    close();
}

void TfrmStandard::btnHilfeClick() {
    HilfeAnzeigen(8);
}

// After a save the question is skipped; otherwise the answer handled by m_offen decides whether
// the window may close.
bool TfrmStandard::FormCloseQuery() {
    return m_saved || m_offen.settle();
}

// Only the look needs restoring, because rules, points and club reach the globals in
// btnSpeichernClick alone, which undoes them itself on an error.
void TfrmStandard::FormClose() {
    if (m_saved) return;
    // Leaving without saving: the main window gets its stored look back.
    m_stored.toGlobals();
    if (m_farbenanzeigen) m_farbenanzeigen();
}
