/*
 * Checks the admin configuration dialog at two levels: the check function checkConfig with its
 * number helpers, using table-driven texts, and the frmAdminConfig dialog opened from the mode
 * window against the fixture's database. Each checkConfig case starts from texts that all pass and
 * changes one box, so a failure can be tied to that box alone. The dialog tests fill a question
 * bank with modebank::fill, open frmMode, choose the Configuration option and press Next. They
 * then drive the dialog's buttons and read back the AdminConfig row, the recorded message boxes
 * and the rebuilt mode window.
 */
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <climits>

#include "common/ProgramFixture.h"
#include "ModeBank.h"
#include "setup/ConfigChecks.h"
#include "setup/frmAdminConfig.h"
#include "setup/frmMode.h"
#include "ui/Forms.h"

TEST(ConfigChecks, EveryCheckInItsOrder) {
    // Every box holds a value that checkConfig accepts when the default number of exams is 2, and
    // each case overwrites exactly one of them.
    const ConfigTexts valid{"Torvel 371-905", "2", "60", "70", "1000", "90"};
    using F = ConfigField;
    // One row per edited box; message and title are nullptr when the edited text must be accepted.
    struct Case {
        F field;           // the box changed from the valid values
        const char* text;  // its text
        const char* message;  // nullptr: accepted
        const char* title;
    };
    // Within one box the rows also show which rule is tried first: "000" is all digits, so it
    // passes the numeric rule and reaches the zero rule, while "-1" stops at the numeric rule.
    const Case cases[] = {
        {F::ExamName, "", "Please enter a exam name", "Exam Name"},
        {F::Exams, "", "Please Enter the Number of Exams", "Exams"},
        {F::Exams, "2a", "Please Enter only Numeric value for Number of Exams", "Exams"},
        {F::Exams, " 2", "Please Enter only Numeric value for Number of Exams", "Exams"},
        {F::Exams, "-1", "Please Enter only Numeric value for Number of Exams", "Exams"},
        {F::Exams, "0", "Number of exams cannot be zero", "Exams"},
        {F::Exams, "000", "Number of exams cannot be zero", "Exams"},
        {F::Exams, "3", "Number of exams should be less than the default number of exams", "Exams"},
        {F::Exams, "2", nullptr, nullptr},   // equal to the default passes
        {F::Exams, "01", nullptr, nullptr},  // leading zeros pass
        {F::Questions, "", "Please Enter the Number of Questions", "Exam Questions"},
        {F::Questions, "6.0", "Please Enter only Numeric value for Number of Questions", "Exam Questions"},
        {F::Questions, "0", "Number of questions cannot be zero", "Exam Questions"},
        {F::Questions, "99999999999999999999", nullptr, nullptr},  // no upper bound
        {F::PassPercentage, "", "Please Enter the Pass score", "Pass Score"},
        {F::PassPercentage, "+70", "Please Enter only Numeric value for Score", "Pass Score"},
        {F::PassPercentage, "101", "Pass Percentage should be Less than or Equal to 100", "Pass Percentage"},
        {F::PassPercentage, "100", nullptr, nullptr},
        {F::PassPercentage, "0", "Pass Percentage cannot be zero", "Pass Percentage"},
        {F::MaxScore, "", "Please Enter the Maximum score", "Maximim Score"},
        {F::MaxScore, "1e3", "Please Enter only Numeric value for Maximum Score", "Maximim Score"},
        {F::MaxScore, "0", "Maximum score cannot be zero", "Maximim Score"},
        {F::MaxScore, "1001", "Maximum score cannot be greater than 1000", "Maximim Score"},
        {F::MaxScore, "1000", nullptr, nullptr},
        {F::MaxTime, "", "Please Enter the Maximum time", "Exam Time"},
        {F::MaxTime, "9 0", "Please Enter only Numeric value for Maximimum Time", "Exam Time"},
        {F::MaxTime, "1000", "Please Specify the Time Less than 1000 Minutes", "Exam Time"},
        {F::MaxTime, "999", nullptr, nullptr},
        {F::MaxTime, "0", "Maximum time cannot be less than or equal to zero", "Exam Time"},
    };
    for (const Case& c : cases) {
        ConfigTexts t = valid;
        // The pointers follow ConfigField's enum order, so int(c.field) picks the box the case
        // names; reordering either side would make cases edit the wrong text.
        QString* box[] = {&t.examName, &t.exams, &t.questions, &t.passPercentage, &t.maxScore, &t.maxTime};
        *box[int(c.field)] = QString::fromLatin1(c.text);
        // The second argument is the default exam count, which is why "3" fails and "2" passes in
        // the exams rows.
        const auto problem = checkConfig(t, 2);
        // Tags any failure below with the box index and text, since every case reports from the
        // same lines.
        SCOPED_TRACE(QStringLiteral("box %1 holding \"%2\"").arg(int(c.field)).arg(c.text).toStdString());
        if (!c.message) {
            // Google Test builds the streamed text only when the expectation fails, which is only
            // when problem holds a value, so the dereference is reached only then.
            EXPECT_FALSE(problem.has_value()) << problem->message.toStdString();
            continue;
        }
        // ASSERT leaves the test on failure, so the dereferences below never touch an empty
        // optional.
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->message, c.message);
        EXPECT_EQ(problem->title, c.title);
        // The field is what the dialog uses to focus the offending box, as the failed-check dialog
        // test shows.
        EXPECT_EQ(problem->field, c.field);
    }

    // The first box in the dialog's order is reported when several fail.
    ConfigTexts several = valid;
    // Three boxes fail at once: exams (9 is above the default of 2), the pass score (not numeric)
    // and the time (empty).
    several.maxTime = "";
    several.passPercentage = "x";
    several.exams = "9";
    ASSERT_TRUE(checkConfig(several, 2).has_value());
    // Exams comes before the pass score and the time in the dialog's order, so it is the one
    // reported.
    EXPECT_EQ(checkConfig(several, 2)->field, F::Exams);
}

