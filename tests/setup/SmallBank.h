#pragma once
// Small question banks written into a test's own database copy, so that the
// exam set-up is tested against rows the test knows (never the sample bank).
//
// Question i (0-based) has the QId 1000 + 7 i, so that QIds and positions
// differ and the bank has gaps; its category is 1 + i mod the number of
// categories; its difficulty cycles "B", "I", "E"; it has i mod 5 options
// (0 to 4), written in descending Index order so that stored order is the
// Index order and never the order of insertion.

#include <QMap>
#include <QString>
#include <QVector>

struct SmallBank {
    QVector<int> qids;                // in ascending order: qids[p - 1] is at position p
    QMap<int, QString> diffLevel;     // by QId
    QMap<int, QVector<int>> options;  // by QId: its Answers.Index values in ascending order
    QMap<int, int> category;          // by QId: its CatInd

    // Replaces the bank, the bookmarks, the chosen categories and the working
    // tables of the open database.
    static SmallBank build(int questions, const QStringList& categoryNames = {"Routing", "Switching", "Security"});

    // The QIds at positions first..last (1-based, inclusive).
    QVector<int> slice(int first, int last) const { return qids.mid(first - 1, last - first + 1); }
};

// Reads one column of a query's rows as integers, in the query's order.
QVector<int> intColumn(const QString& sql);
// The QIds of QuestIds in Index order.
QVector<int> questionList();
// Whether `v` holds the values 1, 2, ..., v.size() in this order.
bool runsFromOne(const QVector<int>& v);
