/*
 * Reads the layout of a fill-in picture question from the bank and writes typed texts back. A
 * Layout holds the picture path, the TextBox rectangles as box places, an optional PictureBox size
 * and the answer rows. rowCount caps the rows at kMaxBoxes and boxCount caps them further at the
 * number of places, and problem explains any gap between these counts.
 */
#include "questions/FillPictureRules.h"

#include <QStringList>

#include <algorithm>

#include "platform/BankMeasure.h"
#include "platform/Db.h"
#include "questions/AnswerFormRules.h"

namespace fillpicture {

int Layout::rowCount() const { return std::min(kMaxBoxes, int(rows.size())); }

// Example: 5 rows and 4 places give rowCount 5 and boxCount 4, so four boxes are shown while five
// texts are kept and saved.
int Layout::boxCount() const { return std::min(rowCount(), int(places.size())); }

QString Layout::problem(int qid) const {
    QStringList why;
    if (rows.size() > kMaxBoxes)
        why << QStringLiteral("it has %1 answers, and only %2 boxes can be shown").arg(rows.size()).arg(kMaxBoxes);
    // For 5 rows and 4 places the note says it places 4 boxes for 5 answers, and that only 4 boxes
    // can be filled in.
    if (places.size() != rows.size())
        why << QStringLiteral("it places %1 boxes for %2 answers").arg(places.size()).arg(rows.size());
    if (why.isEmpty()) return {};
    return QStringLiteral("Question %1 is not shown whole: %2. Only %3 boxes can be filled in.")
        .arg(qid)
        .arg(why.join(QStringLiteral("; ")))
        .arg(boxCount());
}

Layout readLayout(int qid) {
    Layout l;
    db::Connection& con = gconDb();
    auto picture = con.OpenRecordset(
        QStringLiteral("SELECT ImgPathType1 FROM Type1ImagePath WHERE Qid = ? ORDER BY rowid"), {qid});
    // Only the first image row by rowid is used; without one the path stays empty.
    if (!picture.Eof()) l.picturePath = picture.Fields(0).toString();

    auto controls = con.OpenRecordset(
        QStringLiteral("SELECT Ctltype, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1"
                       " WHERE Qid = ? AND CtlVisible = 1 AND Ctltype IN (?, ?) ORDER BY rowid"),
        {qid, QStringLiteral("TextBox"), QStringLiteral("PictureBox")});
    for (; !controls.Eof(); controls.MoveNext()) {
        const QRect r(twips::fromStored(controls.Fields(1)), twips::fromStored(controls.Fields(2)),
                      twips::fromStored(controls.Fields(3)), twips::fromStored(controls.Fields(4)));
        // Rows that do not match TextBox, compared without regard to case, count as the picture,
        // and only the first of them sets pictureArea.
        if (controls.Fields(0).toString().compare(u"TextBox", Qt::CaseInsensitive) == 0)
            l.places.append(r);
        else if (!l.pictureArea)
            l.pictureArea = r.size();
    }

    auto rows = con.OpenRecordset(
        QStringLiteral("SELECT rowid, Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1"
                       " ORDER BY AnsSrNo, rowid"),
        {qid});
    // Rows come in AnsSrNo order with rowid breaking ties, and box i pairs with row i.
    for (; !rows.Eof(); rows.MoveNext())
        l.rows.append({rows.Fields(0).toLongLong(), rows.Fields(1).toString(), rows.Fields(2)});
    return l;
}

void saveTexts(const Layout& layout, const QVector<QString>& texts) {
    db::Connection& con = gconDb();
    db::Transaction t(con);
    // Only rows that have both a box and a text are written, in one transaction, and a null text
    // is stored as an empty string.
    const int n = std::min(layout.rowCount(), int(texts.size()));
    for (int i = 0; i < n; ++i)
        con.Execute(QStringLiteral("UPDATE FillNBlankType2 SET AnsSel = ? WHERE rowid = ?"),
                    {texts[i].isNull() ? QStringLiteral("") : texts[i], layout.rows[i].rowId});
    t.commit();
}

// A null AnsSel shows as an empty box.
QString shownText(const AnswerRow& row) { return row.typed.isNull() ? QString() : row.typed.toString(); }

namespace {

void readBlanks(answers::Answers& out, const QVariant& ids) {
    answers::readBlanks(out, ids, "FillNBlankType2", "CtlVisible");
}

}  // namespace

const TypeRules& typeRules() {
    static const TypeRules rules = answerforms::typedBlanks("F2", "FillNBlankType2", "CtlVisible", readBlanks);
    return rules;
}

}  // namespace fillpicture
