/*
 * Fetches one address into a file and makes the caller wait in a local event loop. Arriving data
 * passes through take(), which writes it up to the size bound. A body over the bound, a failed
 * write, a refused redirect, the overall deadline and the cancel callback each set a flag and
 * abort the reply, which ends the loop. Flags, reply and byte count are then turned into one
 * status, and the file is kept only when that status is Ok.
 */
#include "platform/net/http.h"

#include "platform/text/file_writer.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cerrno>
#include <climits>

namespace net {

qint64 downloadDeadlineMs(qint64 bytes) {
    // A negative size means unknown and gets ten minutes. Otherwise it is one minute plus the time
    // at 4096 bytes a second: 4,096,000 bytes give 60,000 + 1,000,000 ms.
    if (bytes < 0) return 10 * 60 * 1000;
    return 60 * 1000 + bytes * 1000 / 4096;
}

Download download(const QUrl& url, const QString& path, const DownloadOptions& options) {
    Download d;
    const QString scheme = url.scheme().toLower();
    // Checked before the file is opened, because opening truncates: a refused address leaves an
    // existing file at the path as it was.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        d.status = Download::BadUrl;
        d.error = QStringLiteral("Ungültige Adresse: %1").arg(url.toString());
        return d;
    }
    text::OutFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        d.status = Download::CannotWrite;
        d.writeError = file.firstError;
        d.error = text::writeFailure(path, d.writeError);
        return d;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", options.accept);
    request.setHeader(QNetworkRequest::UserAgentHeader, options.userAgent);
    // Each redirect is checked: only to the host asked, and never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(options.timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // The network thread reads no further ahead than this: once the body is cut off at its bound,
    // the transfer ends there instead of running on into the buffer.
    reply->setReadBufferSize(64 * 1024);
    bool redirectRefused = false;
    QUrl refusedTarget;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& target) {
        const QUrl next = url.resolved(target);
        const bool sameHost = next.host().compare(url.host(), Qt::CaseInsensitive) == 0;
        const bool downgrade = scheme == QLatin1String("https") && next.scheme().toLower() != scheme;
        const QString nextScheme = next.scheme().toLower();
        if (sameHost && !downgrade &&
            (nextScheme == QLatin1String("http") || nextScheme == QLatin1String("https"))) {
            emit reply->redirectAllowed();
            return;
        }
        redirectRefused = true;
        refusedTarget = next;
        reply->abort();
    });

    // The most the body may have: the size it must have, else the caller's bound.
    qint64 bound = options.expectedSize >= 0 ? options.expectedSize : options.maxSize;
    // With both given, the smaller one counts: expected 500 and maximum 300 give 300. With
    // neither, the bound stays negative and nothing is cut off.
    if (options.expectedSize >= 0 && options.maxSize >= 0) bound = qMin(bound, options.maxSize);
    bool writeFailed = false;
    bool tooLong = false;
    auto take = [&](const QByteArray& chunk) {
        if (writeFailed || tooLong || chunk.isEmpty()) return;
        qint64 n = chunk.size();
        // A body of exactly the bound passes. With a bound of 1000 and 900 bytes taken, a chunk of
        // 300 is cut to 100 and the body counts as too long.
        if (bound >= 0 && d.bytes + n > bound) {
            n = bound - d.bytes;
            tooLong = true;
        }
        if (file.write(chunk.constData(), n) != n) writeFailed = true;
        d.bytes += n;
        if (writeFailed || tooLong) reply->abort();
    };
    // The transfer timeout starts again with every byte; this one does not.
    bool timedOut = false, cancelled = false;
    const qint64 deadline = options.deadlineMs >= 0 ? options.deadlineMs : downloadDeadlineMs(bound);
    QTimer overall;
    overall.setSingleShot(true);
    QObject::connect(&overall, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    overall.start(int(qMin<qint64>(deadline, INT_MAX)));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, reply, [&] {
        if (!cancelled && options.cancelled && options.cancelled()) {
            cancelled = true;
            reply->abort();
        }
    });
    if (options.cancelled) poll.start(100);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] { take(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not emit the signal again, and the loop would never
    // end. User input is held back meanwhile, but timers and network events still run.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Takes what came after the last readyRead; take() ignores it if the body was already cut off
    // or a write failed.
    if (reply->isOpen()) take(reply->readAll());
    // Buffered data may fail to reach the file only now, so this comes before the status is
    // chosen.
    if (!file.flush()) writeFailed = true;
    file.close();

    d.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    overall.stop();
    poll.stop();
    // The flags are asked first: an abort also leaves an error in the reply, which would otherwise
    // be reported as a network failure or a truncated file.
    if (cancelled) {
        d.status = Download::Cancelled;
        d.error = QStringLiteral("Vom Benutzer abgebrochen");
    } else if (timedOut) {
        d.status = Download::TimedOut;
        d.error = QStringLiteral("Die Datei kam nicht innerhalb von %1 s vollständig an")
                      .arg((deadline + 999) / 1000);
    } else if (redirectRefused) {
        d.status = Download::BadUrl;
        d.error = QStringLiteral("Weiterleitung zu einem anderen Server abgelehnt: %1")
                      .arg(refusedTarget.toString());
    } else if (writeFailed) {
        d.status = Download::CannotWrite;
        d.writeError = file.firstError ? file.firstError : EIO;
        d.error = text::writeFailure(path, d.writeError);
    } else if (tooLong) {
        // WrongSize only if the expected size was the bound that was hit; a smaller maxSize gives
        // TooLarge.
        d.status = options.expectedSize >= 0 && bound == options.expectedSize ? Download::WrongSize
                                                                              : Download::TooLarge;
        d.error = QStringLiteral("Mehr als %1 Bytes empfangen").arg(bound);
    } else if (reply->error() != QNetworkReply::NoError && (d.httpStatus < 200 || d.httpStatus >= 300)) {
        // Status 0 means that no HTTP answer arrived; a 404 becomes HttpError.
        d.status = d.httpStatus ? Download::HttpError : Download::NetworkError;
        d.error = d.httpStatus ? QStringLiteral("HTTP %1").arg(d.httpStatus) : reply->errorString();
    } else if (reply->error() != QNetworkReply::NoError) {
        // The answer began with a 2xx status and then failed, so the file may hold part of the
        // body.
        d.status = Download::Truncated;
        d.error = reply->errorString();
    } else if (d.httpStatus < 200 || d.httpStatus >= 300) {
        d.status = Download::HttpError;
        d.error = QStringLiteral("HTTP %1").arg(d.httpStatus);
    } else if (length.isValid() && length.toLongLong() != d.bytes) {
        d.status = Download::Truncated;
        d.error = QStringLiteral("%1 von %2 Bytes empfangen").arg(d.bytes).arg(length.toLongLong());
    } else if (options.expectedSize >= 0 && options.expectedSize != d.bytes) {
        // Only too few bytes can get here, since a surplus was stopped at the bound.
        d.status = Download::WrongSize;
        d.error = QStringLiteral("%1 Bytes empfangen, %2 erwartet").arg(d.bytes).arg(options.expectedSize);
    } else {
        d.status = Download::Ok;
    }
    // Runs after close(), since Windows does not remove a file that is still open.
    if (!d.ok()) QFile::remove(path);
    return d;
}

} // namespace net
