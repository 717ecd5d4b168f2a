// The learn-mode settings window, driven through its controls.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <optional>

#include "SmallBank.h"
#include "common/ProgramFixture.h"
#include "exam/frmExam.h"
#include "setup/FrmSettings.h"
#include "setup/frmMode.h"
#include "setup/frmcustomizeques.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// Looks for a line edit first and then a label of that name. If neither exists, it records a
// non-fatal failure and returns an empty string, so the caller's comparison fails too but the test
// goes on.
QString text(QWidget* root, const QString& name) {
    if (auto* e = root->findChild<QLineEdit*>(name)) return e->text();
    if (auto* l = root->findChild<QLabel*>(name)) return l->text();
    ADD_FAILURE() << "no box or label " << name.toStdString();
    return {};
}

// A null result from `child` leaves the text untouched rather than dereferencing it.
void setText(QWidget* root, const QString& name, const QString& value) {
    auto* box = child<QLineEdit>(root, name);
    if (box) box->setText(value);
}

// "Locked" here means read-only, so the tests can tell a locked box from an editable one by this
// flag alone.
bool locked(QWidget* root, const QString& name) { return child<QLineEdit>(root, name)->isReadOnly(); }

// Uses `click()` rather than setting the check, so the option's click handlers run as they would
// for a candidate.
void select(QWidget* root, const QString& option) { child<QRadioButton>(root, option)->click(); }

// Chooses "Select Number of Questions :" and fills the count, start and time boxes.
std::function<void(FrmSettings*)> numberFrom(const char* count, const char* start, const char* time = "180") {
    // The three pointers are captured by value; every caller passes string literals, so they
    // outlive the returned function.
    return [=](FrmSettings* w) {
        // The option is chosen first because choosing it refills the count and start boxes (24 and
        // 1 for a 24-question bank). Writing the boxes before it would lose the values.
        select(w, "Optselectnoques");
        setText(w, "txtQuestNum", count);
        setText(w, "txtStartFrom", start);
        setText(w, "txtMin", time);
    };
}

// Answers the category dialog that an option opened: unticks the boxes not
// listed and presses "Save && Close".
void chooseCategories(const QVector<int>& ticked) {
    // The dialog must already be open from the option click. A failed `ASSERT_NE` returns only
    // from this helper, so the caller goes on running.
    auto* dialog = forms::ifLoaded<frmcustomizeques>();
    ASSERT_NE(dialog, nullptr);
    // Boxes are named `chkcust(1)`, `chkcust(2)` and so on; the loop stops at the first missing
    // number. With `{1}`, box 1 is ticked and every later box is unticked.
    for (int i = 1;; ++i) {
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("chkcust(%1)").arg(i));
        if (!box) break;
        box->setChecked(ticked.contains(i));
    }
    clickButton(dialog, "cmdsaveclose");
}

}  // namespace

// Each test opens a fresh settings window over a bank rebuilt for it. The failure-message and list
// helpers (`msgs`, `questionList`, `count`) come from the fixture.
class SettingsTest : public ProgramFixture {
protected:
    // Builds the bank (with bookmarks on its first questions) and opens the window.
    FrmSettings* open(int questions, int bookmarks = 0) {
        // `build` also empties `BookMark` and `QuestIds`, so the bookmark and old-list inserts
        // must come after it. Bookmarks go on the first `bookmarks` QIds, so `bookmarks` must not
        // exceed `questions`.
        bank = SmallBank::build(questions);
        for (int i = 0; i < bookmarks; ++i) con().Execute("INSERT INTO BookMark (QId) VALUES (?)", {bank.qids[i]});
        // Rows of an earlier exam, which a refused Next must leave alone.
        con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 9)");
        FrmSettings* w = forms::get<FrmSettings>();
        forms::showModeless(w);
        // Lets the modeless window finish showing before its controls are read.
        processEvents();
        return w;
    }

    // Kept so tests can derive expected QIds, categories and option counts from what was written.
    SmallBank bank;
};

