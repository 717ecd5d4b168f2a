#pragma once
// The candidates' accounts in the table User. Names are compared without
// regard to letter case, as the table's columns are; every name reaches the
// database as a bound value, so any text is a plain name.

#include <QString>
#include <QStringList>

// Every login name, in stored order.
QStringList userNames();
bool userExists(const QString& loginName);
// The candidate's full name of a login name ("" when there is none).
QString candidateName(const QString& loginName);
// Adds an account; e-mail and phone are "NA".
void addUser(const QString& loginName, const QString& candidateName);
