#pragma once
// A small HTTP server on 127.0.0.1 for the tests of downloads: fixed answers per path, recorded
// requests, and answers that break off (a truncated body) or carry an error status.
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace nettest {

class HttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // The connection closes after this many body bytes although Content-Length announces all.
        int cutAfter = -1;
        // Without Content-Length the body ends where the connection closes.
        bool withLength = true;
    };
    struct Request {
        QByteArray method, path, accept, userAgent;
    };

    HttpServer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                serve(s);
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    void set(const QByteArray& path, const QByteArray& body, int status = 200) {
        m_answers[path] = {status, body, -1};
    }
    void set(const QByteArray& path, const Answer& a) { m_answers[path] = a; }
    void clear() { m_answers.clear(); }

    QList<Request> requests;
    QList<QByteArray> paths() const {
        QList<QByteArray> r;
        for (const Request& q : requests)
            r << q.path;
        return r;
    }

    // A port on which nothing listens.
    static quint16 closedPort() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        const quint16 p = s.serverPort();
        s.close();
        return p;
    }

private:
    void serve(QTcpSocket* s) {
        auto* buffer = new QByteArray;
        QObject::connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
            delete buffer;
            s->deleteLater();
        });
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            const int end = int(buffer->indexOf("\r\n\r\n"));
            if (end < 0) return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->clear();
            Request q;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            q.method = first.value(0);
            q.path = first.value(1);
            for (const QByteArray& l : lines.mid(1)) {
                const int colon = int(l.indexOf(':'));
                const QByteArray name = l.left(colon).trimmed().toLower(), value = l.mid(colon + 1).trimmed();
                if (name == "accept") q.accept = value;
                if (name == "user-agent") q.userAgent = value;
            }
            requests << q;
            const Answer a = m_answers.value(q.path, Answer{404, "not found", -1});
            QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) +
                              (a.status < 300 ? " OK" : " Error") +
                              "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n" +
                              (a.withLength ? "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n"
                                            : QByteArray()) +
                              "\r\n";
            s->write(head);
            s->write(a.cutAfter >= 0 ? a.body.left(a.cutAfter) : a.body);
            s->flush();
            s->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
};

} // namespace nettest
