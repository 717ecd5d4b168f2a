// Every SQL statement written into the program's sources must be one the
// engine accepts against the delivered schema. The sources are scanned for
// the literal first argument of OpenRecordset, Execute and Scalar, and each
// statement is prepared on the database (prepared only, never run).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "common/ProgramFixture.h"

namespace {

struct FoundStatement {
    QString file;
    int line = 0;
    QString sql;
};

// The text of one C++ string literal body, escapes resolved.
QString unescape(const QString& body) {
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        QChar c = body[i];
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            const QChar n = body[++i];
            c = n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('t') ? QChar('\t') : n;
        }
        out += c;
    }
    return out;
}

bool looksLikeSql(const QString& text) {
    static const QRegularExpression sql(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|REPLACE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return sql.match(text).hasMatch();
}

// The statements given as literals to the connection's calls in `source`:
// QStringLiteral("...") or "...", adjacent literals joined.
QVector<FoundStatement> statementsIn(const QString& source, const QString& fileName) {
    static const QString literal = QStringLiteral(R"("(?:[^"\\\n]|\\.)*")");
    static const QString literals = QStringLiteral(R"(%1(?:\s*%1)*)").arg(literal);
    static const QRegularExpression call(
        QStringLiteral(R"(\b(?:OpenRecordset|Execute|Scalar)\s*\(\s*(?:QStringLiteral\s*\(\s*(%1)\s*\)|(%1))\s*[,)])")
            .arg(literals));
    static const QRegularExpression piece(literal);
    QVector<FoundStatement> out;
    for (auto it = call.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        const QString all = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        QString sql;
        for (auto p = piece.globalMatch(all); p.hasNext();) {
            const QString quoted = p.next().captured(0);
            sql += unescape(quoted.mid(1, quoted.size() - 2));
        }
        if (!looksLikeSql(sql)) continue;
        const int line = int(QStringView(source).left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        out.push_back({fileName, line, sql});
    }
    return out;
}

QVector<FoundStatement> statementsOfTheProgram() {
    QVector<FoundStatement> out;
    const QString root = QStringLiteral(QUOREND_SOURCE_DIR "/src");
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        out += statementsIn(QString::fromUtf8(f.readAll()), QDir(root).relativeFilePath(path));
    }
    return out;
}

}  // namespace

TEST(StatementScan, FindsTheLiteralStatementsOfTheCalls) {
    struct Case {
        const char* source;
        QStringList expected;
    };
    const Case cases[] = {
        {R"(gconDb().OpenRecordset(QStringLiteral("SELECT Uname FROM User"));)", {"SELECT Uname FROM User"}},
        {R"(con.Execute("DELETE FROM QuestIds", {});)", {"DELETE FROM QuestIds"}},
        {R"(gconDb()
               .Scalar(QStringLiteral("SELECT count(*) FROM User "
                                      "WHERE Uname = ?"), {name}))",
         {"SELECT count(*) FROM User WHERE Uname = ?"}},
        {R"(Execute(QStringLiteral("UPDATE T SET a = \"x\" WHERE b = ?"), {v}))", {"UPDATE T SET a = \"x\" WHERE b = ?"}},
        // Not statements: a variable, text that is not SQL, a name that only ends like the calls.
        {R"(gconDb().Execute(sql, params);)", {}},
        {R"(launcher.Execute("Senlo");)", {}},
        {R"(ReExecute("SELECT 1");)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        QStringList found;
        for (const auto& s : statementsIn(QString::fromUtf8(c.source), "x.cpp")) found << s.sql;
        EXPECT_EQ(found, c.expected);
    }
}

class StatementsTest : public ProgramFixture {};

TEST_F(StatementsTest, EveryStatementOfTheProgramIsAcceptedByTheSchema) {
    const QVector<FoundStatement> statements = statementsOfTheProgram();
    ASSERT_FALSE(statements.isEmpty()) << "the scan of " QUOREND_SOURCE_DIR "/src found no statement";
    // The command that takes a newer bank reads the candidate's old database
    // attached as "old": one made before the results held their own digests
    // kept them in a table apart.
    const QString old = folder() + "/old.mdb";
    ASSERT_TRUE(QFile::copy(QDir(deliveredFolder()).filePath("Torvel-Quorend.mdb"), old));
    {
        db::Connection older;
        older.open(old, db::OpenMode::AsItIs);
        older.Execute("CREATE TABLE ResultsDigest (FileName TEXT COLLATE NOCASE PRIMARY KEY, Sha256 TEXT NOT NULL)");
    }
    con().Execute("ATTACH DATABASE ? AS old", {db::databaseUriFor(old, db::OpenMode::Snapshot)});
    for (const FoundStatement& s : statements) {
        try {
            con().prepare(s.sql);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << s.file.toStdString() << ":" << s.line << ": " << s.sql.toStdString() << "\n"
                          << e.what();
        }
    }
}
