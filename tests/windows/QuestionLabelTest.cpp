// The question label of a question answered in a window of its own (a
// picture drag-and-drop, a simulation) is laid out for its own text, whatever
// the exam window showed before it in the run: as it is in a window that
// shows nothing else, normal or maximised.

#include <QLabel>

#include <functional>
#include <map>

#include "LayoutFaults.h"
#include "common/ExamWindowFixture.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"
#include "ui/ResizeForm.h"

namespace {

// Several lines at the width of the window as designed, two maximised.
const QString kLongText = QStringLiteral(
    "Drag each routing protocol on the left to the class it belongs to on the right. Distance-vector protocols "
    "send their whole table to their neighbours at intervals, link-state protocols flood the state of their links "
    "to every router of the area, and a hybrid protocol takes something of both; a protocol of no class stays "
    "where it is.");

enum class State { Normal, Maximised };

}  // namespace

class QuestionLabel : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        addQuestion(1, "SIM", "Configure R1.");
        addQuestion(2, "DT1", kLongText);
        addQuestion(3, "SIM", kLongText);
    }

    QLabel* shownLabel() { return exam->intQuestLbls > 0 ? exam->lblQuest[exam->intQuestLbls] : nullptr; }

    void setState(State state) {
        if (state == State::Maximised) {
            exam->showMaximized();
            processEvents();
            ASSERT_EQ(gstrWinState, "2");
        } else {
            exam->showNormal();
            processEvents();
            ASSERT_EQ(gstrWinState, "0");
        }
    }

    // Where the label of question `qid` stands in a window that has shown
    // nothing before it in the run, in each state.
    std::map<State, QRect> freshPlaces(int qid) {
        Modresizeform::forgetRecords();
        setExam({qid});
        openExam();
        std::map<State, QRect> out;
        for (State state : {State::Normal, State::Maximised, State::Normal}) {
            setState(state);
            QLabel* l = shownLabel();
            EXPECT_NE(l, nullptr);
            if (!l) break;
            if (out.count(state)) {
                EXPECT_EQ(l->geometry(), out[state]) << "restored, the label is not where it was";
            }
            out[state] = l->geometry();
        }
        closeExam();
        Modresizeform::forgetRecords();
        return out;
    }
};

TEST_F(QuestionLabel, IsLaidOutForItsOwnTextWhateverWasShownBefore) {
    const auto savedView = [this](int qid) {
        gblnViewSaved = true;
        setExam({qid});
        openExam();
        closeExam();
        gblnViewSaved = false;
    };
    const struct {
        const char* name;
        int qid;  // the long question
        std::function<void(int)> reach;  // opens the window on it
        State state;
    } cases[] = {
        {"after the saved-result view of a one-line simulation",
         2,
         [&](int qid) {
             savedView(1);
             setExam({qid});
             openExam();
         },
         State::Normal},
        {"after a one-line question of the exam, then maximised",
         2,
         [&](int qid) {
             setExam({1, qid});
             openExam();
             clickButton(exam, "cmdnext");
             setState(State::Maximised);
         },
         State::Maximised},
        {"shown maximised after a one-line question, then restored",
         3,
         [&](int qid) {
             setExam({1, qid});
             openExam();
             setState(State::Maximised);
             clickButton(exam, "cmdnext");
             setState(State::Normal);
         },
         State::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<State, QRect> fresh = freshPlaces(c.qid);
        c.reach(c.qid);
        processEvents();
        QLabel* label = shownLabel();
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->text(), kLongText);
        EXPECT_EQ(label->geometry(), fresh.at(c.state));
        EXPECT_EQ(layoutFaults(exam), QStringList{});
        startOver();
        gstrWinState.clear();
        Modresizeform::forgetRecords();
    }
}
