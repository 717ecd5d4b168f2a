// Letters the session file cannot hold, typed or pasted at the router
// console of each window that has one (the simulation window, a simlet in the
// exam window, the picture drag-and-drop window), on the sample bank as the
// candidate meets it: the line joins what is typed to its composed form and
// leaves out what still has no place; the note under the screen names every
// letter left out since it appeared, reads left to right, and stays until
// the candidate leaves the console.

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include "common/ExamWindowFixture.h"
#include "platform/console/RouterConsole.h"
#include "questions/frmsimudragdrop.h"
#include "simulation/frmsimultor.h"
#include "ui/Forms.h"

namespace {

struct Step {
    bool pasted;
    QString text;  // typed: one key a character, "\n" as Enter
};

// A window with a console, opened from the exam window on a sample question.
struct ConsoleWindow {
    const char* name;
    int qid;
    std::function<RouterConsole*(frmExam*)> open;
};

RouterConsole* consoleOf(SimCtl* control) { return qobject_cast<RouterConsole*>(control); }

}  // namespace

class ConsoleLettersLeftOutTest : public ExamWindowFixture {
protected:
    ConsoleLettersLeftOutTest() { keepSampleBank = true; }

    const std::vector<ConsoleWindow> windows = {
        {"the simulation window", 57,
         [](frmExam* exam) {
             exam->findChild<QAbstractButton*>("cmdSimulator")->click();
             auto* w = forms::ifLoaded<frmsimultor>();
             return w ? consoleOf(w->UserControlSim1) : nullptr;
         }},
        {"a simlet", 52, [](frmExam* exam) { return consoleOf(exam->UserControlSim1); }},
        {"the picture drag-and-drop window", 73,
         [](frmExam* exam) {
             exam->findChild<QAbstractButton*>("cmdSimulator")->click();
             auto* w = forms::ifLoaded<frmsimudragdrop>();
             return w ? consoleOf(w->UserControlSim1) : nullptr;
         }},
    };

    // The console of `window`, in its window shown and active, the session
    // started (Enter) and the focus on its screen.
    RouterConsole* openConsole(const ConsoleWindow& window) {
        startOver();
        forms::unload<frmsimultor>();
        forms::unload<frmsimudragdrop>();
        setExam({window.qid});
        openExam();
        RouterConsole* console = window.open(exam);
        if (!console) return nullptr;
        QWidget* top = console->window();
        top->activateWindow();
        if (!QTest::qWaitForWindowActive(top)) return nullptr;
        console->textArea()->setFocus();
        QTest::keyClick(console->textArea(), Qt::Key_Return);
        return console;
    }

    static void run(RouterConsole* console, const Step& step) {
        if (step.pasted)
            pasteKeys(console->textArea(), step.text);
        else
            typeKeys(console->textArea(), step.text);
    }
    // The line being typed, after its prompt.
    static QString typedLine(RouterConsole* console) {
        const QString last = console->textArea()->toPlainText().section(u'\n', -1);
        return last.mid(last.indexOf(QRegularExpression(QStringLiteral("[>#]"))) + 1);
    }
    // The note shown, naming `text`, reading left to right, under the screen.
    static void expectNote(RouterConsole* console, const QString& text) {
        const QLabel* note = console->leftOutNote();
        ASSERT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), asNoted(text, note));
        EXPECT_FALSE(note->text().isRightToLeft());
        EXPECT_EQ(note->layoutDirection(), Qt::LeftToRight);
        EXPECT_GE(note->geometry().top(), console->textArea()->geometry().bottom());
        EXPECT_TRUE(console->rect().contains(note->geometry()));
    }
};

