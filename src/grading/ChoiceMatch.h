#pragma once
// The marking rule of single- and multiple-answer questions (and of the
// sub-questions of testlets and simlets): the answer is correct exactly when
// the options chosen are the correct options, no more and no fewer. Ticking
// every box of a multiple-answer question therefore does not score.

#include <QSet>

inline bool isChoiceCorrect(const QSet<int>& chosen, const QSet<int>& correct) {
    return !correct.isEmpty() && chosen == correct;
}
