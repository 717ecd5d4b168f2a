#pragma once
// The start-up procedure: opens the database and shows the login window.

#include <QString>

// Runs once before any window exists. Returns 0 when the login window is
// shown; otherwise the database could not be used: the reason has been shown
// and the program must end with the returned status.
int Main();
