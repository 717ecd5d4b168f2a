// Every question type after every other, and after itself: going Next from a
// question of one type to a question of another leaves on the exam window
// exactly what the second shows when it is shown alone, nothing of the
// first (its panel, its option rows, its blanks). The questions are the
// sample bank's; the types are those of the table.
//
// What each type shows is measured, not listed: a question shown alone in a
// new exam window, with its type's handler and again with a handler that
// shows the header alone. The controls the first shows and the second does
// not are the type's own; a type whose own controls are none (a header-only
// display) is not displayable, but it still takes its place in the walk, as
// the question that follows a panel.

#include <QTest>

#include <map>
#include <memory>
#include <set>

#include "common/ExamWindowFixture.h"
#include "exam/QuestionType.h"
#include "startup/ModuleState.h"

namespace {

using Shown = std::set<QString>;

// A control's name for comparing windows: the path of names from the client
// area down to it; an unnamed control is named by its class and its place
// among its unnamed siblings of that class.
QString controlName(const QWidget* w, const QWidget* client) {
    QStringList path;
    for (const QWidget* at = w; at && at != client; at = at->parentWidget()) {
        QString segment = at->objectName();
        if (segment.isEmpty()) {
            int place = 0;
            if (const QWidget* parent = at->parentWidget())
                for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (sibling == at) break;
                    if (sibling->objectName().isEmpty() && sibling->metaObject() == at->metaObject()) ++place;
                }
            segment = QStringLiteral("%1#%2").arg(QLatin1String(at->metaObject()->className())).arg(place);
        }
        path.prepend(segment);
    }
    return path.join(u'/');
}

// Every control of the exam window the candidate sees.
Shown shownControls(frmExam* exam) {
    Shown out;
    for (const QWidget* w : exam->client()->findChildren<QWidget*>())
        if (w->isVisibleTo(exam)) out.insert(controlName(w, exam->client()));
    return out;
}

Shown minus(const Shown& a, const Shown& b) {
    Shown out;
    for (const QString& s : a)
        if (!b.count(s)) out.insert(s);
    return out;
}

Shown common(const Shown& a, const Shown& b) { return minus(a, minus(a, b)); }

std::string listed(const Shown& s) {
    QStringList names(s.begin(), s.end());
    return names.isEmpty() ? std::string("none") : names.join(QStringLiteral(", ")).toStdString();
}

// A walk through every ordered pair (i, j) of `n` nodes, each once, the
// pairs (i, i) included: an Eulerian circuit of the complete graph with a
// loop at every node, n * n + 1 nodes long.
QList<int> everyPairOnce(int n) {
    QVector<int> nextSuccessor(n, 0);
    QList<int> stack{0}, walk;
    while (!stack.isEmpty()) {
        const int at = stack.last();
        if (nextSuccessor[at] < n)
            stack.append(nextSuccessor[at]++);
        else
            walk.prepend(stack.takeLast());
    }
    return walk;
}

// Puts `replacement` in place of the table's handler of `code` while it lives.
class HandlerSwap {
public:
    HandlerSwap(const QString& code, QuestionTypeFactory replacement)
        : m_code(code), m_previous(questiontypes::replace(code, std::move(replacement))) {}
    ~HandlerSwap() { questiontypes::replace(m_code, m_previous); }

private:
    QString m_code;
    QuestionTypeFactory m_previous;
};

}  // namespace

class TypePairsTest : public ExamWindowFixture {
protected:
    TypePairsTest() { keepSampleBank = true; }

    // The controls shown by question `qid` alone, in a new exam window.
    Shown shownAlone(int qid) {
        startOver();
        setExam({qid});
        openExam();
        EXPECT_EQ(shownQId(), qid);
        const Shown shown = shownControls(exam);
        closeExam();
        return shown;
    }

    // A type of the table as the sample bank shows it.
    struct Type {
        QString code;
        int fuller = 0;  // the question of the type that shows the most controls
        int sparer = 0;  // another that shows the fewest (`fuller` itself when the bank has one)
        Shown own;       // what `fuller` shows beyond its header
    };

