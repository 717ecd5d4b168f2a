#pragma once
// The rules of the fill-in text question ("F1"): box i pairs with the i-th
// blank row of FillNBlankType1 (AnsCtlVisible = 1, in AnsSrNo order). A box
// without a row is not shown; a row without a box keeps what it holds. The
// typed text is stored exactly as typed (an empty box stores empty text).

#include <QString>
#include <QVariant>
#include <QVector>

struct TypeRules;

namespace filltext {

struct Row {
    qint64 rowid = 0;
    QString answer;    // the expected text
    QVariant typed;    // AnsSel: Null until the question is first left
};
QVector<Row> rows(int qid);

// Writes the boxes' texts into their rows.
void save(int qid, const QStringList& boxes);

// Everything the rest of the program needs of the type (TypeRules.h).
const TypeRules& typeRules();

}  // namespace filltext
