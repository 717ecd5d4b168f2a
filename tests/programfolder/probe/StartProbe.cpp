// Starts as the program does, first thing (its command line judged, its
// folder found by the rule from the environment it was given, then
// startAsOwnerOf), and prints what it then works with, a line each:
// "folder PATH", "ids UID GID", "mask MODE" (octal), "env NAME=VALUE" for
// each variable, "fd N" for each descriptor open, and, where XAUTHORITY is
// set, "authority HEX": the bytes read through it as the display's library
// reads them (its real user's access checked first, then the file opened
// and read to its end), in hex, empty where it cannot be read. A refusal
// goes to the error output, with status 1.

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "StartAsTheProgram.h"

extern char** environ;

int main(int argc, char* argv[]) {
    if (!startedAsTheProgram(argc, argv)) return 1;
    std::printf("folder %s\n", qPrintable(appPath()));
    std::printf("ids %u %u\n", unsigned(::geteuid()), unsigned(::getegid()));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::printf("mask %04o\n", unsigned(mask));
    for (char** entry = environ; entry && *entry; ++entry) std::printf("env %s\n", *entry);
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (const dirent* fd = ::readdir(fds))
            if (fd->d_name[0] != '.' && std::atoi(fd->d_name) != ::dirfd(fds)) std::printf("fd %s\n", fd->d_name);
        ::closedir(fds);
    }
    if (const char* authority = std::getenv("XAUTHORITY")) {
        QByteArray read;
        if (::access(authority, R_OK) == 0)
            if (FILE* file = std::fopen(authority, "rb")) {
                char buffer[4096];
                for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) read.append(buffer, qsizetype(n));
                std::fclose(file);
            }
        std::printf("authority %s\n", read.toHex().constData());
    }
    return 0;
}
