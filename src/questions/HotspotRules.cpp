/*
 * Reads a hotspot question's picture and target from ImgCoord and its placed marker from
 * HsIconCoord, and writes the marker back with its verdict. Each read takes the first row by rowid
 * and converts measures with twips::fromStored. saveMarker deletes the question's rows and then
 * inserts one inside a transaction, so what it writes is at most one marker row per question.
 * typeRules judges from that first row's AnsCor.
 */
#include "questions/HotspotRules.h"

#include "grading/MarkingRules.h"
#include "platform/BankMeasure.h"
#include "platform/Db.h"
#include "grading/TypeRules.h"

namespace hotspot {

namespace {

// A stored measure as whole twips (the table keeps them as numbers), within
// what a window can hold.
int twipsOf(const QVariant& v) { return twips::fromStored(v); }

}  // namespace

std::optional<Picture> readPicture(int qid) {
    auto rs = gconDb().OpenRecordset(
        QStringLiteral(
            "SELECT CtlPath, CtlWidth, CtlHeight FROM ImgCoord WHERE Qid = ? AND CtlType = ? ORDER BY rowid"),
        {qid, QStringLiteral("PictureBox")});
    // Without a PictureBox row there is no picture; the handler then loads an empty path and sizes
    // the area to its picture.
    if (rs.Eof()) return std::nullopt;
    return Picture{rs.Fields(0).toString(), twipsOf(rs.Fields(1)), twipsOf(rs.Fields(2))};
}

std::optional<Marker> targetCorner(int qid) {
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT CtlLeft, CtlTop FROM ImgCoord WHERE Qid = ? AND CtlType = ? ORDER BY rowid"),
        {qid, QStringLiteral("Image")});
    if (rs.Eof()) return std::nullopt;
    // Width and height keep the designed marker size; only the corner is read.
    return Marker{twipsOf(rs.Fields(0)), twipsOf(rs.Fields(1))};
}

std::optional<Marker> readMarker(int qid) {
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM HsIconCoord WHERE QID = ? ORDER BY rowid"),
        {qid});
    if (rs.Eof()) return std::nullopt;
    Marker m{twipsOf(rs.Fields(0)), twipsOf(rs.Fields(1)), twipsOf(rs.Fields(2)), twipsOf(rs.Fields(3))};
    // A row without a size keeps the marker's own.
    if (m.width <= 0) m.width = kMarkerSize;
    if (m.height <= 0) m.height = kMarkerSize;
    return m;
}

void saveMarker(int qid, const std::optional<Marker>& marker) {
    db::Connection& con = gconDb();
    db::Transaction t(con);
    // Deleting first makes the save a replacement: when no marker is given, no row remains, which
    // reads back as unanswered.
    con.Execute(QStringLiteral("DELETE FROM HsIconCoord WHERE QID = ?"), {qid});
    if (marker) {
        // The verdict is judged from the corner alone at save time and stored as 1 or 0 in AnsCor.
        const bool onTarget = marking::isMarkerOnTarget(qid, marker->left, marker->top);
        con.Execute(
            QStringLiteral("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID,"
                           " CtlPath, AnsCor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {kMarkerName, kMarkerType, marker->top, marker->left, marker->width, marker->height, qid, kMarkerPicture,
             onTarget ? 1 : 0});
    }
    t.commit();
}

namespace {

// The database hands back the first marker's AnsCor.
void markerFromVerdict(QuestionAnswers& out, const QVariant& first, const QVariant&) {
    // A Null AnsCor leaves out.markerOnTarget untouched.
    if (!first.isNull()) out.markerOnTarget = first;
}

}  // namespace

const TypeRules& typeRules() {
    using savedlabels::Label;
    // Built once on the first call and then shared. The saved size counts, for each HS question,
    // seven number lines plus the lengths of the three marker texts: 9 + 10 + 13 = 32 characters
    // on top of 7 × kNumberLineBytes.
    static const TypeRules rules{
        .code = QStringLiteral("HS"),
        .readAnswers = answers::readMarkers,
        .resetStatements = {QStringLiteral("DELETE FROM HsIconCoord")},
        .answered = marking::markerPlaced,
        .judge = marking::whole<marking::markerOnTarget>,
        .verdictSql = QStringLiteral("SELECT h.AnsCor FROM HsIconCoord h WHERE h.QID = e.QId ORDER BY h.rowid LIMIT 1"),
        .answersFromVerdict = markerFromVerdict,
        .savedQueries = {{QStringLiteral("SELECT QID, CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath"
                                         " FROM HsIconCoord WHERE QID IN %1 ORDER BY QID, rowid"),
                          {QStringLiteral("Name:"), QStringLiteral("Type:"), QStringLiteral("Top:"),
                           QStringLiteral("Left:"), QStringLiteral("Width:"), QStringLiteral("Height:"),
                           QStringLiteral("Path:")}}},
        .savedRows = {{Label::Path, SavedRow::Marker}},
        // One marker a question: four numbers and its three texts.
        .savedSizeSql =
            QStringLiteral("SELECT count(*) * %1 FROM Questions WHERE QType = ?")
                .arg(7 * typerules::kNumberLineBytes + kMarkerName.size() + kMarkerType.size() + kMarkerPicture.size()),
    };
    return rules;
}

}  // namespace hotspot
