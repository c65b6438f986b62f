/*
 * Shows a month calendar with a state selector, four step buttons and labels for the shown month,
 * the selected date and its holiday. The widget stores no date or state of its own: datum() reads
 * the calendar and land() the combo box. A step button goes through setDatum(), a new state is
 * handed to the calendar, and both end in labelsAktualisieren(), which rebuilds the label texts
 * from those two sources.
 */
#include "schedule/wizard/wizard_calendar.h"

#include "platform/ui/colors.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLocale deutsch() {
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace

WizardKalender::WizardKalender(QWidget* parent) : QWidget(parent) {
    // Weekends yellow with maroon text, holidays lime with red text.
    Kalender = new FeiertagsKalender(
        {ui::color(ui::clYellow), ui::color(ui::clMaroon), ui::color(ui::clLime), ui::color(ui::clRed)},
        this);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    Kalender->setNavigationBarVisible(false);

    cmbLand = new QComboBox(this);
    cmbLand->setObjectName(QStringLiteral("cmbLand"));
    // Filling the empty box selects its first entry. No slot is connected yet, so the constructor
    // hands the state to the calendar itself at its end.
    cmbLand->addItems(Bundeslaender());
    lblMonat = new QLabel(this);
    lblMonat->setObjectName(QStringLiteral("lblMonat"));
    lblDatum = new QLabel(this);
    lblDatum->setObjectName(QStringLiteral("lblDatum"));
    lblFeiertag = new QLabel(this);
    lblFeiertag->setObjectName(QStringLiteral("lblFeiertag"));
    // Without this the label would not paint the Window colour that labelsAktualisieren() sets.
    lblFeiertag->setAutoFillBackground(true);
    btnJahrZurueck = new QPushButton(QStringLiteral("ein Jahr zurück"), this);
    btnMonatZurueck = new QPushButton(QStringLiteral("einen Monat zurück"), this);
    btnMonatVor = new QPushButton(QStringLiteral("einen Monat vor"), this);
    btnJahrVor = new QPushButton(QStringLiteral("ein Jahr vor"), this);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cmbLand);
    l->addWidget(lblMonat);
    l->addWidget(Kalender, 1);
    auto* knoepfe = new QGridLayout;
    knoepfe->addWidget(btnJahrZurueck, 0, 0);
    knoepfe->addWidget(btnMonatZurueck, 1, 0);
    knoepfe->addWidget(btnMonatVor, 1, 1);
    knoepfe->addWidget(btnJahrVor, 0, 1);
    l->addLayout(knoepfe);
    l->addWidget(lblDatum);
    l->addWidget(lblFeiertag);

    connect(Kalender, &QCalendarWidget::clicked, this, &WizardKalender::tagGeklickt);
    connect(Kalender, &QCalendarWidget::selectionChanged, this, &WizardKalender::labelsAktualisieren);
    connect(cmbLand, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        Kalender->setBundesland(land());
        labelsAktualisieren();
    });
    // QDate cuts a day the target month lacks: 31 March 2004 less one month is 29 February, and
    // one month forward again is 29 March, not the 31st.
    connect(btnJahrZurueck, &QPushButton::clicked, this, [this] { setDatum(datum().addYears(-1)); });
    connect(btnMonatZurueck, &QPushButton::clicked, this, [this] { setDatum(datum().addMonths(-1)); });
    connect(btnMonatVor, &QPushButton::clicked, this, [this] { setDatum(datum().addMonths(1)); });
    connect(btnJahrVor, &QPushButton::clicked, this, [this] { setDatum(datum().addYears(1)); });
    Kalender->setBundesland(land());
    labelsAktualisieren();
}

QDate WizardKalender::datum() const {
    return Kalender->selectedDate();
}

void WizardKalender::setDatum(const QDate& d) {
    if (!d.isValid()) return;
    Kalender->setSelectedDate(d);
    Kalender->setCurrentPage(d.year(), d.month());
    // Called directly because selectionChanged stays silent when the date is the same, though the
    // page may have moved.
    labelsAktualisieren();
}

int WizardKalender::land() const {
    return cmbLand->currentIndex();
}

void WizardKalender::setLand(int l) {
    cmbLand->setCurrentIndex(l);
}

void WizardKalender::labelsAktualisieren() {
    const QDate d = datum();
    // The page shown can differ from the month of the selected date, so lblMonat follows the page
    // and lblDatum the selection.
    const QDate seite(Kalender->yearShown(), Kalender->monthShown(), 1);
    lblMonat->setText(deutsch().toString(seite, QStringLiteral("MMMM yyyy")));
    lblDatum->setText(deutsch().toString(d, QStringLiteral("dddd, dd. MMMM yyyy")));
    const QString name = Feiertag(d, land());
    lblFeiertag->setText(name);
    QPalette p = lblFeiertag->palette();
    // Both cases set a colour, since the lime of a previous holiday would otherwise remain.
    p.setColor(QPalette::Window, name.isEmpty() ? ui::color(ui::kWindowColour) : ui::color(ui::clLime));
    lblFeiertag->setPalette(p);
}
