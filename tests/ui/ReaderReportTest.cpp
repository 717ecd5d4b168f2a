/*
 * Checks judgeReaderReport, which reads the help reader's captured error output and gives back an
 * origin (Chmlib, Reader or None) and a one-line summary. The helpers below build sanitizer
 * reports in their printed layout: frames written in each library's form, numbered stacks, and two
 * report shapes, a deadly signal and a heap overflow with its allocation stack. Each case feeds
 * the bytes of one report and expects both the origin and the summary, so a change in how stacks
 * are read fails as a named case.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "ui/ReaderReport.h"

namespace {

// Reports as the sanitizers print them in the help reader, their frames
// named by llvm-symbolizer: chmlib's by its library, the reader's by its
// sources, the sanitizers' own and Qt's by the program and library.
QString chmlib(const char* function) {
    // A chmlib frame carries only its library and offset, never a source place.
    return QStringLiteral("%1 (/lib/libchm.so.1+0x2a8a) (BuildId: 8528a372dcdaf6c8)").arg(function);
}
QString reader(const char* function, const char* place) {
    // A reader frame names its source file, line and column under the reader's source tree.
    return QStringLiteral("%1 /work/quorend/src/helpreader/%2").arg(function, place);
}
QString runtime(const char* function) {
    // Frames of the sanitizer runtime and of the program itself name the executable and an offset;
    // one case below also writes the reader's own functions this way, as unnamed frames.
    return QStringLiteral("%1 (/work/quorend/build-sanitize/bin/quorend-helpreader+0x3ea02) (BuildId: 641caf24)")
        .arg(function);
}
QString qtCore(const char* function) {
    return QStringLiteral("%1 (/lib/x86_64-linux-gnu/libQt6Core.so.6+0x1f72b2) (BuildId: 6976b895)").arg(function);
}

// The reader's callback that chmlib's enumeration calls, shared by several stacks below.
const QString kCallback =
    reader("(anonymous namespace)::addObject(chmFile*, chmUnitInfo*, void*)", "ChmDump.cpp:24:31");
// Below every stack of the reader: its own code called chmlib.
const QStringList kBelow = {
    reader("dumpHelpFile(char const*, QByteArray*)", "ChmDump.cpp:43:5"),
    reader("main", "main.cpp:33:13"),
    "__libc_start_call_main csu/../sysdeps/nptl/libc_start_call_main.h:58:16",
    "__libc_start_main csu/../csu/libc-start.c:360:3",
    runtime("_start"),
};
// chmlib reading the file's objects, called from its enumeration.
const QStringList kRetrieving = QStringList{chmlib("chm_retrieve_object"), kCallback, chmlib("chm_enumerate")} + kBelow;

// Frame i is printed as "#i", then 0x7f2ea4cb5000 plus 16 times i in hex, then the frame text, one
// indented line each.
QString stack(const QStringList& frames) {
    QString out;
    for (qsizetype i = 0; i < frames.size(); ++i)
        out += QStringLiteral("    #%1 0x%2 in %3\n").arg(i).arg(0x7f2ea4cb5000 + 16 * i, 0, 16).arg(frames[i]);
    return out;
}

// The signal name fills both %1 places, so the SUMMARY line repeats it, as with SEGV in the first
// case.
QByteArray deadly(const char* signal, const QStringList& frames) {
    return QStringLiteral(
               "AddressSanitizer:DEADLYSIGNAL\n"
               "=================================================================\n"
               "==4242==ERROR: AddressSanitizer: %1 on unknown address 0x000000000024 (pc 0x7f2ea4cb6602 bp "
               "0x62d000000400 sp 0x7ffe9d46f748 T0)\n"
               "==4242==The signal is caused by a WRITE memory access.\n%2\n"
               "AddressSanitizer can not provide additional info.\n"
               "SUMMARY: AddressSanitizer: %1\n==4242==ABORTING\n")
        .arg(signal, stack(frames))
        .toUtf8();
}

// The fault stack goes under the WRITE line and the allocation stack under "allocated by thread T0
// here", so a case can vary who took the memory apart from who wrote past it.
QByteArray overflow(const QStringList& fault, const QStringList& allocated) {
    return QStringLiteral(
               "=================================================================\n"
               "==4242==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x61d000002692 at pc "
               "0x55850a476a03 bp 0x7ffe86b95d40 sp 0x7ffe86b95508\n"
               "WRITE of size 4096 at 0x61d000002692 thread T0\n%1\n"
               "0x61d000002692 is located 0 bytes to the right of 2066-byte region [0x61d000001e80,0x61d000002692)\n"
               "allocated by thread T0 here:\n%2\n"
               "SUMMARY: AddressSanitizer: heap-buffer-overflow in __interceptor_memcpy\n"
               "Shadow bytes around the buggy address:\n"
               "=>0x0c3a7fff84d0: 00 00[02]fa fa fa fa fa fa fa fa fa fa fa fa fa\n==4242==ABORTING\n")
        .arg(stack(fault), stack(allocated))
        .toUtf8();
}

}  // namespace

// Where the line between chmlib's reports and the reader's own is drawn:
// only a report that the reader's stacks show to be chmlib's alone is
// contained; everything in doubt is the reader's.
TEST(HelpReaderReports, OnlyAFaultOfChmlibAloneIsChmlibs) {
    using Origin = ReaderReport::Origin;
    // An UndefinedBehaviorSanitizer line; its case expects this whole line back as the summary.
    const QString undefined =
        "/work/quorend/src/helpreader/main.cpp:33:42: runtime error: signed integer overflow: "
        "1073741824 * 2 cannot be represented in type 'int'";
    struct Case {
        const char* what;
        QByteArray errors;
        Origin origin;
        QString summary;
    };
    // Read together, the cases expect this: a fault whose top named frame is chmlib, with the
    // reader's stack beneath it, is chmlib's; an overflow is chmlib's only when chmlib's chm_open
    // also took the memory, while memory from the reader's addObject makes it the reader's; the
    // summary names the first frame that is neither the runtime nor Qt; unnamed reader frames, a
    // report without a stack and undefined behaviour all count as the reader's; output with no
    // report gives None and an empty summary.
    const Case cases[] = {
        {"a bad address inside chmlib, under the reader's call",
         deadly("SEGV", QStringList{chmlib("LZXreset")} + kRetrieving), Origin::Chmlib,
         "AddressSanitizer: SEGV in LZXreset"},
        {"a division by zero inside chmlib's open", deadly("FPE", QStringList{chmlib("chm_open")} + kBelow),
         Origin::Chmlib, "AddressSanitizer: FPE in chm_open"},
        {"chmlib's copy past memory chmlib took",
         overflow(QStringList{runtime("__interceptor_memcpy")} + kRetrieving,
                  QStringList{runtime("malloc"), chmlib("chm_open")} + kBelow),
         Origin::Chmlib, "AddressSanitizer: heap-buffer-overflow in chm_retrieve_object"},
        {"chmlib's copy past the buffer the reader gave it",
         overflow(
             QStringList{runtime("__interceptor_memcpy")} + kRetrieving,
             QStringList{runtime("malloc"), qtCore("QArrayData::allocate(QArrayData**, long long)"),
                         qtCore("QByteArray::QByteArray(long long, char)"),
                         reader("(anonymous namespace)::addObject(chmFile*, chmUnitInfo*, void*)", "ChmDump.cpp:22:16"),
                         chmlib("chm_enumerate")} +
                 kBelow),
         Origin::Reader, "AddressSanitizer: heap-buffer-overflow in chm_retrieve_object"},
        {"the reader's own write past its memory, in its call from chmlib",
         overflow(QStringList{kCallback, chmlib("chm_enumerate")} + kBelow,
                  QStringList{runtime("operator new[](unsigned long)"), kCallback, chmlib("chm_enumerate")} + kBelow),
         Origin::Reader,
         "AddressSanitizer: heap-buffer-overflow in (anonymous namespace)::addObject(chmFile*, chmUnitInfo*, void*)"},
        {"a bad address in Qt, under the reader's call",
         deadly(
             "SEGV",
             QStringList{qtCore("QByteArray::append(QByteArray const&)"), kCallback, chmlib("chm_enumerate")} + kBelow),
         Origin::Reader, "AddressSanitizer: SEGV in (anonymous namespace)::addObject(chmFile*, chmUnitInfo*, void*)"},
        {"undefined behaviour in the reader",
         (undefined + "\n" + stack(QStringList{reader("main", "main.cpp:33:42")} + kBelow.mid(2)) +
          "\nSUMMARY: UndefinedBehaviorSanitizer: undefined-behavior\n")
             .toUtf8(),
         Origin::Reader, undefined},
        {"chmlib's fault, the reader's frames not named (no llvm-symbolizer)",
         deadly("FPE", {chmlib("chm_open"), runtime("dumpHelpFile(char const*, QByteArray*)"), runtime("main")}),
         Origin::Reader, "AddressSanitizer: FPE in chm_open"},
        {"a report without a stack",
         "==4242==ERROR: AddressSanitizer: stack-overflow on address 0x7ffe9d46f748 (pc 0x7f2e sp 0x7ffe T0)\n",
         Origin::Reader, "AddressSanitizer: stack-overflow"},
        {"no report", "usage: quorend-helpreader FILE\n", Origin::None, ""},
        {"nothing said", "", Origin::None, ""},
    };
    // SCOPED_TRACE names the case in any failure, since all cases run in one loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReaderReport report = judgeReaderReport(c.errors);
        EXPECT_EQ(report.origin, c.origin);
        EXPECT_EQ(report.summary, c.summary);
    }
}
