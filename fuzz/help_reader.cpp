// The help reader process's own work: chmlib over any file. Its crashes and
// hangs are chmlib's, and are why the reader is a process of its own: every
// one found goes to tests/ui/damaged-help, where the program must report the
// file as damaged and go on.
#include <QTemporaryFile>

#include "helpreader/ChmDump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryFile* file = [] {
        auto* f = new QTemporaryFile;
        f->open();
        return f;
    }();
    file->resize(0);
    file->seek(0);
    file->write(reinterpret_cast<const char*>(data), qint64(size));
    file->flush();
    QByteArray bundle;
    dumpHelpFile(QFile::encodeName(file->fileName()).constData(), &bundle);
    return 0;
}
