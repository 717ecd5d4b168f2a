/*
 * clockNow calls the function setClockSource stored, or reads the system time while none is set.
 */
#include "platform/Clock.h"

namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> s;
    return s;
}
}  // namespace

QDateTime clockNow() { return source() ? source()() : QDateTime::currentDateTime(); }
void setClockSource(std::function<QDateTime()> s) { source() = std::move(s); }
