#pragma once
// The program folder: where the program finds its database, pictures, help
// file and the folders "results" and "Simures". It is the executable's own
// folder; QUOREND_PROGRAM_DIR in the environment, or setAppPath() in tests,
// points the program at another copy.

#include <QString>

QString appPath();
void setAppPath(const QString& folder);

// A path below the program folder; `relative` may use "\" or "/" as the
// bank's paths do, and may start with a separator.
QString appFile(const QString& relative);

// The database file in the program folder.
inline QString databasePath() { return appFile(QStringLiteral("Torvel-Quorend.mdb")); }