TEST_F(ConsoleLettersLeftOutTest, TheConsoleLeavesOutWhatTheSessionFileCannotHold) {
    const struct {
        const char* name;
        QVector<Step> steps;
        QString line;  // the line being typed after them
        QString note;  // as asNoted writes it; empty: none shown
    } cases[] = {
        // Every letter left out since the note appeared, Enter or not.
        {"typed Łodz", {{false, QString::fromUtf8("hostname Łodz")}}, "hostname odz",
         "[Ł] cannot be kept in a saved result and was left out"},
        {"typed Łódź, Enter and more", {{false, QString::fromUtf8("hostname Łódź\nshow 漢")}}, "show ",
         "[Ł], [ź] and [漢] cannot be kept in a saved result and were left out"},
        {"pasted, then typed", {{true, QString::fromUtf8("hostname Ω")}, {false, QString::fromUtf8("Ωx Ж")}},
         "hostname x ", "[Ω] and [Ж] cannot be kept in a saved result and were left out"},
        // A letter and its combining accent are the letter the file holds;
        // a mark with no such letter is left out.
        {"typed e and a combining acute", {{false, QStringLiteral("hostname cafe\u0301")}},
         QString::fromUtf8("hostname café"), {}},
        {"pasted decomposed Łódź", {{true, QStringLiteral("hostname Lo\u0301dz\u0301")}},
         QString::fromUtf8("hostname Lód"), "[ź] cannot be kept in a saved result and was left out"},
        {"typed x and a combining acute", {{false, QStringLiteral("x\u0301")}}, "x",
         "U+0301 cannot be kept in a saved result and was left out"},
        // Right-to-left letters turn neither the note nor its list around.
        {"typed Arabic", {{false, QString::fromUtf8("عب 1")}}, " 1",
         "[ع] and [ب] cannot be kept in a saved result and were left out"},
    };
    for (const ConsoleWindow& window : windows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window.name) + ", " + c.name);
            RouterConsole* console = openConsole(window);
            ASSERT_NE(console, nullptr);
            for (const Step& step : c.steps) run(console, step);
            EXPECT_EQ(typedLine(console), c.line);
            EXPECT_EQ(console->leftOutNote()->isVisible(), !c.note.isEmpty());
            if (!c.note.isEmpty()) expectNote(console, c.note);
        }
    }
}

// The note stays while the candidate is at the console, whatever they type
// or look at, and goes when they leave it for another control.
TEST_F(ConsoleLettersLeftOutTest, TheNoteStaysUntilTheCandidateLeavesTheConsole) {
    const QString lostL = QStringLiteral("[\u0141] cannot be kept in a saved result and was left out");
    const struct {
        const char* name;
        std::function<void(RouterConsole*)> act;
        bool stays;
    } ends[] = {
        {"Enter", [](RouterConsole* c) { QTest::keyClick(c->textArea(), Qt::Key_Return); }, true},
        {"the exhibit's window for a while",
         [](RouterConsole* c) {
             c->ShowExhibit();
             QWidget* exhibit = c->exhibitWindow();
             ASSERT_NE(exhibit, nullptr);
             ASSERT_TRUE(QTest::qWaitForWindowActive(exhibit));
             EXPECT_TRUE(c->leftOutNote()->isVisibleTo(c));
             exhibit->close();
             c->window()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(c->window()));
             EXPECT_TRUE(c->textArea()->hasFocus());
         },
         true},
        {"another control of the window",
         [](RouterConsole* c) {
             // The next control that takes the focus, as a click on it gives it.
             QWidget* next = c->textArea()->nextInFocusChain();
             while (next != c->textArea() &&
                    (c->isAncestorOf(next) || !next->isVisible() || !next->isEnabled() ||
                     !(next->focusPolicy() & Qt::ClickFocus)))
                 next = next->nextInFocusChain();
             ASSERT_NE(next, c->textArea());
             next->setFocus(Qt::MouseFocusReason);
         },
         false},
    };
    for (const ConsoleWindow& window : windows) {
        for (const auto& e : ends) {
            SCOPED_TRACE(std::string(window.name) + ", " + e.name);
            RouterConsole* console = openConsole(window);
            ASSERT_NE(console, nullptr);
            run(console, {false, QString::fromUtf8("Łod")});
            expectNote(console, lostL);
            e.act(console);
            EXPECT_EQ(console->leftOutNote()->isVisible(), e.stays);
            if (e.stays) expectNote(console, lostL);
        }
    }
}
