/*
 * Builds the whole about window in its constructor: the labels are created first, then version and
 * date are filled from the program file, and last the layouts take the widgets in. Nothing is
 * refreshed afterwards, so the window shows the file as it was when the window was constructed.
 */
#include "core/help/about_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/pictures.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setHilfeKontext(this, 1);

    ProgramIcon = new QLabel;
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    const QIcon icon = QApplication::windowIcon();
    // Without an application icon the help picture stands in. Otherwise 48 by 48 is the largest
    // size asked for; QIcon may deliver a smaller pixmap.
    ProgramIcon->setPixmap(icon.isNull() ? ui::buttonPicture(ui::pic::Hilfe) : icon.pixmap(48, 48));

    auto value = [](const char* name, const QString& text) {
        auto* l = new QLabel(text);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    ProductName = value("ProductName", QStringLiteral("ZELTRA"));
    Version = value("Version", QStringLiteral("6.0"));
    Datum = value("Datum", QString());

    const QString exe = ProgrammDateiPfad(ProgVerz + QStringLiteral("ZELTRA6.EXE"));
    Version->setText(DateiVersion(exe));
    const QDateTime date = DateiDatum(exe);
    // Without a valid file date the label keeps the empty text it was created with.
    if (date.isValid()) Datum->setText(date.date().toString(QStringLiteral("dd.MM.yyyy")));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Produktname")), 0, 0);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Version")), 1, 0);
    grid->addWidget(Version, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Datum")), 2, 0);
    grid->addWidget(Datum, 2, 1);
    grid->setColumnMinimumWidth(1, 120);

    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(grid);

    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();

    // The widgets were created without a parent. Nesting their layouts in this one, which belongs
    // to the window, makes them children of the window, and it deletes them with itself.
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addSpacing(8);
    l->addLayout(buttons);
    setMinimumSize(280, 150);
}
