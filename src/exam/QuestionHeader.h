#pragma once
// The header row of a question: its text, type code, exhibit and explanation,
// read from Questions joined with its category.

#include <QString>
#include <QVariant>

#include <optional>

struct QuestionHeader {
    QString text;          // Questions.QName
    QString type;          // Questions.QType; empty when Null
    QVariant exhibitPath;  // Questions.ExhibitPath, "NA" or Null for none
    QVariant explanation;  // Questions.Expln, "NA" or Null for none
};

// The header of question `qid`, or nothing when the question or its category
// is missing from the bank.
std::optional<QuestionHeader> readQuestionHeader(int qid);

// Whether a bank value stands for "none": Null, "NA" or blank.
bool bankValueAbsent(const QVariant& value);
