#include "platform/HttpPost.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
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

HttpPostReply httpPost(const HttpPostRequest& request) {
    const nestedwait::Scope waiting;
    return poster() ? poster()(request) : networkPost(request);
}

HttpPoster setHttpPoster(HttpPoster p) {
    HttpPoster old = std::move(poster());
    poster() = std::move(p);
    return old;
}

HttpPostReply networkPost(const HttpPostRequest& request) {
    QNetworkAccessManager manager;
    QNetworkRequest req(request.url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    QNetworkReply* reply = manager.post(req, request.body);

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    bool aborted = false;
    const nestedwait::Scope waiting([&] {
        aborted = true;
        loop.quit();
    });
    limit.start(request.timeoutMs);
    if (!reply->isFinished() && !aborted) loop.exec(QEventLoop::ExcludeUserInputEvents);
    limit.stop();

    HttpPostReply out;
    if (aborted && !reply->isFinished()) {
        reply->abort();
        out.aborted = true;
        out.text = QStringLiteral("The post was given up");
    } else if (timedOut && !reply->isFinished()) {
        reply->abort();
        out.text = QStringLiteral("No answer within %1 ms").arg(request.timeoutMs);
    } else {
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        out.ok = reply->error() == QNetworkReply::NoError && out.status >= 200 && out.status < 300;
        out.text = out.ok ? replyText(reply, body) : reply->errorString();
    }
    delete reply;
    return out;
}

QByteArray formEncode(const QString& value) {
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QByteArray encoded = text.toUtf8().toPercentEncoding("*", "~ ");
    encoded.replace("%20", "+");
    return encoded;
}