    // Every question of the type in the sample bank, shown alone; what the
    // fullest of them shows beyond its header is the type's own.
    Type measure(const QString& code) {
        Type t{code, 0, 0, {}};
        std::map<int, Shown> shown;
        const auto rs = con().OpenRecordset("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId", {code});
        for (const auto& row : rs.rows()) shown[row[0].toInt()] = shownAlone(row[0].toInt());
        EXPECT_FALSE(shown.empty()) << "the sample bank has no question of type " << code.toStdString();
        if (shown.empty()) return t;
        t.fuller = shown.begin()->first;
        for (const auto& [qid, controls] : shown)
            if (controls.size() > shown[t.fuller].size()) t.fuller = qid;
        t.sparer = t.fuller;
        for (const auto& [qid, controls] : shown)
            if (qid != t.fuller && (t.sparer == t.fuller || controls.size() < shown[t.sparer].size())) t.sparer = qid;
        for (const auto& [qid, controls] : shown) alone[qid] = controls;
        const HandlerSwap headerOnly(code, [] { return std::make_unique<HeaderOnlyQuestion>(); });
        t.own = minus(alone[t.fuller], shownAlone(t.fuller));
        return t;
    }

    std::map<int, Shown> alone;
};

TEST_F(TypePairsTest, NextShowsOnlyTheNextQuestionAfterEveryPairOfTypes) {
    std::vector<Type> types;
    QStringList displayable;
    for (const QString& code : questiontypes::codes()) {
        types.push_back(measure(code));
        if (!types.back().own.empty()) displayable << code;
    }
    ASSERT_FALSE(displayable.isEmpty());
    SCOPED_TRACE("the types with controls of their own: " + displayable.join(QStringLiteral(", ")).toStdString());

    // One exam through every ordered pair of the table's types, the
    // header-only ones among them (a panel left above a question without one
    // is as wrong as above any other): the fuller question of a type, except
    // where a type follows itself, whose second is the sparer one (what the
    // first leaves beyond the second's own shows there).
    const QList<int> walk = everyPairOnce(int(types.size()));
    std::set<std::pair<int, int>> pairs;
    for (int i = 1; i < walk.size(); ++i) pairs.insert({walk[i - 1], walk[i]});
    ASSERT_EQ(pairs.size(), types.size() * types.size());
    QList<int> qids;
    for (int i = 0; i < walk.size(); ++i) {
        const Type& t = types[size_t(walk[i])];
        qids << (i > 0 && walk[i - 1] == walk[i] ? t.sparer : t.fuller);
    }
    startOver();
    setExam(qids);
    openExam();
    QAbstractButton* next = buttonNamed("cmdnext");
    ASSERT_NE(next, nullptr);
    Shown told;

    for (int i = 1; i < qids.size(); ++i) {
        const Type& first = types[size_t(walk[i - 1])];
        const Type& second = types[size_t(walk[i])];
        const std::string pair = QStringLiteral("question %1 (%2), then Next to question %3 (%4)")
                                     .arg(qids[i - 1])
                                     .arg(first.code)
                                     .arg(qids[i])
                                     .arg(second.code)
                                     .toStdString();
        QTest::mouseClick(next, Qt::LeftButton);
        processEvents();
        ASSERT_EQ(shownQId(), qids[i]) << pair;
        ASSERT_EQ(exam->strQuestType, second.code) << pair;
        // What one step leaves stays for the steps after it: each control is
        // told once, at the pair that left it.
        const Shown now = shownControls(exam);
        const Shown& expected = alone[qids[i]];
        const Shown leftOver = minus(minus(now, expected), told);
        const Shown missing = minus(minus(expected, now), told);
        told.insert(leftOver.begin(), leftOver.end());
        told.insert(missing.begin(), missing.end());
        EXPECT_TRUE(leftOver.empty()) << pair << ": left on screen: " << listed(leftOver)
                                      << "; of them the first type's own: " << listed(common(leftOver, first.own));
        EXPECT_TRUE(missing.empty()) << pair << ": not shown: " << listed(missing);
    }
    EXPECT_TRUE(msgs.shown().isEmpty()) << "a message box on the way: " << msgs.last().text.toStdString();
}
