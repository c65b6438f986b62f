#include "platform/net/http.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace net {

Download download(const QUrl& url, const QString& path, const DownloadOptions& options) {
    Download d;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        d.status = Download::BadUrl;
        d.error = QStringLiteral("Ungültige Adresse: %1").arg(url.toString());
        return d;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        d.status = Download::CannotWrite;
        d.error = file.errorString();
        return d;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", options.accept);
    request.setHeader(QNetworkRequest::UserAgentHeader, options.userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(options.timeoutMs);
    QNetworkReply* reply = manager.get(request);

    // The most the body may have: the size it must have, else the caller's bound.
    qint64 bound = options.expectedSize >= 0 ? options.expectedSize : options.maxSize;
    if (options.expectedSize >= 0 && options.maxSize >= 0) bound = qMin(bound, options.maxSize);
    bool writeFailed = false;
    bool tooLong = false;
    auto take = [&](const QByteArray& chunk) {
        if (writeFailed || tooLong || chunk.isEmpty()) return;
        qint64 n = chunk.size();
        if (bound >= 0 && d.bytes + n > bound) {
            n = bound - d.bytes;
            tooLong = true;
        }
        if (file.write(chunk.constData(), n) != n) writeFailed = true;
        d.bytes += n;
        if (writeFailed || tooLong) reply->abort();
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] { take(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    take(reply->readAll());
    if (!file.flush()) writeFailed = true;
    file.close();

    d.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (writeFailed) {
        d.status = Download::CannotWrite;
        d.error = file.errorString();
    } else if (tooLong) {
        d.status = options.expectedSize >= 0 && bound == options.expectedSize ? Download::WrongSize
                                                                              : Download::TooLarge;
        d.error = QStringLiteral("Mehr als %1 Bytes empfangen").arg(bound);
    } else if (reply->error() != QNetworkReply::NoError && (d.httpStatus < 200 || d.httpStatus >= 300)) {
        d.status = d.httpStatus ? Download::HttpError : Download::NetworkError;
        d.error = d.httpStatus ? QStringLiteral("HTTP %1").arg(d.httpStatus) : reply->errorString();
    } else if (reply->error() != QNetworkReply::NoError) {
        d.status = Download::Truncated;
        d.error = reply->errorString();
    } else if (d.httpStatus < 200 || d.httpStatus >= 300) {
        d.status = Download::HttpError;
        d.error = QStringLiteral("HTTP %1").arg(d.httpStatus);
    } else if (length.isValid() && length.toLongLong() != d.bytes) {
        d.status = Download::Truncated;
        d.error = QStringLiteral("%1 von %2 Bytes empfangen").arg(d.bytes).arg(length.toLongLong());
    } else if (options.expectedSize >= 0 && options.expectedSize != d.bytes) {
        d.status = Download::WrongSize;
        d.error = QStringLiteral("%1 Bytes empfangen, %2 erwartet").arg(d.bytes).arg(options.expectedSize);
    } else {
        d.status = Download::Ok;
    }
    if (!d.ok()) QFile::remove(path);
    return d;
}

} // namespace net
