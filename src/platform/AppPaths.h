#pragma once
// The program folder: where the program finds its database, pictures, help
// file and the folders "results" and "Simures", and where the candidate's
// data stays. It lies outside the checkout and the build folder, so that
// deleting a build deletes nothing of the candidate's: the folder
// QUOREND_PROGRAM_DIR names, else the user's data folder as the platform names
// it (defaultAppPath()). setAppPath() in tests points the program at another
// folder. The programs and modules are not in it: they are found beside the
// executable (QCoreApplication::applicationDirPath()).

#include <QString>

QString appPath();
void setAppPath(const QString& folder);

// The program folder by the rule, from the environment the process was given.
QString defaultAppPath();

// The rule itself, from the values of QUOREND_PROGRAM_DIR, XDG_DATA_HOME and
// HOME (empty when unset): the first when set (a relative path taken from the
// current folder); else "quorend" in XDG_DATA_HOME when that is an absolute
// path (a relative one is ignored, as the XDG rule says); else
// ".local/share/quorend" in the home folder (the user's own from the system's
// account list when HOME is empty).
QString programFolderByRule(const QString& programDir, const QString& xdgDataHome, const QString& home);

// Why the name `raw` (its bytes, as a command line or a variable gave it),
// of the file or folder `what` ("the older build folder"), cannot be used:
// it is no UTF-8 text, and decoded it would name another; empty where it is
// text. The name is shown as platform/ShellWord.h shows it.
QString notText(const QByteArray& raw, const QString& what);

// Why the program folder the rule finds from the environment cannot be used
// (notText() of the variable it is taken from, or of the home folder the
// system's account list gives); empty where it can.
QString programFolderNotText();

// Where a file (or a link to one) stands at `folder`, the program folder:
// that it is a file, not a folder, and what to do, in words the candidate can
// act on; empty otherwise.
QString fileInPlaceOfFolder(const QString& folder);

// The folder the program itself is installed in: its executable's, beside
// which its modules and helper programs lie, and below which a suite of
// programs it belongs to is found. setProgramsPath() in tests points it at
// another folder.
QString programsPath();
void setProgramsPath(const QString& folder);

// A path below the program folder; `relative` may use "\" or "/" as the
// bank's paths do, and may start with a separator.
QString appFile(const QString& relative);

// The database file in the program folder.
inline QString databasePath() { return appFile(QStringLiteral("Torvel-Quorend.mdb")); }
