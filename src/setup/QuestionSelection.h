#pragma once
// The question selection: fills the working tables of a new exam.
//
// `QuestIds` receives the exam's question list in the order the exam window
// walks it (`Index` 1, 2, 3 ... without gaps), `AnsIds` the order in which the
// options of every listed question are shown (`Index` running over the whole
// exam). Both tables are rewritten in one transaction: they are emptied and
// refilled together, or left as they were when the selection is refused.
//
// The candidates are the rows of one source table in ascending QId order,
// from a 1-based start position on. In order, the list takes them as they
// come; at random, it is a uniform shuffle of the candidates drawn from one
// generator that is seeded once per run.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace selection {

// The table a selection draws its questions from.
enum class Source {
    Questions,  // the whole bank
    BookMark,   // the learn-mode bookmarks
    CustQues,   // the questions of the chosen categories (Cust_Ques)
};

// The source a table name stands for: "Questions", "BookMark" or
// "cust_ques", in any letter case; nothing for any other name.
std::optional<Source> sourceNamed(const QString& tableName);

// Told the step the selection has reached: 2, 3, 4 and 5 while a random
// selection reads and shuffles its candidates, 9 once both tables are written.
using Progress = std::function<void(int step)>;

struct Result {
    bool ok = false;
    int questions = 0;  // rows written into QuestIds
    int options = 0;    // rows written into AnsIds
    QString message;    // when refused: why, in words the caller can show as they stand
};

// Rebuilds QuestIds and AnsIds for a new exam.
//
// count: questions wanted; start: 1-based position, in ascending QId order, of
// the first candidate; randomQuestions: shuffle the candidates instead of
// taking them in order; randomAnswers: the options' order, written as RandAns
// writes it (in the same transaction as the question list).
//
// At random, the candidates are the `count` rows from `start` on, or, when
// gblnFinalExam is set, every row from `start` to the end of the source (the
// flag is then cleared: it holds for one selection); `count` of them are
// taken in shuffled order, and in exam mode (gblnCertMode) every row carries
// its question's difficulty code in DiffLvl. When the candidates cannot supply
// `count` distinct questions the selection is refused and both tables stay as
// they were. In order, the list takes up to `count` rows from `start` on; it
// is shorter when the source ends first, and is refused only when it would be
// empty.
Result FetchQuest(Source source, int count, bool randomQuestions, bool randomAnswers, int start,
                  const Progress& progress = {});

// Rewrites AnsIds for the questions now in QuestIds: each question's options
// (its Answers rows) in stored order, or shuffled when `randomAnswers`; the
// questions follow each other in QuestIds order. Returns the rows written.
int RandAns(bool randomAnswers);

// The generator behind every random order of the program run.
std::mt19937& generator();
// Restarts the generator from a fixed seed (tests use it for repeatable orders).
void seedGenerator(std::uint32_t seed);

}  // namespace selection
