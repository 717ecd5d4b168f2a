/*
 * Reads and writes the User table through the shared database connection: login names in order,
 * whether one exists, its candidate's name, and new rows.
 */
#include "accounts/Users.h"

#include "platform/Db.h"

// Login names in the order their rows were added, leaving out rows whose Uname is null.
QStringList userNames() {
    QStringList names;
    for (auto rs = gconDb().OpenRecordset(QStringLiteral("SELECT Uname FROM User ORDER BY rowid")); !rs.Eof();
         rs.MoveNext()) {
        const QVariant name = rs.Fields(0);
        if (!name.isNull()) names << name.toString();
    }
    return names;
}

bool userExists(const QString& loginName) {
    return gconDb().Scalar(QStringLiteral("SELECT count(*) FROM User WHERE Uname = ?"), {loginName}).toInt() != 0;
}

// When a login name has several rows, the earliest row's Name is returned.
QString candidateName(const QString& loginName) {
    return gconDb()
        .Scalar(QStringLiteral("SELECT Name FROM User WHERE Uname = ? ORDER BY rowid LIMIT 1"), {loginName})
        .toString();
}

void addUser(const QString& loginName, const QString& candidateName) {
    // Email and Phone are stored as "NA", and an existing login name is not checked, so a second
    // row can be added.
    gconDb().Execute(QStringLiteral("INSERT INTO User (Uname, Name, Email, Phone) VALUES (?, ?, ?, ?)"),
                     {loginName, candidateName, QStringLiteral("NA"), QStringLiteral("NA")});
}
