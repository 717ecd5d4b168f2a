// mkbank: writes a synthetic question bank for the benchmarks.
//   mkbank OUT.mdb N [SQL_DIR]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SyntheticBank.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.mdb QUESTIONS [SQL_DIR]\n", argv[0]);
        return 2;
    }
    SyntheticBankOptions o;
    o.questions = std::atoi(argv[2]);
    const std::string sqlDir = argc > 3 ? argv[3] : QUOREND_SQL_DIR;
    const std::string err = makeSyntheticBank(argv[1], sqlDir, o);
    if (!err.empty()) {
        std::fprintf(stderr, "mkbank: %s\n", err.c_str());
        return 1;
    }
    return 0;
}
