#pragma once
// How the windows lead to one another where a window tells what happened
// rather than opening the next window itself: the exam window's end opens the
// grade window, a closed read-only walk gives the grade window its state, an
// exam that never started returns to the login window.

// Connects, on every exam window as it is created, its signals to the windows
// they lead to. Runs once; later calls do nothing. The application object
// runs it, so every window the program (or a test) creates is wired.
void wireWindows();
