#include "schedule/wizard/wizard_calendar.h"

#include "platform/ui/colors.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

QLocale deutsch() {
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace

const QStringList& Bundeslaender() {
    static const QStringList l{QStringLiteral("Baden-Württemberg   "),
                               QStringLiteral("Bayern"),
                               QStringLiteral("Berlin"),
                               QStringLiteral("Brandenburg"),
                               QStringLiteral("Bremen"),
                               QStringLiteral("Hamburg"),
                               QStringLiteral("Hessen"),
                               QStringLiteral("Mecklenburg-Vorpommern"),
                               QStringLiteral("Niedersachsen"),
                               QStringLiteral("Nordrhein-Westfalen"),
                               QStringLiteral("Rheinland-Pfalz"),
                               QStringLiteral("Saarland"),
                               QStringLiteral("Sachsen"),
                               QStringLiteral("Sachsen-Anhalt"),
                               QStringLiteral("Schleswig-Holstein"),
                               QStringLiteral("Thüringen")};
    return l;
}

WizardKalender::WizardKalender(QWidget* parent) : QWidget(parent) {
    Kalender = new QCalendarWidget(this);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    Kalender->setLocale(deutsch());
    Kalender->setFirstDayOfWeek(Qt::Monday);
    Kalender->setNavigationBarVisible(false);
    Kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QTextCharFormat wochenende;
    wochenende.setBackground(ui::color(ui::clYellow));
    wochenende.setForeground(ui::color(ui::clMaroon));
    Kalender->setWeekdayTextFormat(Qt::Saturday, wochenende);
    Kalender->setWeekdayTextFormat(Qt::Sunday, wochenende);

    cmbLand = new QComboBox(this);
    cmbLand->setObjectName(QStringLiteral("cmbLand"));
    cmbLand->addItems(Bundeslaender());
    lblMonat = new QLabel(this);
    lblMonat->setObjectName(QStringLiteral("lblMonat"));
    lblDatum = new QLabel(this);
    lblDatum->setObjectName(QStringLiteral("lblDatum"));
    lblFeiertag = new QLabel(this);
    lblFeiertag->setObjectName(QStringLiteral("lblFeiertag"));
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
    connect(Kalender, &QCalendarWidget::currentPageChanged, this, [this] { seiteFaerben(); });
    connect(cmbLand, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        seiteFaerben();
        labelsAktualisieren();
    });
    connect(btnJahrZurueck, &QPushButton::clicked, this, [this] { setDatum(datum().addYears(-1)); });
    connect(btnMonatZurueck, &QPushButton::clicked, this, [this] { setDatum(datum().addMonths(-1)); });
    connect(btnMonatVor, &QPushButton::clicked, this, [this] { setDatum(datum().addMonths(1)); });
    connect(btnJahrVor, &QPushButton::clicked, this, [this] { setDatum(datum().addYears(1)); });
    seiteFaerben();
    labelsAktualisieren();
}

QDate WizardKalender::datum() const {
    return Kalender->selectedDate();
}

void WizardKalender::setDatum(const QDate& d) {
    if (!d.isValid()) return;
    Kalender->setSelectedDate(d);
    Kalender->setCurrentPage(d.year(), d.month());
    seiteFaerben();
    labelsAktualisieren();
}

int WizardKalender::land() const {
    return cmbLand->currentIndex();
}

void WizardKalender::setLand(int l) {
    cmbLand->setCurrentIndex(l);
}

void WizardKalender::seiteFaerben() {
    // The visible page spans at most six weeks around the shown month.
    Kalender->setDateTextFormat(QDate(), QTextCharFormat());
    const QDate erster(Kalender->yearShown(), Kalender->monthShown(), 1);
    QTextCharFormat feiertag;
    feiertag.setBackground(ui::color(ui::clLime));
    feiertag.setForeground(ui::color(ui::clRed));
    for (QDate d = erster.addDays(-7); d <= erster.addDays(45); d = d.addDays(1))
        if (!Feiertag(d, land()).isEmpty()) Kalender->setDateTextFormat(d, feiertag);
}

void WizardKalender::labelsAktualisieren() {
    const QDate d = datum();
    const QDate seite(Kalender->yearShown(), Kalender->monthShown(), 1);
    lblMonat->setText(deutsch().toString(seite, QStringLiteral("MMMM yyyy")));
    lblDatum->setText(deutsch().toString(d, QStringLiteral("dddd, dd. MMMM yyyy")));
    const QString name = Feiertag(d, land());
    lblFeiertag->setText(name);
    QPalette p = lblFeiertag->palette();
    p.setColor(QPalette::Window, name.isEmpty() ? ui::color(15400169) : ui::color(ui::clLime));
    lblFeiertag->setPalette(p);
}