TEST_F(SettingsTest, OpensWithItsDefaults) {
    struct Case { int questions; const char* count; const char* start; };
    // With 24 questions the count defaults to 24 from question 1. With an empty bank both boxes
    // read 0.
    for (const Case c : {Case{24, "24", "1"}, Case{0, "0", "0"}}) {
        SCOPED_TRACE(c.questions);
        FrmSettings* w = open(c.questions);
        EXPECT_EQ(w->windowTitle(), "Settings");
        EXPECT_TRUE(child<QRadioButton>(w, "optAll")->isChecked());
        EXPECT_EQ(text(w, "txtQuestNum"), c.count);
        EXPECT_EQ(text(w, "lblAvailQuest"), QString::number(c.questions));
        EXPECT_EQ(text(w, "txtStartFrom"), c.start);
        EXPECT_EQ(text(w, "txtMin"), "180");
        EXPECT_FALSE(child<QCheckBox>(w, "chkRandQuest")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(w, "chkRandAns")->isChecked());
        // Compared with its leading and trailing spaces, exactly as the button shows it.
        EXPECT_EQ(child<QRadioButton>(w, "optCustom")->text(), " Customize the Questions ");
        EXPECT_EQ(child<QLineEdit>(w, "txtMin")->maxLength(), 4);
        EXPECT_FALSE(locked(w, "txtQuestNum"));  // unlocked until an option is chosen
        // Each case unloads its window so the next `open` starts from defaults.
        forms::unload(w);
        processEvents();
    }
}

TEST_F(SettingsTest, TheLabelsOfARowStandLevelWithItsBoxes) {
    FrmSettings* w = open(240);
    select(w, "optBookMark");  // the count changes its label's text
    select(w, "Optselectnoques");
    const auto middle = [w](const char* name) { return child<QWidget>(w, name)->geometry().center().y(); };
    // Each label's vertical centre must lie within one pixel of its box's centre.
    for (const auto& [label, box] : {std::pair{"lblExamDur", "txtMin"}, {"lblMin", "txtMin"},
                                     {"lblOf", "txtQuestNum"}, {"lblAvailQuest", "txtQuestNum"},
                                     {"Label2", "txtStartFrom"}}) {
        SCOPED_TRACE(label);
        EXPECT_NEAR(middle(label), middle(box), 1);
    }
}

