#pragma once
// A small question bank of our own, built into each test's database copy:
// the delivered bank and every working table are emptied first, so the
// tests see only the rows they build.

#include <QStringList>
#include <QVariant>

#include <initializer_list>

#include "common/ProgramFixture.h"

struct SlotRow {  // a row of dragdroptype or DragDropType1
    int srNo;
    int visible;
    int correctOption;  // dispcoranssrno: 0 for a row that is no slot
    int selected;
    int shuffled = 0;
};

struct MatchRow {  // a row of DragNDrop
    int index;
    int srNo;
    int marked;  // AnsCor
    int selected;
    int shuffled = 0;
    int visible = 1;
};

struct BlankRow {  // a row of FillNBlankType1 or FillNBlankType2
    int srNo;
    QString answer;
    QVariant typed;  // Null: never saved
    int visible = 1;
};

struct SubOption {  // an option of a testlet or simlet sub-question
    int subQid;
    int ansId;
    int correct;
    int chosen;  // stored AnsSel: the option's AnsId when chosen, else 0
};

class GradingFixture : public ProgramFixture {
protected:
    void SetUp() override;

public:
    // Empties the bank, the working tables and the results index.
    static void clearTables();
    // The bank as one without question `qid` has it: its rows gone from
    // every table that holds a question id.
    static void removeFromBank(int qid);
    static void exec(const QString& sql, const db::Params& params = {});

    // The row builders touch nothing but the database: fixtures of other
    // windows call them as GradingFixture::choice(...).
    static void category(int index, const QString& name);
    // A bank question, appended to the exam's list.
    static void question(int qid, const QString& type, int catInd = 1, const QString& text = QStringLiteral("Question text"));

    // "S"/"M": options 1..count shown in `shown` order (default 1..count).
    static void choice(int qid, int count, std::initializer_list<int> correct, std::initializer_list<int> chosen,
                       QVector<int> shown = {});
    static void dropSlots(const QString& table, int qid, std::initializer_list<SlotRow> rows);
    static void matches(int qid, std::initializer_list<MatchRow> rows);
    static void blanks(const QString& table, int qid, std::initializer_list<BlankRow> rows);
    // "HS": the target rectangle (right and bottom edges) and a marker.
    static void target(int qid, int left, int top, int right, int bottom);
    static void marker(int qid, double left, double top, const QVariant& onTarget);
    // "TW": answers (node, answer) of the tree, and those placed.
    static void tree(int qid, std::initializer_list<QPair<int, int>> answers, std::initializer_list<QPair<int, int>> placed);
    // "TL"/"SML": main row (none when size < 0), sub-questions and options.
    static void subQuestions(bool simlet, int qid, int size, std::initializer_list<QPair<int, QString>> subs,
                             std::initializer_list<SubOption> options);
    static void subScore(bool simlet, int qid, int subQid, int score);
    // "SIM": expected steps (Index, command, typed).
    struct Step {
        int index;
        QString command;
        int typed;
    };
    static void commands(int qid, std::initializer_list<Step> steps);

    // An exam holding every type code with answers given (questions 12 on, in
    // QId order).
    void buildEveryType();

    int incorrectFlag(int qid);
    // Every answer-state row of the working tables, as text, in a fixed order.
    QStringList workingState();
};
