#pragma once
// Waits that hold their caller while events go on being handled: a message
// box waiting for its answer, a web post waiting for its reply. The exam
// clock must not close windows under such a wait; it asks whether one is
// running, ends the ones that can be ended early, and finishes its work once
// they have all returned.
//
//     nestedwait::Scope wait([&] { loop.quit(); });  // for as long as the wait runs

#include <functional>

namespace nestedwait {

class Scope {
public:
    // `abort`, when given, ends the wait early (see abortAll).
    explicit Scope(std::function<void()> abort = {});
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    int m_id;
};

// How many waits are running.
int depth();
// Ends every running wait that can be ended early.
void abortAll();

}  // namespace nestedwait
