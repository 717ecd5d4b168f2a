// The help reader: opens a compiled help file (.chm) with chmlib and writes
// every object it holds, as a bundle (ui/HelpBundle.h), to its standard
// output. The help window runs it as a process of its own with a time bound,
// so a damaged help file that makes chmlib crash or loop ends this process
// only.
//
// Usage: quorend-helpreader FILE
// Status: 0 the bundle was written; 2 the file is not a help file chmlib can
// open; 1 anything else (usage, a file too large or damaged, output).

#include <cstdio>

#include <sys/resource.h>

#include <QByteArray>
#include <QFile>

#include "helpreader/ChmDump.h"

#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
#define READER_UNDER_ASAN 1
#else
#define READER_UNDER_ASAN 0
#endif

#if READER_UNDER_ASAN
// Under AddressSanitizer the address space cannot be bounded (see main):
// a single request beyond 2 GB fails instead, at once, as it would within
// the bound, rather than being granted and filled for many seconds.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=2048";
}
#endif

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 1;
    }
    // A damaged file can make chmlib ask for any amount of memory: this
    // process gets at most 2 GB of address space, and fails beyond it. (Not
    // under AddressSanitizer, whose shadow memory alone is far larger.)
#if !READER_UNDER_ASAN
    const rlimit limit{2048ul << 20, 2048ul << 20};
    setrlimit(RLIMIT_AS, &limit);
#endif
    QByteArray bundle;
    switch (dumpHelpFile(argv[1], &bundle)) {
    case DumpResult::NotHelpFile: return 2;
    case DumpResult::TooLarge:
    case DumpResult::Damaged: return 1;
    case DumpResult::Done: break;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bundle) != bundle.size() || !out.flush()) return 1;
    return 0;
}
