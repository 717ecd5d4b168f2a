// The saved-answer file's replay over any bytes, on a copy of the delivered
// database. A refused replay changes nothing in the working tables; an
// accepted one leaves tables that the writer turns into a file the replay
// accepts again. Content refused for naming questions the bank does not
// have, or has with another type, is replayed again as the file saved with
// its result, which leaves those out: what it leaves out is what bankGaps
// counts. What the writer then writes of the tables comes back as written.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "grading/SavedAnswerFile.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"

namespace {

// Every table that holds a question id: each type's working tables, the
// exam's and the bank's, none of which a refused replay may change.
const QStringList& tablesWithQuestions() {
    static const QStringList tables = [] {
        QStringList out;
        for (auto rs = gconDb().OpenRecordset(QStringLiteral(
                 "SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND EXISTS"
                 " (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'QId' COLLATE NOCASE) ORDER BY m.name"));
             !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).toString();
        return out;
    }();
    return tables;
}

QByteArray workingState() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& table : tablesWithQuestions()) {
        const auto rs = gconDb().OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
        for (const auto& row : rs.rows())
            for (const QVariant& v : row) hash.addData((v.isNull() ? QStringLiteral("<null>") : v.toString()).toUtf8() + '|');
        hash.addData(QByteArrayLiteral("\n"));
    }
    return hash.result();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir folder;
    if (!QFile::copy(QStringLiteral(QUOREND_DELIVERED_DIR "/Torvel-Quorend.mdb"),
                     folder.filePath(QStringLiteral("Torvel-Quorend.mdb")))) {
        std::fprintf(stderr, "no delivered database in %s\n", QUOREND_DELIVERED_DIR);
        std::abort();
    }
    setAppPath(folder.path());
    gconDb().open(databasePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray before = workingState();
    QString error;
    if (!savedanswers::replay(content, &error)) {
        if (workingState() != before) {
            std::fprintf(stderr, "a refused replay (%s) changed the working tables\n", qPrintable(error));
            std::abort();
        }
        savedanswers::BankGaps gaps;
        if (!savedanswers::replay(content, &error, &gaps)) {
            if (workingState() != before) {
                std::fprintf(stderr, "a refused replay leaving questions out (%s) changed the working tables\n",
                             qPrintable(error));
                std::abort();
            }
            return 0;
        }
        const savedanswers::BankGaps counted = savedanswers::bankGaps(content, gconDb(), QStringLiteral("main"));
        if (gaps.leftOut() == 0 || !counted.damaged.isEmpty() || counted.questions != gaps.questions ||
            counted.missing != gaps.missing || counted.retyped != gaps.retyped) {
            std::fprintf(stderr,
                         "the replay left out %d missing and %d retyped of %d questions, bankGaps counts %d, %d"
                         " of %d (%s)\n",
                         gaps.missing, gaps.retyped, gaps.questions, counted.missing, counted.retyped,
                         counted.questions, qPrintable(counted.damaged));
            std::abort();
        }
    }
    // What the writer writes comes back whole: replayed and written again, it
    // is the same file. (What it cannot keep, it refuses.)
    QString refused;
    const QByteArray again = savedanswers::compose(&refused);
    if (again.isNull()) return 0;
    if (!savedanswers::replay(again, &error)) {
        std::fprintf(stderr, "the writer wrote a file the replay refuses: %s\n", qPrintable(error));
        std::abort();
    }
    if (savedanswers::compose(&refused) != again) {
        std::fprintf(stderr, "the writer wrote a file that does not come back as written (%s)\n", qPrintable(refused));
        std::abort();
    }
    return 0;
}
