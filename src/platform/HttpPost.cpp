#include "platform/HttpPost.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include "platform/NestedWait.h"

namespace {

HttpPoster& poster() {
    static HttpPoster p;
    return p;
}

// The answer's text in the character set its Content-Type names (UTF-8 when
// it names none or one this platform does not know).
QString replyText(QNetworkReply* reply, const QByteArray& body) {
    const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    for (const QByteArray& part : type.split(';')) {
        const QByteArray p = part.trimmed();
        if (!p.toLower().startsWith("charset=")) continue;
        QByteArray name = p.mid(8).trimmed();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) name = name.mid(1, name.size() - 2);
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

}  // namespace

void httpPost(const HttpPostRequest& request, QObject* context, HttpPostDone done) {
    if (!poster()) {
        networkPost(request, context, std::move(done));
        return;
    }
    const QPointer<QObject> alive(context);
    HttpPostReply reply;
    {
        // A scripted answer comes while its caller is still in the middle of
        // a command: the exam clock finishes its work once it has returned.
        const nestedwait::Scope answering;
        try {
            reply = poster()(request);
        } catch (const std::exception& e) {
            reply = {false, QString::fromUtf8(e.what()), 0};
        }
    }
    if (alive) done(reply);
}

HttpPoster setHttpPoster(HttpPoster p) {
    HttpPoster old = std::move(poster());
    poster() = std::move(p);
    return old;
}

void networkPost(const HttpPostRequest& request, QObject* context, HttpPostDone done) {
    // The manager belongs to the caller: when the caller goes, the manager
    // goes with it and takes the unanswered post along.
    auto* manager = new QNetworkAccessManager(context);
    QNetworkRequest req(request.url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    QNetworkReply* reply = manager->post(req, request.body);
    // The longest wait for the whole answer; past it the post is given up.
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit->start(request.timeoutMs);
    const int timeoutMs = request.timeoutMs;
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, timeoutMs, done = std::move(done)] {
        HttpPostReply out;
        if (reply->error() == QNetworkReply::OperationCanceledError) {
            out.text = QStringLiteral("No answer within %1 ms").arg(timeoutMs);
        } else {
            out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray body = reply->readAll();
            out.ok = reply->error() == QNetworkReply::NoError && out.status >= 200 && out.status < 300;
            out.text = out.ok ? replyText(reply, body) : reply->errorString();
        }
        manager->deleteLater();
        done(out);
    });
}
