/*
 * Tests the feedback dialog and its sending path: setting defaults and timeout parsing, the fields
 * filled on load, the checks run on Send, the filters on both input boxes, the form-encoded body
 * and URL, and the handling of replies. Most tests replace the HTTP poster with a lambda that
 * records each request and either returns seamReply or throws. useNetwork clears that seam and
 * points the settings at a local FeedbackTestServer for the tests that post for real. A send that
 * reaches the poster shows the reply or the one fixed error and then closes the dialog, unless the
 * clock has closed it first.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <stdexcept>

#include "FeedbackTestServer.h"
#include "common/ProgramFixture.h"
#include "exam/FeedbackPost.h"
#include "exam/frmfeedback.h"
#include "platform/HttpPost.h"
#include "platform/Settings.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// The single text shown for every failed send: a failed reply, a thrown error, an HTTP error
// status, a refused connection, no answer in time, or no network module.
const QString kSendError = QStringLiteral("Error while sending or please check your internet connection");

// The fields of a form-encoded body, decoded.
QMap<QString, QString> decodeForm(const QByteArray& body) {
    QMap<QString, QString> out;
    // Each '&'-separated pair is split at its first '='. The key is the part before it; the value
    // is the part after it.
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        QByteArray value = pair.mid(eq + 1);
        // '+' becomes a space before percent-decoding, so an encoded %2B comes back as a literal
        // '+' and not as a space.
        value.replace('+', ' ');
        out.insert(QString::fromUtf8(pair.left(eq)), QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return out;
}

}  // namespace

class FeedbackTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Question 57 and this exam name make up the subject line that every expected body below
        // contains.
        gintCurQId = 57;
        gstrExamName = QStringLiteral("TNE-201 Practice Tests");
        // Records every request. It throws when seamThrows is set and returns seamReply otherwise.
        m_previous = setHttpPoster([this](const HttpPostRequest& r) {
            posted << r;
            if (seamThrows) throw std::runtime_error("no socket");
            return seamReply;
        });
    }
    // Puts back the poster saved in SetUp, even when a test replaced the seam again on its own.
    void TearDown() override {
        setHttpPoster(std::move(m_previous));
        ProgramFixture::TearDown();
    }

    // Opens the dialog modally and fills its two boxes.
    frmfeedback* openAndFill(const QString& from, const QString& message) {
        // Opens the dialog modally first; the Close after a send relies on the modal callback.
        frmfeedback* w = forms::get<frmfeedback>();
        forms::showModal(w);
        child<QLineEdit>(w, "txtfromaddr")->setText(from);
        child<QPlainTextEdit>(w, "txtmessage")->setPlainText(message);
        return w;
    }

    // Sends through the real network with the given server settings.
    void useNetwork(const QString& endpoint, double timeoutSeconds) {
        // An empty poster leaves sending to the real network path, as the HTTP tests show.
        setHttpPoster({});
        writeSetting(QStringLiteral("feedback/endpoint"), endpoint);
        writeSetting(QStringLiteral("feedback/timeout"), timeoutSeconds);
    }

    QList<HttpPostRequest> posted;
    // Default reply: success, shown as received.
    HttpPostReply seamReply{true, QStringLiteral("Thank you"), 200};
    bool seamThrows = false;

private:
    HttpPoster m_previous;
};

TEST_F(FeedbackTest, SettingsHaveDefaults) {
    EXPECT_EQ(settings::feedbackEndpoint(), "http://feedback.quorend.example");
    EXPECT_EQ(settings::feedbackRecipient(), "feedback@quorend.example");
    EXPECT_EQ(settings::feedbackTimeoutMs(), 30000);

    struct Case {
        QString timeout;
        int ms;
    };
    // The timeout setting is in seconds: "0.25" gives 250 ms and "12" gives 12000 ms. Zero, a
    // negative value or text that is not a number falls back to the 30000 ms default.
    const Case timeouts[] = {{"0.25", 250}, {"12", 12000}, {"0", 30000}, {"-3", 30000}, {"soon", 30000}};
    for (const Case& c : timeouts) {
        writeSetting(QStringLiteral("feedback/timeout"), c.timeout);
        EXPECT_EQ(settings::feedbackTimeoutMs(), c.ms) << c.timeout.toStdString();
    }
    writeSetting(QStringLiteral("feedback/recipient"), QStringLiteral("desk@training.example"));
    EXPECT_EQ(settings::feedbackRecipient(), "desk@training.example");
    // Writing a setting creates the ini file in the fixture's folder.
    EXPECT_TRUE(QFile::exists(file("Quorend.ini")));
}

TEST_F(FeedbackTest, LoadFillsSubjectAndRecipient) {
    writeSetting(QStringLiteral("feedback/recipient"), QStringLiteral("desk@training.example"));
    frmfeedback* w = forms::get<frmfeedback>();
    EXPECT_EQ(w->windowTitle(), "Feedback");
    auto* subject = child<QLineEdit>(w, "txtsubject");
    auto* to = child<QLineEdit>(w, "txttoaddr");
    // The subject is built from gintCurQId and gstrExamName. The recipient comes from the setting
    // written above.
    EXPECT_EQ(subject->text(), "Question Number. 57 (TNE-201 Practice Tests)");
    EXPECT_EQ(to->text(), "desk@training.example");
    EXPECT_TRUE(subject->isReadOnly());
    EXPECT_TRUE(to->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(w, "txtfromaddr")->text().isEmpty());
}

TEST_F(FeedbackTest, ChecksRunInOrderAndStopAtTheFirstFailure) {
    struct Case {
        const char* what;
        QString from, message;
        QString shown;
        MsgIcon icon;
        QString fromAfter;
        const char* focus;
    };
    // The checks run from address, then the '@' in it, then the message. An address without '@' is
    // cleared, has no icon and keeps the focus; a missing message keeps the address and moves the
    // focus to the message box.
    const Case cases[] = {
        {"nothing filled", "", "", "Please enter the from address", MsgIcon::Information, "", "txtfromaddr"},
        {"no from", "", "The answer is wrong", "Please enter the from address", MsgIcon::Information, "",
         "txtfromaddr"},
        {"from without @", "me.example.org", "", "Invalid email id", MsgIcon::None, "", "txtfromaddr"},
        {"no message", "me@example.org", "", "Please enter the message body", MsgIcon::Information,
         "me@example.org", "txtmessage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        frmfeedback* w = openAndFill(c.from, c.message);
        w->cmdsend_Click();
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.last().text, c.shown);
        EXPECT_EQ(msgs.last().icon, c.icon);
        EXPECT_TRUE(msgs.last().title.isEmpty());
        EXPECT_EQ(child<QLineEdit>(w, "txtfromaddr")->text(), c.fromAfter);
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), c.focus);
        EXPECT_TRUE(forms::isLoaded<frmfeedback>());
        // Unloaded each time, so the next case's get builds a fresh dialog.
        forms::unload(w);
        processEvents();
    }
    // No failed check reaches the poster.
    EXPECT_TRUE(posted.isEmpty());

    // "@" alone passes the address check; blanks pass the message check (the
    // trimming comes with the body).
    msgs.clear();
    openAndFill("@", "   ")->cmdsend_Click();
    ASSERT_EQ(posted.size(), 1);
    // The trimmed blank message gives an empty body field, and the recipient is the default one.
    EXPECT_TRUE(posted[0].body.endsWith("&from=%40&to=feedback%40quorend.example"
                                        "&sub=Question+Number.+57+%28TNE-201+Practice+Tests%29&body="));
    EXPECT_EQ(msgs.texts(), QStringList{"Thank you"});
}

TEST_F(FeedbackTest, FromBoxTakesAddressCharactersOnly) {
    frmfeedback* w = forms::get<frmfeedback>();
    auto* from = child<QLineEdit>(w, "txtfromaddr");
    QTest::keyClicks(from, "Jo Smith+#1_a-b.c@Net!");
    // Letters, digits, '_', '-', '.' and '@' are kept, while the space, '+', '#' and '!' are
    // dropped.
    EXPECT_EQ(from->text(), "JoSmith1_a-b.c@Net");
    QTest::keyClick(from, Qt::Key_Backspace);
    EXPECT_EQ(from->text(), "JoSmith1_a-b.c@Ne");
    from->setCursorPosition(2);
    from->insert("x y;z");  // pasted text is filtered too
    EXPECT_EQ(from->text(), "JoxyzSmith1_a-b.c@Ne");
    // Only "xyz" went in at position 2, so the cursor is at 2 + 3 = 5.
    EXPECT_EQ(from->cursorPosition(), 5);
    // A non-ASCII letter is not an address character and is rejected whole.
    from->insert(QString::fromUtf8("é"));
    EXPECT_EQ(from->text(), "JoxyzSmith1_a-b.c@Ne");
}

TEST_F(FeedbackTest, MessageTakesAtMostAThousandCharacters) {
    frmfeedback* w = forms::get<frmfeedback>();
    auto* message = child<QPlainTextEdit>(w, "txtmessage");
    message->insertPlainText(QString(990, QLatin1Char('a')));
    message->insertPlainText(QStringLiteral("0123456789"));
    // 990 + 10 fills the box to exactly 1000 characters.
    EXPECT_EQ(message->toPlainText().size(), 1000);
    // Once the box is full, both inserted and typed text are dropped.
    message->insertPlainText(QStringLiteral("more"));
    QTest::keyClicks(message, "z");
    EXPECT_EQ(message->toPlainText(), QString(990, QLatin1Char('a')) + "0123456789");

    // Pasting into the middle keeps the start and the end of what was there.
    QTextCursor cursor = message->textCursor();
    cursor.setPosition(5);
    message->setTextCursor(cursor);
    // The box is full, so nothing of "XY" goes in, and no text is pushed out at the end.
    message->insertPlainText(QStringLiteral("XY"));
    EXPECT_EQ(message->toPlainText(), QString(990, QLatin1Char('a')) + "0123456789");

    message->setPlainText(QStringLiteral("short"));
    message->moveCursor(QTextCursor::End);
    message->insertPlainText(QString(2000, QLatin1Char('b')));
    // Only as much of the paste as fits is kept: 1000 - 5 = 995 characters from its start.
    EXPECT_EQ(message->toPlainText(), QStringLiteral("short") + QString(995, QLatin1Char('b')));
}

TEST_F(FeedbackTest, BodyIsTrimmedAndFormEncoded) {
    struct Case {
        const char* what;
        FeedbackFields in;
        QByteArray body;
    };
    // The fields come in the order XML, from, to, sub, body, with XML always empty. Spaces become
    // '+'; '+', '=', '&', '%', '~' and UTF-8 bytes are percent-encoded; '*', '-', '.' and '_' stay
    // as they are. Every line break is sent as CR LF.
    const Case cases[] = {
        {"blanks trimmed",
         {"  me@example.org ", "feedback@quorend.example", " Question Number. 5 (Net) ", "  too hard  "},
         "XML=&from=me%40example.org&to=feedback%40quorend.example&sub=Question+Number.+5+%28Net%29"
         "&body=too+hard"},
        {"plus, ampersand, equals", {"a+b@x.org", "t@q", "s", "1+1=2 & 3%"},
         "XML=&from=a%2Bb%40x.org&to=t%40q&sub=s&body=1%2B1%3D2+%26+3%25"},
        {"non-ASCII", {"m@x", "t@q", "Frage (Prüfung)", "Grüße ✓"},
         "XML=&from=m%40x&to=t%40q&sub=Frage+%28Pr%C3%BCfung%29&body=Gr%C3%BC%C3%9Fe+%E2%9C%93"},
        {"line breaks as CR LF", {"m@x", "t@q", "s", "one\ntwo\r\nthree"},
         "XML=&from=m%40x&to=t%40q&sub=s&body=one%0D%0Atwo%0D%0Athree"},
        {"blanks only, marks kept", {"m@x", "t@q", "*-._~", "   "}, "XML=&from=m%40x&to=t%40q&sub=*-._%7E&body="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray body = feedbackBody(c.in);
        EXPECT_EQ(body, c.body);
        // What the service decodes is the trimmed text.
        const auto fields = decodeForm(body);
        // QMap sorts its keys, and uppercase comes before lowercase, so "XML" is first.
        EXPECT_EQ(fields.keys(), (QStringList{"XML", "body", "from", "sub", "to"}));
        EXPECT_EQ(fields["XML"], "");
        EXPECT_EQ(fields["from"], c.in.from.trimmed());
        EXPECT_EQ(fields["sub"], c.in.sub.trimmed());
        // CR LF pairs become LF first so that they are not doubled, then every LF becomes CR LF,
        // and the result is trimmed.
        EXPECT_EQ(fields["body"], QString(c.in.body).replace("\r\n", "\n").replace("\n", "\r\n").trimmed());
    }

    EXPECT_EQ(feedbackUrl("http://feedback.quorend.example").toString(), "http://feedback.quorend.example/Feedback.php");
    EXPECT_EQ(feedbackUrl("http://127.0.0.1:8080/").toString(), "http://127.0.0.1:8080/Feedback.php");
    EXPECT_EQ(feedbackUrl("feedback.quorend.example").toString(), "http://feedback.quorend.example/Feedback.php");
}

TEST_F(FeedbackTest, SendShowsTheReplyOrTheErrorAndCloses) {
    struct Case {
        const char* what;
        HttpPostReply reply;
        bool throws;
        QString shown;
    };
    // A successful reply is shown exactly as received, markup included. A failed reply or a thrown
    // error shows kSendError.
    const Case cases[] = {
        {"reply", {true, QStringLiteral("Thanks <b>&amp;</b> see you"), 200}, false,
         QStringLiteral("Thanks <b>&amp;</b> see you")},
        {"failure", {false, QStringLiteral("Connection refused"), 0}, false, kSendError},
        {"error raised", {}, true, kSendError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        posted.clear();
        seamReply = c.reply;
        seamThrows = c.throws;
        bool closed = false;
        frmfeedback* w = forms::get<frmfeedback>();
        forms::showModal(w, [&] { closed = true; });
        QTest::keyClicks(child<QLineEdit>(w, "txtfromaddr"), "me@example.org");
        child<QPlainTextEdit>(w, "txtmessage")->setPlainText(QStringLiteral("Option C is also right"));
        clickButton(w, "cmdsend");

        ASSERT_EQ(posted.size(), 1);
        EXPECT_EQ(posted[0].url.toString(), "http://feedback.quorend.example/Feedback.php");
        EXPECT_EQ(posted[0].contentType, "application/x-www-form-urlencoded");
        // No timeout setting was written, so the 30000 ms default is used.
        EXPECT_EQ(posted[0].timeoutMs, 30000);
        EXPECT_EQ(posted[0].body, "XML=&from=me%40example.org&to=feedback%40quorend.example"
                                  "&sub=Question+Number.+57+%28TNE-201+Practice+Tests%29"
                                  "&body=Option+C+is+also+right");
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.last().text, c.shown);
        EXPECT_EQ(msgs.last().icon, MsgIcon::None);
        EXPECT_TRUE(msgs.last().title.isEmpty());
        // The dialog ended through its modal callback whatever the outcome.
        EXPECT_TRUE(closed);
        EXPECT_FALSE(forms::isLoaded<frmfeedback>());
        processEvents();
    }
}

TEST_F(FeedbackTest, ClosedByTheClockWhileSending) {
    frmfeedback* w = openAndFill("me@example.org", "late");
    // The post closes the window itself through the time-out path before it returns its reply.
    // TearDown still restores the poster saved in SetUp.
    setHttpPoster([&](const HttpPostRequest&) {
        // The clock runs out while the post waits: the window goes.
        w->closeForTimeOut();
        processEvents();
        return HttpPostReply{true, QStringLiteral("Thank you"), 200};
    });
    w->cmdsend_Click();
    EXPECT_FALSE(forms::isLoaded<frmfeedback>());
    // When the window is already gone at the reply, neither the reply nor any error is shown.
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(FeedbackTest, PostsOverHttpToTheService) {
    FeedbackTestServer server;
    ASSERT_TRUE(server.listen());
    server.replyBody = QByteArray("Thank you, your feedback & comment arrived <ok> ✓");
    // Real network with a 10 second timeout, well above what the local server needs.
    useNetwork(server.endpoint(), 10);

    // The blanks around the address must not reach the server; the body below starts "from=me%40".
    frmfeedback* w = openAndFill(" me@example.org ", "A+B & C=D, Grüße");
    w->cmdsend_Click();
    // Events are handled until the dialog is gone; the assert fails if it never goes.
    ASSERT_TRUE(handleEventsUntil([] { return !forms::isLoaded<frmfeedback>(); }));

    ASSERT_EQ(server.received.size(), 1);
    const auto& r = server.received[0];
    EXPECT_EQ(r.requestLine, "POST /Feedback.php HTTP/1.1");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    // The Host header carries the server's port as well as its address.
    EXPECT_EQ(r.header("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toLatin1());
    EXPECT_EQ(r.body, "XML=&from=me%40example.org&to=feedback%40quorend.example"
                      "&sub=Question+Number.+57+%28TNE-201+Practice+Tests%29"
                      "&body=A%2BB+%26+C%3DD%2C+Gr%C3%BC%C3%9Fe");
    // Decoding the received body gives back the typed message unchanged.
    EXPECT_EQ(decodeForm(r.body)["body"], QString::fromUtf8("A+B & C=D, Grüße"));
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("Thank you, your feedback & comment arrived <ok> ✓")});
    EXPECT_FALSE(forms::isLoaded<frmfeedback>());
}

TEST_F(FeedbackTest, WithoutTheNetworkModuleTheSendFailsAndCloses) {
    FeedbackTestServer server;
    ASSERT_TRUE(server.listen());
    useNetwork(server.endpoint(), 20);
    // Points the network module at a file that does not exist, so no request can reach the server.
    setNetworkModule(file("no-such-folder/quorend-net.so"));
    openAndFill("me@example.org", "Does this arrive?")->cmdsend_Click();
    const bool closed = handleEventsUntil([] { return !forms::isLoaded<frmfeedback>(); });
    // The module path is restored before the assert, so a failure here does not leave later tests
    // without the module.
    setNetworkModule(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend-net.so"));
    ASSERT_TRUE(closed);
    EXPECT_TRUE(server.received.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{kSendError});
}

TEST_F(FeedbackTest, NetworkFailuresShowTheErrorAndClose) {
    enum class Failure { ServerError, NotFound, Refused, NoAnswer };
    struct Case {
        const char* what;
        Failure failure;
    };
    const Case cases[] = {
        {"HTTP 500", Failure::ServerError},
        {"HTTP 404", Failure::NotFound},
        {"connection refused", Failure::Refused},
        {"no answer in time", Failure::NoAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        FeedbackTestServer server;
        ASSERT_TRUE(server.listen());
        QString endpoint = server.endpoint();
        server.replyBody = "<html>trouble</html>";
        switch (c.failure) {
        case Failure::ServerError:
            server.status = 500;
            server.reason = "Internal Server Error";
            break;
        case Failure::NotFound:
            server.status = 404;
            server.reason = "Not Found";
            break;
        case Failure::Refused: {
            // Destroyed at the end of its braces, which closes the port before the send tries to
            // connect.
            QTcpServer closed;  // a port that was just free and is closed again
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
            endpoint = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
            break;
        }
        case Failure::NoAnswer: server.mode = FeedbackTestServer::Mode::Silent; break;
        }
        // Only the silent server is waited out; the others fail well before.
        useNetwork(endpoint, c.failure == Failure::NoAnswer ? 0.3 : 20);

        openAndFill("me@example.org", "Does this arrive?")->cmdsend_Click();
        ASSERT_TRUE(handleEventsUntil([] { return !forms::isLoaded<frmfeedback>(); }));

        // Only the refused connection never reaches the server; an error status and silence both
        // receive the request.
        EXPECT_EQ(server.received.size(), c.failure == Failure::Refused ? 0 : 1);
        EXPECT_EQ(msgs.texts(), QStringList{kSendError});
        EXPECT_FALSE(forms::isLoaded<frmfeedback>());
        processEvents();
    }
}
