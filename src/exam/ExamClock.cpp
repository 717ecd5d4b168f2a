/*
 * Counts down hours, minutes and seconds, borrowing from the next larger unit when one drops below
 * zero, and pins the clock at 00:00:00 once nothing is left.
 */
#include "exam/ExamClock.h"

bool ExamClock::start(int minutes) {
    m_hours = minutes / 60;
    m_minutes = minutes % 60 - 1;
    m_seconds = 59;
    // For start(60), hours is 1 and minutes -1, so borrowing gives 00:59:59; start(0) borrows into
    // hours -1 and fails.
    if (m_minutes < 0) {  // borrow an hour
        m_hours -= 1;
        m_minutes = 59;
    }
    if (m_hours < 0) {
        set(0, 0, 0);
        return false;
    }
    return true;
}

bool ExamClock::tick() {
    if (--m_seconds >= 0) return true;
    if (--m_minutes >= 0) {
        m_seconds = 59;
        return true;
    }
    if (--m_hours >= 0) {
        m_minutes = 59;
        m_seconds = 59;
        return true;
    }
    set(0, 0, 0);
    return false;
}

void ExamClock::set(int hours, int minutes, int seconds) {
    m_hours = hours;
    m_minutes = minutes;
    m_seconds = seconds;
}

QString ExamClock::clockText(int hours, int minutes, int seconds) {
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
}