// NumberChk accepts only strings made of the digits 0 to 9, the empty string included;
// configNumber turns such strings into an int.
TEST(ConfigChecks, DigitsAndTheirValue) {
    const struct {
        const char* text;
        bool digits;
        int value;
    } cases[] = {
        {"", true, 0},      {"060", true, 60},     {"12a", false, 0}, {" 1", false, 0},
        {"-1", false, 0},   {"1.5", false, 0},     {"1,5", false, 0}, {"99999999999999999999", true, INT_MAX},
    };
    for (const auto& c : cases) {
        // Signs, spaces, decimal points and commas each make the text non-numeric.
        EXPECT_EQ(NumberChk(QString::fromLatin1(c.text)), c.digits) << c.text;
        if (c.digits) {
            // configNumber is checked only on digit strings; the twenty-digit case shows that an
            // oversized value is clamped to INT_MAX rather than wrapping.
            EXPECT_EQ(configNumber(QString::fromLatin1(c.text)), c.value) << c.text;
        }
    }
    // Non-ASCII input is refused even where other character classes would count it; the streamed
    // note states the rule.
    EXPECT_FALSE(NumberChk(QString::fromUtf8("\xd9\xa3"))) << "only the digits 0 to 9";
}

// Opens the configuration dialog the way a user does, through the mode window, and keeps that
// window in mode so tests can check how OK and Cancel rebuild it.
class ConfigDialog : public ProgramFixture {
protected:
    // The mode window on a bank of `questions`, with the dialog opened from it.
    frmAdminConfig* openFromMode(int questions) {
        // The bank has to be filled before frmMode loads, because the load derives the exam count
        // from the bank size.
        modebank::fill(con(), questions);
        mode = forms::get<frmMode>();
        mode->optConfig->click();
        clickButton(mode, "cmdNext");
        // Returns nullptr if Next did not load the dialog, and callers assert against that.
        return forms::ifLoaded<frmAdminConfig>();
    }
    // Joins every column of every AdminConfig row, ordered by Index, into one '|'-separated
    // string, so a before-and-after comparison catches any stored change.
    QString configRow() {
        auto rs = con().OpenRecordset("SELECT * FROM AdminConfig ORDER BY [Index]");
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i) values << rs.Fields(i).toString();
        return values.join('|');
    }
    QStringList examOptions() {
        QStringList out;
        // Starts at 1 because option 0 is the hidden one, which the load test checks is not
        // visible.
        for (int i = 1; i < mode->optExamNum.count(); ++i) out << mode->optExamNum[i]->text();
        return out;
    }
    // Set by openFromMode and valid until the test unloads the mode window.
    frmMode* mode = nullptr;
};

