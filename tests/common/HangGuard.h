#pragma once
// Turns a wait without end into a failure: while a guard lives, a step that
// does not come back within its limit (a read that waits on a pipe, or reads a
// device that never ends) ends the test program with a message that names
// the step, instead of holding the run until CTest's own timeout. The limit
// is no measure of speed: a step that comes back at all comes back far
// within it.
//
//     {
//         const HangGuard guard("opening the simulation window on a pipe");
//         ... the step ...
//     }

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class HangGuard {
public:
    explicit HangGuard(std::string step, std::chrono::seconds limit = std::chrono::seconds(10))
        : m_watch([this, step = std::move(step), limit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_cv.wait_for(lock, limit, [this] { return m_done; })) return;
              std::fprintf(stderr, "FAILED: %s did not come back within %lld s\n", step.c_str(),
                           static_cast<long long>(limit.count()));
              std::fflush(stderr);
              std::_Exit(EXIT_FAILURE);
          }) {}
    ~HangGuard() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_one();
        m_watch.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_watch;  // last: it starts once the members it uses are made
};
