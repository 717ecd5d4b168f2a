/*
 * Reads a question's header row from the bank with one parameterised join, and decides whether a
 * bank field means none.
 */
#include "exam/QuestionHeader.h"

#include "platform/Db.h"

std::optional<QuestionHeader> readQuestionHeader(int qid) {
    const auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, Questions.QType, "
                       "Questions.ExhibitPath, Questions.Expln FROM Categories INNER JOIN Questions "
                       "ON Categories.[Index] = Questions.CatInd WHERE Questions.QId = ?"),
        {qid});
    // An inner join drops the row when CatInd matches no category, so a question with a missing
    // category also gives nothing.
    if (rs.Eof()) return std::nullopt;
    return QuestionHeader{rs.Text(QStringLiteral("QName")), rs.Text(QStringLiteral("QType")),
                          rs.Fields(QStringLiteral("ExhibitPath")), rs.Fields(QStringLiteral("Expln"))};
}

bool bankValueAbsent(const QVariant& value) {
    if (value.isNull()) return true;
    const QString text = value.toString().trimmed();
    // Trimming first makes " NA " or a whitespace-only value count as absent; the comparison is
    // case-sensitive, so "na" counts as present.
    return text.isEmpty() || text == QLatin1String("NA");
}
