#pragma once
// Posting a form to a web service and waiting for its answer.
//
// The caller is held until the answer arrives or the wait runs out: the post
// runs in a local event loop that takes no keyboard or mouse input, so the
// window that posts cannot be used meanwhile (timers, such as the exam clock,
// keep running). Every post goes through one seam so that tests can put their
// own in its place (see setHttpPoster).

#include <QByteArray>
#include <QString>
#include <QUrl>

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
    bool aborted = false;  // the wait was ended early (nestedwait::abortAll)
};

using HttpPoster = std::function<HttpPostReply(const HttpPostRequest&)>;

// Posts through the current poster.
HttpPostReply httpPost(const HttpPostRequest& request);
// Replaces the poster; returns the previous one. An empty one restores the
// real network.
HttpPoster setHttpPoster(HttpPoster poster);
// The real post over the network.
HttpPostReply networkPost(const HttpPostRequest& request);

// A value encoded as application/x-www-form-urlencoded requires: UTF-8,
// letters, digits and "*-._" as they stand, a blank as "+", every other byte
// as "%XX"; line breaks are sent as CR LF.
QByteArray formEncode(const QString& value);
