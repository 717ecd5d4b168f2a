#pragma once
// The exam's question list as the exam window walks it: the row before or
// after a position, optionally restricted to the bookmarked, unanswered or
// incorrect questions, and the first row and size of such a restricted walk.

#include <optional>

// Which rows of QuestIds a walk visits.
enum class WalkFilter {
    All,         // every question
    Bookmarked,  // Bookmarked = 1
    Unanswered,  // Attempted = 0
    Incorrect,   // Incorrect = 1 (also the read-only walk after grading)
};

// One row of the exam's question list: its position and its question.
struct ExamPosition {
    int index = 0;  // QuestIds.Index
    int qid = 0;    // QuestIds.QId
};

// The walk that the module state asks for: a filter chosen in the question
// list, or the incorrect questions of the grade review; else every question.
// Moving forward the flags are tested bookmarked, incorrect, unanswered, grade
// review; moving back bookmarked, unanswered, incorrect (only one is ever on).
WalkFilter activeWalkFilter(bool forward);

// The nearest row after (forward) or before `fromIndex` that the filter admits.
std::optional<ExamPosition> neighbourPosition(WalkFilter filter, int fromIndex, bool forward);

// The first row of the walk, and how many rows it has.
std::optional<ExamPosition> firstPosition(WalkFilter filter);
int walkSize(WalkFilter filter);
