// The help reader process's own work: chmlib over any file. Its crashes and
// hangs are chmlib's, and are why the reader is a process of its own: every
// one found goes to tests/ui/damaged-help, where the program must report the
// file as damaged and go on.
#include <QByteArray>

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

#include "helpreader/ChmDump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // chmlib opens the input by a path: a file in memory, which no process
    // leaves behind however it ends (libFuzzer's forked jobs end by crashes
    // and by being killed), read by its name under /proc.
    static const int fd = [] {
        const int made = ::memfd_create("help-reader-input", 0);
        if (made < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        return made;
    }();
    static const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size)) {
        std::perror("help reader input");
        std::abort();
    }
    QByteArray bundle;
    dumpHelpFile(path.constData(), &bundle);
    return 0;
}