// Bank of 24 questions: bookmarks with 3 marks give 1 and 3, and with none give 0 and 0. The
// number option gives 24 editable, and all gives 24 locked. The available-count label always
// matches the count box.
TEST_F(SettingsTest, EachOptionFillsTheBoxes) {
    struct Case {
        const char* option;
        int bookmarks;
        const char* start;
        const char* count;
        bool locked;
    };
    const Case cases[] = {
        {"optBookMark", 3, "1", "3", true},
        {"optBookMark", 0, "0", "0", true},
        {"Optselectnoques", 3, "1", "24", false},
        {"optAll", 3, "1", "24", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2 bookmarks").arg(c.option).arg(c.bookmarks).toStdString());
        FrmSettings* w = open(24, c.bookmarks);
        // optAll is selected at first: reach it from another option.
        select(w, QString::fromLatin1(c.option) == "optAll" ? "Optselectnoques" : "optAll");
        select(w, c.option);
        EXPECT_EQ(text(w, "txtStartFrom"), c.start);
        EXPECT_EQ(text(w, "txtQuestNum"), c.count);
        EXPECT_EQ(text(w, "lblAvailQuest"), c.count);
        EXPECT_EQ(locked(w, "txtQuestNum"), c.locked);
        EXPECT_EQ(locked(w, "txtStartFrom"), c.locked);
        forms::unload(w);
        processEvents();
    }
}

TEST_F(SettingsTest, FocusOnAnUnlockedBoxChoosesANumberOfQuestions) {
    FrmSettings* w = open(24);
    auto* count = child<QLineEdit>(w, "txtQuestNum");
    // The typed 7 is later replaced, which shows that the option's refill ran on focus.
    count->setText("7");
    QFocusEvent focusIn(QEvent::FocusIn);
    // The focus event is delivered straight to the box, so the test does not depend on the window
    // being active.
    QCoreApplication::sendEvent(count, &focusIn);
    EXPECT_TRUE(child<QRadioButton>(w, "Optselectnoques")->isChecked());
    EXPECT_EQ(count->text(), "24");  // refilled by the option

    // A locked box does not.
    select(w, "optAll");
    // The same event object is reused; a locked box must not switch the option away from `optAll`.
    QCoreApplication::sendEvent(child<QLineEdit>(w, "txtStartFrom"), &focusIn);
    EXPECT_TRUE(child<QRadioButton>(w, "optAll")->isChecked());
}

TEST_F(SettingsTest, CountAndStartBoxesTakeDigitsOnly) {
    FrmSettings* w = open(24);
    select(w, "Optselectnoques");
    // The count box's message has the title "Number of Questions" and an information icon. The
    // start box's has neither, as checked below.
    const QString countMsg = "Please Enter only Numeric value for Number of Questions";
    const QString startMsg = "Please Enter only Numeric value for starting question number";
    struct Case {
        const char* box;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* after;            // the box's text afterwards, from "12"
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"txtQuestNum", Qt::Key_7, Qt::NoModifier, "127", std::nullopt},
        {"txtQuestNum", Qt::Key_Backspace, Qt::NoModifier, "1", std::nullopt},
        {"txtQuestNum", Qt::Key_Left, Qt::NoModifier, "12", std::nullopt},
        {"txtQuestNum", Qt::Key_A, Qt::NoModifier, "12", countMsg},
        {"txtQuestNum", Qt::Key_Minus, Qt::NoModifier, "12", countMsg},
        {"txtQuestNum", Qt::Key_Return, Qt::NoModifier, "12", countMsg},
        {"txtQuestNum", Qt::Key_V, Qt::ControlModifier, "12", countMsg},
        {"txtStartFrom", Qt::Key_0, Qt::NoModifier, "120", std::nullopt},
        {"txtStartFrom", Qt::Key_X, Qt::NoModifier, "12", startMsg},
        {"txtStartFrom", Qt::Key_Space, Qt::NoModifier, "12", startMsg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 key %2").arg(c.box).arg(int(c.key), 0, 16).toStdString());
        auto* box = child<QLineEdit>(w, c.box);
        // Every case starts from "12" with the cursor at its end, so an accepted digit appends
        // ("12" + 7 gives "127"). Backspace removes the 2, and Left only moves the cursor.
        box->setText("12");
        box->end(false);
        // Cleared per key so `shown()` counts only this key's messages; a refused key must raise
        // exactly one.
        msgs.clear();
        QTest::keyClick(box, c.key, c.mods);
        EXPECT_EQ(box->text(), c.after);
        if (!c.message) {
            EXPECT_TRUE(msgs.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.last().text, *c.message);
        const bool countBox = QString::fromLatin1(c.box) == "txtQuestNum";
        EXPECT_EQ(msgs.last().title, countBox ? "Number of Questions" : "");
        EXPECT_EQ(msgs.last().icon, countBox ? MsgIcon::Information : MsgIcon::None);
    }
    // Text that arrives other than by typing is held to digits too.
    auto* count = child<QLineEdit>(w, "txtQuestNum");
    count->setText("12");
    // The whole insertion is refused, not just the letter, so the text stays "12" rather than
    // becoming "123".
    count->insert("3x");
    EXPECT_EQ(count->text(), "12");
}

// Each case leaves one entry wrong and expects one message, the focus on the faulty box (or still
// on Next), `QuestIds` untouched, no exam window and the settings window still open.
TEST_F(SettingsTest, NextChecksTheEntriesInOrder) {
    struct Case {
        const char* what;
        int questions, bookmarks;
        std::function<void(FrmSettings*)> setup;
        QString message, title;
        QString focus;  // the box that gets the focus; empty: the focus stays on Next
    };
    // A null count or start leaves the box as the option refilled it.
    const auto option = [](const char* name, const char* count = nullptr, const char* start = nullptr) {
        return [=](FrmSettings* w) {
            select(w, name);
            if (count) setText(w, "txtQuestNum", count);
            if (start) setText(w, "txtStartFrom", start);
        };
    };
    const QString examQ = "Exam Questions", sufficient = "Sufficient Questions not available";
    const QString properly = "Please Specify the Time Properly";
    // Order matters. "count zero" also has start 0 but gets only the count message. "number past
    // the end" needs positions 6 to 25 of 24, so it fails before the empty time is checked. "all,
    // past the end" needs 2 to 25, and "bookmarks short" needs 2 to 4 of 3 marks.
    const Case cases[] = {
        {"count empty", 24, 0, numberFrom("", ""), "Please Enter the number of Questions", examQ, "txtQuestNum"},
        {"start empty", 24, 0, numberFrom("5", ""), "Please Enter the starting Question number", examQ, "txtStartFrom"},
        {"count zero", 24, 0, numberFrom("0", "0"), "Number of Questions cannot be zero", "Number of Questions",
         "txtQuestNum"},
        {"start zero", 24, 0, numberFrom("5", "0"), "Starting Question Number cannot be zero", "", "txtStartFrom"},
        {"bookmarks short", 24, 3, option("optBookMark", "3", "2"), sufficient, examQ, "txtQuestNum"},
        {"no bookmarks", 24, 0, option("optBookMark"), "BookMarked questions are not available", "", ""},
        {"all, past the end", 24, 0, option("optAll", "24", "2"), "Sufficient Questions not avialable", examQ,
         "txtQuestNum"},
        {"all of an empty bank", 0, 0, [](FrmSettings*) {}, "Questions are not available", "", ""},
        {"number past the end, no time", 24, 0, numberFrom("20", "6", ""), sufficient, examQ, "txtQuestNum"},
        {"no category chosen", 24, 0,
         [](FrmSettings* w) {
             select(w, "optCustom");
             // An empty list unticks every category box before Save && Close.
             chooseCategories({});
         },
         "Number of Customize Questions cannot be zero", "", ""},
        {"time empty", 24, 0, numberFrom("5", "1", ""), "Please Enter the Time", "Exam Time", "txtMin"},
        {"time not a number", 24, 0, numberFrom("5", "1", "12a"), properly, "Exam TIme", "txtMin"},
        {"time zero", 24, 0, numberFrom("5", "1", "0"), properly, "Exam TIme", "txtMin"},
        {"time 00", 24, 0, numberFrom("5", "1", "00"), properly, "Exam TIme", "txtMin"},
        {"time 1000", 24, 0, numberFrom("5", "1", "1000"), "Please Specify the Time Less than 1000 Minutes",
         "Exam TIme", "txtMin"},
        // An empty bank or choice gets no further than the checks.
        {"number from an empty bank", 0, 0, numberFrom("0", "1"), "Questions are not available", "", ""},
        {"all again in an empty bank", 0, 0,
         [](FrmSettings* w) {
             // Choosing another option and then all again makes the all option's handler run on
             // the empty bank.
             select(w, "Optselectnoques");
             select(w, "optAll");
         },
         "Questions are not available", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrmSettings* w = open(c.questions, c.bookmarks);
        c.setup(w);
        // The focus is put on Next first, so a check that moves no focus is seen as the focus
        // staying on `cmdNext`.
        child<QWidget>(w, "cmdNext")->setFocus();
        msgs.clear();
        clickButton(w, "cmdNext");

        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.last().text, c.message);
        EXPECT_EQ(msgs.last().title, c.title);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), c.focus.isEmpty() ? "cmdNext" : c.focus);
        EXPECT_EQ(questionList(), QVector<int>{9});
        EXPECT_FALSE(forms::isLoaded<frmExam>());
        EXPECT_EQ(forms::ifLoaded<FrmSettings>(), w);
        forms::unload(w);
        processEvents();
    }
}

