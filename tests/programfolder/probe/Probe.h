#pragma once
// A plugin that says it was loaded: when a process loads it, it makes the
// file QUOREND_PROBE_LOADED names (with the process's user id in it), and
// offers nothing else. Laid where a caller's QT_PLUGIN_PATH leads, it shows
// whether a program loads code from there.

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

__attribute__((constructor)) static void quorendProbeLoaded() {
    const char* mark = getenv("QUOREND_PROBE_LOADED");
    if (!mark) return;
    const int fd = open(mark, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[64];
    const int n = snprintf(line, sizeof line, "loaded by uid %u\n", static_cast<unsigned>(geteuid()));
    if (n > 0) (void)!write(fd, line, size_t(n));
    close(fd);
}
