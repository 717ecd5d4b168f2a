#pragma once
// The exam's countdown as plain arithmetic: hours, minutes and seconds left,
// counted down one second per tick. The exam window owns the timer that
// drives it and shows its text.

#include <QString>

class ExamClock {
public:
    // Sets the clock for an exam of `minutes`. It starts one second short of
    // the full time (60 minutes start at 00:59:59). Returns false when no time
    // is left at all (0 minutes or less): the exam cannot start.
    bool start(int minutes);

    // One second less. Returns false when the time was already used up: the
    // tick that finds 00:00:00 ends the exam, and the clock stays at zero.
    bool tick();

    // The time left as "hh:mm:ss"; hours of 100 and more keep all their digits.
    QString text() const { return clockText(m_hours, m_minutes, m_seconds); }

    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    int seconds() const { return m_seconds; }
    void set(int hours, int minutes, int seconds);

    // Each number in two digits at least, joined by ":".
    static QString clockText(int hours, int minutes, int seconds);

private:
    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
};