TEST_F(ConfigDialog, ShowsTheStoredConfigurationAndTheDefaults) {
    // The stored values differ from the AdminDef values below in every field that Default resets,
    // so each check shows which source a box was filled from.
    con().Execute("UPDATE AdminConfig SET ExamName = 'Routing & Switching', PassPercentage = 75, MaxScore = 900, "
                  "MaxTime = 120, LearnMode = 1, ExamMode = 0, SimulatorMode = 1, BeginScore = 4, IntScore = 5, "
                  "ExpScore = 6, Previous = 0, Review = 1");
    con().Execute("UPDATE AdminDef SET ExamNameDef = 'Default Name', PassPercentageDef = 80, MaxScoreDef = 1000, "
                  "MaxTimeDef = 90, LearnModeDef = 0, ExamModeDef = 1, SimulatorModeDef = 0, PreviousDef = 1, "
                  "ReviewDef = 0");
    // 180 questions give 3 exams at 60 questions each, which is why the exam box shows 3 although
    // this test never set Exams.
    frmAdminConfig* d = openFromMode(180);
    ASSERT_NE(d, nullptr);
    auto text = [&](const char* name) { return child<QLineEdit>(d, name)->text(); };
    auto ticked = [&](const char* name) { return child<QCheckBox>(d, name)->isChecked(); };
    const QStringList boxes = {"txtExamName", "txtNumOfExams", "txtNoOfQues", "txtPassPer", "txtMaxScore",
                               "txtMaxTime", "txtBS", "txtIS", "txtES"};
    QStringList shown;
    for (const QString& b : boxes) {
        shown << text(b.toLatin1());
        // Every box is read-only, so the tests change them through setText rather than by typing.
        EXPECT_TRUE(child<QLineEdit>(d, b)->isReadOnly()) << b.toStdString();
    }
    // The box shows 60 questions because the mode window writes NofQues = 60 when it loads.
    EXPECT_EQ(shown, QStringList({"Routing & Switching", "3", "60", "75", "900", "120", "4", "5", "6"}));
    // A single '&' in a Qt title marks a mnemonic, so the stored ampersand appears doubled in the
    // frame title in order to display as one.
    EXPECT_EQ(mode->fraMode->title(), "Routing && Switching Practice Tests") << "the name shows its \"&\"";
    EXPECT_TRUE(ticked("chkLearnMode"));
    EXPECT_FALSE(ticked("chkExamMode"));
    EXPECT_TRUE(ticked("chkSimulatorMode"));
    EXPECT_FALSE(ticked("chkPrevious"));
    EXPECT_TRUE(ticked("chkReview"));
    // The simulator box is ticked but never shown to the user.
    EXPECT_FALSE(child<QCheckBox>(d, "chkSimulatorMode")->isVisibleTo(d));

    // Default reloads the AdminDef values; the exam count still shows 3, the count the mode
    // window's load wrote.
    clickButton(d, "cmdDefault");
    EXPECT_EQ(text("txtExamName"), "Default Name");
    EXPECT_EQ(text("txtPassPer"), "80");
    EXPECT_EQ(text("txtNumOfExams"), "3");
    EXPECT_FALSE(ticked("chkLearnMode"));
    EXPECT_TRUE(ticked("chkExamMode"));
    EXPECT_FALSE(ticked("chkSimulatorMode"));
    EXPECT_TRUE(ticked("chkPrevious"));
    EXPECT_FALSE(ticked("chkReview"));

    // OK stores what is shown, except the name and the weights.
    clickButton(d, "cmdOk");
    // No message box means every box passed checkConfig.
    EXPECT_TRUE(msgs.shown().isEmpty());
    auto rs = con().OpenRecordset("SELECT * FROM AdminConfig");
    // The name keeps its stored value rather than the "Default Name" on screen, and Etype is
    // written as B.
    EXPECT_EQ(rs.Text("ExamName"), "Routing & Switching");
    EXPECT_EQ(rs.Text("Etype"), "B");
    EXPECT_EQ(rs.Int("PassPercentage"), 80);
    EXPECT_EQ(rs.Int("MaxScore"), 1000);
    EXPECT_EQ(rs.Int("MaxTime"), 90);
    EXPECT_EQ(rs.Int("LearnMode"), 0);
    EXPECT_EQ(rs.Int("ExamMode"), 1);
    EXPECT_EQ(rs.Int("SimulatorMode"), 0);
    EXPECT_EQ(rs.Int("Previous"), 1);
    EXPECT_EQ(rs.Int("Review"), 0);
    // The weights keep their stored 4 and 6 because OK does not write them.
    EXPECT_EQ(rs.Int("BeginScore"), 4);
    EXPECT_EQ(rs.Int("ExpScore"), 6);
}

