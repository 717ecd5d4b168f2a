#include "platform/HttpPost.h"

#include <QPointer>

#include "platform/NestedWait.h"
#include "platform/ProgramModule.h"

namespace {

HttpPoster& poster() {
    static HttpPoster p;
    return p;
}

// The module that holds the real network post: loaded by the first post, so
// that the network libraries are not loaded at every start of the program.
using NetworkPostFn = void (*)(const HttpPostRequest&, QObject*, HttpPostDone*);

ProgramModule& networkModule() {
    static ProgramModule module(QStringLiteral("quorend-net.so"), QStringLiteral("network"), "quorendNetworkPost");
    return module;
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

void setNetworkModule(const QString& path) { networkModule().setPath(path); }

void networkPost(const HttpPostRequest& request, QObject* context, HttpPostDone done) {
    QString error;
    if (const auto post = networkModule().function<NetworkPostFn>(&error)) {
        post(request, context, &done);
        return;
    }
    // Without the module the post fails as one that found no network does:
    // the answer comes later, never while the caller is still sending.
    if (!context) return;
    QMetaObject::invokeMethod(
        context, [done = std::move(done), error] { done({false, error, 0}); }, Qt::QueuedConnection);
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
