#pragma once
// The wall clock, through one seam so that tests can fix the date and time.

#include <QDateTime>

#include <functional>

QDateTime clockNow();
// Replaces the clock (an empty function restores the system clock).
void setClockSource(std::function<QDateTime()> source);
