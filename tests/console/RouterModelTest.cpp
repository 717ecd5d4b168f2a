// The router console's command language and session, without a window.

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "console/ConsoleTestData.h"
#include "platform/console/ConsoleSession.h"
#include "platform/console/RouterConfig.h"
#include "platform/console/RouterModel.h"

using namespace console;

namespace {

// The exact text shown before Enter is pressed; tests compare it with ConsoleSession::banner() and
// use it as the start or end of recorded sessions, so the two must match character for character.
const QString kBanner = QStringLiteral("Press \"Enter\" to start");

// Builds a new model from the two-router configuration, so each test or case starts with the same
// devices, modes, prompts and an empty history; each caller gets its own copy.
RouterModel twoRouters() {
    RouterModel m;
    m.load(parseConfiguration(QString::fromUtf8(kTwoRouters)));
    return m;
}

// Runs lines one after the other; returns what the last one printed.
QStringList runAll(RouterModel& m, const QStringList& lines) {
    // With an empty list no command runs and the lines of a default Reply come back; callers that
    // only prepare a mode, such as a case with no setup lines, ignore the result.
    Reply last;
    // Each reply replaces the one before, so earlier output is dropped; only what the commands
    // change in the model (mode, device, configuration, history) carries over to the next line.
    for (const QString& line : lines) last = m.execute(line);
    return last.lines;
}

// The "do" prefix lets the listing run from global configuration and its sub-modes; the tests call
// this while still inside configure terminal or an interface.
QStringList runningConfig(RouterModel& m) {
    return runAll(m, {QStringLiteral("do show running-config")});
}

// Drives a ConsoleSession through the calls a keyboard would make, with no window; gtest builds a
// new fixture for each test, so no session state passes from one test to the next.
class SessionTest : public ::testing::Test {
protected:
    // The model is loaded first and the session restarted after it, so each test starts at the
    // banner alone with the two routers in their loaded state.
    void SetUp() override {
        session.model().load(parseConfiguration(QString::fromUtf8(kTwoRouters)));
        session.restart();
    }
    // type only adds to the pending input; enter submits it, so this is one whole line followed by
    // Enter. The refused-line and recorded-session tests call type on its own to leave text
    // unsubmitted.
    void line(const QString& text) {
        session.type(text);
        session.enter();
    }
    // CR LF is the only line end sessionText uses, as SessionTextEndsEveryLineWithCrLf checks, so
    // splitting on it yields the lines exactly as shown.
    QStringList shownLines() const { return session.sessionText().split(QStringLiteral("\r\n")); }

    ConsoleSession session;
};

}  // namespace

TEST_F(SessionTest, StartsWithTheBannerAloneAndWaitsForEnter) {
    EXPECT_EQ(session.sessionText(), kBanner);
    EXPECT_EQ(ConsoleSession::banner(), kBanner);
    // nothingTyped is true for the banner alone and for empty text, and false as soon as anything,
    // even just a line break, follows the banner.
    EXPECT_TRUE(ConsoleSession::nothingTyped(kBanner));
    EXPECT_TRUE(ConsoleSession::nothingTyped(QString()));
    EXPECT_FALSE(ConsoleSession::nothingTyped(kBanner + QStringLiteral("\r\n")));

    // Before the first Enter the session ignores typing, so the stored text stays the banner.
    session.type(QStringLiteral("enable"));  // ignored until Enter
    EXPECT_EQ(session.sessionText(), kBanner);
    // The first Enter adds a blank line after the banner and shows the first device's user prompt,
    // with no command echoed.
    session.enter();
    EXPECT_EQ(session.sessionText(), kBanner + QStringLiteral("\r\n\r\nR1>"));
}

TEST_F(SessionTest, EveryCommandStandsOnOneLineRightAfterItsPrompt) {
    struct Step {
        const char* command;
        const char* promptAfter;
    };
    // Each step pairs a command with the prompt expected after it. From config-line, "interface
    // fa0/0" shows that a global command is accepted in a sub-mode and switches mode; "hostname
    // Edge" changes every later prompt at once, sub-modes included.
    const Step steps[] = {
        {"enable", "R1#"},
        {"configure terminal", "R1(config)#"},
        {"interface Serial0/0", "R1(config-if)#"},
        {"exit", "R1(config)#"},
        {"router ospf 1", "R1(config-router)#"},
        {"line vty 0 4", "R1(config-line)#"},
        {"interface fa0/0", "R1(config-if)#"},  // a global command leaves the sub-mode
        {"end", "R1#"},
        {"configure terminal", "R1(config)#"},
        {"hostname Edge", "Edge(config)#"},
        {"interface Serial0/0", "Edge(config-if)#"},
        {"end", "Edge#"},
        {"disable", "Edge>"},
    };
    // Leaves the banner; without this Enter the typed lines would be ignored.
    session.enter();
    QStringList expected;
    QString prompt = QStringLiteral("R1>");
    // The echoed line is the prompt in force before the command followed by the command, so the
    // prompt is updated only after it is recorded.
    for (const Step& s : steps) {
        line(QLatin1String(s.command));
        expected << prompt + QLatin1String(s.command);
        prompt = QLatin1String(s.promptAfter);
        EXPECT_EQ(session.model().prompt(), prompt) << s.command;
    }
    QStringList commandLines = shownLines();
    // Keeps only lines where a prompt character is followed by more text, that is, prompts with an
    // echoed command; bare prompts and answer lines without such a pair drop out.
    commandLines.removeIf([](const QString& l) { return !l.contains(QRegularExpression(QStringLiteral("[>#]."))); });
    EXPECT_EQ(commandLines, expected);
    // After disable the session ends on the bare user prompt with the new host name, waiting for
    // input.
    EXPECT_EQ(shownLines().back(), QStringLiteral("Edge>"));
}