// Each case uses 24 questions with the first 6 bookmarked. "Five from the third" is positions 3 to
// 7; "up to the last" is 21 to 24; the first category is every position with an index (0-based)
// divisible by 3, so 8 QIds.
TEST_F(SettingsTest, NextStartsTheLearnExam) {
    struct Case {
        const char* what;
        std::function<void(FrmSettings*)> setup;
        int minutes;
        std::function<QVector<int>(const SmallBank&)> expected;  // the list in ascending order
        bool shuffled;
    };
    const Case cases[] = {
        {"every question, as they come", [](FrmSettings*) {}, 180, [](const SmallBank& b) { return b.qids; }, false},
        {"five from the third, 999 minutes", numberFrom("5", "3", "999"), 999,
         [](const SmallBank& b) { return b.slice(3, 7); }, false},
        {"every question up to the last one", numberFrom("4", "21"), 180,
         [](const SmallBank& b) { return b.slice(21, 24); }, false},
        {"bookmarks, shuffled",
         [](FrmSettings* w) {
             select(w, "optBookMark");
             child<QCheckBox>(w, "chkRandQuest")->setChecked(true);
             child<QCheckBox>(w, "chkRandAns")->setChecked(true);
             setText(w, "txtMin", "45");
         },
         45, [](const SmallBank& b) { return b.qids.mid(0, 6); }, true},
        {"the first category",
         [](FrmSettings* w) {
             select(w, "optCustom");
             chooseCategories({1});
         },
         180,
         [](const SmallBank& b) {
             QVector<int> out;
             for (const int q : b.qids)
                 if (b.category.value(q) == 1) out << q;
             return out;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixed seed makes the shuffled case repeatable, which the sortedness check below relies
        // on.
        selection::seedGenerator(17);
        FrmSettings* w = open(24, 6);
        c.setup(w);
        msgs.clear();
        clickButton(w, "cmdNext");
        processEvents();

        EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(" / ").toStdString();
        const QVector<int> expected = c.expected(bank);
        QVector<int> list = questionList();
        // QIds rise with position, so an unshuffled list comes out ascending. The shuffled one,
        // under seed 17, must not be ascending.
        EXPECT_EQ(std::is_sorted(list.begin(), list.end()), !c.shuffled);
        // Sorted before comparing, so only membership is checked against the expected set.
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, expected);
        EXPECT_EQ(gintTotQues, expected.size());
        EXPECT_EQ(gintMaxTime, c.minutes);
        EXPECT_FALSE(gblnCertMode);
        EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE DiffLvl IS NOT NULL"), 0);
        int options = 0;
        // Question i has i mod 5 options, so `AnsIds` must hold exactly the options of the chosen
        // questions, and none for a question with zero.
        for (const int q : expected) options += int(bank.options.value(q).size());
        EXPECT_EQ(count("SELECT count(*) FROM AnsIds"), options);

        frmExam* exam = forms::ifLoaded<frmExam>();
        ASSERT_NE(exam, nullptr);
        EXPECT_TRUE(exam->isVisible());
        // The box is ticked for a bookmarked-only exam, and otherwise shows
        // whether the question on screen is bookmarked.
        const int first = con().Scalar("SELECT QId FROM QuestIds WHERE [Index] = 1").toInt();
        const bool marked = count("SELECT count(*) FROM BookMark WHERE QId = ?", {first}) > 0;
        auto* box = child<QCheckBox>(exam, "chkBookMark");
        ASSERT_NE(box, nullptr);
        // The case name marks the bookmarked-only exam, where the box is expected ticked whatever
        // the first question is.
        EXPECT_EQ(box->isChecked(), marked || QString(c.what).startsWith("bookmarks"));
        EXPECT_FALSE(forms::isLoaded<FrmSettings>());
        EXPECT_FALSE(forms::isLoaded<frmMode>());
        forms::unloadAll();
        processEvents();
    }
}

TEST_F(SettingsTest, BackAndTheCloseBoxReturnToTheModeWindow) {
    // Both ways of leaving must unload the settings window and show the mode window.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Back");
        FrmSettings* w = open(24);
        if (closeBox)
            w->close();
        else
            clickButton(w, "cmdBack");
        processEvents();
        EXPECT_FALSE(forms::isLoaded<FrmSettings>());
        ASSERT_TRUE(forms::isLoaded<frmMode>());
        EXPECT_TRUE(forms::ifLoaded<frmMode>()->isVisible());
        forms::unloadAll();
        processEvents();
    }
    // Unloaded by the program, the window opens nothing.
    forms::unload(open(24));
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmMode>());
}
