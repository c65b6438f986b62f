#pragma once
// HTTP download into a file. One thread: the call blocks while a local event loop runs, so the
// window that started it keeps painting.
//
//   const net::Download d = net::download(QUrl("http://host/U_ZT6/TEST.CSV"), tempPath);
//   if (!d.ok()) ...   // d.error says why; a partial file is removed
#include <QString>
#include <QUrl>

#include <functional>

namespace net {

struct DownloadOptions {
    // The request headers of the program's HTTP client.
    QByteArray accept = "text/html, */*";
    QByteArray userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    // No data for this long ends the download (milliseconds).
    int timeoutMs = 30000;
    // The whole download ends after this long (milliseconds), however slowly data keep coming;
    // -1: downloadDeadlineMs of the size bound.
    qint64 deadlineMs = -1;
    // Asked while the download runs; true ends it as Cancelled.
    std::function<bool()> cancelled;
    // The size the body must have; -1 when unknown. The body is cut off there.
    qint64 expectedSize = -1;
    // A body longer than this is cut off and refused; -1 for no bound beyond expectedSize.
    qint64 maxSize = -1;
};

struct Download {
    enum Status {
        Ok,
        CannotWrite,
        NetworkError,
        HttpError,
        Truncated,
        WrongSize,
        BadUrl,
        TooLarge,
        TimedOut,
        Cancelled
    };
    Status status = NetworkError;
    int httpStatus = 0; // 0 when no response arrived
    qint64 bytes = 0;   // body bytes written
    QString error;      // for messages and tests
    int writeError = 0; // CannotWrite: the errno of the failed open or write
    bool ok() const { return status == Ok; }
};

// GETs `url` and writes the body into `path` (created anew, an existing file being replaced).
// Only a 2xx answer whose body arrived whole (Content-Length and the expected size, when given,
// match) counts; otherwise the file is removed. No more than the expected size (or maxSize) is
// ever written: a longer body is cut off there, the transfer aborted and the download refused.
// Only http and https URLs are fetched; a redirect is followed only to the same host (the update
// server's) and never from https to http, else the download fails as BadUrl.
Download download(const QUrl& url, const QString& path, const DownloadOptions& options = {});

// The overall time a download of at most `bytes` (-1: unknown) may take: a minute plus the time
// of the bytes at a slow line's 4 KB per second; ten minutes when the size is unknown.
qint64 downloadDeadlineMs(qint64 bytes);

} // namespace net