TEST_F(ConfigDialog, OkStoresAndRebuildsTheModeWindow) {
    // Each case sets the learn and exam boxes and the exam count, then lists the exam captions
    // expected after OK and the mode radio button that ends up selected.
    const struct {
        bool learn, exam;
        const char* exams;
        QStringList options;
        const char* selected;  // the mode option selected afterwards
    } cases[] = {
        {true, true, "2", {"Exam1", "Exam2", "Final Exam"}, "optLearn"},
        {true, false, "3", {}, "optLearn"},
        {false, false, "3", {}, "optConfig"},
        {false, true, "1", {"Exam1", "Final Exam"}, "optConfig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exams);
        frmAdminConfig* d = openFromMode(180);
        ASSERT_NE(d, nullptr);
        child<QCheckBox>(d, "chkLearnMode")->setChecked(c.learn);
        child<QCheckBox>(d, "chkExamMode")->setChecked(c.exam);
        child<QCheckBox>(d, "chkPrevious")->setChecked(false);
        child<QLineEdit>(d, "txtNumOfExams")->setText(c.exams);
        // "060" passes the digit check and is stored as 60, as the row count below requires.
        child<QLineEdit>(d, "txtNoOfQues")->setText("060");
        clickButton(d, "cmdOk");
        // Lets the dialog's close and the mode window's rebuild run before anything is checked.
        processEvents();

        EXPECT_TRUE(msgs.shown().isEmpty());
        EXPECT_FALSE(forms::isLoaded<frmAdminConfig>());
        // Exactly one row must match all of the values the dialog was given.
        EXPECT_EQ(count("SELECT count(*) FROM AdminConfig WHERE LearnMode = ? AND ExamMode = ? AND Previous = 0 "
                        "AND Exams = ? AND NofQues = 60",
                        {int(c.learn), int(c.exam), QString(c.exams).toInt()}),
                  1);
        // The exam list is rebuilt from the stored count: 2 give Exam1, Exam2 and Final Exam, 1
        // gives Exam1 and Final Exam, and with exam mode off there are none.
        EXPECT_EQ(examOptions(), c.options);
        EXPECT_EQ(mode->optLearn->isEnabled(), c.learn);
        EXPECT_EQ(mode->menu.mnuLM->isEnabled(), c.learn);
        EXPECT_EQ(mode->optExam->isEnabled(), c.exam);
        EXPECT_EQ(mode->frmExams->isEnabled(), c.exam);
        EXPECT_EQ(mode->menu.mnuCMLin->menuAction()->isEnabled(), c.exam);
        // Learn mode is selected when it is allowed; otherwise the configuration option the dialog
        // came from stays selected.
        EXPECT_TRUE(child<QRadioButton>(mode, c.selected)->isChecked());
        // The rebuilt exam options remain disabled because the exam mode option is not the one
        // selected.
        for (int i = 1; i < mode->optExamNum.count(); ++i)
            EXPECT_FALSE(mode->optExamNum[i]->isEnabledTo(mode->frmExams)) << i;
        if (!c.options.isEmpty()) {
            EXPECT_TRUE(mode->optExamNum[1]->isChecked());
        }
        // Five entries are the hidden entry 0 plus the four the load built for 3 exams; OK does
        // not rebuild the menu even when the count changes.
        EXPECT_EQ(mode->menu.mnuExamLin.size(), 5) << "the exam menu keeps what the load built";

        forms::unload(mode);
        processEvents();
        // Turns both modes back on for the next case, which reopens the window against the same
        // AdminConfig data.
        con().Execute("UPDATE AdminConfig SET LearnMode = 1, ExamMode = 1");
    }
}

TEST_F(ConfigDialog, AFailedCheckStoresNothingAndKeepsTheModeWindow) {
    // A bank too small for one exam stores 0 exams, which OK refuses.
    frmAdminConfig* d = openFromMode(59);
    ASSERT_NE(d, nullptr);
    // A snapshot of the row, taken to show that the refused OK writes nothing.
    const QString before = configRow();
    child<QCheckBox>(d, "chkExamMode")->setChecked(false);
    clickButton(d, "cmdOk");

    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().text, "Number of exams cannot be zero");
    EXPECT_EQ(msgs.last().title, "Exams");
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    ASSERT_NE(d->focusWidget(), nullptr);
    // The problem's field moves focus to the exams box so the user can correct it.
    EXPECT_EQ(d->focusWidget()->objectName(), "txtNumOfExams");
    EXPECT_EQ(configRow(), before);
    // The mode window is not rebuilt: it still offers only Final Exam, with the exam option
    // enabled.
    EXPECT_EQ(examOptions(), QStringList({"Final Exam"}));
    EXPECT_TRUE(mode->optExam->isEnabled());
    // The dialog stays loaded and open after the refusal.
    EXPECT_EQ(forms::ifLoaded<frmAdminConfig>(), d);
}

