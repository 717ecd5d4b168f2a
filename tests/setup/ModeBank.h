#pragma once
// A question bank of a chosen size for the set-up tests, written into the
// test's own copy of the database in place of the delivered bank.

#include "platform/Db.h"

namespace modebank {

// Question k (1-based) has QId 10 * k, so the bank has gaps between QIds.
inline int qidAt(int position) { return 10 * position; }
// Difficulty codes cycle through B, I, E.
inline const char* levelAt(int position) { return &"BIE"[position % 3]; }
// Question k has 1 + k % 4 options, stored out of their Index order.
inline int optionsAt(int position) { return 1 + position % 4; }

inline void fill(db::Connection& con, int questions) {
    db::Transaction t(con);
    con.Execute("DELETE FROM Questions");
    con.Execute("DELETE FROM Answers");
    for (int k = 1; k <= questions; ++k) {
        const QString level = QString::fromLatin1(levelAt(k), 1);
        con.Execute("INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd) VALUES (?, ?, 'S', ?, 1)",
                    {qidAt(k), QStringLiteral("Question %1").arg(k), level});
        for (int j = optionsAt(k); j >= 1; --j)
            con.Execute("INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)",
                        {qidAt(k) * 10 + j, qidAt(k), QStringLiteral("Option %1").arg(j), j == 1 ? 1 : 0});
    }
    t.commit();
}

}  // namespace modebank
