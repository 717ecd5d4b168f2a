// Starts as the program does (startAsOwnerOf on the folder the environment
// gives), then acts as the part that goes on might, as its QUOREND_RELAY_*
// variables tell it, in this order:
// - QUOREND_RELAY_REPORT names a file it appends lines to: "pid PID", "fds
//   N N ..." (its open descriptors but the private copy of the display's
//   authority that XAUTHORITY names), "chld ignored" or "chld default" and
//   "tstp ignored" or "tstp default" (how it takes SIGCHLD and SIGTSTP),
//   "got SIG" for each of SIGINT, SIGQUIT, SIGTERM, SIGHUP and SIGCONT it
//   gets (it then ends by that signal, but for SIGCONT; one it was started
//   ignoring stays ignored),
//   "ready" once it has done what comes before the file QUOREND_RELAY_GO
//   waits for, "continued" once stopped and continued, "closed" once it
//   closed its output;
// - QUOREND_RELAY_CHILD (any value): starts a child of its own, in its
//   process group, which reports "child pid PID" and "child got SIG" for
//   each of SIGINT, SIGQUIT, SIGTERM, SIGHUP and SIGTSTP it gets, ignored
//   or not (the first four end it as they do the probe), and ends on
//   SIGWINCH;
// - QUOREND_RELAY_PIPE: the size its output's pipe is given;
// - QUOREND_RELAY_GO: a file it waits for before what follows;
// - QUOREND_RELAY_ERR: written to its error output;
// - QUOREND_RELAY_LINES=N: "out I" on its output and "err I" on its error
//   output, a line each, for I from 0 to N-1;
// - QUOREND_RELAY_FLOOD=N: N bytes on its output, lines of 63 "x" and a line
//   end, cut at N; QUOREND_RELAY_LAST: a last line after them;
// - QUOREND_RELAY_CLOSE (any value): closes its standard descriptors;
// - QUOREND_RELAY_STOP (any value): stops itself (SIGSTOP);
// - QUOREND_RELAY_WAIT (any value): waits for a signal without end;
// - QUOREND_RELAY_END: a file it waits for before it ends;
// - QUOREND_RELAY_SIGNAL=SIG: ends by that signal; else with
//   QUOREND_RELAY_STATUS (default 0).
// A refusal goes to the error output, with status 1.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "StartAsTheProgram.h"

namespace {

int reportFd = -1;

// Appends `line`, then `number` where it is not negative, and a line end
// to the report, in one write (so that what the probe and its child write
// is never mixed); safe in a signal handler.
void say(const char* line, long number = -1) {
    if (reportFd < 0) return;
    char buffer[256];
    size_t n = 0;
    for (; line[n] && n < 200; ++n) buffer[n] = line[n];
    if (number >= 0) {
        char digits[24];
        int count = 0;
        do digits[count++] = char('0' + number % 10);
        while ((number /= 10) > 0);
        buffer[n++] = ' ';
        while (count > 0) buffer[n++] = digits[--count];
    }
    buffer[n++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(reportFd, buffer, n);
}

const char* who = "got";

// Says which signal came; ends by it where it would end the process (the
// child ends on SIGWINCH too).
void said(int sig) {
    say(who, sig);
    if (sig == SIGWINCH) ::_exit(0);
    if (sig == SIGTSTP || sig == SIGCONT) return;
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Has said() take `sig`, other signals held off while it runs; not where
// the probe was started ignoring it, unless `always`.
void hear(int sig, bool always = false) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    if (now.sa_handler == SIG_IGN && !always) return;
    struct sigaction action {};
    action.sa_handler = said;
    ::sigfillset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
}

bool ignored(int sig) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    return now.sa_handler == SIG_IGN;
}

const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Waits until `path` is there.
void waitForFile(const char* path) {
    while (::access(path, F_OK) != 0) ::poll(nullptr, 0, 10);
}

bool writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The child of QUOREND_RELAY_CHILD: says it is there once it hears the
// signals, through `ready`.
void child(int ready) {
    who = "child got";
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH}) hear(sig, true);
    say("child pid", long(::getpid()));
    [[maybe_unused]] const ssize_t written = ::write(ready, "", 1);
    ::close(ready);
    for (;;) ::pause();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!startedAsTheProgram(argc, argv)) return 1;
    if (const char* report = variable("QUOREND_RELAY_REPORT"))
        reportFd = ::open(report, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCONT}) hear(sig);
    say("pid", long(::getpid()));
    // The private copy of the display's authority that XAUTHORITY names is
    // the start's own; every other descriptor is listed.
    const char* authority = variable("XAUTHORITY");
    const std::string copy = authority && std::strncmp(authority, "/proc/self/fd/", 14) == 0 ? authority + 14 : "";
    std::string fds = "fds";
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* fd = ::readdir(dir))
            if (fd->d_name[0] != '.' && std::atoi(fd->d_name) != ::dirfd(dir) && std::atoi(fd->d_name) != reportFd &&
                fd->d_name != copy)
                fds += std::string(" ") + fd->d_name;
        ::closedir(dir);
    }
    say(fds.c_str());
    say(ignored(SIGCHLD) ? "chld ignored" : "chld default");
    say(ignored(SIGTSTP) ? "tstp ignored" : "tstp default");

    if (variable("QUOREND_RELAY_CHILD")) {
        int ready[2];
        if (::pipe(ready) != 0) return 2;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            child(ready[1]);
        }
        ::close(ready[1]);
        char byte;
        if (pid < 0 || ::read(ready[0], &byte, 1) != 1) return 2;
        ::close(ready[0]);
    }
    if (const char* size = variable("QUOREND_RELAY_PIPE"))
        if (::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, std::atoi(size)) < 0) return 2;
    say("ready");
    if (const char* go = variable("QUOREND_RELAY_GO")) waitForFile(go);

    if (const char* err = variable("QUOREND_RELAY_ERR")) writeAll(STDERR_FILENO, err);
    if (const char* lines = variable("QUOREND_RELAY_LINES"))
        for (int i = 0; i < std::atoi(lines); ++i)
            if (!writeAll(STDOUT_FILENO, "out " + std::to_string(i) + '\n') ||
                !writeAll(STDERR_FILENO, "err " + std::to_string(i) + '\n'))
                return 2;
    if (const char* flood = variable("QUOREND_RELAY_FLOOD")) {
        std::string bytes;
        while (bytes.size() < size_t(std::atol(flood))) bytes += std::string(63, 'x') + '\n';
        bytes.resize(size_t(std::atol(flood)));
        if (!writeAll(STDOUT_FILENO, bytes)) return 2;
    }
    if (const char* last = variable("QUOREND_RELAY_LAST"))
        if (!writeAll(STDOUT_FILENO, std::string(last) + '\n')) return 2;
    if (variable("QUOREND_RELAY_CLOSE")) {
        ::close_range(STDIN_FILENO, STDERR_FILENO, 0);
        say("closed");
    }
    if (variable("QUOREND_RELAY_STOP")) {
        ::raise(SIGSTOP);
        say("continued");
    }
    if (variable("QUOREND_RELAY_WAIT"))
        for (;;) ::pause();
    if (const char* end = variable("QUOREND_RELAY_END")) waitForFile(end);
    if (const char* sig = variable("QUOREND_RELAY_SIGNAL")) {
        ::signal(std::atoi(sig), SIG_DFL);
        ::raise(std::atoi(sig));
    }
    const char* status = variable("QUOREND_RELAY_STATUS");
    return status ? std::atoi(status) : 0;
}