TEST_F(ConfigDialog, CancelStoresNothingAndChoosesLearnModeOnlyWhenAllowed) {
    for (const bool learnAllowed : {true, false}) {
        SCOPED_TRACE(learnAllowed);
        // The stored LearnMode decides what Cancel selects in the mode window.
        con().Execute("UPDATE AdminConfig SET LearnMode = ?", {int(learnAllowed)});
        frmAdminConfig* d = openFromMode(180);
        ASSERT_NE(d, nullptr);
        mode->optExam->click();  // the candidate went on in the mode window
        // Exam 2 is chosen so the test can show that the exam list keeps its own selection through
        // Cancel.
        mode->optExamNum[2]->click();
        const QString before = configRow();
        // An edit that Cancel has to discard.
        child<QCheckBox>(d, "chkReview")->setChecked(false);
        clickButton(d, "cmdCancel");
        processEvents();

        EXPECT_FALSE(forms::isLoaded<frmAdminConfig>());
        EXPECT_EQ(configRow(), before);
        // When learn mode is allowed, Cancel selects it, which disables the exam frame; otherwise
        // the exam choice and its enabled list remain.
        EXPECT_EQ(mode->optLearn->isChecked(), learnAllowed);
        EXPECT_EQ(mode->optExam->isChecked(), !learnAllowed) << "the selection stays when learn mode is not allowed";
        EXPECT_EQ(mode->frmExams->isEnabled(), !learnAllowed);
        for (int i = 1; i < mode->optExamNum.count(); ++i)
            EXPECT_EQ(mode->optExamNum[i]->isEnabledTo(mode->frmExams), !learnAllowed) << i;
        EXPECT_TRUE(mode->optExamNum[2]->isChecked());
        EXPECT_TRUE(msgs.shown().isEmpty());
        forms::unload(mode);
        processEvents();
    }
}
