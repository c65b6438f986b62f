/*
 * Turns images into JPEG data and back through libjpeg, working in memory, with file access kept
 * in the thin save and load functions. Both directions install the same error handling: an error
 * inside libjpeg jumps back to the setjmp point of the running function, which cleans up and
 * returns an empty result. Callers therefore see failure as an empty byte array, a null image or
 * false.
 */
#include "matchreports/graphic/jpeg_file.h"

#include "platform/text/file_writer.h"
#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace bericht {
namespace {

// libjpeg reports errors through error_exit, which must not return: jump back to the caller.
struct Fehler {
    // Must stay the first member: libjpeg hands back a pointer to this part, and fehlerAus casts
    // it to the whole Fehler.
    jpeg_error_mgr pub;
    std::jmp_buf ruecksprung;
};

void fehlerAus(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Fehler*>(cinfo->err)->ruecksprung, 1);
}

// Replaces libjpeg's default, which prints the message to stderr.
void keineMeldung(j_common_ptr) {}

} // namespace

QByteArray jpegDaten(const QImage& bild, int quality) {
    if (bild.isNull()) return {};
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    Fehler err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = fehlerAus;
    err.pub.output_message = keineMeldung;
    unsigned char* puffer = nullptr;
    unsigned long groesse = 0;
    // Set before the first libjpeg call, since jpeg_create_compress can already fail; the zeroed
    // cinfo makes the destroy call harmless even then.
    if (setjmp(err.ruecksprung)) {
        jpeg_destroy_compress(&cinfo);
        std::free(puffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &puffer, &groesse);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, qBound(0, quality, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW zeile = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &zeile, 1);
    }
    // Flushes the remaining data and sets the final size, so the buffer may be read only after it.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray daten(reinterpret_cast<const char*>(puffer), qsizetype(groesse));
    std::free(puffer);
    return daten;
}

bool jpegSpeichern(const QImage& bild, const QString& pfad, int quality) {
    const QByteArray daten = jpegDaten(bild, quality);
    if (daten.isEmpty()) return false;
    return text::writeFile(pfad, daten);
}

QImage jpegAusDaten(const QByteArray& daten) {
    if (daten.size() < 4) return {};
    jpeg_decompress_struct cinfo{};
    Fehler err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = fehlerAus;
    err.pub.output_message = keineMeldung;
    // Kept outside the jump so that it is valid after longjmp.
    QImage* volatile bild = new QImage;
    if (setjmp(err.ruecksprung)) {
        jpeg_destroy_decompress(&cinfo);
        delete bild;
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(daten.constData()),
                 (unsigned long)daten.size());
    jpeg_read_header(&cinfo, TRUE);
    // Must come after jpeg_read_header, which sets the default, and before jpeg_start_decompress;
    // grey pictures then also arrive with the three bytes per pixel that Format_RGB888 rows hold.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *bild = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    if (bild->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        delete bild;
        return {};
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW zeile = bild->scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &zeile, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    QImage ergebnis = std::move(*bild);
    delete bild;
    return ergebnis;
}

QImage jpegLaden(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return jpegAusDaten(f.readAll());
}

} // namespace bericht
