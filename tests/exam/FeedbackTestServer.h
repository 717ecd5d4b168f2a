/*
 * Accepts loopback connections on a port the system picks, collects each socket's bytes until a
 * full header and the body that Content-Length announces have arrived, and appends the parsed
 * request to `received`. It then either writes one reply built from the public fields `status`,
 * `reason`, `contentType` and `replyBody` and closes, or, in Silent mode, leaves the socket open
 * unanswered. Tests set those fields, call listen() before endpoint(), and pump the event loop
 * with handleEventsUntil while the client posts.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the feedback tests: it reads one
// request at a time and answers with a set status and text, or keeps the
// connection open and never answers.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

// Handles events (the server's and the post's) until `done` holds, for at
// most `ms` milliseconds; whether it holds.
inline bool handleEventsUntil(const std::function<bool()>& done, int ms = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QTest::qWait(10);
    // Checked once more after the loop, so a condition that turns true in the last wait still
    // counts.
    return done();
}

class FeedbackTestServer : public QObject {
public:
    enum class Mode { Answer, Silent };

    struct Request {
        QByteArray requestLine;  // "POST /Feedback.php HTTP/1.1"
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const {
            for (const auto& [n, v] : headers)
                if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
            return {};
        }
    };

    FeedbackTestServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can cover several pending sockets, so all of them are
            // taken.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                m_sockets << s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            }
        });
    }

    // Port 0 lets the system choose a free port, which port() reads afterwards.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    Mode mode = Mode::Answer;
    int status = 200;
    QByteArray reason = "OK";
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray replyBody;
    QList<Request> received;

private:
    void read(QTcpSocket* s) {
        // operator[] creates an empty buffer the first time a socket is seen.
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype headerEnd = buf.indexOf("\r\n\r\n");
        // Without the blank line the bytes stay in the buffer for the next readyRead.
        if (headerEnd < 0) return;
        Request r;
        // Splitting on '\n' leaves a '\r' on each line, which trimmed() removes.
        const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
        r.requestLine = lines.value(0).trimmed();
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            r.headers.append({name, value});
            // A missing or non-numeric Content-Length leaves 0, so the body is taken as empty.
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
        }
        // For example, headerEnd 100 and length 20 need at least 124 bytes, counting the four-byte
        // separator.
        if (buf.size() < headerEnd + 4 + length) return;  // the body is still coming
        r.body = buf.mid(headerEnd + 4, length);
        // Clearing the buffer lets the next request on this socket start from scratch.
        buf.clear();
        received << r;
        // The request is still recorded, so a test can see that it arrived.
        if (mode == Mode::Silent) return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
        out += "Content-Type: " + contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(replyBody.size()) + "\r\n";
        out += "Connection: close\r\n\r\n" + replyBody;
        s->write(out);
        // Matches the Connection: close header; the socket closes once the reply has been written.
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
