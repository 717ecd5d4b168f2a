#pragma once
// What the question list shows of the exam and the flags it renews each time
// it opens: every question of the exam's list in order, whether it counts as
// answered, whether it is bookmarked; its Incorrect flag is judged again by
// the rule of its type and its Bookmarked flag set when the bookmark table of
// the current mode holds it.

#include <QString>
#include <QVector>

#include <optional>

struct ReviewListRow {
    int index = 0;                 // the question's position in the exam
    int qid = 0;
    QString text;                  // the question text as stored
    QString type;                  // its type code
    bool bookmarked = false;       // shown in the bookmark colour
    std::optional<bool> answered;  // the answered icon; none for a type code without a rule
};

namespace marking {

// Builds the list of the exam in progress and writes its Incorrect and
// Bookmarked flags (one transaction). A question missing from the bank or
// whose category is missing is left out and not re-marked. `certMode` is
// exam mode; in learn mode the lasting bookmarks count as well.
QVector<ReviewListRow> markReviewList(bool certMode);

}  // namespace marking
