#pragma once
// Where a sanitizer's report in the help reader's error output puts the
// fault: in chmlib, or in the reader's own code. The sanitizer build reads
// the reader's error output (ui/ChmArchive) and answers the two apart.
//
// chmlib is the system's library, built without the sanitizers, so what
// they catch in it is a crash (a bad address, a division by zero) or a bad
// access in a function of the C library they stand in for (memcpy and the
// like), both of which a damaged help file can cause. The line is drawn on
// the report's stacks, each read from its innermost frame out, passing over
// the sanitizers' own frames, the C library's and Qt's: the first frame that
// is chmlib's (its library) or the reader's own (its sources in
// src/helpreader, as llvm-symbolizer names them) decides that stack. A
// report is chmlib's when
// - it is not one of undefined behaviour (only code built with the
//   sanitizers is checked for that, and chmlib is not), and
// - its first stack, where the fault happened, reaches chmlib first and the
//   reader's own code further out (a stack that never reaches the reader's
//   code is cut short or not named, and tells nothing), and
// - no other stack of it (where the memory was allocated or freed, the frame
//   a stack variable lives in) reaches the reader's own code first: chmlib
//   going past memory the reader gave it is the reader's fault until shown
//   otherwise.
// Anything else, a report without a stack included, is the reader's own.
// What this cannot tell: chmlib failing on a handle the reader misused
// (freed, or another file's) looks like chmlib failing on a damaged file.

#include <QByteArray>
#include <QString>

struct ReaderReport {
    enum class Origin { None, Chmlib, Reader };
    Origin origin = Origin::None;
    // What was reported and where: "AddressSanitizer: SEGV in LZXreset"
    // (the deciding frame's function, or its library and offset).
    QString summary;
};

// The report in `errors`, the reader's error output; origin None when it
// holds none.
ReaderReport judgeReaderReport(const QByteArray& errors);
