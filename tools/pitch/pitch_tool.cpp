// Draws the default pitch picture of the graphic match report into the file given as argument.
#include "matchreports/graphic/jpeg_file.h"
#include "matchreports/graphic/pitch.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeltra_pitch OUTPUT.JPG\n");
        return 2;
    }
    if (!bericht::jpegSpeichern(bericht::platzBild(), QString::fromLocal8Bit(argv[1]), 85)) {
        std::fprintf(stderr, "zeltra_pitch: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
