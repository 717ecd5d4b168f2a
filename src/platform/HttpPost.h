#pragma once
// Posting a form to a web service; its answer is handed back when it comes.
//
// Nothing waits for the answer in a loop of its own: the post runs beside the
// program's own event loop, so the exam clock can end the exam (and close the
// window that posted, which gives the post up) at any moment. Every post goes
// through one seam so that tests can put their own in its place (see
// setHttpPoster); a scripted poster answers at once.

#include <QByteArray>
#include <QString>
#include <QUrl>

class QObject;

#include <functional>

struct HttpPostRequest {
    QUrl url;
    QByteArray contentType;
    QByteArray body;
    int timeoutMs = 30000;  // the longest wait for the whole answer
};

struct HttpPostReply {
    // False when no good answer came: the connection failed or was refused,
    // the service answered with an error status, or the wait ran out.
    bool ok = false;
    QString text;   // the answer's body (ok) or what went wrong (not ok)
    int status = 0; // the HTTP status, 0 when there was no answer
};

using HttpPostDone = std::function<void(const HttpPostReply&)>;
// A scripted poster: answers the request at once.
using HttpPoster = std::function<HttpPostReply(const HttpPostRequest&)>;

// Posts through the current poster and hands the answer to `done`, unless
// `context` is gone by then: the post belongs to `context` and is given up
// with it. A poster that throws counts as a failed post.
void httpPost(const HttpPostRequest& request, QObject* context, HttpPostDone done);
// Replaces the poster; returns the previous one. An empty one restores the
// real network.
HttpPoster setHttpPoster(HttpPoster poster);
// The real post over the network. It lives in a module of its own,
// quorend-net.so beside the program, loaded by the first post and kept: the
// network libraries are loaded only when feedback is sent. Without the module
// the post fails with the reason, answered as a failed post is.
void networkPost(const HttpPostRequest& request, QObject* context, HttpPostDone done);
// Where networkPost finds its module (programs not built beside it, such as
// the tests); empty: beside the running program.
void setNetworkModule(const QString& path);

// A value encoded as application/x-www-form-urlencoded requires: UTF-8,
// letters, digits and "*-._" as they stand, a blank as "+", every other byte
// as "%XX"; line breaks are sent as CR LF.
QByteArray formEncode(const QString& value);
