#pragma once
// The delivered sample bank, read through the test's copy of the program
// folder: small readers shared by the bank's tests.

#include <QSet>
#include <QStringList>
#include <QVector>

#include "common/ProgramFixture.h"

class BankFixture : public ProgramFixture {
protected:
    // The first column of every row, as integers or texts.
    QVector<int> ints(const QString& sql, const db::Params& params = {}) {
        QVector<int> out;
        const db::Recordset rs = con().OpenRecordset(sql, params);
        for (const auto& row : rs.rows()) out << row.value(0).toInt();
        return out;
    }
    QStringList texts(const QString& sql, const db::Params& params = {}) {
        QStringList out;
        const db::Recordset rs = con().OpenRecordset(sql, params);
        for (const auto& row : rs.rows()) out << row.value(0).toString();
        return out;
    }
    // The QIds of the questions of one type, in QId order.
    QVector<int> questionsOfType(const QString& type) {
        return ints("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId", {type});
    }
};

// True when `numbers` is 1, 2, ..., n in this order (n >= 1).
inline bool numberedFromOne(const QVector<int>& numbers) {
    if (numbers.isEmpty()) return false;
    for (int i = 0; i < numbers.size(); ++i)
        if (numbers[i] != i + 1) return false;
    return true;
}

// The number of blank markers ("***************") in a question text.
inline int blankCount(const QString& text) { return int(text.count(QStringLiteral("***************"))); }
