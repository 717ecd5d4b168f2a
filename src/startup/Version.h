#pragma once
// The program's title and version, as About and the application report them.

#include <QString>

inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionRevision = 0;

inline QString programTitle() { return QStringLiteral("Quorend"); }
// "2.2.0": major, minor and revision separated by ".".
inline QString programVersion() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}