TEST_F(SessionTest, SessionTextEndsEveryLineWithCrLf) {
    session.enter();
    line(QStringLiteral("enable"));
    line(QStringLiteral("show ip interface brief"));
    const QString text = session.sessionText();
    // Matches a CR not followed by LF or an LF not preceded by CR, so any lone line end fails the
    // test.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    // Expected first five lines: the banner, the blank line added by the first Enter, two echoed
    // commands and the header row of the interface table.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{kBanner, QString(), QStringLiteral("R1>enable"),
                                            QStringLiteral("R1#show ip interface brief"),
                                            QStringLiteral("Interface                  IP-Address      OK? Method "
                                                           "Status                Protocol")}));
    // The text ends on the prompt that waits for input, with no trailing line break.
    EXPECT_EQ(lines.back(), QStringLiteral("R1#"));
}

TEST_F(SessionTest, RecordedSessionComesBackUnchanged) {
    session.enter();
    line(QStringLiteral("enable"));
    line(QStringLiteral("conf t"));
    line(QStringLiteral("hostname Core"));
    // Text typed but not entered is part of sessionText, so the recording holds it and the
    // restored session must show it as well.
    session.type(QStringLiteral("int s0/0"));  // shown, not yet entered
    const QString recorded = session.sessionText();

    // A second session with the same devices and no restart, so only loadTranscript shapes what it
    // shows.
    ConsoleSession other;
    other.model().load(parseConfiguration(QString::fromUtf8(kTwoRouters)));
    // loadTranscript keeps the text exactly as given, typed but unentered input included.
    other.loadTranscript(recorded);
    EXPECT_EQ(other.sessionText(), recorded);
    // displayText is the same text with each CR LF turned into LF.
    EXPECT_EQ(other.displayText(), QString(recorded).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // As the simulation window restores a result file: each line preceded by CR LF.
    const QString fromFile = QStringLiteral("\r\nPress \"Enter\" to start\r\n\r\nR1>enable\r\nR1#");
    other.loadTranscript(fromFile);
    // A leading CR LF, as a result file has, is kept as it is.
    EXPECT_EQ(other.sessionText(), fromFile);

    // Typing goes on after it, on the first device's prompt.
    other.enter();
    other.type(QStringLiteral("show version"));
    EXPECT_TRUE(other.sessionText().startsWith(fromFile));
    // The new prompt goes after the restored text on its own line and is R1>, not the R1# the
    // recording ends on: the model's mode is not taken from the recorded text.
    EXPECT_TRUE(other.sessionText().endsWith(QStringLiteral("\r\nR1>show version")));
}

TEST_F(SessionTest, AnswerTextIsShownButIsNotTheSession) {
    session.enter();
    line(QStringLiteral("enable"));
    const QString typed = session.sessionText();
    // showAnswer replaces what is displayed, turning CR LF into LF, and leaves the session text
    // alone.
    session.showAnswer(QStringLiteral("Commands\r\nR1#configure terminal"));
    EXPECT_EQ(session.displayText(), QStringLiteral("Commands\nR1#configure terminal"));
    // While an answer is shown, typing and Enter are not added to the session: the "x" line is
    // neither stored nor run.
    session.type(QStringLiteral("x"));
    session.enter();
    EXPECT_EQ(session.sessionText(), typed);

    // restart clears the answer view as well as the session, so both texts go back to the banner
    // alone.
    session.restart();
    EXPECT_FALSE(session.showingAnswer());
    EXPECT_EQ(session.sessionText(), kBanner);
    EXPECT_EQ(session.displayText(), kBanner);
}

TEST_F(SessionTest, RestartDropsWhatWasEnteredAndLogoutShowsTheBanner) {
    session.enter();
    line(QStringLiteral("en"));
    line(QStringLiteral("conf t"));
    line(QStringLiteral("hostname Other"));
    line(QStringLiteral("end"));
    // "exit" in privileged mode on the first device logs out: the session adds a blank line and
    // the banner and waits for Enter again.
    line(QStringLiteral("exit"));
    EXPECT_TRUE(session.waitingForEnter());
    EXPECT_TRUE(session.sessionText().endsWith(QStringLiteral("Other#exit\r\n\r\n") + kBanner));
    // Logging out keeps the configuration entered so far, so the new host name remains, but the
    // device returns to user mode.
    session.enter();
    EXPECT_TRUE(session.sessionText().endsWith(QStringLiteral("Other>")));

    // Unlike logout, restart discards the entered configuration and the history, so the prompt
    // carries the loaded host name again.
    session.restart();
    session.enter();
    EXPECT_EQ(session.model().prompt(), QStringLiteral("R1>"));
    EXPECT_TRUE(session.model().history().isEmpty());
}

TEST_F(SessionTest, KeysOfATerminal) {
    session.enter();
    line(QStringLiteral("en"));
    line(QStringLiteral("conf t"));
    line(QStringLiteral("int fa0/0"));

    // From any configuration mode this echoes ^Z after the prompt and returns to privileged mode;
    // it is not added to the history.
    session.endConfiguration();  // Ctrl+Z
    EXPECT_EQ(session.model().prompt(), QStringLiteral("R1#"));
    EXPECT_TRUE(session.sessionText().endsWith(QStringLiteral("R1(config-if)#^Z\r\nR1#")));

    // recall(-1) steps to older history entries and recall(+1) to newer ones; stepping past the
    // newest gives back the partly typed "dra" that was there before recalling.
    session.type(QStringLiteral("dra"));
    session.recall(-1);
    EXPECT_EQ(session.input(), QStringLiteral("int fa0/0"));
    session.recall(-1);
    EXPECT_EQ(session.input(), QStringLiteral("conf t"));
    session.recall(+1);
    EXPECT_EQ(session.input(), QStringLiteral("int fa0/0"));
    session.recall(+1);
    EXPECT_EQ(session.input(), QStringLiteral("dra"));  // the line being typed comes back

    // Three presses remove "dra"; the fourth finds the input empty and must leave the prompt
    // untouched.
    session.backspace();
    session.backspace();
    session.backspace();
    session.backspace();  // nothing left to remove: the prompt stays
    EXPECT_TRUE(session.sessionText().endsWith(QStringLiteral("\r\nR1#")));

    session.type(QStringLiteral("sh"));
    // complete expands the last word to its full keyword and adds a space, so the next word can be
    // typed straight after it; "run" then expands to running-config.
    session.complete();
    EXPECT_EQ(session.input(), QStringLiteral("show "));
    session.type(QStringLiteral("run"));
    session.complete();
    EXPECT_EQ(session.input(), QStringLiteral("show running-config "));

    // Runs each complete line of the pasted text in turn, skipping the empty one at the start, so
    // the host name change and the configuration mode both show in the prompt.
    session.paste(QStringLiteral("\r\nconf t\r\nhostname Pasted\r\n"));
    EXPECT_EQ(session.model().prompt(), QStringLiteral("Pasted(config)#"));
}

// A session holds no more than a result file is read back with: a command
// whose line and answer would take it past its bound is not run, the line
// stays to be edited and the console says so; the session is never cut.
TEST_F(SessionTest, ASessionStopsAtItsBoundWithoutRunningTheCommandThatWouldPassIt) {
    // The bound applies to sessionText, the stored session, not to displayText, which can also
    // hold the notice.
    const auto withinBound = [this] { return session.sessionText().size() <= ConsoleSession::kMaxStoredLength; };
    session.enter();
    line(QStringLiteral("enable"));
    line(QStringLiteral("configure terminal"));
    line(QStringLiteral("interface Serial0/0"));
    // Kept to check later that nothing before the bound was cut from the session.
    const QString start = session.sessionText();
    // Descriptions of a thousand characters, each one changing the interface,
    // until one no longer fits.
    const auto description = [](int n) {
        // "description " plus a four-digit zero-padded number and a space is 17 characters, plus
        // 980 gives 997; with the 14-character prompt "R1(config-if)#" and CR LF each step stores
        // about 1013. The number keeps every line distinct.
        return QStringLiteral("description %1 ").arg(n, 4, 10, QLatin1Char('0')) + QString(980, QLatin1Char('x'));
    };
    int entered = 0;
    // Counts attempts, the refused one included; the assertion stops the loop if full() never
    // turns true.
    for (; !session.full(); ++entered) {
        ASSERT_LT(entered, 5000) << "the session grew past any bound";
        line(description(entered));
    }
    // entered now equals both the index of the refused description and the number accepted (0 to
    // entered-1): if 0..k-1 fit and k is refused, the loop leaves with entered at k+1.
    --entered;  // the last one was refused
    // More than 500 accepted steps of about 1013 characters each means the bound is above roughly
    // 500,000 characters.
    EXPECT_GT(entered, 500);
    EXPECT_TRUE(withinBound());
    EXPECT_TRUE(session.sessionText().startsWith(start));

    // The refused line: not run, not in the history, still being typed, and
    // the notice shown under it but not stored.
    const QString kept = session.sessionText();
    EXPECT_EQ(session.input(), description(entered));
    // The history holds enable, configure terminal and interface Serial0/0 plus one entry per
    // accepted description; the refused one is not added.
    EXPECT_EQ(session.model().history().size(), 3 + entered);
    EXPECT_TRUE(kept.endsWith(QStringLiteral("R1(config-if)#") + description(entered)));
    // The notice appears only in the displayed text, after a line feed; the stored session never
    // holds it.
    EXPECT_TRUE(session.displayText().endsWith(QStringLiteral("\n") + ConsoleSession::fullNotice()));
    EXPECT_FALSE(kept.contains(ConsoleSession::fullNotice()));
    // Works on a copy so that running the listing leaves the session's model and history as they
    // were.
    RouterModel device = session.model();
    const QStringList listed = runningConfig(device);
    // A later description replaces an earlier one, so the listing holds the last accepted
    // description and not the refused one.
    EXPECT_TRUE(listed.contains(QStringLiteral(" ") + description(entered - 1)));
    EXPECT_FALSE(listed.contains(QStringLiteral(" ") + description(entered))) << "the refused line was run";

    // A short command still fits while there is room for it and its answer;
    // the notice goes with it.
    for (int i = 0; i < 1100; ++i) session.backspace();
    // "end" and its answer still fit, so it runs, the full state clears and the notice is no
    // longer shown.
    session.type(QStringLiteral("end"));
    session.enter();
    EXPECT_FALSE(session.full());
    EXPECT_EQ(session.model().prompt(), QStringLiteral("R1#"));
    EXPECT_FALSE(session.displayText().contains(ConsoleSession::fullNotice()));
    EXPECT_TRUE(withinBound());

    // Pasted text stops at the bound: what does not fit is not run.
    QString pasted;
    // 2000 lines of about 1000 characters each, about two million characters, are more than the
    // room left, so the paste must stop partway with the session full.
    for (int i = 0; i < 2000; ++i) pasted += QStringLiteral("show ") + QString(995, QLatin1Char('v')) + "\r\n";
    session.paste(pasted);
    EXPECT_TRUE(session.full());
    EXPECT_TRUE(withinBound());

    // A fresh start empties it.
    session.restart();
    EXPECT_FALSE(session.full());
    EXPECT_EQ(session.displayText(), kBanner);
}

TEST(RouterModel, AbbreviationsAndInvalidInput) {
    // printed is compared only with the start of the output; an empty list checks just the prompt
    // after the command.
    struct Case {
        const char* name;
        QStringList before;
        QString input;
        QStringList printed;  // the first lines printed
        QString promptAfter;
    };
    // The setup lists reach privileged mode, global configuration, and the FastEthernet0/0 and
    // Serial0/0 sub-modes.
    const QString invalid = QStringLiteral("% Invalid input detected at '^' marker.");
    const QStringList en{QStringLiteral("enable")};
    const QStringList conf{QStringLiteral("en"), QStringLiteral("conf t")};
    const QStringList ifMode{QStringLiteral("en"), QStringLiteral("conf t"), QStringLiteral("int fa0/0")};
    const QStringList serialMode{QStringLiteral("en"), QStringLiteral("conf t"), QStringLiteral("int s0/0")};
    const Case cases[] = {
        {"en", {}, "en", {}, "R1#"},
        {"conf t", en, "conf t", {"Enter configuration commands, one per line.  End with CNTL/Z."}, "R1(config)#"},
        {"sh run", en, "sh run", {"Building configuration...", ""}, "R1#"},
        {"sh ip int br", en, "sh ip int br",
         {"Interface                  IP-Address      OK? Method Status                Protocol",
          "FastEthernet0/0            192.168.1.1     YES manual up                    up",
          "Serial0/0                  10.0.0.1        YES manual administratively down down"},
         "R1#"},
        {"keywords in capitals", en, "SHOW IP ROUTE", {"Codes: C - connected, S - static, R - RIP, O - OSPF, D - EIGRP"}, "R1#"},
        {"int fa0/0", conf, "int fa0/0", {}, "R1(config-if)#"},
        {"int s 0/0", conf, "int s 0/0", {}, "R1(config-if)#"},
        {"no shut", serialMode, "no shut",
         {"%LINK-5-CHANGED: Interface Serial0/0, changed state to up",
          "%LINEPROTO-5-UPDOWN: Line protocol on Interface Serial0/0, changed state to up"},
         "R1(config-if)#"},
        {"exi", ifMode, "exi", {}, "R1(config)#"},
        {"do in config", conf, "do sh clock", {}, "R1(config)#"},
        {"misspelt command", en, "shw run", {"   ^", invalid, ""}, "R1#"},
        {"misspelt second word", en, "show runing-config", {"        ^", invalid, ""}, "R1#"},
        {"word too many", conf, "interface fa0/0 extra", {QString(27, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config)#"},
        {"privileged command in user mode", {}, "configure terminal", {"   ^", invalid, ""}, "R1>"},
        {"ambiguous", en, "co", {"% Ambiguous command:  \"co\""}, "R1#"},
        {"incomplete", en, "show", {"% Incomplete command.", ""}, "R1#"},
        {"incomplete negation", conf, "no ip", {"% Incomplete command.", ""}, "R1(config)#"},
        {"bad mask", ifMode, "ip address 10.0.0.1 255.0.255.0", {"% Bad mask 0xFF00FF00 for address 10.0.0.1"}, "R1(config-if)#"},
        {"bad host name", conf, "hostname 9lives", {"% Hostname contains one or more illegal characters."}, "R1(config)#"},
        {"not an address", ifMode, "ip address 10.0.0.256 255.0.0.0", {QString(25, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config-if)#"},
        {"ambiguous negation", conf, "no ip dom", {"% Ambiguous command:  \"no ip dom\""}, "R1(config)#"},
        {"ambiguous negation in a sub-mode", ifMode, "no ip a", {"% Ambiguous command:  \"no ip a\""}, "R1(config-if)#"},
        {"Null0", conf, "interface Null0", {}, "R1(config-if)#"},
        {"Null0 abbreviated", conf, "int nu0", {}, "R1(config-if)#"},
        // Commands of other kinds of interface are unknown where they do not apply.
        {"clock rate on Ethernet", ifMode, "clock rate 64000", {QString(14, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config-if)#"},
        {"no clock rate on Ethernet", ifMode, "no clock rate", {QString(17, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config-if)#"},
        {"serial encapsulation on Ethernet", ifMode, "encapsulation ppp", {QString(28, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config-if)#"},
        {"speed on a serial line", serialMode, "speed 100", {QString(14, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config-if)#"},
        {"clock rate on a loopback", {"en", "conf t", "int lo0"}, "clock rate 64000", {QString(14, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config-if)#"},
        {"address on Null0", {"en", "conf t", "int null0"}, "ip address 10.9.9.1 255.255.255.0", {QString(17, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config-if)#"},
        {"vty range backwards", conf, "line vty 4 2", {QString(22, QLatin1Char(' ')) + "^", invalid, ""}, "R1(config)#"},
    };
    // Each case gets its own model, so a mode or setting from one case cannot reach the next; only
    // the setup lines and the input shape the result.
    for (const Case& c : cases) {
        RouterModel m = twoRouters();
        runAll(m, c.before);
        const QStringList printed = runAll(m, {c.input});
        EXPECT_EQ(printed.mid(0, c.printed.size()), c.printed) << c.name;
        EXPECT_EQ(m.prompt(), c.promptAfter) << c.name;
    }
}

TEST(RouterModel, ShowRunningConfigListsTheLoadedConfigurationAndTheLinesEnteredSince) {
    RouterModel m = twoRouters();
    // The exit lines leave the sub-modes so that router ospf and ip route are given in global
    // configuration.
    runAll(m, {"enable", "configure terminal", "interface Serial0/0", "no shutdown", "description Link to R2", "exit",
               "router ospf 1", "network 10.0.0.0 0.0.0.3 area 0", "exit", "ip route 0.0.0.0 0.0.0.0 10.0.0.2",
               "end"});
    // Sections are separated by "!": host name, interfaces, routing process, static route, then
    // "end" and an empty line. Serial0/0 lists no shutdown line after "no shutdown".
    const QStringList expected{"Building configuration...",
                               "",
                               "Current configuration : 254 bytes",
                               "!",
                               "hostname R1",
                               "!",
                               "interface FastEthernet0/0",
                               " ip address 192.168.1.1 255.255.255.0",
                               "!",
                               "interface Serial0/0",
                               " ip address 10.0.0.1 255.255.255.252",
                               " description Link to R2",
                               "!",
                               "router ospf 1",
                               " network 10.0.0.0 0.0.0.3 area 0",
                               "!",
                               "ip route 0.0.0.0 0.0.0.0 10.0.0.2",
                               "!",
                               "end",
                               ""};
    EXPECT_EQ(runAll(m, {"show running-config"}), expected);

    // The startup configuration keeps what was loaded until it is saved.
    EXPECT_FALSE(runAll(m, {"show startup-config"}).contains(" description Link to R2"));
    EXPECT_EQ(runAll(m, {"copy running-config startup-config"}), (QStringList{"Building configuration...", "[OK]"}));
    EXPECT_TRUE(runAll(m, {"show startup-config"}).contains(" description Link to R2"));

    // restart returns to user mode, so enable is needed again before the listing.
    m.restart();  // back to the file's configuration
    EXPECT_FALSE(runAll(m, {"enable", "show running-config"}).contains(" description Link to R2"));
}

TEST(RouterModel, LaterLinesReplaceOrRemoveEarlierOnes) {
    struct Case {
        const char* name;
        QStringList commands;  // after "enable" and "configure terminal"
        QStringList present;
        QStringList absent;
    };
    // Present lines must appear exactly once and absent ones not at all. Some negations stay as
    // lines (no ip address, no ip domain lookup, no auto-summary) while others leave none (no
    // shutdown, no description); "no hostname" brings back the default "Router".
    const Case cases[] = {
        {"no ip address", {"int s0/0", "no ip address"}, {"interface Serial0/0", " no ip address"}, {" ip address 10.0.0.1 255.255.255.252"}},
        {"no ip address takes the secondaries too",
         {"int s0/0", "ip address 10.5.0.1 255.255.255.0 secondary", "no ip address"}, {" no ip address"},
         {" ip address 10.0.0.1 255.255.255.252", " ip address 10.5.0.1 255.255.255.0 secondary"}},
        {"address after no ip address", {"int s0/0", "no ip address", "ip address 10.0.0.9 255.255.255.252"},
         {" ip address 10.0.0.9 255.255.255.252"}, {" no ip address"}},
        {"new physical interface is shut down with no address", {"int s0/0", "no shutdown", "int g0/5"},
         {"interface GigabitEthernet0/5", " no ip address", " shutdown"}, {}},
        {"new loopback has no address", {"int s0/0", "no shutdown", "int lo3"}, {"interface Loopback3", " no ip address"},
         {" shutdown"}},
        {"clock rate on a serial line", {"int s0/0", "clock rate 64000"}, {" clock rate 64000"}, {}},
        {"clock rate refused on Ethernet", {"int fa0/0", "clock rate 64000"}, {}, {" clock rate 64000"}},
        {"current domain name syntax", {"ip domain-name old.example", "ip domain name lab.example"},
         {"ip domain name lab.example"}, {"ip domain-name old.example"}},
        {"no domain lookup", {"no ip domain lookup"}, {"no ip domain lookup"}, {}},
        {"domain lookup back", {"no ip domain-lookup", "ip domain lookup"}, {"ip domain lookup"}, {"no ip domain-lookup"}},
        {"no domain name", {"ip domain-name old.example", "no ip domain name"}, {}, {"ip domain-name old.example"}},
        {"Null0 and a route to it", {"interface Null0", "exit", "ip route 10.99.0.0 255.255.0.0 Null0"},
         {"interface Null0", "ip route 10.99.0.0 255.255.0.0 Null0"}, {}},
        {"new address replaces", {"int s0/0", "ip add 10.0.0.5 255.255.255.252"},
         {" ip address 10.0.0.5 255.255.255.252"}, {" ip address 10.0.0.1 255.255.255.252"}},
        {"shutdown", {"int s0/0", "no shutdown", "int fa0/0", "shutdown"}, {" shutdown"}, {" no shutdown"}},
        {"no shutdown leaves no line", {"int s0/0", "no shutdown"}, {}, {" shutdown", " no shutdown"}},
        {"shutdown then no shutdown", {"int s0/0", "no shut", "shut", "no shut"}, {}, {" shutdown", " no shutdown"}},
        {"description replaced", {"int s0/0", "description one", "description two"}, {" description two"}, {" description one"}},
        {"no description", {"int s0/0", "description one", "no description"}, {}, {" description one"}},
        {"no ip address with its values", {"int s0/0", "no ip address 10.0.0.1 255.255.255.252"}, {" no ip address"},
         {" ip address 10.0.0.1 255.255.255.252"}},
        {"no ip removes nothing", {"ip route 10.9.0.0 255.255.0.0 10.0.0.2", "no ip"},
         {"ip route 10.9.0.0 255.255.0.0 10.0.0.2"}, {}},
        {"access list removed whole",
         {"access-list 10 permit any", "access-list 10 deny host 1.1.1.1", "access-list 20 permit any", "no access-list 10"},
         {"access-list 20 permit any"}, {"access-list 10 permit any", "access-list 10 deny host 1.1.1.1"}},
        {"auto-summary kept as negation", {"router rip", "version 2", "no auto-summary"}, {" version 2", " no auto-summary"}, {}},
        {"auto-summary back", {"router rip", "no auto-summary", "auto-summary"}, {" auto-summary"}, {" no auto-summary"}},
        {"static route removed", {"ip route 10.9.0.0 255.255.0.0 10.0.0.2", "no ip route 10.9.0.0 255.255.0.0 10.0.0.2"},
         {}, {"ip route 10.9.0.0 255.255.0.0 10.0.0.2"}},
        {"loopback removed", {"int lo0", "ip add 1.1.1.1 255.255.255.255", "exit", "no int lo0"}, {}, {"interface Loopback0"}},
        {"routing process removed", {"router ospf 1", "network 10.0.0.0 0.0.0.3 area 0", "exit", "no router ospf 1"},
         {}, {"router ospf 1", " network 10.0.0.0 0.0.0.3 area 0"}},
        {"no hostname", {"hostname Edge", "no hostname"}, {"hostname Router"}, {"hostname Edge"}},
        {"same line once", {"ip route 10.9.0.0 255.255.0.0 10.0.0.2", "ip route 10.9.0.0 255.255.0.0 10.0.0.2"},
         {"ip route 10.9.0.0 255.255.0.0 10.0.0.2"}, {}},
    };
    for (const Case& c : cases) {
        RouterModel m = twoRouters();
        runAll(m, QStringList{"enable", "configure terminal"} + c.commands);
        const QStringList config = runningConfig(m);
        // Counting instead of only checking presence also catches a line listed twice, as the
        // "same line once" case needs.
        for (const QString& line : c.present) EXPECT_EQ(config.count(line), 1) << c.name << ": " << line.toStdString();
        for (const QString& line : c.absent) EXPECT_FALSE(config.contains(line)) << c.name << ": " << line.toStdString();
    }
}

TEST(RouterModel, SecretsAreNeverShownAsTyped) {
    RouterModel m = twoRouters();
    // The typed secret must not appear anywhere in the listing; each secret is shown once as type
    // 5 with a value starting with $1$.
    runAll(m, {"enable", "configure terminal", "enable secret Tr0ub4dor", "username admin secret Tr0ub4dor"});
    const QStringList config = runningConfig(m);
    EXPECT_FALSE(config.join('\n').contains("Tr0ub4dor"));
    EXPECT_EQ(config.filter(QRegularExpression("^enable secret 5 \\$1\\$")).size(), 1);
    EXPECT_EQ(config.filter(QRegularExpression("^username admin secret 5 \\$1\\$")).size(), 1);

    // Negating the enable secret, even with its value given, removes the line entirely.
    runAll(m, {"no enable secret Tr0ub4dor"});
    EXPECT_TRUE(runningConfig(m).filter(QRegularExpression("^enable secret")).isEmpty());
}

TEST(RouterModel, PingFollowsTheLinksAndRoutes) {
    struct Step {
        const char* line;
        int answered;  // 1 all echoes back, 0 none, -1 not a ping
    };
    // R1 pings its own address, then the R2 end of the serial link once its own end is up and by
    // host name; on R2 a static route makes R1's LAN reachable, until one end's encapsulation no
    // longer matches the other.
    const Step steps[] = {
        {"enable", -1},
        {"ping 192.168.1.1", 1},  // its own address
        {"ping 10.0.0.2", 0},     // R1's end of the link is shut down
        {"configure terminal", -1},
        {"interface s0/0", -1},
        {"no shutdown", -1},
        {"end", -1},
        {"ping 10.0.0.2", 1},
        {"ping R2", 1},
        {"ping 172.16.9.9", 0},  // nobody has it
        {"telnet R2", -1},
        {"enable", -1},
        {"ping 192.168.1.1", 0},  // R2 has no route to R1's LAN
        {"configure terminal", -1},
        {"ip route 192.168.1.0 255.255.255.0 10.0.0.1", -1},
        {"end", -1},
        {"ping 192.168.1.1", 1},
        {"configure terminal", -1},
        {"interface s0/0", -1},
        {"encapsulation ppp", -1},  // the two ends no longer agree
        {"end", -1},
        {"ping 192.168.1.1", 0},
    };
    RouterModel m = twoRouters();
    for (const Step& s : steps) {
        const QStringList out = runAll(m, {QLatin1String(s.line)});
        // Every ping answer is four lines, and the third holds five results: "!!!!!" when all
        // echoes come back, "....." when none do.
        if (s.answered < 0) continue;
        ASSERT_EQ(out.size(), 4) << s.line;
        EXPECT_EQ(out[2], s.answered ? "!!!!!" : ".....") << s.line;
    }
    // A name that is neither an address nor a known device gives this error as the first line.
    EXPECT_EQ(runAll(m, {"ping nowhere"}).value(0), "% Unrecognized host or address, or protocol not running.");
}

TEST(RouterModel, RoutingProtocolsShareTheNetworksTheyCover) {
    RouterModel m = twoRouters();
    // R1 runs OSPF 1 over the link and its LAN; R2, reached by telnet, runs OSPF 7 over the link
    // only and adds a loopback no network statement covers. The process numbers differ and the
    // routes still pass between them.
    runAll(m, {"en", "conf t", "int s0/0", "no shut", "router ospf 1", "network 10.0.0.0 0.0.0.3 area 0",
               "network 192.168.1.0 0.0.0.255 area 0", "end", "telnet 10.0.0.2", "en", "conf t", "int lo0",
               "ip address 172.16.1.1 255.255.255.0", "router ospf 7", "network 10.0.0.0 0.0.0.3 area 0", "end"});
    QStringList routes = runAll(m, {"show ip route"});
    EXPECT_TRUE(routes.contains("O    192.168.1.0/24 [110/65] via 10.0.0.1, 00:00:12, Serial0/0"));
    EXPECT_TRUE(routes.contains("C    172.16.1.0/24 is directly connected, Loopback0"));

    // exit on R2 closes the connection and returns to R1 in the mode it was left in.
    runAll(m, {"exit"});  // back on R1: R2 does not announce its loopback
    EXPECT_EQ(m.prompt(), "R1#");
    EXPECT_TRUE(runAll(m, {"show ip route"}).filter("172.16.1.0").isEmpty());
    EXPECT_EQ(runAll(m, {"ping 172.16.1.1"}).value(2), ".....");
}

TEST(RouterModel, TelnetMovesToAnotherDeviceAndBack) {
    RouterModel m = twoRouters();
    // With R1's serial end still shut down the attempt times out and the session stays on R1.
    EXPECT_EQ(runAll(m, {"enable", "telnet 10.0.0.2"}),
              (QStringList{"Trying 10.0.0.2 ...", "% Connection timed out; remote host not responding", ""}));
    EXPECT_EQ(m.prompt(), "R1#");
    // A device's label, in any case, connects even though the address attempt timed out, and
    // starts in user mode on that device.
    EXPECT_EQ(runAll(m, {"telnet r2"}), (QStringList{"Trying r2 ... Open", ""}));
    EXPECT_EQ(m.prompt(), "R2>");
    EXPECT_EQ(m.device().label, "R2");
    // Leaving the remote device prints a blank line and the close message, then returns to R1 in
    // privileged mode.
    EXPECT_EQ(runAll(m, {"exit"}), (QStringList{"", "[Connection to R2 closed by foreign host]"}));
    EXPECT_EQ(m.prompt(), "R1#");
    // Exit on the first device with nothing to return to sets loggedOut.
    EXPECT_TRUE(m.execute("exit").loggedOut);
}

TEST(RouterModel, QuestionMarkListsWhatMayFollow) {
    RouterModel m = twoRouters();
    runAll(m, {"en", "conf t", "int s0/0"});
    // "?" alone lists the commands of the current mode, and refill is empty since there is nothing
    // to type back.
    Reply r = m.execute("?");
    for (const char* expected : {"  shutdown            Shutdown the selected interface",
                                 "  ip                  Interface Internet Protocol config commands", "  exit",
                                 "  description         Interface specific description"}) {
        EXPECT_TRUE(std::any_of(r.lines.begin(), r.lines.end(), [&](const QString& l) { return l.startsWith(expected); }))
            << expected;
    }
    // hostname is a global command and is not listed inside an interface.
    EXPECT_FALSE(r.lines.filter("hostname").size());
    EXPECT_EQ(r.refill, "");

    // After complete words "?" lists what may follow; refill holds the line without the "?" so
    // typing can go on from it.
    r = m.execute("ip address ?");
    EXPECT_EQ(r.lines, (QStringList{"  A.B.C.D", ""}));
    EXPECT_EQ(r.refill, "ip address ");

    r = m.execute("do sh ?");  // "do" takes any text: nothing to list but the end of the line
    EXPECT_EQ(r.refill, "do sh ");

    runAll(m, {"end"});
    // With no space before "?" the partial word is completed instead, listing only keywords that
    // start with "r".
    r = m.execute("sh r?");
    EXPECT_EQ(r.lines, (QStringList{"  running-config      Current operating configuration", ""}));
    EXPECT_EQ(r.refill, "sh r");
    // An invalid word before "?" gives the usual caret line and error, the error second.
    EXPECT_EQ(m.execute("shw ?").lines.value(1), "% Invalid input detected at '^' marker.");
    // Lines ending in "?" are never added to the history.
    EXPECT_TRUE(m.history().filter("?").isEmpty());
}

TEST(RouterModel, TerminalLinesAreListedAsARouterListsThem) {
    const QString config = QStringLiteral(
        "device R1\nhostname R1\n!\nline con 0\n logging synchronous\nline aux 0\nline vty 0 4\n password cisco\n login\n!\nend\n");
    struct Case {
        const char* name;
        QStringList commands;  // after "enable" and "configure terminal"
        QStringList lines;     // of "show running-config" from the first "line", without the "!"
    };
    // vty settings are kept per line number. A range reaching past 0 4 lists 5 15 separately even
    // with the same settings; changing part of 0 4 splits it into up to three groups, and a single
    // line prints as "line vty 4" with no end number.
    const Case cases[] = {
        {"as loaded", {}, {"line con 0", " logging synchronous", "line aux 0", "line vty 0 4", " password cisco", " login"}},
        {"the range loaded", {"line vty 0 4", "exec-timeout 5 0"},
         {"line con 0", " logging synchronous", "line aux 0", "line vty 0 4", " password cisco", " login", " exec-timeout 5 0"}},
        {"a wider range", {"line vty 0 15", "transport input ssh"},
         {"line con 0", " logging synchronous", "line aux 0", "line vty 0 4", " password cisco", " login",
          " transport input ssh", "line vty 5 15", " transport input ssh"}},
        {"the same settings on every vty", {"line vty 0 15", "password class", "login"},
         {"line con 0", " logging synchronous", "line aux 0", "line vty 0 4", " password class", " login",
          "line vty 5 15", " password class", " login"}},
        {"a range inside", {"line vty 2 3", "no login"},
         {"line con 0", " logging synchronous", "line aux 0", "line vty 0 1", " password cisco", " login",
          "line vty 2 3", " password cisco", " no login", "line vty 4", " password cisco", " login"}},
        {"back to one setting", {"line vty 2 3", "no login", "line vty 0 4", "login"},
         {"line con 0", " logging synchronous", "line aux 0", "line vty 0 4", " password cisco", " login"}},
        {"console line by its long name", {"line console 0", "exec-timeout 0 0", "no logging synchronous"},
         {"line con 0", " no logging synchronous", " exec-timeout 0 0", "line aux 0", "line vty 0 4", " password cisco",
          " login"}},
    };
    for (const Case& c : cases) {
        RouterModel m;
        m.load(parseConfiguration(config));
        runAll(m, QStringList{"enable", "configure terminal"} + c.commands);
        QStringList shown = runningConfig(m);
        // Cuts the listing from the first line starting with "line " up to "end" and drops the "!"
        // separators; indexOf with a regular expression needs the whole line to match.
        shown = shown.mid(shown.indexOf(QRegularExpression("line .*")));
        shown = shown.mid(0, shown.indexOf("end"));
        shown.removeAll("!");
        EXPECT_EQ(shown, c.lines) << c.name;
    }
}

TEST(RouterConfig, ReadsAnyTextIntoAtLeastOneDevice) {
    struct Case {
        const char* name;
        QString text;
        QStringList hostnames;
        QStringList firstDeviceHeaders;
    };
    // Any text gives at least one device. Lines before any device line go to a default one,
    // hostname sets its name, and with none the name is the device line's label. A section header
    // abbreviated as "int fa0/1" and written in full are kept as two sections.
    const Case cases[] = {
        {"two routers", QString::fromUtf8(kTwoRouters), {"R1", "R2"}, {"interface FastEthernet0/0", "interface Serial0/0"}},
        {"empty", "", {"Router"}, {}},
        {"comments only", "# nothing here\n\n   \n", {"Router"}, {}},
        {"lines before any device", "hostname Edge\nint fa0/1\ninterface fa0/1\n ip address 1.1.1.1 255.0.0.0\n",
         {"Edge"}, {"int fa0/1", "interface FastEthernet0/1"}},
        {"host name defaults to the label", "device SW1\ninterface Vlan1\n", {"SW1"}, {"interface Vlan1"}},
        {"CR LF, CR and tabs", "device R9\r\nhostname Nine\rinterface Serial0/1\r\n\tno shutdown\r\n", {"Nine"},
         {"interface Serial0/1"}},
        {"binary junk", QString::fromLatin1("\x01\x02\xff\xfe\x7f\x1b[2J\n\x00\x00", 12), {"Router"},
         {QString::fromLatin1("\xff\xfe[2J")}},
    };
    for (const Case& c : cases) {
        const QVector<RouterDevice> devices = parseConfiguration(c.text);
        QStringList hostnames, headers;
        for (const RouterDevice& d : devices) hostnames << d.hostname;
        // front() is safe here only because parsing always yields at least one device.
        for (const ConfigSection& s : devices.front().sections) headers << s.header;
        EXPECT_EQ(hostnames, c.hostnames) << c.name;
        EXPECT_EQ(headers, c.firstDeviceHeaders) << c.name;
    }
    // In the CR LF case the label stays R9 while the host name becomes Nine, and the tab-indented
    // line is stored without its indent under its section.
    const QVector<RouterDevice> nine = parseConfiguration(cases[5].text);
    EXPECT_EQ(nine.front().label, "R9");
    EXPECT_EQ(nine.front().sections.front().lines, QStringList{"no shutdown"});
}
