#pragma once
// A small HTTP server on 127.0.0.1 for the tests of downloads: fixed answers per path, recorded
// requests, and answers that break off (a truncated body), carry an error status or redirect.
// EndlessServer sends a body without end from a thread of its own, as fast as the socket takes it.
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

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
        // A redirect: the Location header of a 3xx answer.
        QByteArray location;
        // Above 0: the body goes out one byte per this many milliseconds, as a stalling server.
        int trickleMs = 0;
    };
    // An answer with only these fields set, the others at their defaults.
    static Answer answer(int status, const QByteArray& body, int cutAfter = -1) {
        Answer a;
        a.status = status;
        a.body = body;
        a.cutAfter = cutAfter;
        return a;
    }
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
        m_answers[path] = answer(status, body);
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
            const Answer a = m_answers.value(q.path, answer(404, "not found"));
            const bool length = a.withLength;
            QByteArray head =
                "HTTP/1.1 " + QByteArray::number(a.status) + (a.status < 300 ? " OK" : " Error") +
                "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n" +
                (length ? "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n" : QByteArray()) +
                (a.location.isEmpty() ? QByteArray() : "Location: " + a.location + "\r\n") + "\r\n";
            s->write(head);
            if (a.trickleMs > 0) {
                auto* t = new QTimer(s);
                auto* rest = new QByteArray(a.body);
                QObject::connect(s, &QObject::destroyed, [rest] { delete rest; });
                QObject::connect(t, &QTimer::timeout, s, [s, t, rest] {
                    if (rest->isEmpty()) {
                        t->stop();
                        s->disconnectFromHost();
                        return;
                    }
                    s->write(rest->left(1));
                    rest->remove(0, 1);
                });
                t->start(a.trickleMs);
                return;
            }
            s->write(a.cutAfter >= 0 ? a.body.left(a.cutAfter) : a.body);
            s->flush();
            s->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
};

// Answers every connection with 200 and a body that never ends, until the client closes it.
class EndlessServer {
public:
    EndlessServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~EndlessServer() {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // Body bytes the client's side took before it closed the connection.
    qint64 sent() const { return m_sent; }

private:
    void run() {
        const int c = ::accept(m_listen, nullptr, nullptr);
        if (c < 0) return;
        char request[4096];
        (void)::recv(c, request, sizeof request, 0);
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                "Connection: close\r\n\r\n";
        (void)::send(c, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        const QByteArray chunk(64 * 1024, 'e');
        while (!m_stop) {
            const ssize_t n = ::send(c, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
            if (n <= 0) break;
            m_sent += n;
        }
        ::close(c);
    }
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};

} // namespace nettest
