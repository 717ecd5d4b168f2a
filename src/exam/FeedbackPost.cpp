/*
 * Builds the parts of the feedback POST: the encoded body, the target address and the default
 * subject.
 */
#include "exam/FeedbackPost.h"

#include "platform/Text.h"

QByteArray formEncode(const QString& value) {
    QString text = value;
    // Every kind of line break is first reduced to LF and then widened to CR LF, so "a\r\nb\rc"
    // becomes "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Qt's unreserved set is kept, with "*" added to it and "~" and the blank forced to be
    // encoded; %20 then becomes "+", so "a b~" becomes "a+b%7E".
    QByteArray encoded = text.toUtf8().toPercentEncoding("*", "~ ");
    encoded.replace("%20", "+");
    return encoded;
}

QByteArray feedbackBody(const FeedbackFields& f) {
    QByteArray out("XML=");
    const std::pair<const char*, const QString*> fields[] = {
        {"&from=", &f.from}, {"&to=", &f.to}, {"&sub=", &f.sub}, {"&body=", &f.body}};
    for (const auto& [name, value] : fields) out += name + formEncode(trimBlanks(*value));
    return out;
}

QUrl feedbackUrl(const QString& endpoint) {
    QUrl url = QUrl::fromUserInput(endpoint);
    // The setting's path, query and fragment are replaced; the rest of the address stays.
    url.setPath(QStringLiteral("/Feedback.php"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QString feedbackSubject(int qid, const QString& examName) {
    return QStringLiteral("Question Number. ") + QString::number(qid) + QStringLiteral(" (") + examName +
           QLatin1Char(')');
}
