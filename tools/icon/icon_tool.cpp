// Writes the program's icon as a PNG file: zeltra_icon FILE SIZE.
#include "platform/ui/program_icon.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zeltra_icon FILE SIZE\n");
        return 2;
    }
    const int size = QByteArray(argv[2]).toInt();
    if (size < 16 || !ui::programIcon(size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "zeltra_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
