#pragma once
// Files the question bank names (pictures, router configurations, exhibits),
// written as the bank was written: relative to the program folder, with "\"
// or "/" as separators and in any letter case.

#include <QString>

// The file `name` below `folder`. A name whose letter case differs from the
// file on disk is found too, as the bank was written where names ignore case;
// a name that matches nothing gives the path as written.
QString resolveBankFile(const QString& folder, const QString& name);

// The same below the program folder.
QString programBankFile(const QString& name);
